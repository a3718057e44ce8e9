/*
 * Holds the questions against a file of facts and against WordNet, to find answers that are wrong
 * and wrong options that are right or too easy. CheckFacts reads the facts into Facts, tests the
 * options for more general words, then matches each question by id to a kind and a country and
 * passes it to CheckQuestion (is it true) and CheckNearby (is it worth thinking about). The
 * questions matched are gathered by kind and subject on the way, to report repeats and to name the
 * users of a shape. CheckShapes and CheckGoals then judge the shape areas and the make-up of the
 * whole bank. A source that cannot be read switches off only the checks that need it.
 */
#include "app/quizpack/FactChecks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/quizpack/WordNet.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace quizpack {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

void Problem(std::vector<Finding>& out, const std::string& text) { out.push_back({true, engine::OneLine(text)}); }
void Warning(std::vector<Finding>& out, const std::string& text) { out.push_back({false, engine::OneLine(text)}); }

// Carries the field name with the text because an absent option leaves no gap in the list: the
// second entry may be option3 or option4.
struct Option {
  const char* field;
  std::string text;
};

// The three wrong options of a question that has all four.
std::vector<Option> WrongOptions(const game::GameData& q) {
  std::vector<Option> out;
  for (auto [field, value] : {std::pair{"option2", &q.option2}, {"option3", &q.option3}, {"option4", &q.option4}})
    if (*value) out.push_back({field, **value});
  return out;
}

std::string Thousands(double v) {
  // Commas go in from the right, so an insertion does not move the places still to come: 1234567
  // becomes 1234,567 and then 1,234,567. Stopping at i > 0 keeps "123" from getting one in front.
  std::string s = std::to_string(static_cast<long long>(std::llround(v)));
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
  return s;
}

// Rounded down, so that a share of 0.968 under a limit of 0.97 reads as 96 % and not as 97 %,
// which would look as if it passed.
std::string Percent(double share) { return std::to_string(static_cast<int>(std::floor(share * 100))) + " %"; }

// A member by reference (null when absent): a temporary from value() would
// end before the loop that walks it.
const Json& Member(const Json& j, const char* key) {
  // Static, as callers keep the reference after the return. It is a JSON null, and a loop over
  // null runs zero times, so an absent member needs no test at the places that walk it.
  static const Json absent;
  if (!j.is_object()) return absent;
  auto it = j.find(key);
  return it == j.end() ? absent : *it;
}

// Anything but an array gives an empty set, and members that are not strings are passed over.
std::set<std::string> Strings(const Json& list) {
  std::set<std::string> out;
  if (list.is_array())
    for (const Json& v : list)
      if (v.is_string()) out.insert(v.get<std::string>());
  return out;
}

// Two strengths of the same fact stand side by side: `neighbours` counts borders of the main land,
// `neighboursAny` borders through any of its land, and `continent` and `continentsAny` differ
// likewise. An answer has to hold by the narrow one, while a wrong option must fail even the wide
// one.
struct Country {
  std::string code, name, continent, subregion;
  std::string sentence;  // the name as it reads in running text ("the Netherlands")
  std::vector<std::string> capitals;
  std::set<std::string> continentsAny, neighbours, neighboursAny, flagLookalikes;
  double km2 = 0;  // land as drawn; 0 when the map has none
};

// The facts file turned into tables for look-up by code, by name and by question id. The checks
// take it as const and rely on Read having returned true.
class Facts {
 public:
  // Returns false in two ways: with `error` untouched when the file could not be read, and with
  // `error` set when its content is unusable. CheckFacts reports only the second, so a folder
  // without facts is no problem. Parsing is told not to throw and gives a discarded value instead.
  bool Read(const std::string& path, std::string& error) {
    auto text = engine::Files::ReadAll(path);
    if (!text) return false;
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      error = "is not a JSON object";
      return false;
    }
    try {
      // value() throws when called on something that is no object or when a member has another
      // type than its default. The tables may then be half filled, and false tells the caller not
      // to use them.
      Load(j);
    } catch (const Json::exception& e) {
      error = std::string("has a member of the wrong kind: ") + e.what();
      return false;
    }
    return true;
  }

  std::map<std::string, Country> countries;
  // byName and byCapital hold one code for each text, so if two countries give the same name or
  // capital, the one loaded later wins.
  std::map<std::string, std::string> byName, byCapital, continentName;  // text -> code
  std::map<int, std::pair<std::string, std::string>> questions;         // id -> kind, subject
  std::map<std::string, std::set<std::string>> microstates;             // code -> flags alike enough to stand beside it
  // Kept as JSON, since their limits are read where they are used, with a default for each that is
  // absent.
  Json shapes, goals;
  std::map<std::string, std::string> words;
  std::map<std::string, std::set<std::string>> moreGeneral;

 private:
  void Load(const Json& j) {
    for (const auto& [code, c] : Member(j, "countries").items()) {
      Country& k = countries[code];
      k.code = code;
      k.name = c.value("name", "");
      // Most checks put this form into their messages; the plain name stands in when the facts
      // give no other.
      k.sentence = c.value("in_sentence", k.name);
      k.continent = c.value("continent", "");
      k.subregion = c.value("subregion", "");
      for (const Json& cap : Member(c, "capitals"))
        if (cap.is_string()) k.capitals.push_back(cap.get<std::string>());
      k.continentsAny = Strings(Member(c, "continents_any"));
      k.neighbours = Strings(Member(c, "neighbours"));
      k.neighboursAny = Strings(Member(c, "neighbours_any"));
      k.flagLookalikes = Strings(Member(c, "flag_lookalikes"));
      if (Member(c, "km2").is_number()) k.km2 = Member(c, "km2").get<double>();
      byName[k.name] = code;
      for (const std::string& cap : k.capitals) byCapital[cap] = code;
    }
    for (const auto& [code, name] : Member(j, "continents").items())
      if (name.is_string()) continentName[code] = name.get<std::string>();
    for (const auto& [id, q] : Member(j, "questions").items()) {
      // JSON keys are text, while questions are looked up by number. The whole key has to be a
      // number: "12" is stored as 12, and "12a" is passed over.
      char* end = nullptr;
      long n = std::strtol(id.c_str(), &end, 10);
      if (end && !*end && q.is_object()) questions[static_cast<int>(n)] = {q.value("kind", ""), q.value("subject", "")};
    }
    for (const auto& [code, m] : Member(j, "microstates").items())
      microstates[code] = Strings(Member(m, "flags_alike"));
    shapes = Member(j, "shapes");
    goals = Member(j, "goals");
    for (const auto& [k, v] : Member(j, "words").items())
      if (v.is_string()) words[k] = v.get<std::string>();
    for (const auto& [k, v] : Member(j, "more_general").items()) moreGeneral[k] = Strings(v);
  }
};

// Questions whose facts name them, by kind and subject.
using Subjects = std::map<std::pair<std::string, std::string>, std::vector<const ContentItem*>>;

// Starts with a blank and gives nothing for an empty list, so it can be added straight after a
// name.
std::string IdsOf(const std::vector<const ContentItem*>& items) {
  if (items.empty()) return "";
  std::string out = items.size() == 1 ? " (question " : " (questions ";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + std::to_string(items[i]->question->id);
  return out + ")";
}

// Drawn area against the land the shape rule keeps.
void CheckShapes(const Facts& f, const Subjects& subjects, std::vector<Finding>& out) {
  // Without shape facts there is nothing to compare.
  if (!f.shapes.is_object()) return;
  const double gapKm = f.shapes.value("gap_km", 0.0), minShare = f.shapes.value("min_share", 0.97);
  for (const auto& [code, s] : Member(f.shapes, "countries").items()) {
    if (!s.is_object()) continue;
    const double land = s.value("land_km2", 0.0), drawn = s.value("drawn_km2", 0.0);
    if (land <= 0) continue;
    // Sums the left-out land that the rule allows to be left out. With a gap limit of 300 km, a
    // part of 100 km² lying 500 km away counts here; the same part 200 km away is reported and
    // stays in the land that should be drawn.
    double farAway = 0;
    auto users = subjects.find({"shape", code});
    // Falls back to the code when the shape belongs to no known country, and names the questions
    // only if some ask about it.
    const std::string who = "shape of " + (f.countries.count(code) ? f.countries.at(code).name : code) +
                            (users == subjects.end() ? "" : IdsOf(users->second)) + ": ";
    for (const Json& part : Member(s, "left_out")) {
      if (!part.is_array() || part.size() < 2 || !part[0].is_number() || !part[1].is_number()) continue;
      const double km2 = part[0].get<double>(), gap = part[1].get<double>();
      if (gap >= gapKm) {
        farAway += km2;
      } else {
        Problem(out, who + "leaves out " + Thousands(km2) + " km² only " + Thousands(gap) +
                         " km from the rest; only land farther than " + Thousands(gapKm) + " km may be left out");
      }
    }
    // Only the land that had to be drawn is the measure: 1000 km² less 100 far away leaves 900,
    // and at a share of 0.97 at least 873 of it must be drawn.
    const double kept = land - farAway;
    if (kept > 0 && drawn < minShare * kept)
      Problem(out, who + "draws " + Percent(drawn / kept) + " of its land (" + Thousands(drawn) + " of " +
                       Thousands(kept) + " km² that are not far overseas); a shape draws at least " +
                       Percent(minShare) + " of it");
  }
}

// What the facts hold to be right for one question.
void CheckQuestion(const Facts& f, const ContentItem& it, const std::string& kind, const Country& c,
                   std::vector<Finding>& out) {
  const game::GameData& q = *it.question;
  if (!q.option_correct) return;
  const std::string& answer = *q.option_correct;
  const std::string who = it.who + ": ";
  // Gives an empty code for a text the table lacks. An unknown answer therefore fails the tests
  // that need it in a set, while an unknown wrong option passes those that only ask whether it is
  // in one.
  auto code = [](const std::map<std::string, std::string>& table, const std::string& text) {
    auto hit = table.find(text);
    return hit == table.end() ? std::string() : hit->second;
  };
  const std::vector<Option> wrong = WrongOptions(q);
  if (kind == "neighbour") {
    // The answer must be a neighbour by main land, but a wrong option is refused for a border
    // through any land. A country that touches the subject only overseas is thus neither a good
    // answer nor a good wrong option.
    if (!c.neighbours.count(code(f.byName, answer)))
      Problem(out, who + "the answer '" + answer + "' does not border " + c.name + " by its main land");
    for (const Option& o : wrong) {
      const std::string w = code(f.byName, o.text);
      if (w == c.code || c.neighboursAny.count(w))
        Problem(out, who + o.field + " '" + o.text + "' borders " + c.sentence + " too, through some of its land");
    }
  } else if (kind == "not_neighbour") {
    // The same rule turned round: here the answer must have no border at all, and each wrong
    // option must be a neighbour by main land, or it would be right as well.
    const std::string a = code(f.byName, answer);
    if (a == c.code || c.neighboursAny.count(a))
      Problem(out, who + "the answer '" + answer + "' borders " + c.sentence + ", through some of its land");
    for (const Option& o : wrong)
      if (!c.neighbours.count(code(f.byName, o.text)))
        Problem(out, who + o.field + " '" + o.text + "' does not border " + c.sentence + " by its main land, so it " +
                         "is right too");
  } else if (kind == "continent") {
    // One continent is the answer, yet a country may have land on several; naming another of those
    // as a wrong option is reported.
    auto right = f.continentName.find(c.continent);
    if (right == f.continentName.end() || right->second != answer)
      Problem(out, who + "the answer '" + answer + "' is not the continent of " + c.sentence);
    for (const Option& o : wrong)
      for (const auto& [k, name] : f.continentName)
        if (name == o.text && c.continentsAny.count(k))
          Problem(out, who + o.field + " '" + o.text + "' holds land of " + c.sentence + " too");
  } else if (kind == "capital") {
    // A country may list several capitals. Any of them will do as the answer, and so none of them
    // may be a wrong option.
    std::set<std::string> capitals(c.capitals.begin(), c.capitals.end());
    if (!capitals.count(answer)) Problem(out, who + "the answer '" + answer + "' is no capital of " + c.sentence);
    for (const Option& o : wrong)
      if (capitals.count(o.text))
        Problem(out,
                who + o.field + " '" + o.text + "' is a capital or the seat of government of " + c.sentence + " too");
  } else if (kind == "flag") {
    // A microstate as a wrong option gives itself away beside a larger country, so it is let
    // through only if the answer is a microstate too or its entry lists the answer's flag as
    // alike.
    const std::string a = code(f.byName, answer);
    for (const Option& o : wrong) {
      auto micro = f.microstates.find(code(f.byName, o.text));
      if (micro != f.microstates.end() && !f.microstates.count(a) && !micro->second.count(a))
        Problem(out, who + o.field + " '" + o.text + "' is a microstate whose flag is not alike enough to stand " +
                         "beside the answer's");
    }
    // All options shown are compared, the answer included, as two flags that look alike confuse
    // even when both are wrong. Four options make six pairs. The look-up goes from the earlier
    // option to the later one, so the facts must list a pair under both countries for it to be
    // found in either order.
    std::vector<std::string> shown = {a};
    for (const Option& o : wrong) shown.push_back(code(f.byName, o.text));
    for (size_t a = 0; a < shown.size(); ++a)
      for (size_t b = a + 1; b < shown.size(); ++b) {
        auto ca = f.countries.find(shown[a]);
        if (ca != f.countries.end() && f.countries.count(shown[b]) && ca->second.flagLookalikes.count(shown[b]))
          Problem(out,
                  who + "offers the look-alike flags of " + ca->second.name + " and " + f.countries.at(shown[b]).name);
      }
  }
}

// Whether country `o` would fit where a question of `kind` about `c` offers
// a wrong option (for "not_neighbour", its answer) beside `answer`.
bool Fits(const Facts& f, const std::string& kind, const Country& c, const std::string& answer, const Country& o) {
  // `answer` is a code here and not a name. It may be empty, and then it rules out no country.
  if (o.code == c.code || o.code == answer) return false;
  if (f.microstates.count(o.code) && !f.microstates.count(answer)) return false;
  // A country without any land neighbour does not count as a candidate, being too easy to tell
  // from one that has a border.
  if (kind == "neighbour" || kind == "not_neighbour") return !c.neighboursAny.count(o.code) && !o.neighboursAny.empty();
  if (kind == "capital") return !o.capitals.empty();
  // What is left is "shape": both areas must be known and close in size. With a factor of 2, 100
  // and 180 km² go together, as 180 <= 200, while 100 and 250 do not. A factor that is absent
  // becomes 0 and lets no country fit.
  const double factor = f.shapes.is_object() ? f.shapes.value("size_factor", 0.0) : 0.0;
  return c.km2 > 0 && o.km2 > 0 && factor > 0 && !c.neighboursAny.count(o.code) &&
         std::max(c.km2, o.km2) <= factor * std::min(c.km2, o.km2);
}

// Wrong options worth thinking about: from the subject's own continent while
// it has countries that fit, one at least from its subregion where that has
// one, and a microstate only beside an answer that is one. In a question the
// other way round ("not_neighbour") its answer is the option to think about,
// from the continent; it is none of the names the picture's other questions
// offer as wrong (`offered`), which would read as their answer.
void CheckNearby(const Facts& f, const ContentItem& it, const std::string& kind, const Country& c,
                 const std::set<std::string>& offered, std::vector<Finding>& out) {
  if (kind != "neighbour" && kind != "not_neighbour" && kind != "capital" && kind != "shape") return;
  const game::GameData& q = *it.question;
  if (!q.option_correct) return;
  // Options of a "capital" question are names of cities and lead to their country through
  // byCapital; those of the other kinds name the country itself.
  const auto& table = kind == "capital" ? f.byCapital : f.byName;
  // Gives a code only if the country is in the facts, which is what allows countries.at() further
  // down.
  auto codeOf = [&](const std::string& text) {
    auto hit = table.find(text);
    return hit != table.end() && f.countries.count(hit->second) ? hit->second : std::string();
  };
  std::vector<Option> tested = WrongOptions(q);
  std::string answer = codeOf(*q.option_correct);
  if (kind == "not_neighbour") {
    // beside neighbours that are microstates, one that does not border may be one
    answer.clear();
    for (const Option& o : tested)
      if (f.microstates.count(codeOf(o.text))) answer = codeOf(o.text);
    // The real answer becomes the one option under test, while `answer` now holds a neighbour that
    // is a microstate, if there is one. The tests below then serve both ways of asking.
    tested = {{"option_correct", *q.option_correct}};
  }
  // Counts what the facts could have offered, since an option is only blamed for being far when
  // nearer ones were to be had. A country of the same subregion counts in both figures.
  size_t inSubregion = 0, inContinent = 0;
  for (const auto& [code, o] : f.countries) {
    if (!Fits(f, kind, c, answer, o) || (kind == "not_neighbour" && offered.count(o.name))) continue;
    if (o.subregion == c.subregion) ++inSubregion;
    if (o.subregion == c.subregion || o.continent == c.continent) ++inContinent;
  }
  bool fromSubregion = false;
  size_t far = 0;
  for (const Option& o : tested) {
    const std::string w = codeOf(o.text);
    // An option the facts do not know cannot be placed, so it is not judged.
    if (w.empty()) continue;
    const Country& k = f.countries.at(w);
    if (f.microstates.count(w) && !f.microstates.count(answer))
      Problem(out, it.who + ": " + o.field + " '" + o.text + "' is a microstate, offered where " +
                       (kind == "not_neighbour" ? std::string("no neighbour offered is one")
                                                : "the answer '" + *q.option_correct + "' is none"));
    fromSubregion |= k.subregion == c.subregion;
    // Far options are allowed as far as the continent cannot fill the places. With three options
    // and two countries that fit, the first far one gives 1 + 2 = 3 and passes, the second gives 4
    // > 3 and is reported. `far` goes up only for an option from outside both the subregion and
    // the continent.
    if (k.subregion != c.subregion && k.continent != c.continent && ++far + inContinent > tested.size()) {
      const std::string continent = f.continentName.count(c.continent) ? f.continentName.at(c.continent) : c.continent;
      Problem(out, it.who + ": " + o.field + " '" + o.text + "' comes from another continent, though " + continent +
                       ", the continent of " + c.sentence + ", has " + std::to_string(inContinent) +
                       (inContinent == 1 ? " country that fits" : " countries that fit"));
    }
  }
  // The rule of one option from the subregion holds for "neighbour" and "capital" only, and just
  // where the subregion had a country that fits.
  if (kind == "shape" || kind == "not_neighbour" || !inSubregion || fromSubregion) return;
  Problem(out, it.who + ": no wrong option comes from " + c.subregion + ", the region of " + c.sentence +
                   ", which has " + std::to_string(inSubregion) +
                   (inSubregion == 1 ? " country that fits" : " countries that fit"));
}

void CheckGoals(const Facts& f, const std::vector<ContentItem>& items, std::vector<Finding>& out) {
  if (!f.goals.is_object() || f.goals.empty()) return;
  // Counted from the questions, so a topic that no question uses does not appear here and is not
  // reported as too small.
  std::map<std::string, int> topics;
  for (const ContentItem& it : items)
    if (it.question->topic) ++topics[*it.question->topic];
  const int total = static_cast<int>(items.size());
  const int minQuestions = f.goals.value("min_questions", 0), minTopic = f.goals.value("min_topic", 0);
  if (total < minQuestions)
    Problem(out, "goals: the bank holds " + std::to_string(total) + " questions; it is to hold at least " +
                     std::to_string(minQuestions));
  for (const auto& [topic, n] : topics)
    if (n < minTopic)
      Problem(out, "goals: topic '" + topic + "' holds " + std::to_string(n) +
                       " questions; a topic a player can "
                       "choose holds at least " +
                       std::to_string(minTopic) + " (or joins its nearest topic)");
  const Json groups = Member(f.goals, "groups");
  for (const auto& [group, share] : Member(f.goals, "max_share").items()) {
    // An empty bank has no shares, and the division below would be by zero.
    if (!share.is_number() || total == 0) continue;
    const std::set<std::string> members = Strings(groups.value(group, Json::array()));
    int n = 0;
    // A group's share is the sum over its topics: with 30 and 40 questions out of 200 it is 0.35,
    // reported if the limit is 0.3. A share equal to the limit passes.
    for (const auto& [topic, k] : topics)
      if (members.count(topic)) n += k;
    const double s = static_cast<double>(n) / total;
    if (s > share.get<double>())
      Problem(out, "goals: " + group + " holds " + std::to_string(n) + " of " + std::to_string(total) + " questions (" +
                       Percent(s) + "); it is to hold at most " + Percent(share.get<double>()));
  }
}

}  // namespace

void CheckFacts(const std::string& assetsDir, const std::string& wordnetDir, const std::vector<ContentItem>& items,
                std::vector<Finding>& out) {
  Facts facts;
  const std::string factsPath = (fs::path(assetsDir) / kFactsFile).string();
  std::string error;
  const bool haveFacts = facts.Read(factsPath, error);
  // An empty `error` means that the file could not be read, which is passed over in silence; see
  // Facts::Read.
  if (!haveFacts && !error.empty()) Problem(out, std::string("facts: ") + kFactsFile + " " + error);

  WordNet wordnet;
  // Only a warning, as the word lists belong to the machine and not to the assets being checked.
  if (!wordnet.Load(wordnetDir, error)) {
    Warning(out, "words: WordNet is missing (" + error +
                     "; Debian package wordnet-base), so wrong options are "
                     "not checked for more general words");
  } else {
    // Load fills these two tables last, after the reads that can throw, so they are empty if the
    // facts failed, and the check then runs on WordNet alone.
    wordnet.SetWords(facts.words, facts.moreGeneral);
    for (const ContentItem& it : items) {
      if (!it.question->option_correct) continue;
      for (const Option& o : WrongOptions(*it.question))
        if (wordnet.MoreGeneral(o.text, *it.question->option_correct))
          Problem(out, it.who + ": " + o.field + " '" + o.text + "' is a more general word for the answer '" +
                           *it.question->option_correct + "', so it is right too");
    }
  }
  if (!haveFacts) return;

  // Filled for the whole bank before any question is judged, because CheckNearby needs the names
  // offered by later questions on the same picture too.
  std::map<std::string, std::set<std::string>> offered;  // picture -> wrong options shown on it
  for (const ContentItem& it : items)
    for (const Option& o : WrongOptions(*it.question)) offered[it.key].insert(o.text);
  Subjects subjects;
  for (const ContentItem& it : items) {
    auto q = facts.questions.find(it.question->id);
    // A question the facts do not mention is not checked against them; it still counts in
    // CheckGoals.
    if (q == facts.questions.end()) continue;
    auto c = facts.countries.find(q->second.second);
    // Skipping here keeps unknown countries out of `subjects`, so the at() in the loop over
    // repeats finds its country.
    if (c == facts.countries.end()) {
      Problem(out, it.who + ": the facts name an unknown subject '" + q->second.second + "'");
      continue;
    }
    // Gathered in the order of the bank, so the first entry is the question that later ones are
    // reported as repeating: three of a kind give two problems.
    subjects[q->second].push_back(&it);
    CheckQuestion(facts, it, q->second.first, c->second, out);
    CheckNearby(facts, it, q->second.first, c->second, offered[it.key], out);
  }
  // One question of a kind about a country: a second reads as the first
  // again, with another answer.
  for (const auto& [subject, users] : subjects)
    for (size_t i = 1; i < users.size(); ++i)
      Problem(out, users[i]->who + ": asks about " + facts.countries.at(subject.second).sentence + " as question " +
                       std::to_string(users[0]->question->id) + " does (" + subject.first + ")");
  // Comes after the loop over the items, as it names the questions that use each shape from
  // `subjects`.
  CheckShapes(facts, subjects, out);
  CheckGoals(facts, items, out);
}

}  // namespace quizpack
