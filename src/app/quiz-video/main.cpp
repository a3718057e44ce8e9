// quiz-video: decodes one video for the game, which starts it and reads
// what it decodes from its standard output (see platform/media/VideoWire.h).
//
//   quiz-video probe -- FILE
//   quiz-video play --width W --height H -- FILE
//
// It decodes only as far ahead as the game reads, goes back to the start on
// a rewind command, and ends when its input closes or the game goes.
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/FfmpegDecoder.h"
#include "platform/media/VideoWire.h"

namespace wire = platform::wire;

namespace {

constexpr int kOut = STDOUT_FILENO;

int Usage() {
  std::fputs(
      "usage: quiz-video probe -- FILE\n"
      "       quiz-video play --width W --height H -- FILE\n"
      "Decodes one video for the picture quiz, which starts it; not meant to be run by hand.\n",
      stderr);
  return 2;
}

bool Fail(const std::string& why) {
  wire::Head head;
  head.kind = wire::kFailed;
  head.bytes = uint32_t(std::min<size_t>(why.size(), wire::kMaxText));
  return wire::Send(kOut, head, why.data());
}

bool Ready(double length, int width, int height, bool sound) {
  wire::Head head;
  head.kind = wire::kReady;
  head.time = length;
  wire::Ready ready;
  ready.width = width;
  ready.height = height;
  ready.hasSound = sound ? 1 : 0;
  head.bytes = sizeof ready;
  return wire::Send(kOut, head, &ready);
}

// The commands, read on a thread of their own so a decode never waits for
// them.
struct Commands {
  std::mutex mutex;
  std::condition_variable changed;
  uint64_t rewinds = 0;
  bool closed = false;

  void Listen() {
    char c;
    while (wire::ReadAll(STDIN_FILENO, &c, 1)) {
      if (c != wire::kRewind) continue;
      std::lock_guard lock(mutex);
      ++rewinds;
      changed.notify_all();
    }
    std::lock_guard lock(mutex);
    closed = true;
    changed.notify_all();
  }
};

int Play(const std::string& path, int width, int height) {
  std::string error;
  auto decoder = platform::FfmpegDecoder::Open(path, width, height, error);
  if (!decoder) return Fail(error) ? 0 : 1;
  if (!Ready(decoder->length(), decoder->width(), decoder->height(), decoder->hasSound())) return 1;

  Commands commands;
  std::thread listener([&commands] { commands.Listen(); });
  // Nothing joins it at the end: the process goes, and with it the thread
  // still waiting on the game's input.
  listener.detach();

  std::vector<platform::FfmpegDecoder::Picture> pictures;
  std::vector<int16_t> sound;
  uint64_t generation = 0, handled = 0;
  bool ended = false;
  for (;;) {
    {
      std::unique_lock lock(commands.mutex);
      // At the end, nothing to do until a rewind or goodbye.
      commands.changed.wait(lock, [&] { return commands.closed || commands.rewinds > handled || !ended; });
      if (commands.closed) return 0;
      if (commands.rewinds > handled) {
        generation += commands.rewinds - handled;
        handled = commands.rewinds;
        lock.unlock();
        decoder->Rewind();
        ended = false;
        continue;
      }
    }
    pictures.clear();
    sound.clear();
    const bool more = decoder->Step(pictures, sound);
    if (!sound.empty()) {
      wire::Head head;
      head.kind = wire::kSound;
      head.generation = uint32_t(generation);
      head.bytes = uint32_t(sound.size() * sizeof(int16_t));
      if (head.bytes <= wire::kMaxSoundBytes && !wire::Send(kOut, head, sound.data())) return 0;
    }
    for (const auto& p : pictures) {
      wire::Head head;
      head.kind = wire::kPicture;
      head.generation = uint32_t(generation);
      head.time = p.time;
      head.pitch = uint32_t(p.image->pitch);
      head.bytes = uint32_t(size_t(p.image->pitch) * size_t(p.image->height) * 4);
      if (!wire::Send(kOut, head, p.image->pixels.get())) return 0;  // the game has gone
    }
    if (!more) {
      wire::Head head;
      head.kind = wire::kEnd;
      head.generation = uint32_t(generation);
      if (!wire::Send(kOut, head, nullptr)) return 0;
      ended = true;
    }
  }
}

bool ParseSide(const char* text, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end || v < 2 || v > wire::kMaxSide) return false;
  out = int(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The game going closes both pipes, which ends this either way: a closed
  // pipe is an answer here, not a signal.
  signal(SIGPIPE, SIG_IGN);
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  int width = 540, height = 960;
  int i = 2;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (i + 1 < argc && std::strcmp(argv[i], "--width") == 0 && ParseSide(argv[i + 1], width))
      ++i;
    else if (i + 1 < argc && std::strcmp(argv[i], "--height") == 0 && ParseSide(argv[i + 1], height))
      ++i;
    else
      return Usage();
  }
  if (i + 2 != argc) return Usage();
  const std::string path = argv[i + 1];
  if (mode == "probe") {
    std::string error;
    double seconds = 0;
    if (!platform::FfmpegDecoder::Probe(path, error, &seconds)) return Fail(error) ? 0 : 1;
    return Ready(seconds, 0, 0, false) ? 0 : 1;
  }
  if (mode == "play") return Play(path, width, height);
  return Usage();
}
