// The answer history on the real program: killed at any moment of play it
// still opens whole with every game that had ended; exported as CSV; what a
// game missed practised over days.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <thread>

#include "e2e/Picture.h"
#include "e2e/RunBinary.h"
#include "e2e/Xvfb.h"
#include "engine/Database.h"
#include "platform/sqlite/SqliteDatabase.h"

namespace fs = std::filesystem;
using engine::DbStatus;

namespace {

// The shipped assets with a bank of `questions` of its own: each game ends
// (and the program with it) after that many questions.
std::string AssetsWithBank(const std::string& dir, int questions) {
  const fs::path assets = fs::path(dir) / "assets";
  fs::create_directories(assets / "Resources");
  for (const auto& entry : fs::directory_iterator(std::string(QUIZ_ASSETS_DIR) + "/Resources"))
    if (entry.path().filename() != "jsonData.json")
      fs::create_directory_symlink(entry.path(), assets / "Resources" / entry.path().filename());
  fs::create_directory_symlink(std::string(QUIZ_ASSETS_DIR) + "/StreamingAssets", assets / "StreamingAssets");
  auto shipped = nlohmann::json::parse(ReadFile(std::string(QUIZ_ASSETS_DIR) + "/Resources/jsonData.json"));
  shipped["questions"] =
      std::vector<nlohmann::json>(shipped["questions"].begin(), shipped["questions"].begin() + questions);
  WriteFile((assets / "Resources" / "jsonData.json").string(), shipped.dump(2));
  return assets.string();
}

// The first 30 shipped questions, each wrong option one no question has
// for its answer: a miss brings nothing mixed up back with it.
std::string AssetsWithUnmatchedOptions(const std::string& dir) {
  const std::string assets = AssetsWithBank(dir, 30);
  const std::string bankFile = assets + "/Resources/jsonData.json";
  auto bank = nlohmann::json::parse(ReadFile(bankFile));
  for (auto& q : bank["questions"])
    for (const char* o : {"option2", "option3", "option4"}) q[o] = "Not " + std::to_string(q["id"].get<int>()) + o;
  fs::remove(bankFile);
  WriteFile(bankFile, bank.dump(2));
  return assets;
}

struct Opened {
  std::unique_ptr<engine::DbConnection> db;
  std::string error;
};

Opened Open(const std::string& path) {
  static platform::SqliteDatabase sqlite;
  Opened o;
  DbStatus s;
  engine::IDatabaseBackend::OpenOptions options;
  options.readOnly = true;
  options.create = false;
  o.db = sqlite.Open(path, options, s, o.error);
  return o;
}

std::string One(engine::DbConnection& db, const std::string& sql) {
  DbStatus s;
  auto q = db.Prepare(sql, s);
  if (!q) return "<" + db.LastError() + ">";
  return q->Step() == DbStatus::Row ? q->Text(0) : "<no row>";
}

}  // namespace

// Killed at random moments of its start and of play (each run plays a
// two-question game to its end, then leaves). After every kill the file
// opens, passes the integrity check, and holds every game the program had
// said was ended. QUIZ_HISTORY_KILLS sets how many runs (the long version:
// tools/history-kills.sh).
TEST(HistoryRun, KilledAtAnyMomentTheHistoryStaysWholeWithEveryEndedGame) {
  const char* asked = std::getenv("QUIZ_HISTORY_KILLS");
  const int runs = asked ? std::max(1, std::atoi(asked)) : 16;
  const std::string dir = MakeTempDir("history-kills");
  const std::string assets = AssetsWithBank(dir, 2);
  const std::string data = dir + "/data";
  const std::string history = data + "/history.sqlite3";
  std::mt19937 rng(std::random_device{}());
  std::map<std::string, std::string> ended;  // game id -> its line, as the program logged it
  const std::regex endedLine(R"(Answer history: game (\d+) ended \((\w+), (\d+) points\))");
  // The first run, to the end, tells how long one takes here.
  double whole = 0;
  int kills = 0;
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::string log = dir + "/run" + std::to_string(run) + ".log";
    Running game({"--headless", "--offline", "--assets", assets, "--data-dir", data, "--seed", std::to_string(run),
                  "--autoplay", "4", "--log", log},
                 {"ASAN_OPTIONS=detect_leaks=0"}, dir + "/out.txt");
    const auto started = std::chrono::steady_clock::now();
    if (run == 0) {
      ASSERT_EQ(game.Wait(120), 0) << ReadFile(dir + "/out.txt");
      whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    } else {
      std::this_thread::sleep_for(
          std::chrono::duration<double>(std::uniform_real_distribution<double>(0.05, 1.1)(rng) * whole));
      kills += kill(game.pid(), SIGKILL) == 0;
      game.Wait(60);
    }
    const std::string said = ReadFile(log);
    for (std::sregex_iterator it(said.begin(), said.end(), endedLine), end; it != end; ++it)
      ended[(*it)[1]] = (*it)[2].str() + " " + (*it)[3].str();
    if (!fs::exists(history)) continue;  // killed before it was made
    Opened o = Open(history);
    ASSERT_NE(o.db, nullptr) << o.error;
    ASSERT_EQ(One(*o.db, "PRAGMA integrity_check"), "ok");
    for (const auto& [id, what] : ended)
      EXPECT_EQ(One(*o.db, "SELECT outcome || ' ' || score FROM games WHERE ended_at IS NOT NULL AND id = " + id), what)
          << "game " << id;
  }
  EXPECT_GE(kills, runs - 1);
  EXPECT_FALSE(ended.empty()) << "no run ended a game";
  fs::remove_all(dir);
}

TEST(HistoryRun, TheHistoryExportsAsCsvBesideTheGame) {
  const std::string dir = MakeTempDir("history-export");
  WriteFile(dir + "/play.txt",
            "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Play\nwait 0.3\n"
            "answer wrong\nwait 2.5\nanswer correct\nwait 2.5\nanswer correct\nwait 2.5\nquit\n");
  RunResult played =
      RunQuiz({"--headless", "--offline", "--seed", "3", "--data-dir", dir + "/data", "--script", dir + "/play.txt"});
  ASSERT_EQ(played.status, 0) << played.output;
  RunResult r = RunQuiz({"--data-dir", dir + "/data", "--export-history", dir + "/answers.csv"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("Wrote 3 answers to " + dir + "/answers.csv"), std::string::npos) << r.output;
  const std::string csv = ReadFile(dir + "/answers.csv");
  std::vector<std::string> lines;
  for (size_t at = 0, next; (next = csv.find("\r\n", at)) != std::string::npos; at = next + 2)
    lines.push_back(csv.substr(at, next - at));
  ASSERT_EQ(lines.size(), 4u) << csv;
  EXPECT_EQ(lines[0],
            "\xEF\xBB\xBFwhen,game,mode,question,bank_version,language,topic,right_answer,pressed,correct,"
            "attempt,points");
  EXPECT_NE(lines[1].find(",normal,"), std::string::npos);
  EXPECT_NE(lines[1].find(",no,1,0"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(",yes,2,7"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find(",yes,1,10"), std::string::npos) << lines[3];

  RunResult none = RunQuiz({"--data-dir", dir + "/empty", "--export-history", dir + "/none.csv"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.output.find("no answer history to export"), std::string::npos) << none.output;
  EXPECT_FALSE(fs::exists(dir + "/empty/history.sqlite3"));
  fs::remove_all(dir);
}

// A game with a miss, then practice on the following days: the missed
// question comes back, missed again it is due at once, right at the first
// try it waits a day, and none of it touches the saved game.
TEST(HistoryRun, WhatAGameMissedIsPractisedOverDaysAndTheSavedGameWaits) {
  const std::string dir = MakeTempDir("history-practice");
  const std::string assets = AssetsWithUnmatchedOptions(dir);
  const std::string data = dir + "/data";
  auto run = [&](const std::string& name, const std::string& script) {
    WriteFile(dir + "/" + name + ".txt", script + "quit\n");
    RunResult r = RunQuiz({"--headless", "--offline", "--seed", "3", "--assets", assets, "--data-dir", data, "--script",
                           dir + "/" + name + ".txt", "--log", dir + "/" + name + ".log"});
    EXPECT_EQ(r.status, 0) << name << ": " << r.output;
    return ReadFile(dir + "/" + name + ".log");
  };
  run("play",
      "date 2027-03-01\nwait 0.3\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Play\nwait 0.3\n"
      "answer wrong\nwait 2.5\nanswer correct\nwait 2.5\nanswer correct\nwait 2.5\n");
  const std::string standing = ReadFile(data + "/standing.json");
  ASSERT_FALSE(standing.empty());

  // Each `date` is noon of that day.
  const std::string open =
      "click Canvas/StartPanel/Statistics\nclick Canvas/Statistics/Buttons/Practise\n"
      "print Canvas/Practice/Window/Message\n";
  const std::string close = "click Canvas/Practice/Window/Close\nclick Canvas/Statistics/Header/Close\n";
  const std::string end =
      "waitfor Canvas/PracticeCard/Window/Done\nprint Canvas/PracticeCard/Window/Text\n"
      "click Canvas/PracticeCard/Window/Done\nwaitfor Canvas/StartPanel/Play\n";
  const std::string said = run(
      "practise", "wait 0.3\ndate 2027-03-02\n" + open + "click Canvas/Practice/Window/Start\nwait 0.5\n" +
                      "answer wrong\nwait 2.1\nanswer wrong\nwait 2.1\nanswer wrong\nwait 4.2\n" + end +
                      "print Canvas/StartPanel/Play/Label\n" + open + "click Canvas/Practice/Window/Start\nwait 0.5\n" +
                      "answer correct\nwait 2.5\n" + end + open + close + "date 2027-03-04\n" + open);
  const std::regex printed("Script: Canvas/(\\S+) says \"([^\"]*)\"");
  std::vector<std::string> lines;
  for (std::sregex_iterator it(said.begin(), said.end(), printed), e; it != e; ++it)
    lines.push_back((*it)[1].str() + ": " + (*it)[2].str());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Practice/Window/Message: 1 question you missed is waiting for you.",
                       "PracticeCard/Window/Text: 0 of 1 right at the first try",
                       "StartPanel/Play/Label: CONTINUE",
                       "Practice/Window/Message: 1 question you missed is waiting for you.",
                       "PracticeCard/Window/Text: 1 of 1 right at the first try",
                       "Practice/Window/Message: Nothing to practise right now.\\nThe next question comes back "
                       "tomorrow.",
                       "Practice/Window/Message: 1 question you missed is waiting for you.",
                   }));
  EXPECT_EQ(ReadFile(data + "/standing.json"), standing);
  Opened o = Open(data + "/history.sqlite3");
  ASSERT_NE(o.db, nullptr) << o.error;
  EXPECT_EQ(One(*o.db,
                "SELECT group_concat(outcome || ' ' || questions || ' ' || lives_used, ', ') FROM games "
                "WHERE mode = 'practice'"),
            "finished 1 0, finished 1 0");
  EXPECT_EQ(One(*o.db,
                "SELECT group_concat(correct || '/' || attempt, ' ') FROM attempts a JOIN games g ON "
                "g.id = a.game WHERE g.mode = 'practice'"),
            "0/1 0/2 0/3 1/1");
  EXPECT_EQ(One(*o.db, "SELECT COUNT(*) FROM games WHERE mode = 'normal' AND ended_at IS NULL"), "1");
  fs::remove_all(dir);
}

// The same screens in a real window: the statistics of a game with a miss,
// its practice played to the card, and back to the start screen.
TEST(HistoryRun, TheStatisticsAndAPracticeRoundPlayInAWindow) {
  Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  const std::string dir = MakeTempDir("history-window");
  const std::string assets = AssetsWithUnmatchedOptions(dir);
  auto run = [&](const std::string& name, const std::string& script) {
    WriteFile(dir + "/" + name + ".txt", script + "quit\n");
    RunResult r = RunQuiz({"--offline", "--seed", "3", "--assets", assets, "--data-dir", dir + "/data", "--script",
                           dir + "/" + name + ".txt", "--log", dir + "/" + name + ".log"},
                          {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(r.status, 0) << name << ": " << r.output;
  };
  run("play",
      "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Play\nwait 0.3\n"
      "answer wrong\nwait 2.5\nanswer correct\nwait 2.5\n");
  run("practise", "wait 0.3\nclick Canvas/StartPanel/Statistics\nwait 0.3\nscreenshot " + dir +
                      "/statistics.png\nclick Canvas/Statistics/Buttons/Practise\n"
                      "click Canvas/Practice/Window/Start\nwait 0.5\nanswer correct\n"
                      "waitfor Canvas/PracticeCard/Window/Done\nwait 0.3\nscreenshot " +
                      dir + "/card.png\nclick Canvas/PracticeCard/Window/Done\nwaitfor Canvas/StartPanel/Play\n");
  const std::string log = ReadFile(dir + "/practise.log");
  EXPECT_NE(log.find("Practice done: 1 of 1 right at the first try."), std::string::npos) << log;
  Picture statistics(dir + "/statistics.png"), card(dir + "/card.png");
  ASSERT_TRUE(statistics.ok() && card.ok());
  EXPECT_GT(statistics.Varied(), 1000) << "nothing drawn";
  // Practise (lower left) and the card's Done, in the right answer's green.
  EXPECT_TRUE(Near(statistics.AtCanvas(290, 260), kRightR, kRightG, kRightB));
  EXPECT_TRUE(Near(card.AtCanvas(370, 760), kRightR, kRightG, kRightB));
  fs::remove_all(dir);
}
