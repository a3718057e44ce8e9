#pragma once
#include <functional>

namespace engine {

// Work finished on other threads (downloads, SDK callbacks, decoders) is
// posted here and runs on the main thread at the start of the next frame.
// What a drain runs was taken out of the queue first, so a step that posts,
// drains or clears the queue changes only what comes after.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  static void Drain();
  static void Clear();
};

}  // namespace engine
