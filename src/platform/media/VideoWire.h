#pragma once
// What the video helper and the game say to each other over two pipes.
// From the helper: messages, each a Head and then `bytes` of payload, in
// the machine's own byte order (both ends are this build). To the helper:
// one byte per command.
//
//   ready    first, once: time = length in seconds, payload = Ready
//   failed   first, once, instead: payload = the reason, text
//   picture  time, pitch (pixels per row), payload = pitch x height pixels
//   sound    payload = interleaved 16-bit stereo frames at the game's rate
//   end      everything of this generation has been sent
//
// A generation counts the rewinds: each rewind command starts the next one,
// and what is stamped with an older one is dropped.
#include <cstddef>
#include <cstdint>

namespace platform::wire {

enum Kind : uint32_t { kReady = 1, kFailed = 2, kPicture = 3, kSound = 4, kEnd = 5 };

struct Head {
  uint32_t kind = 0;
  uint32_t generation = 0;
  double time = 0;
  uint32_t bytes = 0;
  uint32_t pitch = 0;
};

struct Ready {
  int32_t width = 0;
  int32_t height = 0;
  int32_t hasSound = 0;
  int32_t reserved = 0;
};

constexpr char kRewind = 'R';
constexpr uint32_t kMaxText = 4096;
constexpr uint32_t kMaxSoundBytes = 1u << 20;
constexpr int kMaxSide = 8192;

// Whole reads and writes, through interruptions; false on an error or an
// early end.
bool ReadAll(int fd, void* data, size_t size);
bool WriteAll(int fd, const void* data, size_t size);
bool Send(int fd, const Head& head, const void* payload);

}  // namespace platform::wire
