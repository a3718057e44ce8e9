/*
 * Keeps the shipped questions by id, in English and in the languages asked for, and finds a
 * question's counterpart in the player's language. The lookups by question start at Current, which
 * runs Load and then picks the translation or falls back to English. Translations are checked
 * against the English bank, so Load must come before Translation. Everything lives in one static
 * State; Adopt can spare Load the parsing, but only when it is called before the first lookup.
 */
#include "game/state/ShippedBank.h"

#include <map>
#include <string>
#include <unordered_map>

#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/state/BankJson.h"
#include "game/state/LeerJson.h"

namespace game {

namespace {
// Everything a stored question keeps, one field after another.
using Content = std::string;

// Both members share the same Question objects: `questions` gives the order, `byId` the lookup.
struct Bank {
  std::vector<std::shared_ptr<Question>> questions;
  std::unordered_map<int32_t, std::shared_ptr<Question>> byId;
};

struct State {
  std::shared_ptr<const GameDataContainer> adopted;
  bool loaded = false;
  // Absent until the bank is loaded, and still absent afterwards if it can't be read.
  std::optional<int32_t> version;
  Bank english;
  // Each language's bank once asked for; none when it can't be used.
  std::map<std::string, std::optional<Bank>> translated;
  bool contentIndexed = false;
  std::map<Content, int32_t> idByContent;
};
State& S() {
  static State s;
  return s;
}

// Ends each text with a separator, so "ab", "c" and "a", "bc" give different results; an absent
// text counts as an empty one. The id is left out because a saved game renumbers its questions.
Content ContentOf(const Question& q) {
  Content c;
  for (const OptString* f : {&q.topic, &q.image, &q.question}) c += f->value_or("") + '\x1f';
  for (const Option& o : q.options) c += o.text.value_or("") + '\x1f';
  return c;
}

void Load() {
  State& s = S();
  if (s.loaded) return;
  // Set before the reading, so a bank that can't be read is tried and warned about once, not at
  // every lookup.
  s.loaded = true;
  std::shared_ptr<const GameDataContainer> bank = s.adopted;
  if (!bank) {
    auto text = engine::Resources::LoadText("jsonData", kMaxBankBytes);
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
  s.english.questions.reserve(bank->questions->size());
  for (const GameData& d : *bank->questions) {
    auto q = QuestionFromData(d);
    // A repeated id keeps its first question: ids name one question each.
    if (s.english.byId.emplace(q->id, q).second) s.english.questions.push_back(std::move(q));
  }
}

// The bank of `code` made from "jsonData.CODE", or why it can't be used.
std::optional<Bank> ReadTranslation(const std::string& code, std::string& why) {
  const State& s = S();
  const std::string name = "jsonData." + code;
  auto text = engine::Resources::LoadText(name, kMaxBankBytes);
  GameDataContainer bank;
  if (!text) {
    why = "there is no " + name;
    return std::nullopt;
  }
  if (!BankJson::ParseBank(*text, bank, why)) return std::nullopt;
  if (!bank.versionGiven || !bank.questions || bank.firstAbsentQuestion) {
    why = !bank.versionGiven ? "it has no \"version\""
          : !bank.questions  ? "it has no \"questions\" list"
                             : "a question is null";
    return std::nullopt;
  }
  if (!s.version || bank.version != *s.version) {
    why = "it is version " + std::to_string(bank.version) + ", jsonData is " +
          (s.version ? std::to_string(*s.version) : std::string("unreadable"));
    return std::nullopt;
  }
  std::unordered_map<int32_t, std::shared_ptr<Question>> byId;
  for (const GameData& d : *bank.questions) {
    // One unknown id or different picture rejects the whole translation, since its ids may then
    // name other questions than the English ones.
    auto english = s.english.byId.find(d.id);
    if (english == s.english.byId.end()) {
      why = "question " + std::to_string(d.id) + " is not in jsonData";
      return std::nullopt;
    }
    if (d.image != english->second->image) {
      why = "question " + std::to_string(d.id) + " shows another picture than in jsonData";
      return std::nullopt;
    }
    auto q = QuestionFromData(d);
    q->topicKey = english->second->topic.value_or("");
    byId.emplace(d.id, std::move(q));
  }
  // In the English order; a question the language lacks stays English.
  Bank out;
  out.questions.reserve(s.english.questions.size());
  for (const auto& english : s.english.questions) {
    // With English ids 1, 2, 3 and a translation of 1 and 3, the result is translated 1, English
    // 2, translated 3. The English one is the same object, not a copy.
    auto it = byId.find(english->id);
    out.questions.push_back(it == byId.end() ? english : it->second);
    out.byId.emplace(english->id, out.questions.back());
  }
  return out;
}

// A failed read is cached as an empty entry, so it is tried and warned about once. A std::map
// keeps its elements in place, so the returned pointer, and the `current` references callers hold,
// stay valid while other languages are added.
const Bank* Translation(const std::string& code) {
  State& s = S();
  auto it = s.translated.find(code);
  if (it == s.translated.end()) {
    std::string why;
    it = s.translated.emplace(code, ReadTranslation(code, why)).first;
    if (!it->second)
      engine::Log::Warning("⚠️ The questions in '" + code + "' can't be used (" + why +
                           "): they are shown in English.");
  }
  return it->second ? &*it->second : nullptr;
}

// The bank in the player's language, English without one.
const Bank& Current() {
  Load();
  const std::string& code = engine::i18n::Language();
  // With no English questions there is nothing to translate, so no translation is read.
  if (code.empty() || code == "en" || S().english.questions.empty()) return S().english;
  const Bank* t = Translation(code);
  return t ? *t : S().english;
}

// Whether `q` is the record of its id in some language's bank: its own
// object or one with the same texts.
bool IsShippedRecord(const Question& q) {
  // The address is compared first, which spares building the texts of both questions.
  auto same = [&q](const Bank& b) {
    auto it = b.byId.find(q.id);
    return it != b.byId.end() && (it->second.get() == &q || ContentOf(*it->second) == ContentOf(q));
  };
  if (same(S().english)) return true;
  // Searches only the languages asked for so far; none is loaded here.
  for (const auto& [code, bank] : S().translated)
    if (bank && same(*bank)) return true;
  return false;
}
}  // namespace

// Makes four options even when some texts are absent, the correct one at index 0. OptionInLanguage
// relies on these fixed places to pair options across languages.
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

const std::vector<std::shared_ptr<Question>>& ShippedBank::Questions() { return Current().questions; }

std::optional<int32_t> ShippedBank::Version() {
  Load();
  return S().version;
}

std::shared_ptr<Question> ShippedBank::Find(int32_t id) {
  const Bank& b = Current();
  auto it = b.byId.find(id);
  return it == b.byId.end() ? nullptr : it->second;
}

// Goes by the texts, not by q.id: they lead to a shipped id, and that id to the record in the
// current language. Gives null when no usable bank holds exactly these texts.
std::shared_ptr<Question> ShippedBank::Match(const Question& q) {
  const Bank& current = Current();
  State& s = S();
  // Made on the first match only: most launches never need it. A saved
  // game may have been written in another language than the player's now.
  if (!s.contentIndexed) {
    // Called for its effect alone: it fills s.translated, which is indexed below.
    for (const auto& l : engine::i18n::Shipped())
      if (l.code != "en") Translation(l.code);
    auto index = [&s](const Bank& b) {
      for (const auto& shipped : b.questions) s.idByContent.emplace(ContentOf(*shipped), shipped->id);
    };
    // English goes in first and emplace keeps the first entry, so when several English questions
    // have the same texts, the earliest one's id is found.
    index(s.english);
    for (const auto& [code, bank] : s.translated)
      if (bank) index(*bank);
    s.contentIndexed = true;
  }
  auto it = s.idByContent.find(ContentOf(q));
  if (it == s.idByContent.end()) return nullptr;
  auto found = current.byId.find(it->second);
  return found == current.byId.end() ? nullptr : found->second;
}

// A question that shares only its id with a shipped one comes back unchanged: a saved question
// numbered 0 must not turn into shipped question 0 when their texts differ.
std::shared_ptr<Question> ShippedBank::InLanguage(const std::shared_ptr<Question>& q) {
  if (!q) return q;
  const Bank& current = Current();
  auto it = current.byId.find(q->id);
  if (it == current.byId.end() || it->second == q) return q;
  return IsShippedRecord(*q) ? it->second : q;
}

// For an English text at index 2 of a question, gives the text at index 2 of the same id in the
// current language. An unknown id, or a text found in no bank, gives `text` back.
std::string ShippedBank::OptionInLanguage(int32_t id, const std::string& text) {
  const Bank& current = Current();
  auto shown = current.byId.find(id);
  if (shown == current.byId.end()) return text;
  auto indexIn = [&](const Bank& b) -> std::optional<size_t> {
    auto it = b.byId.find(id);
    if (it == b.byId.end()) return std::nullopt;
    for (size_t i = 0; i < it->second->options.size(); ++i)
      if (it->second->options[i].text == text) return i;
    return std::nullopt;
  };
  if (indexIn(current)) return text;
  // Written in another language: the option at the same place.
  for (const auto& l : engine::i18n::Shipped()) {
    const Bank* b = l.code == "en" ? &S().english : Translation(l.code);
    if (!b || b == &current) continue;
    if (auto at = indexIn(*b); at && *at < shown->second->options.size())
      return shown->second->options[*at].text.value_or(text);
  }
  return text;
}

// Compares addresses, so a chosen language whose translation can't be used gives "en", and
// ConvertQuestions then leaves the questions as they are.
std::string ShippedBank::Language() {
  const Bank& b = Current();
  return &b == &S().english ? "en" : engine::i18n::Language();
}

// Ignored once Load has run, so the ids, translations and text index all keep belonging to the one
// bank.
void ShippedBank::Adopt(std::shared_ptr<const GameDataContainer> bank) {
  if (S().loaded) return;
  S().adopted = std::move(bank);
}

// Drops the banks, so references from Questions must not be used after it; the next lookup loads
// again.
void ShippedBank::ResetStatics() { S() = State(); }

}  // namespace game
