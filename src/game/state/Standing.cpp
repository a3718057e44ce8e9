/*
 * Writes a standing as JSON text and reads it back with checks on every member it uses. ToText
 * builds an ordered object and prints it, and Parse goes the other way: it checks encoding, syntax
 * and shape, then hands the nested game to ParseGame and id lists to IntList. Checking stops at
 * the first failure, and the caller's standing is replaced only after everything has passed.
 * Whether the ids exist in a bank, or the version matches one, is not checked here.
 */
#include "game/state/Standing.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/JsonUtil.h"
#include "game/state/JsonFields.h"

namespace game {

namespace {
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// On failure `out` may be half filled; Parse can allow that because it reads into a local
// standing. Order and repeats are kept.
bool IntList(const Json& o, const char* name, std::vector<int32_t>& out, std::string& error) {
  auto it = o.find(name);
  if (it == o.end() || !it->is_array()) {
    error = std::string("\"") + name + "\" is missing or not a list";
    return false;
  }
  out.clear();
  out.reserve(it->size());
  for (const Json& v : *it) {
    // Read as 64 bits so the range is tested before narrowing: 2147483648 is refused instead of
    // wrapping, and 3.0 is refused as not an integer.
    if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
      error = std::string("\"") + name + "\" holds something that is not a question id";
      return false;
    }
    out.push_back(static_cast<int32_t>(v.get<int64_t>()));
  }
  return true;
}

bool ParseGame(const Json& g, StandingGame& out, std::string& error) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (!g.is_object()) {
    error = "\"game\" is not an object";
    return false;
  }
  if (!JsonInt(g, "score", 0, kMax, out.score, error) || !JsonInt(g, "lives", 0, kMax, out.lives, error) ||
      !JsonInt(g, "finished", 1, kMax, out.finished, error) || !JsonInt(g, "ring", 0, 9, out.ring, error) ||
      !JsonInt(g, "checkpoints", 0, kMax, out.checkpoints, error) || !JsonInt(g, "value", 1, 10, out.value, error) ||
      !JsonInt(g, "interstitialAt", -1, kMax, out.interstitialAt, error) || !IntList(g, "wrong", out.wrong, error))
    return false;
  auto q = g.find("question");
  // A missing or null question leaves the optional empty, while a value of the wrong kind fails
  // the whole parse.
  if (q != g.end() && !q->is_null()) {
    int32_t id = 0;
    if (!JsonInt(g, "question", std::numeric_limits<int32_t>::min(), kMax, id, error)) return false;
    out.question = id;
  }
  // Sorting a copy puts repeats side by side for std::unique and leaves the stored order alone.
  // [3,1] passes; [2,2], [0] and [1,2,3] are refused.
  std::vector<int32_t> w = out.wrong;
  std::sort(w.begin(), w.end());
  if (w.size() > 2 || std::unique(w.begin(), w.end()) != w.end() ||
      std::any_of(w.begin(), w.end(), [](int32_t i) { return i < 1 || i > 3; })) {
    error = "\"wrong\" names options that can't have been pressed wrong";
    return false;
  }
  return true;
}
}  // namespace

std::string Standing::ToText() const {
  OrderedJson j;
  j["bankVersion"] = bankVersion;
  j["topics"] = topics;
  j["pool"] = pool;
  if (game) {
    OrderedJson g;
    g["score"] = game->score;
    g["lives"] = game->lives;
    g["finished"] = game->finished;
    g["ring"] = game->ring;
    g["checkpoints"] = game->checkpoints;
    g["value"] = game->value;
    // Null is written explicitly, and ParseGame reads it back as no question.
    g["question"] = game->question ? OrderedJson(*game->question) : OrderedJson(nullptr);
    g["wrong"] = game->wrong;
    g["interstitialAt"] = game->interstitialAt;
    j["game"] = std::move(g);
  } else {
    j["game"] = nullptr;
  }
  // One member a line, each value on its line: two thousand ids one a
  // line would make the file many times the size for nobody's eyes.
  std::string text = "{";
  // The comma goes before each member but the first, so none trails. Dumping the key adds its
  // quotes and escapes.
  for (auto it = j.begin(); it != j.end(); ++it)
    text += std::string(it == j.begin() ? "\n  " : ",\n  ") + OrderedJson(it.key()).dump() + ": " + it.value().dump();
  return text + "\n}\n";
}

bool Standing::Parse(const std::string& text, Standing& out, std::string& error) {
  if (!engine::IsValidUtf8(text)) {
    error = "the text is not valid UTF-8";
    return false;
  }
  // With exceptions turned off, bad syntax gives a discarded value to test for.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "it is not JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "it is not an object";
    return false;
  }
  Standing s;
  if (!JsonInt(j, "bankVersion", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
               s.bankVersion, error) ||
      !IntList(j, "pool", s.pool, error))
    return false;
  auto topics = j.find("topics");
  if (topics == j.end() || !topics->is_array()) {
    error = "\"topics\" is missing or not a list";
    return false;
  }
  for (const Json& t : *topics) {
    if (!t.is_string()) {
      error = "\"topics\" holds something that is not a name";
      return false;
    }
    s.topics.push_back(t.get<std::string>());
  }
  auto game = j.find("game");
  if (game != j.end() && !game->is_null()) {
    StandingGame g;
    if (!ParseGame(*game, g, error)) {
      error = "game: " + error;
      return false;
    }
    s.game = std::move(g);
  }
  out = std::move(s);
  return true;
}

}  // namespace game
