#include "game/state/ShippedBank.h"

#include <map>
#include <string>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/state/BankJson.h"

namespace game {

namespace {
// Everything a stored question keeps, one field after another.
using Content = std::string;

struct State {
  std::shared_ptr<const GameDataContainer> adopted;
  bool loaded = false;
  std::optional<int32_t> version;
  std::vector<std::shared_ptr<Question>> questions;
  std::unordered_map<int32_t, std::shared_ptr<Question>> byId;
  bool contentIndexed = false;
  std::map<Content, std::shared_ptr<Question>> byContent;
};
State& S() {
  static State s;
  return s;
}

Content ContentOf(const Question& q) {
  Content c;
  for (const OptString* f : {&q.topic, &q.image, &q.question}) c += f->value_or("") + '\x1f';
  for (const Option& o : q.options) c += o.text.value_or("") + '\x1f';
  return c;
}

void Load() {
  State& s = S();
  if (s.loaded) return;
  s.loaded = true;
  std::shared_ptr<const GameDataContainer> bank = s.adopted;
  if (!bank) {
    auto text = engine::Resources::LoadText("jsonData");
    auto parsed = std::make_shared<GameDataContainer>();
    std::string error = "there is no text to parse";
    if (!text || !BankJson::ParseBank(*text, *parsed, error)) {
      engine::Log::Warning("⚠️ The shipped bank can't be read (" + error +
                           "): no question can be named by its id.");
      return;
    }
    bank = parsed;
  }
  s.adopted.reset();  // the records below are all that is needed of it
  s.version = bank->version;
  if (!bank->questions) return;
  s.questions.reserve(bank->questions->size());
  for (const GameData& d : *bank->questions) {
    auto q = QuestionFromData(d);
    // A repeated id keeps its first question: ids name one question each.
    if (s.byId.emplace(q->id, q).second) s.questions.push_back(std::move(q));
  }
}
}  // namespace

std::shared_ptr<Question> QuestionFromData(const GameData& d) {
  auto q = std::make_shared<Question>();
  q->id = d.id;
  q->topic = d.topic;
  q->image = d.image;
  q->question = d.question;
  q->options.reserve(4);
  q->options.push_back(Option{d.option_correct, true});
  q->options.push_back(Option{d.option2, false});
  q->options.push_back(Option{d.option3, false});
  q->options.push_back(Option{d.option4, false});
  return q;
}

const std::vector<std::shared_ptr<Question>>& ShippedBank::Questions() {
  Load();
  return S().questions;
}

std::optional<int32_t> ShippedBank::Version() {
  Load();
  return S().version;
}

std::shared_ptr<Question> ShippedBank::Find(int32_t id) {
  Load();
  auto it = S().byId.find(id);
  return it == S().byId.end() ? nullptr : it->second;
}

std::shared_ptr<Question> ShippedBank::Match(const Question& q) {
  Load();
  State& s = S();
  // Made on the first match only: most launches never need it.
  if (!s.contentIndexed) {
    for (const auto& shipped : s.questions) s.byContent.emplace(ContentOf(*shipped), shipped);
    s.contentIndexed = true;
  }
  auto it = s.byContent.find(ContentOf(q));
  return it == s.byContent.end() ? nullptr : it->second;
}

void ShippedBank::Adopt(std::shared_ptr<const GameDataContainer> bank) {
  if (S().loaded) return;
  S().adopted = std::move(bank);
}

void ShippedBank::ResetStatics() { S() = State(); }

}  // namespace game
