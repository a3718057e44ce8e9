/*
 * Compares the question bank of each offered language with the English one. CheckTranslatedBanks
 * loads a bank by its language code and hands it to CheckBank, which matches questions by id,
 * checks their images, texts and options, and passes the matched ones on to the shared option
 * checks. A second pass goes the other way, from the files in the folder to the offered languages.
 * Findings collect in `out`, while `coverage` gets a line for each bank that has a question list.
 */
#include "app/quizpack/Translations.h"

#include <filesystem>
#include <map>
#include <set>

#include "app/quizpack/ContentChecks.h"
#include "app/quizpack/PoCheck.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/state/BankJson.h"

namespace quizpack {

namespace fs = std::filesystem;

namespace {

void Problem(std::vector<Finding>& out, const std::string& text) { out.push_back({true, engine::OneLine(text)}); }
void Warning(std::vector<Finding>& out, const std::string& text) { out.push_back({false, engine::OneLine(text)}); }

// Names at most eight ids: ten ids give the first eight and "and 2 more".
std::string Ids(const std::vector<int32_t>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size() && i < 8; ++i) out += (i ? ", " : "") + std::to_string(ids[i]);
  if (ids.size() > 8) out += " and " + std::to_string(ids.size() - 8) + " more";
  return out;
}

// Serves to count translated questions: one differing text is enough to count. The image is left
// out, since it has to match the English one anyway.
bool SameTexts(const game::GameData& a, const game::GameData& b) {
  return a.topic == b.topic && a.question == b.question && a.option_correct == b.option_correct &&
         a.option2 == b.option2 && a.option3 == b.option3 && a.option4 == b.option4;
}

void CheckBank(const std::string& file, const game::GameDataContainer& bank, int32_t version,
               const std::vector<game::GameData>& english, std::vector<Finding>& out,
               std::vector<std::string>& coverage) {
  const std::string who = file + ": ";
  if (bank.version != version)
    Problem(out, who + "\"version\" is " + std::to_string(bank.version) + ", the English bank's is " +
                     std::to_string(version) + "; the game shows the questions in English");
  if (bank.firstAbsentQuestion)
    Problem(out, who + "questions[" + std::to_string(*bank.firstAbsentQuestion) + "] is null");
  if (!bank.questions) {
    Problem(out, who + "there is no \"questions\" list");
    return;
  }
  const auto& qs = *bank.questions;
  // Questions are matched by id, not position, so a reordered bank still gets its texts checked.
  // If the English bank repeats an id, emplace keeps the first question.
  std::map<int32_t, const game::GameData*> englishById;
  for (const auto& q : english) englishById.emplace(q.id, &q);
  std::set<int32_t> seen;
  std::vector<int32_t> unknown, missing;
  // Starting from equal sizes also guards english[i] in the loop, which is read only while this is
  // true.
  bool sameOrder = qs.size() == english.size();
  int translated = 0;
  std::vector<ContentItem> items;
  for (size_t i = 0; i < qs.size(); ++i) {
    const game::GameData& q = qs[i];
    const std::string at = who + "question " + std::to_string(q.id) + " (questions[" + std::to_string(i) + "])";
    if (sameOrder && english[i].id != q.id) sameOrder = false;
    // A repeated id is reported and skipped, so only its first question is checked and counted.
    if (!seen.insert(q.id).second) {
      Problem(out, at + ": the id is used twice");
      continue;
    }
    auto e = englishById.find(q.id);
    if (e == englishById.end()) {
      // With no English question to compare against, only the id is collected, and all such ids
      // share one finding after the loop.
      unknown.push_back(q.id);
      continue;
    }
    if (q.image != e->second->image)
      Problem(out, at + ": image '" + q.image.value_or("") + "' is not the English question's '" +
                       e->second->image.value_or("") + "'");
    if (!SameTexts(q, *e->second)) ++translated;
    // The null test must come before the text is read. A text whose OptionKey is empty counts as
    // empty, as for the options below.
    for (auto [text, what] : {std::pair{&q.topic, "topic"}, {&q.question, "question text"}})
      if (!*text || OptionKey(**text).empty()) Problem(out, at + ": " + what + " is absent or empty");
    std::map<std::string, const char*> options;
    const std::pair<const char*, const game::OptString*> fields[] = {{"option_correct", &q.option_correct},
                                                                     {"option2", &q.option2},
                                                                     {"option3", &q.option3},
                                                                     {"option4", &q.option4}};
    for (const auto& [field, value] : fields) {
      if (!*value || OptionKey(**value).empty()) {
        Problem(out, at + ": " + field + " is absent or empty; a question needs four options");
        continue;
      }
      // Options are compared by key, not by exact text. When emplace finds the key taken it leaves
      // the first field in place, so if option2 and option4 share a key the message says option4
      // repeats option2.
      if (auto [it, fresh] = options.emplace(OptionKey(**value), field); !fresh)
        Problem(out, at + ": " + field + " '" + **value + "' repeats " + it->second);
    }
    // The item points at the question inside `bank`, which must stay unchanged until
    // CheckOptionFit has run.
    items.push_back({at, &q, "", std::nullopt});
  }
  for (const auto& q : english)
    if (!seen.count(q.id)) missing.push_back(q.id);
  if (!unknown.empty())
    Problem(out, who + "the English bank has no question " + Ids(unknown) + "; the game shows none of this bank");
  if (!missing.empty())
    Problem(out, who + "lacks question " + Ids(missing) + " of the English bank; the game shows it in English");
  // With ids missing or unknown the order differs as a matter of course, so it is mentioned only
  // when both lists are empty.
  if (unknown.empty() && missing.empty() && !sameOrder)
    Warning(out, who + "the questions are not in the English bank's order");
  CheckOptionFit(items, out);
  coverage.push_back(file + ": " + std::to_string(translated) + " of " + std::to_string(english.size()) +
                     " questions translated" +
                     (translated < static_cast<int>(english.size()) ? ", the others in English" : ""));
}

}  // namespace

void CheckTranslatedBanks(const std::string& resourcesDir, int32_t version, const std::vector<game::GameData>& english,
                          std::vector<Finding>& out, std::vector<std::string>& coverage) {
  if (english.empty()) return;  // the English bank's own problems say why
  const std::set<std::string> offered = OfferedLanguages(resourcesDir);
  for (const std::string& code : offered) {
    const std::string file = "jsonData." + code + ".json";
    // LoadText is given no folder, so the resource loader's root must already be `resourcesDir`;
    // the listing below reads that folder directly.
    auto text = engine::Resources::LoadText("jsonData." + code);
    if (!text) {
      // Only a warning, because the game falls back to English; a bank that exists but cannot be
      // parsed is a problem.
      Warning(out, file + " is missing: players of '" + code + "' see the questions in English");
      continue;
    }
    game::GameDataContainer bank;
    std::string error;
    if (!game::BankJson::ParseBank(*text, bank, error)) {
      Problem(out, file + ": cannot be parsed: " + error + "; the game shows the questions in English");
      continue;
    }
    CheckBank(file, bank, version, english, out, coverage);
  }
  // With the error code a folder that cannot be opened gives an empty walk instead of an
  // exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(resourcesDir, ec)) {
    const std::string name = entry.path().filename().string();
    // jsonData.json passes both the prefix and the suffix test, as they share its dot, so the
    // English bank is excluded by name. Its 13 characters would also make the length below wrap
    // around.
    if (!name.starts_with("jsonData.") || !name.ends_with(".json") || name == "jsonData.json") continue;
    // Cuts the 9 characters of "jsonData." and the 5 of ".json": jsonData.de.json has 16, which
    // leaves the 2 of "de".
    const std::string code = name.substr(9, name.size() - 9 - 5);
    if (!offered.count(code))
      Warning(out, name + ": Locale/languages.json offers no language '" + code + "', so no player sees it");
  }
}

}  // namespace quizpack
