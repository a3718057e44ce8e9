// Choosing a topic on the real program: two presses from the start screen
// to its first question, and the game's saves hold only its questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/RunBinary.h"

namespace {

// Builds the line that the script's print command is expected to leave in the output, so that each
// check names only the object and its text.
std::string Said(const std::string& path, const std::string& text) {
  return "Script: " + path + " says \"" + text + "\"";
}

// Two launches share one data folder. The first picks a topic, answers one question and leaves
// through the exit popup, and the second reads back what was kept. Between them the saved files
// are checked directly, so a failure shows whether saving or loading went wrong.
TEST(TopicsRun, ATopicIsPlayedSavedAndRemembered) {
  const std::string dir = MakeTempDir("topics");
  WriteFile(dir + "/first.txt",
            "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Topics\n"
            "click Canvas/TopicPanel/Topics/Countries and places/Capitals\nwait 0.3\nprint Canvas/Quiz/Topic\n"
            "answer correct\nwait 2.5\nprint Canvas/Quiz/Topic\n"
            "click Canvas/Quiz/TopBar/ExitButton\nclick Canvas/ExitPopup/Window/Yes\nwait 1\n");
  // Arguments common to both launches; each adds its own script to a copy.
  const std::vector<std::string> args = {"--headless", "--offline",   "--seed",   "3",
                                         "--data-dir", dir + "/data", "--verbose"};
  std::vector<std::string> first = args;
  first.insert(first.end(), {"--script", dir + "/first.txt"});
  RunResult r = RunQuiz(first, {"ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.status, 0) << r.output;
  const size_t at = r.output.find(Said("Canvas/Quiz/Topic", "Capitals"));
  EXPECT_NE(at, std::string::npos) << r.output;
  // The script prints the topic twice, before and after the first answer. Searching from one past
  // the first match demands a second line, so the next question must also belong to the topic.
  EXPECT_NE(r.output.find(Said("Canvas/Quiz/Topic", "Capitals"), at + 1), std::string::npos) << r.output;

  const auto stored = nlohmann::json::parse(ReadFile(dir + "/data/openJsonData.json"));
  // Without this an empty list would let the loop below pass with nothing checked.
  ASSERT_GT(stored.at("questions").size(), 0u);
  for (const auto& q : stored.at("questions")) EXPECT_EQ(q.at("topic"), "Capitals");
  const auto standing = nlohmann::json::parse(ReadFile(dir + "/data/standing.json"));
  EXPECT_EQ(standing.at("topics"), nlohmann::json::array({"Capitals"}));
  // The pool in standing.json and the stored questions have to agree in number, as two records of
  // the same remaining game.
  EXPECT_EQ(standing.at("pool").size(), stored.at("questions").size());

  // The next launch continues it; a new game's topic screen has it ticked.
  WriteFile(dir + "/second.txt",
            "wait 0.3\nprint Canvas/StartPanel/Summary\nclick Canvas/StartPanel/NewGame\n"
            "print Canvas/TopicPanel/Chosen\nquit\n");
  std::vector<std::string> second = args;
  second.insert(second.end(), {"--script", dir + "/second.txt"});
  r = RunQuiz(second, {"ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.status, 0) << r.output;
  // One right answer was given before leaving, hence question 2, 10 points and all three lives.
  EXPECT_NE(r.output.find(Said("Canvas/StartPanel/Summary", "Question 2 - 10 points - 3 lives")), std::string::npos)
      << r.output;
  // The match stops after the dash, so the rest of the line may change without breaking the test.
  EXPECT_NE(r.output.find("Script: Canvas/TopicPanel/Chosen says \"Capitals - "), std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

}  // namespace
