#pragma once
#include <cstdint>

namespace engine {

// The game's clock. Only the frame driver advances it; components read it.
class Time {
 public:
  static float time() { return static_cast<float>(s_time); }
  static double timeAsDouble() { return s_time; }
  static float deltaTime() { return s_delta; }
  static uint64_t frameCount() { return s_frame; }

  // Frame driver only.
  static void Advance(float dt) {
    s_delta = dt;
    s_time += dt;
    ++s_frame;
  }
  static void Reset() {
    s_time = 0;
    s_delta = 0;
    s_frame = 0;
  }

 private:
  static inline double s_time = 0;
  static inline float s_delta = 0;
  static inline uint64_t s_frame = 0;
};

}  // namespace engine
