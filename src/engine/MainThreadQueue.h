#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work finished on other threads (downloads, SDK callbacks, decoders) is
// posted here and runs on the main thread at the start of the next frame.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  static void Drain();
  static void Clear();

 private:
  static std::mutex& Mutex();
  static std::vector<std::function<void()>>& Pending();
};

}  // namespace engine
