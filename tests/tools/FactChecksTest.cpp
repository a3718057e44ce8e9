/*
 * Runs the quiz bank validator on small asset folders that carry a table of country facts, and
 * compares its report with the lines expected. The fact cases each start from fresh clean assets
 * and clean facts, change one or both, and write them to a folder of their own through Check.
 * Reports are mostly compared whole, so an extra finding fails a case just as a missing one does.
 * The word tests lean on the WordNet database, and the last one starts the real program to see its
 * output and exit status.
 */
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/quizpack/Validate.h"
#include "app/quizpack/WordNet.h"
#include "tools/QuizpackFixture.h"

using Json = nlohmann::json;
using quizpack::Validate;
using quizpack::ValidateResult;

namespace quizpack_test {
namespace {

// The facts of the fixture: countries of three continents, a microstate,
// and a shape drawn whole.
Json CleanFacts() {
  // `neighbours` and `continent` hold what is true of the main land, while the `_any` lists add
  // what holds only through overseas land. France is thus in Suriname's `neighbours_any` but not
  // in its `neighbours`, and has EU as its continent but EU and SA in `continents_any`. The
  // expected messages also count the countries that fit, such as "1 country", so a country added
  // here can change the lines of several cases. Peru has no entry, though the cases offer it as an
  // option.
  return Json::parse(R"({
    "continents": {"AF": "Africa", "EU": "Europe", "SA": "South America", "AS": "Asia"},
    "countries": {
      "SR": {"name": "Suriname", "in_sentence": "Suriname", "capitals": ["Paramaribo"], "continent": "SA",
             "continents_any": ["SA"], "subregion": "South America", "neighbours": ["GY"],
             "neighbours_any": ["FR", "GY"], "flag_lookalikes": []},
      "GY": {"name": "Guyana", "in_sentence": "Guyana", "capitals": ["Georgetown"], "continent": "SA",
             "continents_any": ["SA"], "subregion": "South America", "neighbours": ["SR"],
             "neighbours_any": ["SR"], "flag_lookalikes": []},
      "FR": {"name": "France", "in_sentence": "France", "capitals": ["Paris"], "continent": "EU",
             "continents_any": ["EU", "SA"], "subregion": "Western Europe", "neighbours": ["IT"],
             "neighbours_any": ["IT", "SR"], "flag_lookalikes": ["IT"]},
      "IT": {"name": "Italy", "in_sentence": "Italy", "capitals": ["Rome"], "continent": "EU",
             "continents_any": ["EU"], "subregion": "Southern Europe", "neighbours": ["FR", "VA"],
             "neighbours_any": ["FR", "VA"], "flag_lookalikes": ["FR"]},
      "VA": {"name": "Vatican City", "in_sentence": "Vatican City", "capitals": ["Vatican City"], "continent": "EU",
             "continents_any": ["EU"], "subregion": "Southern Europe", "neighbours": ["IT"],
             "neighbours_any": ["IT"], "flag_lookalikes": []},
      "LY": {"name": "Libya", "in_sentence": "Libya", "capitals": ["Tripoli"], "continent": "AF",
             "continents_any": ["AF"], "subregion": "Northern Africa", "neighbours": ["EG", "NE", "TD"],
             "neighbours_any": ["EG", "NE", "TD"], "flag_lookalikes": [], "km2": 1700000},
      "EG": {"name": "Egypt", "in_sentence": "Egypt", "capitals": ["Cairo"], "continent": "AF",
             "continents_any": ["AF"], "subregion": "Northern Africa", "neighbours": ["LY"],
             "neighbours_any": ["LY"], "flag_lookalikes": []},
      "NE": {"name": "Niger", "in_sentence": "Niger", "capitals": ["Niamey"], "continent": "AF",
             "continents_any": ["AF"], "subregion": "Western Africa", "neighbours": ["LY", "ML"],
             "neighbours_any": ["LY", "ML"], "flag_lookalikes": []},
      "TD": {"name": "Chad", "in_sentence": "Chad", "capitals": ["N'Djamena"], "continent": "AF",
             "continents_any": ["AF"], "subregion": "Middle Africa", "neighbours": ["LY"],
             "neighbours_any": ["LY"], "flag_lookalikes": []},
      "ML": {"name": "Mali", "in_sentence": "Mali", "capitals": ["Bamako"], "continent": "AF",
             "continents_any": ["AF"], "subregion": "Western Africa", "neighbours": ["NE"],
             "neighbours_any": ["NE"], "flag_lookalikes": [], "km2": 1240000},
      "NL": {"name": "Netherlands", "in_sentence": "the Netherlands", "capitals": ["Amsterdam", "The Hague"],
             "continent": "EU", "continents_any": ["EU"], "subregion": "Western Europe", "neighbours": [],
             "neighbours_any": [], "flag_lookalikes": []}
    },
    "microstates": {"VA": {"flags_alike": ["IT"]}},
    "shapes": {"gap_km": 830, "min_share": 0.97, "size_factor": 4,
               "countries": {"FR": {"land_km2": 1000, "drawn_km2": 900, "left_out": [[100, 7000]]}}},
    "questions": {},
    "words": {}, "more_general": {}
  })");
}

// Pairs an asset folder with a facts file. Ask and Options both work on question 1 only, which is
// index 0 of the bank.
class FactChecksTest : public QuizpackTest {
 protected:
  // Writes the assets with `facts` beside them and validates them.
  std::vector<std::string> Check(const Assets& a, const Json& facts, const std::string& name) {
    const std::string dir = WriteAssets(a, name);
    // Null facts stand for a file that cannot be read: "[1, 2" is an array cut short, so parsing
    // it fails. Other values are written as the JSON they hold.
    WriteText(dir + "/content/facts.json", facts.is_null() ? std::string("[1, 2") : facts.dump());
    return Lines(Validate(dir));
  }
  // Question 1 asks about `subject` as a question of `kind`.
  static void Ask(Json& facts, const std::string& kind, const std::string& subject) {
    // The key is the question's id as text, not its index. A second call replaces the entry of
    // question 1 and leaves the entries of other questions alone.
    facts["questions"]["1"] = {{"kind", kind}, {"subject", subject}};
  }
  static void Options(Assets& a, const std::string& right, const std::string& o2, const std::string& o3,
                      const std::string& o4) {
    // The members hold raw JSON, so each text goes through dump() to get its quotes and escapes.
    // The id, picture and wording of the question stay as they were.
    a.questions[0]["option_correct"] = Json(right).dump();
    a.questions[0]["option2"] = Json(o2).dump();
    a.questions[0]["option3"] = Json(o3).dump();
    a.questions[0]["option4"] = Json(o4).dump();
  }
};

TEST_F(FactChecksTest, CleanFactsGiveNoFindings) {
  Json facts = CleanFacts();
  EXPECT_EQ(Check(CleanAssets(), facts, "clean"), std::vector<std::string>{});
  // A neighbour question that keeps to the rules passes too.
  Assets a = CleanAssets();
  // Guyana is in Suriname's `neighbours`, and Italy and the Netherlands are in neither of its
  // lists. Guyana is also the only other South American country in the facts and is already the
  // answer, so no nearer wrong option is left and the two European ones pass.
  Options(a, "Guyana", "Italy", "Netherlands", "Peru");
  Ask(facts, "neighbour", "SR");
  EXPECT_EQ(Check(a, facts, "neighbour"), std::vector<std::string>{});
}

TEST_F(FactChecksTest, EachFaultGivesItsLine) {
  // `change` edits the clean assets and facts in place. `lines` is the whole report in order, and
  // an empty list means that the change must pass.
  struct Case {
    const char* name;
    std::function<void(Assets&, Json&)> change;
    std::vector<std::string> lines;
  };
  // Findings name a question by its id and by its index in the bank, so id 1 goes with
  // questions[0].
  const std::string q1 = "problem: question 1 (questions[0]): ";
  const std::vector<Case> cases = {
      {"a neighbour through an overseas region is the answer",
       [](Assets& a, Json& f) {
         // France touches Suriname only in `neighbours_any`. An answer has to be in the narrower
         // `neighbours`, so it is refused.
         Options(a, "France", "Italy", "Netherlands", "Peru");
         Ask(f, "neighbour", "SR");
       },
       {q1 + "the answer 'France' does not border Suriname by its main land"}},
      {"a wrong neighbour borders through an overseas region",
       [](Assets& a, Json& f) {
         // The same border now counts the other way: a wrong option must be outside even the wider
         // list, or a player could argue that it is right. The two cases together pin which list
         // belongs to which side.
         Options(a, "Guyana", "France", "Italy", "Peru");
         Ask(f, "neighbour", "SR");
       },
       {q1 + "option2 'France' borders Suriname too, through some of its land"}},
      {"a wrong continent holds land of the country",
       [](Assets& a, Json& f) {
         // For this kind the options are continent names, not countries. South America is in
         // France's `continents_any`, while Asia and Africa are not and give no line.
         Options(a, "Europe", "South America", "Asia", "Africa");
         Ask(f, "continent", "FR");
       },
       {q1 + "option2 'South America' holds land of France too"}},
      {"a second capital is a wrong option",
       [](Assets& a, Json& f) {
         // Both entries of `capitals` are right answers, so the one not chosen as the answer may
         // not be a wrong option. Paris, from Western Europe like the Netherlands, keeps the rule
         // about the subject's own region quiet.
         Options(a, "Amsterdam", "The Hague", "Rome", "Paris");
         Ask(f, "capital", "NL");
       },
       {q1 + "option2 'The Hague' is a capital or the seat of government of the Netherlands too"}},
      {"flags apart pass",
       [](Assets&, Json& f) { Ask(f, "flag", "FR"); },  // France with Peru, Chad and Mali
       {}},
      {"a microstate's flag beside one it is not alike",
       [](Assets& a, Json& f) {
         // The microstate's `flags_alike` lists only Italy, and the answer here is France.
         Options(a, "France", "Vatican City", "Chad", "Mali");
         Ask(f, "flag", "FR");
       },
       {q1 + "option2 'Vatican City' is a microstate whose flag is not alike enough to stand beside the answer's"}},
      {"a microstate's flag beside one alike enough passes",
       [](Assets& a, Json& f) {
         // With Italy as the answer the same microstate is allowed, since Italy is in its
         // `flags_alike`.
         Options(a, "Italy", "Vatican City", "Chad", "Mali");
         Ask(f, "flag", "IT");
       },
       {}},
      {"look-alike flags offered together",
       [](Assets& a, Json& f) {
         // France and Italy name each other in `flag_lookalikes`, yet the pair gives one line, not
         // two.
         Options(a, "France", "Italy", "Chad", "Mali");
         Ask(f, "flag", "FR");
       },
       {q1 + "offers the look-alike flags of France and Italy"}},
      {"no wrong capital from the subject's own region",
       [](Assets& a, Json& f) {
         // Georgetown is the one near capital that could be offered. With 1 such country two of
         // the three wrong options may come from afar, so only the third, option4, gets the
         // continent line. The region rule is separate and adds its own line, because no wrong
         // option at all is from Suriname's region.
         Options(a, "Paramaribo", "Rome", "Paris", "Amsterdam");
         Ask(f, "capital", "SR");
       },
       {q1 + "option4 'Amsterdam' comes from another continent, though South America, the continent of Suriname, has "
             "1 country that fits",
        q1 + "no wrong option comes from South America, the region of Suriname, which has 1 country that fits"}},
      {"a microstate as filler",
       [](Assets& a, Json& f) {
         // The microstate stands out among larger countries. No continent line joins this one, as
         // South America has no country left to offer besides the subject and the answer.
         Options(a, "Guyana", "Vatican City", "Italy", "Peru");
         Ask(f, "neighbour", "SR");
       },
       {q1 + "option2 'Vatican City' is a microstate, offered where the answer 'Guyana' is none"}},
      {"wrong neighbours from afar while the continent has one that fits (Mali)",
       [](Assets& a, Json& f) {
         // Egypt, Niger and Chad border Libya, so Mali is the only African country that can be a
         // wrong option. That allows two options from afar and puts the line on option4.
         Options(a, "Egypt", "Italy", "France", "Netherlands");
         Ask(f, "neighbour", "LY");
       },
       {q1 + "option4 'Netherlands' comes from another continent, though Africa, the continent of Libya, has 1 "
             "country that fits"}},
      {"wrong shapes from afar while the continent has one of a similar size",
       [](Assets& a, Json& f) {
         // Libya has 1700000 km2 and Mali 1240000, a ratio of about 1.4 and well within the
         // `size_factor` of 4. The other African countries carry no `km2` here, which leaves the 1
         // country of the message.
         Options(a, "Libya", "Suriname", "Guyana", "Italy");
         Ask(f, "shape", "LY");
       },
       {q1 + "option4 'Italy' comes from another continent, though Africa, the continent of Libya, has 1 country "
             "that fits"}},
      {"the other way round: a near country that does not border passes",
       [](Assets& a, Json& f) {
         // In this kind the roles turn round: the answer must not border the subject and the three
         // wrong options must. Mali borders only Niger in the facts, so it can be the answer for
         // Libya.
         Options(a, "Mali", "Egypt", "Chad", "Niger");
         Ask(f, "not_neighbour", "LY");
       },
       {}},
      {"the other way round: the answer borders, a wrong option does not",
       [](Assets& a, Json& f) {
         // Swapping Egypt and Mali breaks both sides at once. The answer is held against
         // `neighbours_any` and a wrong option against `neighbours`, the mirror of the plain
         // neighbour kind.
         Options(a, "Egypt", "Mali", "Chad", "Niger");
         Ask(f, "not_neighbour", "LY");
       },
       {q1 + "the answer 'Egypt' borders Libya, through some of its land",
        q1 + "option2 'Mali' does not border Libya by its main land, so it is right too"}},
      {"the other way round: a microstate beside neighbours that are none",
       [](Assets& a, Json& f) {
         // Here the answer is the odd one out, so the microstate and continent rules look at
         // option_correct instead of the wrong options. The microstate is European as well, hence
         // two lines, with Mali as the country that fits.
         Options(a, "Vatican City", "Egypt", "Chad", "Niger");
         Ask(f, "not_neighbour", "LY");
       },
       {q1 + "option_correct 'Vatican City' is a microstate, offered where no neighbour offered is one",
        q1 + "option_correct 'Vatican City' comes from another continent, though Africa, the continent of Libya, has "
             "1 country that fits"}},
      {"two questions of a kind about one country",
       [](Assets& a, Json& f) {
         // Mali is the one near country that fits and is offered, so Italy and France may come
         // from afar and only the repeated subject is reported.
         Options(a, "Egypt", "Mali", "Italy", "France");
         // The copy brings question 1's id and picture along, so both are set again below to keep
         // other findings out of the report.
         a.questions[1] = a.questions[0];
         a.questions[1]["id"] = "2";
         a.questions[1]["image"] = "\"1002-italy\"";  // its flag, the first on its shape
         Ask(f, "neighbour", "LY");
         // Ask writes only the entry of question 1, so the second is set by hand.
         f["questions"]["2"] = {{"kind", "neighbour"}, {"subject", "LY"}};
       },
       {"problem: question 2 (questions[1]): asks about Libya as question 1 does (neighbour)"}},
      {"the other way round: an answer from afar",
       [](Assets& a, Json& f) {
         // Italy does not border Libya, so it is a true answer, but it gives itself away as the
         // only option from outside Africa.
         Options(a, "Italy", "Egypt", "Chad", "Niger");
         Ask(f, "not_neighbour", "LY");
       },
       {q1 + "option_correct 'Italy' comes from another continent, though Africa, the continent of Libya, has 1 "
             "country that fits"}},
      {"a shape that leaves out land near the rest",
       [](Assets&, Json& f) {
         // Only the first piece left out, 7000 km away, lies beyond `gap_km` (830) and is taken
         // off the land: 1000 - 100 = 900. Drawing 800 of 900 is 88.9 %, shown cut down to 88, and
         // is below the `min_share` of 0.97. The piece at 50 km stays in the 900 and gets its own
         // line. In the clean facts 900 of 900 is drawn.
         f["shapes"]["countries"]["FR"] = {
             {"land_km2", 1000}, {"drawn_km2", 800}, {"left_out", {{100, 7000}, {100, 50}}}};
       },
       {"problem: shape of France: leaves out 100 km² only 50 km from the rest; only land farther than 830 km may be "
        "left out",
        "problem: shape of France: draws 88 % of its land (800 of 900 km² that are not far overseas); a shape draws "
        "at least 97 % of it"}},
      {"goals for size, topics and balance",
       [](Assets&, Json& f) {
         // The clean facts have no `goals`, so this is the only case that sets any. Both fixture
         // questions are in the topic Flags, which `groups` puts under Geography: 2 is below both
         // minimums of 3, and 2 of 2 is above the share of 0.5.
         f["goals"] = Json::parse(
             R"({"min_questions": 3, "min_topic": 3, "max_share": {"Geography": 0.5},
                 "groups": {"Geography": ["Flags"]}})");
       },
       {"problem: goals: the bank holds 2 questions; it is to hold at least 3",
        "problem: goals: topic 'Flags' holds 2 questions; a topic a player can choose holds at least 3 (or joins its "
        "nearest topic)",
        "problem: goals: Geography holds 2 of 2 questions (100 %); it is to hold at most 50 %"}},
      {"facts that cannot be read",
       [](Assets&, Json& f) { f = nullptr; },
       {"problem: facts: content/facts.json is not a JSON object"}},
  };
  // Numbers the folders, so that no case writes into the folder of another.
  int n = 0;
  for (const Case& c : cases) {
    // Fresh copies for each case keep one change from leaking into the next.
    Assets a = CleanAssets();
    Json facts = CleanFacts();
    c.change(a, facts);
    EXPECT_EQ(Check(a, facts, "case" + std::to_string(n++)), c.lines) << c.name;
  }
}

// A wrong option that is a more general word for the answer is right too: a shark is also a fish.
// No question gets a kind here, so the word check has to work without one.
TEST_F(FactChecksTest, MoreGeneralWordsAreReported) {
  // The database is a system package, so a machine without it skips the test instead of failing
  // it.
  if (!std::filesystem::exists(std::string(quizpack::kWordNetDir) + "/data.noun"))
    GTEST_SKIP() << "no WordNet database (Debian package wordnet-base)";
  struct Case {
    const char* answer;
    const char* wrong;
    bool reported;
  };
  const Case cases[] = {
      {"Shark", "Fish", true},                           // a hypernym
      {"Sandal", "Shoe", true},                          //
      {"Convenience store", "Store", true},              // the phrase's head word
      {"Convenience store", "Department store", false},  // a sibling, not more general
      {"Sun", "Glowing star", true},                     // through our own table: "star"
      {"High heel", "Shoe", true},                       // our own table only
      {"Rose", "Tulip", false},                          //
  };
  Json facts = CleanFacts();
  // `words` gives an option's wording the word to look up for it, and `more_general` lists for an
  // answer the words that cover it. The loop changes neither, so one table serves all cases.
  facts["words"] = {{"Glowing star", "star"}};
  facts["more_general"] = {{"High heel", {"Shoe"}}};
  int n = 0;
  for (const Case& c : cases) {
    Assets a = CleanAssets();
    Options(a, c.answer, c.wrong, "Peru", "Mali");
    std::vector<std::string> want;
    // An unreported pair leaves `want` empty, so it must give no finding of any sort. The wrong
    // word is always placed in option2, which the expected line names.
    if (c.reported)
      want = {"problem: question 1 (questions[0]): option2 '" + std::string(c.wrong) +
              "' is a more general word for the answer '" + c.answer + "', so it is right too"};
    EXPECT_EQ(Check(a, facts, "word" + std::to_string(n++)), want) << c.answer << " / " << c.wrong;
  }
  // Without the facts the table is gone, WordNet alone still speaks.
  Assets a = CleanAssets();
  // This pair was reported above thanks to `more_general`. Without that table it gives nothing,
  // which shows that the finding did not come from WordNet.
  Options(a, "High heel", "Shoe", "Peru", "Mali");
  EXPECT_EQ(Lines(Validate(WriteAssets(a, "nofacts"))), std::vector<std::string>{});
  Options(a, "Shark", "Fish", "Peru", "Mali");
  // Only the number of findings is checked here; the wording is covered by the cases above.
  EXPECT_EQ(Lines(Validate(WriteAssets(a, "nofacts2"))).size(), 1u);
}

TEST_F(FactChecksTest, TheToolSaysWhenWordNetIsMissing) {
  Assets a = CleanAssets();
  Options(a, "Shark", "Fish", "Peru", "Mali");
  const std::string dir = WriteAssets(a, "nowordnet");
  // The variable points the program at a folder that does not exist. It is passed to the child
  // process alone, so the test's own environment stays as it is.
  ToolRun run = RunQuizpack({"validate", dir}, Dir("nowordnet-run"), {"QUIZPACK_WORDNET=" + Dir("no-such-folder")});
  // A missing database is a warning, not a problem, so the program still ends with 0 and counts 0
  // problems although Fish is offered beside Shark.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "warning: words: WordNet is missing (no readable index.noun and data.noun in " +
                         Dir("no-such-folder") +
                         "; Debian package wordnet-base), so wrong options are not checked for more general words\n"
                         "2 questions, 1 sheets, 0 problems\n");
  // And with the database the same bank fails, through the real program.
  run = RunQuizpack({"validate", dir}, Dir("wordnet-run"));
  // Without the variable the word check runs, Fish becomes a problem and the status turns to 1.
  EXPECT_EQ(run.status, 1) << run.out << run.err;
}

}  // namespace
}  // namespace quizpack_test
