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
  // The topic a choice of topics names it by: the English bank's, whatever
  // language `topic` is shown in. Empty: `topic` itself.
  std::string topicKey;
};

}  // namespace game
