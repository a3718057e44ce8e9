#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A text that may be absent (written as null in the files).
using OptString = std::optional<std::string>;

struct Option {
  OptString text;
  bool correct = false;
};

// A question in play. `options` holds four options, the correct one first;
// only the view shuffles which button shows which.
struct Question {
  int32_t id = 0;
  OptString topic;
  OptString image;
  OptString question;
  std::vector<Option> options;
};

}  // namespace game
