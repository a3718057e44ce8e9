// The command line as a player meets it: status and the line on the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "e2e/RunBinary.h"

namespace {

// Runs the binary with chosen flags and compares its exit status and what it prints. Lines drops
// empty lines, so the tests can compare or count the lines that carry text. Every test has a
// temporary folder for its data and log, and the runs meant to reach the game end by themselves
// through --frames.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

class CommandLine : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override { dir = MakeTempDir("cli"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(CommandLine, VersionNamesTheGameAndTheBank) {
  // The expected bank version is read from the shipped file, so a new bank needs no change here;
  // the game's own version is spelled out below.
  auto bank = nlohmann::json::parse(ReadFile(std::string(QUIZ_ASSETS_DIR) + "/Resources/jsonData.json"));
  RunResult r = RunQuiz({"--version"});
  EXPECT_EQ(r.status, 0);
  // Comparing the whole list also proves that nothing else was printed.
  EXPECT_EQ(Lines(r.output), std::vector<std::string>{"Picture Quiz 1.0.0, question bank version " +
                                                      std::to_string(bank["version"].get<int>())});
}

TEST_F(CommandLine, HelpSaysWhatEachFlagAndScriptCommandDoes) {
  RunResult r = RunQuiz({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* item : {"--help",         "--version",    "--data-dir DIR",    "--assets DIR", "--size WxH",
                           "--fullscreen",   "--headless",   "--offline",         "--seed N",     "--frames N",
                           "--script FILE",  "--autoplay N", "--screenshot FILE", "--log FILE",   "--verbose",
                           "wait S",         "frames N",     "click PATH",        "tap X Y",      "key K",
                           "answer correct", "net on|off",   "screenshot FILE",   "quit"}) {
    // A mention inside another description does not count: the item must start its line and be
    // followed by two spaces. For "--help", 6 characters long, the line must exceed 18, which
    // leaves at least 11 characters after those spaces.
    bool described = false;
    for (const std::string& line : Lines(r.output)) {
      std::string trimmed = line.substr(line.find_first_not_of(' '));
      // The name, then some words saying what it does.
      if (trimmed.rfind(std::string(item) + "  ", 0) == 0 && trimmed.size() > std::string(item).size() + 12)
        described = true;
    }
    // Judged after all the lines have been searched, so that a failure shows the item with the
    // full help text.
    EXPECT_TRUE(described) << item << "\n" << r.output;
  }
}

// Each failure: its status and one clear line, nothing else.
TEST_F(CommandLine, StartFailuresStopWithOneLineAndAStatus) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int status;
    std::string line;
  };
  // Status 2 stands for a bad flag or value, status 1 for a start that fails on its surroundings.
  // The last case leaves out --headless and empties the display variables, so it behaves the same
  // on a machine with a screen.
  const std::vector<Case> cases = {
      {{"--frobnicate"}, {}, 2, "quiz: unknown flag: --frobnicate"},
      {{"--seed"}, {}, 2, "quiz: --seed needs a value"},
      {{"--house-ads", "file:///etc"}, {}, 2, "quiz: --house-ads takes an http:// or https:// address"},
      {{"--headless", "--frames", "1", "--assets", "/nonexistent"},
       {},
       1,
       "[error] The assets folder /nonexistent does not exist."},
      {{"--headless", "--frames", "1", "--assets", dir},
       {},
       1,
       "[error] The assets folder " + dir + " has no Resources folder in it."},
      {{"--frames", "1", "--data-dir", dir + "/data"},
       {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="},
       1,
       "[error] No display to open the game's window on: set DISPLAY, or run with --headless."},
  };
  for (const Case& c : cases) {
    RunResult r = RunQuiz(c.args, c.env);
    EXPECT_EQ(r.status, c.status) << c.line << "\n" << r.output;
    std::vector<std::string> lines = Lines(r.output);
    // The list must have an entry before front() is called on it.
    ASSERT_FALSE(lines.empty()) << c.line;
    EXPECT_EQ(lines.front(), c.line);
    // A bad flag adds a reminder of --help; nothing else adds anything.
    EXPECT_LE(lines.size(), c.status == 2 ? 2u : 1u) << r.output;
  }
}

// Played on with a warning, and nothing else on the terminal: the start
// screen tells the player (see the scene tests).
// Headless frames are drawn by SDL's software renderer, whose geometry
// code overflowed on the turning pictures of a full-HD window.
TEST_F(CommandLine, EveryCommonWindowSizeDrawsItsScreens) {
  for (const char* size : {"540x960", "1366x768", "1920x1080", "2560x1440", "1080x2400"}) {
    SCOPED_TRACE(size);
    const std::string shot = dir + "/" + size + ".png", data = dir + "/" + size;
    RunResult r = RunQuiz({"--headless", "--offline", "--size", size, "--data-dir", data, "--screenshot", shot});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
  }
  // The checkpoint's turning rays, at full HD.
  RunResult r = RunQuiz({"--headless", "--offline", "--seed", "4", "--size", "1920x1080", "--data-dir", dir + "/cp",
                         "--autoplay", "10", "--screenshot", dir + "/checkpoint.png"});
  EXPECT_EQ(r.status, 0) << r.output;
}

// Played on with a warning, and nothing else on the terminal: the start
// screen tells the player (see the scene tests).
TEST_F(CommandLine, AnUnwritableDataFolderWarnsOnceAndPlaysOn) {
  // A plain file in the place of a parent folder makes the data folder impossible to create, even
  // for a user whom permission bits would not stop.
  WriteFile(dir + "/file", "not a folder");
  // Offline: with the network up the shipped house-advert addresses fail,
  // each with its own warning, whenever their answer comes.
  RunResult r = RunQuiz({"--headless", "--offline", "--seed", "1", "--frames", "30", "--data-dir", dir + "/file/data"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Lines(r.output), std::vector<std::string>{"[warning] Progress will not be kept: the data folder " + dir +
                                                      "/file/data cannot be written (Not a directory)."});
}

TEST_F(CommandLine, TerminalShowsInformationOnlyWhenVerboseWhileTheLogKeepsEverything) {
  // Both runs use the same arguments, data folder and log path, so --verbose is the only flag that
  // differs between them.
  std::vector<std::string> args = {"--headless", "--seed",      "1",     "--frames",       "5",
                                   "--data-dir", dir + "/data", "--log", dir + "/quiz.log"};
  RunResult quiet = RunQuiz(args);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
  // The log writes the level without brackets and the terminal writes it with them, so the two
  // searches are spelled differently.
  EXPECT_NE(ReadFile(dir + "/quiz.log").find("info First frame presented after"), std::string::npos);

  args.push_back("--verbose");
  RunResult verbose = RunQuiz(args);
  EXPECT_EQ(verbose.status, 0);
  // This is the same message that the quiet run kept to its log, now expected on the terminal.
  EXPECT_NE(verbose.output.find("[info] First frame presented after"), std::string::npos) << verbose.output;
}

}  // namespace
