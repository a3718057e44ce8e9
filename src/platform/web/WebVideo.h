#pragma once
// Video in the browser, the desktop's VideoProcess twin: the page's own
// decoder (an HTML video element, off screen) plays the file, and its
// pictures become the game's video surface, so what the game draws over the
// video (the countdown, the close button, the close question) stays over it.
// Supports: files of the game's folders (read from the page's file system
// into a blob for the element); the length and size from the element's
// metadata; Probe (metadata with a duration and a picture size, within a
// time limit: no ffmpeg here to look at the file); the element following
// the player's time (seeked when it drifts more than a quarter second),
// playing while the player's sound voice is on and pausing when it stops
// or the page hides; each new picture the element presents copied once;
// its own sound at the volume and mute of the player's audio source
// (WebAudio routes the track's voice to the element).
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Video.h"

namespace platform {

class WebVideo : public engine::IVideoBackend {
 public:
  static constexpr double kProbeSeconds = 10;

  void Open(const std::string& path, OpenDone done) override;
  void Probe(const std::string& path, ProbeDone done) override;
};

// The sound of a video element: a stream of silence for the game's mixer,
// whose voice stands for the element's own sound (see WebAudio).
class ElementTrack : public engine::IAudioStream {
 public:
  explicit ElementTrack(int element) : m_element(element) {}
  void Read(int16_t* out, int frames) override;
  int element() const { return m_element; }
  // The element sounds at `volume` (0 mutes it), or goes quiet and pauses.
  void Sound(float volume) const;
  void Silence() const;

 private:
  int m_element;
};

}  // namespace platform
