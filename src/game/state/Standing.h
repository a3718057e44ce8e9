#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The player's place in a game in progress.
struct StandingGame {
  int32_t score = 0;
  int32_t lives = 3;
  int32_t finished = 0;             // questions finished in this game
  int32_t ring = 0;                 // finished since the last checkpoint (0 to 9)
  int32_t checkpoints = 0;          // checkpoints reached
  int32_t value = 10;               // what the question on screen is worth now
  std::optional<int32_t> question;  // shipped id of the question on screen
  std::vector<int32_t> wrong;       // its options (1 to 3) already pressed wrong
  // The finished count the last interstitial was asked for at, so a
  // continued game neither shows it twice nor skips it.
  int32_t interstitialAt = -1;
};

// "standing.json" in the data folder, beside the bank and session files
// (their formats stay as they are): the game in progress by shipped ids,
// and the questions still to play of the chosen topics.
struct Standing {
  static constexpr const char* kFile = "standing.json";

  int32_t bankVersion = 0;
  std::vector<std::string> topics;   // empty: everything
  std::vector<int32_t> pool;         // shipped ids still to play, in order
  std::optional<StandingGame> game;  // none after a game over

  std::string ToText() const;
  // False with `error` set when the text is no standing; `out` is then
  // left as it was.
  static bool Parse(const std::string& text, Standing& out, std::string& error);
};

}  // namespace game
