#include "engine/Video.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height) : m_texture(std::make_shared<Texture>()) {
  m_texture->width = std::max(1, width);
  m_texture->height = std::max(1, height);
  m_texture->dynamic = true;
  m_sprite = Resources::SpriteFromTexture(m_texture, "RenderTexture");
  Clear();
}

void RenderTexture::Show(std::shared_ptr<const PixelImage> pixels) {
  if (!pixels) return;
  m_texture->pixels = std::move(pixels);
  ++m_texture->revision;
}

void RenderTexture::Clear() {
  auto black = PixelImage::Make(m_texture->width, m_texture->height);
  std::fill_n(black->pixels.get(), size_t(black->pitch) * size_t(black->height), 0xFF000000u);
  Show(std::move(black));
}

VideoPlayer::VideoPlayer() : m_alive(std::make_shared<int>(0)) {}
VideoPlayer::~VideoPlayer() = default;

double VideoPlayer::length() const { return m_stream ? m_stream->length() : 0.0; }

void VideoPlayer::Prepare() {
  if (m_stream && m_openedUrl == url) {
    // Already prepared: say so again, as a fresh preparation would.
    prepareCompleted.Invoke(this);
    return;
  }
  if (m_opening && m_openingUrl == url) return;
  StopSound();
  m_stream.reset();
  m_playing = m_paused = false;
  m_time = 0;
  IVideoBackend* backend = Video::backend();
  if (url.empty() || !backend) {
    std::string why = url.empty() ? "no video address" : "no video playback on this platform";
    Log::Warning("Video cannot be prepared: " + why);
    errorReceived.Invoke(this, why);
    return;
  }
  m_opening = true;
  m_openingUrl = url;
  // Black until its first picture, not the last one of another video.
  if (targetTexture) targetTexture->Clear();
  std::weak_ptr<int> alive = m_alive;
  std::string forUrl = url;
  backend->Open(url, [this, alive, forUrl](std::unique_ptr<IVideoStream> stream, const std::string& error) {
    if (alive.expired()) return;
    Opened(std::move(stream), error, forUrl);
  });
}

void VideoPlayer::Opened(std::unique_ptr<IVideoStream> stream, const std::string& error, const std::string& forUrl) {
  if (!m_opening || forUrl != m_openingUrl) return;  // an older request
  m_opening = false;
  if (!stream) {
    m_playWhenReady = false;
    Log::Warning("Video " + forUrl + " cannot be played: " + error);
    errorReceived.Invoke(this, error);
    return;
  }
  m_stream = std::move(stream);
  m_openedUrl = forUrl;
  m_time = 0;
  m_pictureDue = true;
  ShowFrame();
  prepareCompleted.Invoke(this);
  if (m_playWhenReady && m_stream) {
    m_playWhenReady = false;
    Play();
  }
}

void VideoPlayer::Play() {
  if (!m_stream || m_openedUrl != url) {
    m_playWhenReady = true;
    Prepare();
    return;
  }
  if (m_playing) return;
  if (m_time >= length()) {
    m_time = 0;
    m_stream->Rewind();
  }
  m_playing = true;
  m_paused = false;
  // The frame it starts in shows the picture it starts at.
  m_startFrame = Time::frameCount();
  StartSound();
}

void VideoPlayer::Pause() {
  if (!m_playing) return;
  m_playing = false;
  m_paused = true;
  StopSound();
}

void VideoPlayer::Stop() {
  m_playWhenReady = false;
  m_playing = m_paused = false;
  StopSound();
  SetFrame(0);
}

void VideoPlayer::SetFrame(int64_t frame) {
  if (!m_stream) return;
  (void)frame;  // only the start is asked for
  m_time = 0;
  m_stream->Rewind();
  // The decoder may not have the first picture yet: asked for again each
  // frame until it comes.
  m_pictureDue = true;
  ShowFrame();
}

void VideoPlayer::ShowFrame() {
  if (!m_stream || !targetTexture) return;
  if (auto pixels = m_stream->FrameAt(m_time)) {
    targetTexture->Show(std::move(pixels));
    m_pictureDue = false;
  }
}

void VideoPlayer::StartSound() {
  if (!audioOutput || !m_stream || m_voice) return;
  if (auto track = m_stream->audio()) {
    m_voice = audioOutput->PlayStream(std::move(track));
    m_voiceSource = m_voice ? audioOutput : nullptr;
  }
}

void VideoPlayer::StopSound() {
  if (m_voice && m_voiceSource) m_voiceSource->StopVoice(m_voice);
  m_voice = 0;
  m_voiceSource = nullptr;
}

void VideoPlayer::Update() {
  if (!m_playing && m_pictureDue) ShowFrame();
  if (!m_playing || !m_stream || Time::frameCount() == m_startFrame) return;
  m_time += Time::deltaTime();
  const double len = length();
  if (m_time >= len) {
    m_time = len;
    ShowFrame();
    if (isLooping) {
      m_time = 0;
      m_stream->Rewind();
      StopSound();
      StartSound();
      loopPointReached.Invoke(this);
      return;
    }
    m_playing = false;
    StopSound();
    loopPointReached.Invoke(this);
    return;
  }
  ShowFrame();
}

void VideoPlayer::OnDisable() {
  // A hidden player does not go on by itself; Play resumes it.
  if (m_playing) {
    Pause();
    return;
  }
  // Stopped and out of sight: its decoder and queued pictures (some 30 MB
  // for the promo) are let go; Play or Prepare opens it again.
  if (!m_paused && !m_playWhenReady && m_stream) {
    StopSound();
    m_stream.reset();
    m_time = 0;
    m_pictureDue = false;
  }
}

void VideoPlayer::OnDestroy() {
  StopSound();
  m_stream.reset();
}

}  // namespace engine
