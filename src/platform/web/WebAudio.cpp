/*
 * Splits voices between two players. A stream that is an ElementTrack gets a number from m_next
 * and is steered through its video element; other streams, and clips, go to the mixer. Stop,
 * IsPlaying and SetVolume look in m_elements first and fall back to the mixer, so a caller need
 * not know which kind of voice it holds.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include "platform/web/WebVideo.h"

namespace platform {

int WebAudio::Play(const engine::AudioClipPtr& clip, float volume, bool loop) {
  return m_mixer.Play(clip, volume, loop);
}

void WebAudio::Stop(int voice) {
  if (auto it = m_elements.find(voice); it != m_elements.end()) {
    it->second->Silence();
    m_elements.erase(it);
    return;
  }
  m_mixer.Stop(voice);
}

// An element's voice counts as playing until Stop removes it, even when its video has ended.
bool WebAudio::IsPlaying(int voice) { return m_elements.count(voice) > 0 || m_mixer.IsPlaying(voice); }

void WebAudio::SetVolume(int voice, float volume) {
  if (auto it = m_elements.find(voice); it != m_elements.end()) {
    it->second->Sound(volume);
    return;
  }
  m_mixer.SetVolume(voice, volume);
}

int WebAudio::PlayStream(std::shared_ptr<engine::IAudioStream> stream, float volume) {
  if (auto track = std::dynamic_pointer_cast<ElementTrack>(stream)) {
    const int voice = m_next++;
    track->Sound(volume);
    m_elements[voice] = std::move(track);
    return voice;
  }
  return m_mixer.PlayStream(std::move(stream), volume);
}

// Resuming is skipped until the user has acted on the page, where the browser can tell; elsewhere
// it is simply tried.
void WebAudio::PausePage(bool paused) {
  EM_ASM(
      {
        const ctx = Module.SDL2 && Module.SDL2.audioContext;
        if (!ctx) return;
        if ($0)
          ctx.suspend();
        else if (navigator.userActivation ? navigator.userActivation.hasBeenActive : true)
          ctx.resume();
      },
      paused ? 1 : 0);
}

}  // namespace platform
