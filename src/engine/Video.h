#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {

class AudioSource;
class IAudioStream;

// The surface a video player draws into: a texture of its own that any
// image shows through `sprite`. Several players may share one.
class RenderTexture {
 public:
  RenderTexture(int width, int height);
  int width() const { return m_texture->width; }
  int height() const { return m_texture->height; }
  const std::shared_ptr<Texture>& texture() const { return m_texture; }
  const SpritePtr& sprite() const { return m_sprite; }
  // Shows these pixels from the next drawn frame on.
  void Show(std::shared_ptr<const PixelImage> pixels);
  // Back to black.
  void Clear();

 private:
  std::shared_ptr<Texture> m_texture;
  SpritePtr m_sprite;
};

// One opened video, owned by a player. Every call is made on the main
// thread; decoding runs elsewhere.
class IVideoStream {
 public:
  virtual ~IVideoStream() = default;
  virtual double length() const = 0;  // seconds
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The picture due at `time` (seconds from the start) when it differs
  // from the last one handed out, else none. Frames due earlier are
  // skipped.
  virtual std::shared_ptr<const PixelImage> FrameAt(double time) = 0;
  // Back to the start: the next FrameAt(0) gives the first picture.
  virtual void Rewind() = 0;
  // The sound track, for the game's sound output (none without one).
  virtual std::shared_ptr<IAudioStream> audio() = 0;
};

// Opens videos. The answers arrive through the main-thread queue, never
// inside the call.
class IVideoBackend {
 public:
  using OpenDone = std::function<void(std::unique_ptr<IVideoStream> stream, const std::string& error)>;
  using ProbeDone = std::function<void(bool playable, const std::string& error)>;
  virtual ~IVideoBackend() = default;
  virtual void Open(const std::string& path, OpenDone done) = 0;
  // Whether the file is a video that plays: it opens, has a video stream
  // and a duration.
  virtual void Probe(const std::string& path, ProbeDone done) = 0;
};

class Video {
 public:
  static void SetBackend(IVideoBackend* backend) { s_backend = backend; }
  static IVideoBackend* backend() { return s_backend; }

 private:
  static inline IVideoBackend* s_backend = nullptr;
};

// A notification with listeners that can be added and removed.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  int Add(Listener l) {
    m_listeners.emplace_back(++m_next, std::move(l));
    return m_next;
  }
  void Remove(int id) {
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
      if (it->first == id) {
        m_listeners.erase(it);
        return;
      }
  }
  void Clear() { m_listeners.clear(); }
  size_t count() const { return m_listeners.size(); }
  void Invoke(Args... args) {
    auto copy = m_listeners;  // a listener may add or remove others
    for (auto& l : copy) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> m_listeners;
  int m_next = 0;
};

// Plays a video file into a render surface, its sound through an audio
// source (so the source's volume and mute apply). Its time follows the
// engine clock while it plays: a test steps it frame by frame.
//
// Play() before the video is prepared prepares it and starts once ready.
// Stop() goes back to the start and shows the first picture; the video
// stays prepared until its object is hidden. Reaching the end stops the playing and raises
// loopPointReached (or starts over when looping).
class VideoPlayer : public Component {
 public:
  std::string url;
  RenderTexture* targetTexture = nullptr;
  AudioSource* audioOutput = nullptr;
  bool isLooping = false;

  Event<VideoPlayer*> prepareCompleted;
  Event<VideoPlayer*> loopPointReached;
  Event<VideoPlayer*, const std::string&> errorReceived;

  void Prepare();
  void Play();
  void Pause();
  void Stop();
  // Moves to a frame; only 0 (the start) is used by the game.
  void SetFrame(int64_t frame);

  bool isPrepared() const { return m_stream != nullptr; }
  bool isPlaying() const { return m_playing; }
  bool isPaused() const { return m_paused; }
  double length() const;
  double time() const { return m_time; }

  VideoPlayer();
  ~VideoPlayer() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Opened(std::unique_ptr<IVideoStream> stream, const std::string& error, const std::string& forUrl);
  void ShowFrame();
  void StartSound();
  void StopSound();

  std::unique_ptr<IVideoStream> m_stream;
  std::string m_openedUrl;
  std::string m_openingUrl;
  bool m_opening = false;
  bool m_playWhenReady = false;
  bool m_playing = false;
  bool m_paused = false;
  double m_time = 0;
  uint64_t m_startFrame = 0;
  bool m_pictureDue = false;  // the picture at m_time is still to be shown
  int m_voice = 0;
  AudioSource* m_voiceSource = nullptr;
  std::shared_ptr<int> m_alive;
};

}  // namespace engine

namespace engine {

// A render surface kept by the scene, like any asset it references.
class RenderTextureAsset : public Component {
 public:
  RenderTextureAsset(int width, int height) : surface(width, height) {}
  RenderTexture surface;
};

}  // namespace engine
