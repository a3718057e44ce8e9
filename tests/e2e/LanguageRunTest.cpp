// The game in the player's language on the real program: a Spanish system
// shows the questions in Spanish from the first launch, and the language
// button on the start screen changes them without losing the saved game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/RunBinary.h"

namespace {

struct Shown {
  std::string topic, question;
};

// Question id -> topic and text, from a shipped bank.
std::map<int, Shown> Bank(const std::string& file) {
  // A bank that is missing or malformed makes the parser throw, which fails the calling test at
  // once.
  auto j = nlohmann::json::parse(ReadFile(std::string(QUIZ_ASSETS_DIR) + "/Resources/" + file));
  std::map<int, Shown> out;
  // Keyed by id so that one question can be looked up in both languages. Should an id come twice,
  // the later entry stays.
  for (const auto& q : j["questions"]) out[q["id"].get<int>()] = {q["topic"], q["question"]};
  return out;
}

// What `print PATH` said last in the log.
std::string Said(const std::string& log, const std::string& path) {
  const std::string head = "Script: " + path + " says \"";
  // Searching from the end picks the newest print, so a script may print the same path several
  // times and the check sees the final state.
  size_t at = log.rfind(head);
  // A text no real label would have, so a path that was never printed is told apart from one
  // printed empty.
  if (at == std::string::npos) return "<not printed>";
  at += head.size();
  // The end is a quote followed by a line break, not just a quote, so a question that itself
  // contains quotation marks comes back whole.
  return log.substr(at, log.find("\"\n", at) - at);
}

// The ids of the questions shown, in order.
std::vector<int> ShownIds(const std::string& log) {
  std::vector<int> ids;
  const std::string head = "ID DE LA PREGUNTA: ";
  // stoi stops at the first character that is no digit, so the rest of the log behind the number
  // does no harm.
  for (size_t at = log.find(head); at != std::string::npos; at = log.find(head, at + 1))
    ids.push_back(std::stoi(log.substr(at + head.size())));
  return ids;
}

const char* kPrintQuestion = "print Canvas/Quiz/Topic\nprint Canvas/Quiz/QuestionText\n";

// Three launches share one data folder, and each depends on what the one before it saved, so their
// order matters.
TEST(LanguageRun, ASpanishPlayerPlaysInSpanishAndSwitchesToEnglishAndBackKeepingTheSavedGame) {
  const std::string dir = MakeTempDir("language");
  // RunQuiz puts these after its own LANG=C.UTF-8, and the later setting of a key wins, so the
  // game sees the Spanish one.
  const std::vector<std::string> env = {"LANG=es_ES.UTF-8", "ASAN_OPTIONS=detect_leaks=0"};
  const std::map<int, Shown> english = Bank("jsonData.json"), spanish = Bank("jsonData.es.json");
  // Runs one launch with a script and a log named after it, so that Said and ShownIds search that
  // launch alone. "quit" is appended directly, so each script has to end with a line break.
  auto run = [&](const std::string& name, const std::string& script) {
    WriteFile(dir + "/" + name + ".txt", script + "quit\n");
    RunResult r = RunQuiz({"--headless", "--offline", "--seed", "7", "--data-dir", dir + "/data", "--script",
                           dir + "/" + name + ".txt", "--log", dir + "/" + name + ".log"},
                          env);
    // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a lambda returning a
    // string can't do.
    EXPECT_EQ(r.status, 0) << r.output;
    return ReadFile(dir + "/" + name + ".log");
  };

  // The first launch: two right answers, a wrong press at the third, saved.
  const std::string first =
      run("first", std::string("wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nprint Canvas/StartPanel/Play/Label\n") +
                       "click Canvas/StartPanel/Play\nwait 0.3\n" + kPrintQuestion +
                       "answer correct\nwait 2.5\nanswer correct\nwait 2.5\nanswer wrong\nwait 2.5\n" + kPrintQuestion +
                       "click Canvas/Quiz/TopBar/ExitButton\nclick Canvas/ExitPopup/Window/Yes\nwait 1\n");
  EXPECT_EQ(Said(first, "Canvas/StartPanel/Play/Label"), "JUGAR");
  const std::vector<int> ids = ShownIds(first);
  ASSERT_GE(ids.size(), 3u) << first;
  // Two right answers lead to the third question and the wrong press stays on it, so the last id
  // shown is the one the later launches must come back to.
  const int third = ids.back();
  EXPECT_EQ(Said(first, "Canvas/Quiz/Topic"), spanish.at(third).topic);
  EXPECT_EQ(Said(first, "Canvas/Quiz/QuestionText"), spanish.at(third).question);
  // Were both texts equal, the checks below could not tell which language is on the screen.
  EXPECT_NE(spanish.at(third).question, english.at(third).question);

  // The next launch: English on the start screen (es -> fr -> en), the
  // saved question behind it in English; back to Spanish and Continue.
  const std::string second =
      run("second", std::string("wait 0.3\nclick Canvas/StartPanel/Language\nclick Canvas/StartPanel/Language\n") +
                        "wait 0.2\nprint Canvas/StartPanel/Play/Label\n" + kPrintQuestion +
                        "click Canvas/StartPanel/Language\nwait 0.2\n" + "click Canvas/StartPanel/Play\nwait 0.3\n" +
                        kPrintQuestion + "print Canvas/Quiz/TopBar/Score/Total\nprint Canvas/Quiz/QuestionNumber\n");
  // The state saved by the first launch: the third question after two right answers, and a total
  // of 20 that the second launch must show again.
  EXPECT_NE(second.find("📌 Continuing at question 3 with 20 points"), std::string::npos) << second;
  EXPECT_EQ(Said(second, "Canvas/StartPanel/Play/Label"), "CONTINUE");
  // This launch prints each path twice: first with the game in English behind the start screen,
  // then in Spanish after Continue. The first match is therefore the English text and the last one
  // the Spanish.
  for (const char* path : {"Canvas/Quiz/Topic", "Canvas/Quiz/QuestionText"}) {
    const std::string line = std::string("Script: ") + path + " says \"";
    const size_t inEnglish = second.find(line), inSpanish = second.rfind(line);
    // Equal positions would mean a single print, and the comparison below would then read the
    // Spanish text as the English one.
    ASSERT_NE(inEnglish, inSpanish) << second;
    // The length is the closing quote's position less the start and the head. For Topic the head
    // has 32 characters: with the line at 100 and the quote at 140, 8 characters are taken from
    // 132.
    EXPECT_EQ(second.substr(inEnglish + line.size(), second.find("\"\n", inEnglish) - inEnglish - line.size()),
              std::string(path).ends_with("Topic") ? english.at(third).topic : english.at(third).question);
  }
  EXPECT_EQ(ShownIds(second).back(), third);
  EXPECT_EQ(Said(second, "Canvas/Quiz/Topic"), spanish.at(third).topic);
  EXPECT_EQ(Said(second, "Canvas/Quiz/QuestionText"), spanish.at(third).question);
  EXPECT_EQ(Said(second, "Canvas/Quiz/TopBar/Score/Total"), "20");
  EXPECT_EQ(Said(second, "Canvas/Quiz/QuestionNumber"), "3");

  // Nothing was lost: the launch after still continues, in Spanish.
  const std::string third_launch = run("third", "wait 0.3\n");
  // The second launch ended with a plain quit after two changes of language, and the saved place
  // must have outlived both.
  EXPECT_NE(third_launch.find("📌 Continuing at question 3 with 20 points"), std::string::npos) << third_launch;
  std::filesystem::remove_all(dir);
}

TEST(LanguageRun, ADamagedSpanishBankShowsTheQuestionsInEnglishWithOneLine) {
  namespace fs = std::filesystem;
  const std::string dir = MakeTempDir("language-damaged");
  // The damage is done to a copy, so the shipped assets that Bank reads for the expected text stay
  // whole.
  fs::copy(QUIZ_ASSETS_DIR, dir + "/assets", fs::copy_options::recursive);
  // Replaces the whole file with JSON that breaks off inside its array. The stream is a temporary,
  // so it is flushed and closed before the game starts.
  std::ofstream(dir + "/assets/Resources/jsonData.es.json") << "{ \"version\": 3, \"questions\": [";
  WriteFile(dir + "/script.txt",
            "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nprint Canvas/StartPanel/Play/Label\n"
            "click Canvas/StartPanel/Play\nwait 0.3\nprint Canvas/Quiz/QuestionText\nquit\n");
  RunResult r = RunQuiz({"--headless", "--offline", "--seed", "7", "--data-dir", dir + "/data", "--assets",
                         dir + "/assets", "--script", dir + "/script.txt", "--log", dir + "/log.txt"},
                        {"LANG=es_ES.UTF-8", "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string log = ReadFile(dir + "/log.txt");
  // The texts of the game stay Spanish; the questions are English.
  EXPECT_EQ(Said(log, "Canvas/StartPanel/Play/Label"), "JUGAR");
  const std::vector<int> ids = ShownIds(log);
  ASSERT_FALSE(ids.empty()) << log;
  // The question is looked up by the id the game logged, so the check does not depend on which one
  // the seed picks.
  EXPECT_EQ(Said(log, "Canvas/Quiz/QuestionText"), Bank("jsonData.json").at(ids.back()).question);
  size_t lines = 0;
  for (size_t at = log.find("can't be used"); at != std::string::npos; at = log.find("can't be used", at + 1)) ++lines;
  // Exactly one: the fallback must be reported, but not again each time a question is needed.
  EXPECT_EQ(lines, 1u) << log;
  EXPECT_NE(log.find("warning ⚠️ The questions in 'es' can't be used ("), std::string::npos) << log;
  // The line break ties the match to the start of a log line, where the level stands, so the word
  // inside a message doesn't count.
  EXPECT_EQ(log.find("\nerror "), std::string::npos) << log;
  fs::remove_all(dir);
}

}  // namespace
