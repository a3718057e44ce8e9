/*
 * Checks the asset validator by writing small asset folders and comparing its report with the
 * expected lines. A test starts from the clean fixture, changes the data in memory, has
 * WriteAssets put it on disk, and only then damages files or runs the check. Most tests call
 * Validate directly, while others start the real program to see its exit status, standard output
 * and error text. One test reads the real asset folder instead, and another guards the resource
 * state that Validate shares with its caller.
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

// The baseline for the broken cases: because the untouched fixture yields no lines, a line
// reported in the table below comes from that case's change.
TEST_F(QuizpackTest, CleanFixtureHasNoFindings) {
  ValidateResult r = Validate(WriteAssets(CleanAssets()));
  EXPECT_EQ(Lines(r), std::vector<std::string>{});
  EXPECT_EQ(r.Summary(), "2 questions, 1 sheets, 0 problems");
}

TEST_F(QuizpackTest, EachBrokenFixtureGivesItsLine) {
  struct Case {
    const char* name;
    // Edits the fixture before it is written. Question values are raw JSON, so a text value
    // carries its own escaped quotes, while null or a number stands bare.
    std::function<void(Assets&)> change;
    // The whole report in order, not a selection, so an extra finding or a knock-on problem fails
    // the case too.
    std::vector<std::string> lines;
    // Damage done to the written sheet, when the change is not in the data.
    std::function<void(const std::string& sheetPng)> damage = {};
  };
  // Messages give a question's id first and its array position second. That is why the repeated id
  // case expects "question 1 (questions[1])": the second entry now has id 1 as well.
  const std::vector<Case> cases = {
      {"key without atlas",
       [](Assets& a) { a.questions[1]["image"] = "\"1003-spain\""; },
       {"problem: question 2 (questions[1]): picture key '1003' (image '1003-spain') has no atlas in Atlas_Mapping"}},
      {"atlas without the sprite",
       [](Assets& a) {
         a.questions[1]["image"] = "\"1003-spain\"";
         // Key 1003 must be mapped here, or the check would end at "has no atlas" as in the case
         // above. With the mapping in place it reaches Test_1, whose sprites are only 1001 and
         // 1002.
         a.mapping =
             "{\"1001\": {\"sprite\": [\"1001\", \"Test_1.png\"]}, \"1003\": {\"sprite\": [\"1003\", "
             "\"Test_1.png\"]}}";
       },
       {"problem: question 2 (questions[1]): atlas 'Test_1' has no sprite '1003' (image '1003-spain')"}},
      {"missing sheet",
       [](Assets& a) {
         // Only 1002 moves to the sheet that is never written. Key 1001 stays on Test_1, so the
         // line names question 2 alone.
         a.mapping =
             "{\"1001\": {\"sprite\": [\"1001\", \"Test_1.png\"]}, \"1002\": {\"sprite\": [\"1002\", "
             "\"Gone_1.png\"]}}";
       },
       {"problem: sheet Gone_1: Atlas/Gone_1.png is missing (question 2)"}},
      {"sheet that is not a PNG",
       [](Assets&) {},
       {"problem: sheet Test_1: Atlas/Test_1.png is unreadable: not a PNG file (questions 1, 2)"},
       [](const std::string& png) { WriteText(png, "GIF89a, not a PNG"); }},
      {"truncated sheet",
       [](Assets&) {},
       {"problem: sheet Test_1: Atlas/Test_1.png is unreadable: damaged PNG (a chunk runs past the end of the file) "
        "(questions 1, 2)"},
       [](const std::string& png) {
         std::string bytes = ReadText(png);
         // The first half keeps the opening of the PNG, so the reader gets past the file type test
         // and fails on a chunk instead.
         WriteText(png, bytes.substr(0, bytes.size() / 2));
       }},
      {"sheet description that is not JSON",
       [](Assets& a) { a.sheetJson = "{\"sprites\": [ oops"; },
       {"problem: sheet Test_1: Sheet description Atlas/Test_1.json is unreadable; the sheet has no sprites. "
        "(questions 1, 2)"}},
      {"rectangle outside the image",
       [](Assets& a) {
         // Sprite 1002 starts at x 40 and is 32 wide, so it would end at 72, beyond the 64 pixel
         // width. Sprite 1001 still fits, so question 1 is not listed.
         a.sheetJson =
             "{\"image\": \"Test_1.png\", \"sprites\": [{\"name\": \"1001\", \"x\": 0, \"y\": 0, \"w\": 32, "
             "\"h\": 32}, {\"name\": \"1002\", \"x\": 40, \"y\": 0, \"w\": 32, \"h\": 32}]}";
       },
       {"problem: sheet Test_1: sprite '1002' lies outside its 64x32 image and is skipped (question 2)"}},
      {"three options",
       [](Assets& a) { a.questions[0].erase("option4"); },
       {"problem: question 1 (questions[0]): option4 is absent; a question needs four options"}},
      {"blank option",
       [](Assets& a) { a.questions[0]["option2"] = "\"  \""; },
       {"problem: question 1 (questions[0]): option2 is empty; a question needs four options"}},
      {"repeated option",
       [](Assets& a) { a.questions[0]["option3"] = "\" fRANCE\\n\""; },
       {"problem: question 1 (questions[0]): option3 ' fRANCE\\n' repeats option_correct"}},
      {"repeated id",
       [](Assets& a) { a.questions[1]["id"] = "1"; },
       {"problem: question 1 (questions[1]): id 1 is already used by questions[0]"}},
      {"empty topic",
       [](Assets& a) { a.questions[1]["topic"] = "\"\""; },
       {"problem: question 2 (questions[1]): topic is empty"}},
      {"absent question text",
       [](Assets& a) { a.questions[0]["question"] = "null"; },
       {"problem: question 1 (questions[0]): question text is absent"}},
      {"missing version",
       [](Assets& a) { a.version.clear(); },
       {"problem: bank: \"version\" is missing, null or 0; give it a positive integer and raise it whenever the bank "
        "changes"}},
      {"version as text",
       [](Assets& a) { a.version = "\"3\""; },
       {"problem: bank: cannot be parsed: version: expected an integer or null, found string"}},
      {"bank that is not JSON",
       [](Assets& a) { a.bankText = "{\"version\": 1, \"questions\": ["; },
       {"problem: bank: cannot be parsed: ..."}},
      {"mapping entry with two fields",
       [](Assets& a) {
         // One fault gives two lines: the entry is rejected, and question 2 is then left with a
         // key that maps to nothing.
         a.mapping = "{\"1001\": {\"sprite\": [\"1001\", \"Test_1.png\"]}, \"1002\": {\"sprite\": [\"Test_1.png\"]}}";
       },
       {"problem: mapping: AtlasMapping: entrada '1002' no tiene >=3 campos. Body='\"sprite\": [\"Test_1.png\"]'",
        "problem: question 2 (questions[1]): picture key '1002' (image '1002-italy') has no atlas in Atlas_Mapping"}},
      {"no image is only a warning",
       [](Assets& a) { a.questions[0]["image"] = "\"\""; },
       {"warning: question 1 (questions[0]): no image; the game shows its default picture"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Assets a = CleanAssets();
    c.change(a);
    // A new folder for each case (case0, case1 and so on) keeps a damaged sheet from reaching the
    // next one.
    std::string dir = WriteAssets(a, "case" + std::to_string(n++));
    // Has to follow WriteAssets, which creates the sheet. Cases without damage leave the function
    // empty, and it then tests false.
    if (c.damage) c.damage(dir + "/Resources/Atlas/Test_1.png");
    std::vector<std::string> lines = Lines(ValidateResult(Validate(dir)));
    // "..." at the end: the rest of the line is the reader's own message.
    if (lines.size() == c.lines.size())
      for (size_t i = 0; i < lines.size(); ++i)
        if (c.lines[i].ends_with("...") && lines[i].starts_with(c.lines[i].substr(0, c.lines[i].size() - 3)))
          lines[i] = c.lines[i];
    // A matching "..." line was replaced by its expected text above. When the counts differ
    // nothing is replaced, so the failure prints the report as it came.
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(QuizpackTest, ValidateLeavesTheResourceRootAsItWas) {
  // The root is static state, so a value that Validate would not pick itself shows whether it is
  // put back.
  engine::Resources::SetRoot("somewhere/else");
  Validate(WriteAssets(CleanAssets()));
  EXPECT_EQ(engine::Resources::Root(), "somewhere/else");
  // Sheets loaded during the check must not stay in the shared store either.
  EXPECT_EQ(engine::Resources::LoadedSheetCount(), 0u);
}

TEST_F(QuizpackTest, MissingFolderIsReportedNotFatal) {
  ValidateResult r = Validate(Dir("nowhere"));
  // Both lines are expected, so a missing bank must not stop the mapping from being checked.
  EXPECT_EQ(Lines(r), (std::vector<std::string>{
                          "problem: bank: Resources/jsonData.json is missing or cannot be read",
                          "problem: mapping: AtlasMapping: no se encontró Resources/Atlas_Mapping.json. Asegura el "
                          "archivo en Assets/Resources/"}));
  EXPECT_EQ(r.Summary(), "0 questions, 0 sheets, 2 problems");
}

TEST_F(QuizpackTest, ShippedAssetsAreClean) {
  ValidateResult r = Validate(QUIZ_ASSETS_DIR);
  EXPECT_EQ(Lines(r), std::vector<std::string>{});
  // An empty report would also fit a run that found nothing to check. The exact counts are left
  // open so that the assets can grow.
  EXPECT_GT(r.questions, 0);
  EXPECT_GT(r.sheets, 0);
}

TEST_F(QuizpackTest, ProgramReportsAndExitsByOutcome) {
  Assets broken = CleanAssets();
  broken.questions[1]["id"] = "1";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // Status 0 means no problems, 1 means problems were found, and 2 means the arguments were wrong.
  // In the last case standard output stays empty and the usage text goes to the error stream.
  const std::vector<Case> cases = {
      {{"validate", WriteAssets(CleanAssets(), "clean")}, 0, "2 questions, 1 sheets, 0 problems\n"},
      {{"validate", WriteAssets(broken, "broken")},
       1,
       "problem: question 1 (questions[1]): id 1 is already used by questions[0]\n2 questions, 1 sheets, 1 problems\n"},
      {{"validate", "a", "b"}, 2, ""},
      {{"frobnicate"}, 2, ""},
      {{}, 2, ""},
  };
  for (const Case& c : cases) {
    ToolRun run = RunQuizpack(c.args, Dir("run"));
    SCOPED_TRACE(run.err);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    if (c.status == 2) {
      EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace quizpack_test

namespace quizpack_test {
namespace {

// What the game's readers skip or refuse is a problem line of its own.
TEST_F(QuizpackTest, DamagedSoundsAndSheetEntriesAreProblems) {
  Assets a = CleanAssets();
  a.sheetJson = R"({"image": "Test_1.png", "sprites": [{"name": "1001", "x": "0", "y": 0, "w": 32, "h": 32},
                   {"name": "1002", "x": 32, "y": 0, "w": 32, "h": 32, "border": ["a", 1, 1, 1]}]})";
  std::string assets = WriteAssets(a);
  const std::string sounds = assets + "/Resources/Sounds/";
  // The explicit lengths are needed because these pieces contain zero bytes, at which a plain
  // literal would be cut short.
  std::string wav = "RIFF" + std::string("\x40\0\0\0", 4) + "WAVEfmt " + std::string("\x10\0\0\0\1\0\1\0", 8) +
                    std::string("\x40\x1f\0\0\x80\x3e\0\0\2\0\x10\0", 12) + "LIST" + std::string("\xf8\xff\xff\xff", 4);
  WriteText(sounds + "loop.wav", wav);
  WriteText(sounds + "click.ogg", "OggS, but nothing more");
  ValidateResult r = Validate(assets);
  std::vector<std::string> lines = Lines(r);
  // Matches only the start of a line, since the endings carry the reader's details. Unlike the
  // table test, this lets further lines pass.
  auto has = [&](const std::string& start) {
    for (const auto& l : lines)
      if (l.starts_with(start)) return true;
    return false;
  };
  EXPECT_TRUE(has("problem: sheet Test_1: Sprite entry 0 of Atlas/Test_1.json has an 'x' that is not a whole number"))
      << ::testing::PrintToString(lines);
  EXPECT_TRUE(has("problem: sheet Test_1: Sprite entry 1 of Atlas/Test_1.json has a 'border' that is not four"));
  EXPECT_TRUE(has("problem: sound Sounds/click.ogg is unreadable: "));
  EXPECT_TRUE(has("problem: sound Sounds/loop.wav is unreadable: "));
  // The same folder through the program: unreadable sounds and bad sprite entries must end in the
  // ordinary status 1.
  ToolRun run = RunQuizpack({"validate", assets}, Dir("run"));
  EXPECT_EQ(run.status, 1) << run.err;
}

#if defined(__SANITIZE_ADDRESS__)
#define QUIZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an inner #if because a preprocessor without __has_feature could not
// parse it in the same condition as defined().
#define QUIZ_ASAN 1
#endif
#endif

// A crash of the tool is never mistaken for "problems found".
TEST_F(QuizpackTest, ASanitizerAbortExitsTwoNotOne) {
#ifndef QUIZ_ASAN
  GTEST_SKIP() << "needs the AddressSanitizer build";
#else
  Assets a = CleanAssets();
  a.sheetWidth = 1024;  // decoding it takes 4 MB, beyond the limit below
  a.sheetHeight = 1024;
  // The 1 MB cap makes the decoding allocation fail, and allocator_may_return_null=0 turns that
  // failure into an abort rather than a null result. Leak detection is off so that it cannot add a
  // failure of its own.
  ToolRun run = RunQuizpack({"validate", WriteAssets(a)}, Dir("run"),
                            {"ASAN_OPTIONS=max_allocation_size_mb=1:allocator_may_return_null=0:detect_leaks=0"});
  // AddressSanitizer exits with 1 by default, which would read as "problems found". Wrong
  // arguments also give 2, so the two texts below are needed to prove that the abort was the
  // cause.
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("AddressSanitizer"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("quizpack: stopped: the check ended early"), std::string::npos) << run.err;
#endif
}

}  // namespace
}  // namespace quizpack_test
