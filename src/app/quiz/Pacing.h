#pragma once
// How often a window draws, so the game rests as good desktop games do: no
// frames at all while it is hidden or minimised (its clock stops), at most
// kRestRate frames a second while it is not focused or while nothing but
// the ambient background moves, and otherwise as fast as the display
// refreshes (vsync) or kActiveRate without it.
namespace app {

struct Pace {
  bool waitForShow = false;  // no frame until the window shows again
  double interval = 0;       // least seconds from one frame's start to the next
  bool wakeOnInput = false;  // input ends the wait early
};

inline constexpr double kActiveRate = 60;
inline constexpr double kRestRate = 30;

inline Pace PaceFor(bool visible, bool focused, bool onlyAmbientMotion, bool vsync) {
  if (!visible) return {true, 0, false};
  if (!focused) return {false, 1 / kRestRate, false};
  if (onlyAmbientMotion) return {false, 1 / kRestRate, true};
  return {false, vsync ? 0 : 1 / kActiveRate, false};
}

}  // namespace app
