#pragma once
// The hand-over between a video's decoding thread and the main thread: the
// pictures decoded ahead (a few, each stamped with its time) and the sound
// track. A decoder in this process and the reader of a decoder in another
// one fill it alike.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Audio.h"
#include "engine/Resources.h"

namespace platform {

// Interleaved 16-bit stereo at the game's rate; the oldest samples are
// dropped when nobody listens.
class SoundRing : public engine::IAudioStream {
 public:
  static constexpr size_t kCapacityFrames = 2 * kRate;

  void Push(const int16_t* samples, size_t frames);
  void Clear();
  void Read(int16_t* out, int frames) override;

 private:
  std::mutex m_mutex;
  std::deque<int16_t> m_samples;
};

class FrameQueue {
 public:
  // `depth`: pictures held ahead. `strict`: FrameAt waits (bounded) for the
  // picture due, so stepping the clock steps the picture exactly.
  FrameQueue(int depth, bool strict) : m_depth(depth < 1 ? 1 : depth), m_strict(strict) {}

  // Decoding side. Waits until there is room, a rewind or a stop; false
  // once stopped. `generation` is what to decode for; `rewound` says to go
  // back to the start first.
  bool WaitForRoom(uint64_t& generation, bool& rewound);
  // Waits for room; false when the picture is not wanted (a rewind came
  // since `generation`, or the queue stopped).
  bool Push(uint64_t generation, double time, std::shared_ptr<const engine::PixelImage> image);
  // Everything of `generation` has been pushed.
  void End(uint64_t generation);
  // Nothing more will come, whatever the generation (the decoder is gone).
  void Break();
  // Wakes and ends every wait: the owner is going.
  void Stop();
  uint64_t generation();

  // Main thread.
  std::shared_ptr<const engine::PixelImage> FrameAt(double time);
  // Forgets what is queued; the decoder starts over with the next
  // generation, which this returns.
  uint64_t Rewind();

 private:
  struct Queued {
    double time = 0;
    std::shared_ptr<const engine::PixelImage> image;
  };
  const size_t m_depth;
  const bool m_strict;
  std::mutex m_mutex;
  std::condition_variable m_room;   // the decoder: room, a rewind, a stop
  std::condition_variable m_shown;  // the main thread: a picture, the end
  std::deque<Queued> m_queue;
  std::shared_ptr<const engine::PixelImage> m_current;
  uint64_t m_generation = 0;
  bool m_rewind = false;
  bool m_ended = false;
  bool m_broken = false;
  bool m_stop = false;
};

}  // namespace platform
