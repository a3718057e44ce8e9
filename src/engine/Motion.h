#pragma once
#include <optional>

namespace engine {

// Whether the interface keeps still: decorations that move without end
// (the falling background, the spinning rays) stand still, for players who
// get dizzy or play on a slow machine. The platform tells the system's
// preference (the browser's prefers-reduced-motion, where there is one);
// the player's own choice, once made, wins over it.
class Motion {
 public:
  static bool Reduced() { return s_choice.value_or(s_system); }
  static void SetSystemPreference(bool reduce) { s_system = reduce; }
  static bool SystemPreference() { return s_system; }
  // None: follow the system's preference.
  static void SetChoice(std::optional<bool> reduce) { s_choice = reduce; }
  static void Reset() {
    s_system = false;
    s_choice.reset();
  }

 private:
  static inline bool s_system = false;
  static inline std::optional<bool> s_choice;
};

}  // namespace engine
