#pragma once
// Sound in the browser: SDL's own (Web Audio, started by the first press on
// the page and paused while the page is hidden), plus the sound of video
// elements, which play their own: a video's track voice is routed to its
// element, under the same volume and mute as any voice of its source.
#include <map>
#include <memory>

#include "engine/Audio.h"

namespace platform {

class ElementTrack;

class WebAudio : public engine::IAudioBackend {
 public:
  explicit WebAudio(engine::IAudioBackend& mixer) : m_mixer(mixer) {}
  int Play(const engine::AudioClipPtr& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) override;
  void SetVolume(int voice, float volume) override;
  int PlayStream(std::shared_ptr<engine::IAudioStream> stream, float volume) override;

  // Suspends or resumes the page's sound output (SDL's audio context).
  static void PausePage(bool paused);

 private:
  // Above any id the mixer gives out.
  static constexpr int kFirstElementVoice = 1 << 30;
  engine::IAudioBackend& m_mixer;
  std::map<int, std::shared_ptr<ElementTrack>> m_elements;
  int m_next = kFirstElementVoice;
};

}  // namespace platform
