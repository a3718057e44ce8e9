/*
 * Checks the script parser on single lines and the splitter on a whole text. ParseScriptLine
 * returns false with a message for a bad line; it returns true for a good one, with the command
 * left empty when there is nothing to run.
 */
#include <gtest/gtest.h>

#include "app/quiz/Script.h"

using app::ParseScriptLine;
using app::ScriptCommand;

namespace {

TEST(ScriptTest, WholeTokensInRangeOrALineError) {
  struct Row {
    const char* line;
    bool ok;
    int frames;
    const char* error;
  };
  // Times become frames at 60 a second: 0.5 gives 30 and 2 gives 120. The two upper limits agree,
  // as 3600 s is 216000 frames.
  const Row rows[] = {
      {"wait 0.5", true, 30, ""},
      {"  wait\t2  ", true, 120, ""},
      {"frames 7", true, 7, ""},
      {"wait 1e30", false, 0, "wait takes seconds, from 0 to 3600"},
      {"wait 1abc", false, 0, "wait takes seconds"},
      {"wait -1", false, 0, "wait takes seconds"},
      {"wait nan", false, 0, "wait takes seconds"},
      {"wait inf", false, 0, "wait takes seconds"},
      {"wait 1 2", false, 0, "wait takes seconds"},
      {"wait", false, 0, "wait takes seconds"},
      {"frames 2.5", false, 0, "frames takes a whole count, from 0 to 216000"},
      {"frames 99999999999999999999", false, 0, "frames takes a whole count"},
      {"frames 216001", false, 0, "frames takes a whole count"},
      {"tap 1e300 0", false, 0, "tap takes X Y"},
      {"tap 10 20 30", false, 0, "tap takes X Y"},
      {"answer correct please", false, 0, "answer takes correct or wrong"},
      {"quit now", false, 0, "quit takes nothing"},
      {"key", false, 0, "key takes a key name"},
      {"dance", false, 0, "unknown command 'dance'"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    std::optional<ScriptCommand> c;
    std::string error;
    EXPECT_EQ(ParseScriptLine(r.line, c, error), r.ok);
    if (r.ok) {
      ASSERT_TRUE(c);
      EXPECT_EQ(c->frames, r.frames);
    } else {
      // Only the length of the expected text is compared, so a row may give just the start of the
      // message.
      EXPECT_EQ(error.substr(0, std::string(r.error).size()), r.error) << error;
    }
  }
}

TEST(ScriptTest, NamesKeepTheirSpacesAndCommentsAndBlanksAreSkipped) {
  std::optional<ScriptCommand> c;
  std::string error;
  // The carriage return is what a file with Windows line ends leaves; it goes with the trailing
  // space, but the inner space stays.
  ASSERT_TRUE(ParseScriptLine("click Canvas/Start Panel/Play \r", c, error));
  EXPECT_EQ(c->kind, ScriptCommand::Kind::Click);
  EXPECT_EQ(c->text, "Canvas/Start Panel/Play");
  ASSERT_TRUE(ParseScriptLine("tap 540 -96.5", c, error));
  EXPECT_EQ(c->x, 540);
  EXPECT_EQ(c->y, -96.5f);
  for (const char* skipped : {"", "   ", "# wait 1e30", "\r"}) {
    // The command still holds the tap from above on the first pass, so this also shows that a
    // skipped line clears it.
    EXPECT_TRUE(ParseScriptLine(skipped, c, error));
    EXPECT_FALSE(c) << skipped;
  }
}

TEST(ScriptTest, AByteOrderMarkBeforeTheFirstCommandIsDropped) {
  auto lines = app::ScriptLines("\xEF\xBB\xBFwait 1\nquit");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "wait 1");
  EXPECT_EQ(lines[1], "quit");
}

}  // namespace
