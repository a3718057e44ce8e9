/*
 * Checks what the validator says of question banks in other languages that lie beside the English
 * one. SpanishBank builds the text of such a bank, and each row of the table pairs a bank with a
 * list of offered languages and the lines expected. The test writes these into a clean English
 * asset folder, validates it and joins the findings and the translation counts into one list.
 * Expected lines that end in "..." are matched by their start only.
 */
#include <filesystem>
#include <functional>

#include "app/quizpack/Validate.h"
#include "tools/QuizpackFixture.h"

namespace fs = std::filesystem;
using quizpack::Validate;
using quizpack::ValidateResult;

namespace quizpack_test {
namespace {

// The clean fixture's two questions in Spanish.
std::string SpanishBank(const std::function<void(std::vector<QuestionJson>&)>& change = {},
                        const std::string& version = "1") {
  // Every value is raw JSON, with its own quotes inside the string, so a change must also supply
  // valid JSON, such as "\"perú \"" or null.
  auto question = [](int id, const std::string& image, const std::string& answer) {
    return QuestionJson{{"id", std::to_string(id)},
                        {"topic", "\"Banderas\""},
                        {"image", "\"" + image + "\""},
                        {"question", "\"¿De qué país es esta bandera?\""},
                        {"option_correct", "\"" + answer + "\""},
                        {"option2", "\"Perú\""},
                        {"option3", "\"Chad\""},
                        {"option4", "\"Malí\""}};
  };
  // Ids and picture names are those of the English questions, as the validator pairs the banks by
  // id and compares the pictures.
  std::vector<QuestionJson> qs = {question(1, "1001-france", "Francia"), question(2, "1002-italy", "Italia")};
  // The default is an empty function, and calling that would throw.
  if (change) change(qs);
  std::string bank = "{\"version\": " + version + ", \"questions\": [";
  for (size_t i = 0; i < qs.size(); ++i) {
    bank += i ? ", {" : "{";
    size_t n = 0;
    // Only the keys get quotes here. The counter is 0 for the first member, which therefore has no
    // comma before it.
    for (const auto& [k, v] : qs[i]) bank += (n++ ? ", \"" : "\"") + k + "\": " + v;
    bank += "}";
  }
  return bank + "]}";
}

// Offers Spanish but not Portuguese. The last case uses a list with English alone, so that the
// absent Spanish bank does not add a warning of its own.
const char* kOffered = "[{\"code\": \"en\", \"name\": \"English\"}, {\"code\": \"es\", \"name\": \"Español\"}]";

TEST_F(QuizpackTest, EachTranslatedBankIsCheckedAgainstTheEnglishOne) {
  // In `lines` the findings come first and the translation counts after them, the order in which
  // the loop below joins them.
  struct Case {
    const char* name;
    std::string languages;  // Locale/languages.json
    std::string bank;       // jsonData.es.json; empty: none
    std::string stray;      // jsonData.pt.json; empty: none
    std::vector<std::string> lines;
  };
  // 60 wide letters between JSON quotes; the expected line shows the text without the quotes.
  const std::string tooLong = "\"" + std::string(60, 'W') + "\"";
  const std::vector<Case> cases = {
      {"clean", kOffered, SpanishBank(), "", {"translation: jsonData.es.json: 2 of 2 questions translated"}},
      {"a question left in English is counted",
       kOffered,
       SpanishBank([](auto& q) {
         // Id and picture still match, so nothing is a problem; the English wording only lowers
         // the count to 1 of 2.
         q[1] = {{"id", "2"},
                 {"topic", "\"Flags\""},
                 {"image", "\"1002-italy\""},
                 {"question", "\"Which flag is this?\""},
                 {"option_correct", "\"Italy\""},
                 {"option2", "\"Peru\""},
                 {"option3", "\"Chad\""},
                 {"option4", "\"Mali\""}};
       }),
       "",
       {"translation: jsonData.es.json: 1 of 2 questions translated, the others in English"}},
      {"another version",
       kOffered,
       SpanishBank({}, "2"),
       "",
       {"problem: jsonData.es.json: \"version\" is 2, the English bank's is 1; the game shows the questions in English",
        "translation: jsonData.es.json: 2 of 2 questions translated"}},
      {"a question missing and one unknown",
       kOffered,
       SpanishBank([](auto& q) { q[1]["id"] = "7"; }),
       "",
       {"problem: jsonData.es.json: the English bank has no question 7; the game shows none of this bank",
        "problem: jsonData.es.json: lacks question 2 of the English bank; the game shows it in English",
        "translation: jsonData.es.json: 1 of 2 questions translated, the others in English"}},
      {"another picture",
       kOffered,
       SpanishBank([](auto& q) { q[0]["image"] = "\"1002-italy\""; }),
       "",
       {"problem: jsonData.es.json: question 1 (questions[0]): image '1002-italy' is not the English question's "
        "'1001-france'",
        "translation: jsonData.es.json: 2 of 2 questions translated"}},
      {"an option twice and one absent",
       kOffered,
       SpanishBank([](auto& q) {
         // Differs from option2, "Perú", in case and a trailing space, and still counts as a
         // repeat. The finding quotes it as written.
         q[0]["option3"] = "\"perú \"";
         // A null option is treated like an absent one. Neither fault takes the question out of
         // the count, which stays 2 of 2.
         q[0]["option4"] = "null";
       }),
       "",
       {"problem: jsonData.es.json: question 1 (questions[0]): option3 'perú ' repeats option2",
        "problem: jsonData.es.json: question 1 (questions[0]): option4 is absent or empty; a question needs four "
        "options",
        "translation: jsonData.es.json: 2 of 2 questions translated"}},
      {"an option too wide for its button",
       kOffered,
       SpanishBank([&](auto& q) { q[1]["option2"] = tooLong; }),
       "",
       {"problem: jsonData.es.json: question 2 (questions[1]): option2 '" + std::string(60, 'W') + "' is ...",
        "translation: jsonData.es.json: 2 of 2 questions translated"}},
      {"not JSON",
       kOffered,
       "{\"version\": 1, \"questions\": [",
       "",
       {"problem: jsonData.es.json: cannot be parsed: ..."}},
      {"offered without a bank",
       kOffered,
       "",
       "",
       {"warning: jsonData.es.json is missing: players of 'es' see the questions in English"}},
      {"a bank no language offers",
       "[{\"code\": \"en\", \"name\": \"English\"}]",
       "",
       SpanishBank(),
       {"warning: jsonData.pt.json: Locale/languages.json offers no language 'pt', so no player sees it"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = WriteAssets(CleanAssets(), "translated" + std::to_string(n++));
    WriteText(dir + "/Resources/Locale/languages.json", c.languages);
    // An empty text means that no file is written at all, which is how a language comes to be
    // offered without a bank.
    if (!c.bank.empty()) WriteText(dir + "/Resources/jsonData.es.json", c.bank);
    if (!c.stray.empty()) WriteText(dir + "/Resources/jsonData.pt.json", c.stray);
    const ValidateResult r = Validate(dir);
    std::vector<std::string> lines = Lines(r);
    // The counts are kept apart from the findings in the result, so they get a prefix of their own
    // to be told from them.
    for (const std::string& t : r.translations) lines.push_back("translation: " + t);
    // "..." at the end: the rest of the line is a measure or the reader's message.
    if (lines.size() == c.lines.size())
      for (size_t i = 0; i < lines.size(); ++i)
        if (c.lines[i].ends_with("...") && lines[i].starts_with(c.lines[i].substr(0, c.lines[i].size() - 3)))
          lines[i] = c.lines[i];
    // A line that fits its "..." pattern has been replaced by the pattern, so plain equality works
    // here. When the number of lines differs nothing is replaced, and the failure prints the real
    // report.
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace quizpack_test
