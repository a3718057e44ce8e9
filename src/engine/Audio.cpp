/*
 * Plays clips and streams through the shared backend and keeps the voice ids it returns, so later
 * volume changes and stops can reach them. The main voice, one-shots and streams are tracked
 * apart, with 0 meaning no voice. Without a backend nothing plays, but volume and mute are still
 * stored for later voices.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float v) {
  m_volume = std::clamp(v, 0.0f, 1.0f);
  if (auto* b = Audio::backend()) {
    if (m_main) b->SetVolume(m_main, effective());
    for (int v2 : m_oneShots) b->SetVolume(v2, effective());
    for (int v2 : m_streams) b->SetVolume(v2, effective());
  }
}

void AudioSource::SetMute(bool m) {
  m_mute = m;
  // Passing the unchanged volume pushes the new effective() level to the voices already playing.
  SetVolume(m_volume);
}

void AudioSource::Play() {
  auto* b = Audio::backend();
  if (!b || !clip) return;
  if (m_main) b->Stop(m_main);
  m_main = b->Play(clip, effective(), loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& c) {
  auto* b = Audio::backend();
  if (!b || !c) return;
  // Finished one-shots are dropped here, so the list doesn't grow with each sound.
  Prune();
  if (int v = b->Play(c, effective(), false)) m_oneShots.push_back(v);
}

int AudioSource::PlayStream(std::shared_ptr<IAudioStream> stream) {
  auto* b = Audio::backend();
  if (!b || !stream) return 0;
  int v = b->PlayStream(std::move(stream), effective());
  if (v) m_streams.push_back(v);
  return v;
}

void AudioSource::StopVoice(int voice) {
  auto* b = Audio::backend();
  if (!b || !voice) return;
  b->Stop(voice);
  m_streams.erase(std::remove(m_streams.begin(), m_streams.end(), voice), m_streams.end());
}

void AudioSource::Stop() {
  auto* b = Audio::backend();
  if (!b) return;
  if (m_main) b->Stop(m_main);
  m_main = 0;
  for (int v : m_oneShots) b->Stop(v);
  m_oneShots.clear();
  for (int v : m_streams) b->Stop(v);
  m_streams.clear();
}

bool AudioSource::isPlaying() {
  auto* b = Audio::backend();
  if (!b) return false;
  Prune();
  // Streams don't count as playing here.
  return (m_main && b->IsPlaying(m_main)) || !m_oneShots.empty();
}

// Callers must have checked the backend first, as it is dereferenced for each stored voice.
void AudioSource::Prune() {
  auto* b = Audio::backend();
  m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(), [&](int v) { return !b->IsPlaying(v); }),
                   m_oneShots.end());
}

}  // namespace engine
