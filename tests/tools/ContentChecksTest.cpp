#include <stb/stb_image_write.h>

#include <filesystem>

#include "app/quizpack/ContentChecks.h"
#include "app/quizpack/Validate.h"
#include "scene/SceneValues.h"
#include "tools/QuizpackFixture.h"

namespace fs = std::filesystem;
using quizpack::Validate;
using quizpack::ValidateResult;

namespace quizpack_test {
namespace {

// The fixture's 64x32 sheet with its right sprite (1002) painted over.
void PaintSecondSprite(const std::string& png, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  std::vector<unsigned char> px = Pattern(64, 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 32; x < 64; ++x) {
      unsigned char* p = &px[(static_cast<size_t>(y) * 64 + x) * 4];
      // A small dark mark in one corner: the rest decides.
      bool mark = x >= 60 && y >= 28;
      p[0] = mark ? 0 : r;
      p[1] = mark ? 0 : g;
      p[2] = mark ? 0 : b;
      p[3] = mark ? 255 : a;
    }
  ASSERT_NE(stbi_write_png(png.c_str(), 64, 32, 4, px.data(), 64 * 4), 0);
}

unsigned char Byte(float v) { return static_cast<unsigned char>(std::lround(v * 255)); }

TEST_F(QuizpackTest, PictureThatMatchesTheCardIsReported) {
  const engine::Color card = scene::SceneValues{}.card;
  const std::string rgb = "(" + std::to_string(Byte(card.r)) + ", " + std::to_string(Byte(card.g)) + ", " +
                          std::to_string(Byte(card.b)) + ")";
  std::string dir = WriteAssets(CleanAssets(), "card");
  // A shade off the card colour: 1008 of 1024 pixels match.
  PaintSecondSprite(dir + "/Resources/Atlas/Test_1.png", static_cast<unsigned char>(Byte(card.r) + 10),
                    static_cast<unsigned char>(Byte(card.g) + 10), Byte(card.b), 255);
  ValidateResult r = Validate(dir);
  EXPECT_EQ(Lines(r), std::vector<std::string>{"problem: picture 1002 (Test_1, question 2): 98 % of its pixels are "
                                               "within 40 of the card colour " +
                                               rgb + "; it hardly shows on the card"});
  EXPECT_EQ(r.leastContrast.picture, "1002 (Test_1)");
  EXPECT_NEAR(r.leastContrast.cardMatch, 1008.0 / 1024, 1e-9);

  // The folder's own card colour counts: on a dark card it stands out.
  WriteText(dir + "/Resources/SceneSettings.json", "{\"card\": [0.2, 0.2, 0.3, 1]}");
  EXPECT_EQ(Lines(Validate(dir)), std::vector<std::string>{});

  // Clear pixels do not count; a picture with none visible shows nothing.
  PaintSecondSprite(dir + "/Resources/Atlas/Test_1.png", 255, 255, 255, 0);
  std::vector<unsigned char> clear(64 * 32 * 4, 0);
  ASSERT_NE(stbi_write_png((dir + "/Resources/Atlas/Test_1.png").c_str(), 64, 32, 4, clear.data(), 64 * 4), 0);
  EXPECT_EQ(Lines(Validate(dir)),
            (std::vector<std::string>{"problem: picture 1001 (Test_1, question 1): has no visible pixel",
                                      "problem: picture 1002 (Test_1, question 2): has no visible pixel"}));
}

TEST_F(QuizpackTest, CardMatchCountsVisiblePixelsLaidOverTheCard) {
  quizpack::Pixels p;
  p.width = 4;
  p.height = 1;
  // card grey, white, half-clear white (over grey: within reach), clear black
  p.rgba = {128, 128, 128, 255, 255, 255, 255, 255, 255, 255, 255, 128, 0, 0, 0, 0};
  const engine::Color grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
  EXPECT_DOUBLE_EQ(quizpack::CardMatch(p, 0, 0, 4, 1, grey), 1.0 / 3);
  EXPECT_DOUBLE_EQ(quizpack::CardMatch(p, 3, 0, 1, 1, grey), -1);
  EXPECT_DOUBLE_EQ(quizpack::CardMatch(p, 1, 0, 1, 1, engine::Color::White()), 1);
}

TEST_F(QuizpackTest, WrongOptionThatAnswersTheSamePictureElsewhereIsReported) {
  Assets a = CleanAssets();
  // A second question on the first picture, answered "Paris", offers "France",
  // which is the first question's answer for that very picture.
  a.questions[1]["image"] = "\"1001-france\"";
  a.questions[1]["question"] = "\"Which city is its capital?\"";
  a.questions[1]["option_correct"] = "\"Paris\"";
  a.questions[1]["option2"] = "\"france \"";
  ValidateResult r = Validate(WriteAssets(a));
  EXPECT_EQ(Lines(r), std::vector<std::string>{"problem: question 2 (questions[1]): option2 'france ' is the answer of "
                                               "question 1, which shows the same picture 1001"});
  // The same texts on different pictures are fine.
  a.questions[1]["image"] = "\"1002-italy\"";
  EXPECT_EQ(Lines(Validate(WriteAssets(a, "apart"))), std::vector<std::string>{});
}

TEST_F(QuizpackTest, QuestionAskedTwiceOnOnePictureIsReported) {
  Assets a = CleanAssets();
  a.questions[1]["image"] = "\"1001-france\"";
  EXPECT_EQ(Lines(Validate(WriteAssets(a))),
            std::vector<std::string>{"problem: question 2 (questions[1]): asks 'Which flag is this?' as question 1 "
                                     "does, on the same picture 1001"});
  // Another question on the same picture is fine.
  a.questions[1]["question"] = "\"Which country is this?\"";
  EXPECT_EQ(Lines(Validate(WriteAssets(a, "other"))), std::vector<std::string>{});
}

TEST_F(QuizpackTest, OptionTooWideForItsButtonIsReported) {
  Assets a = CleanAssets();
  a.questions[0]["option3"] = "\"The United Kingdom of Great Britain and Northern Ireland\"";
  a.questions[1]["option4"] = "\"Two\\nlines\"";
  ValidateResult r = Validate(WriteAssets(a));
  std::vector<std::string> lines = Lines(r);
  if (lines.size() == 1 && lines[0].starts_with("warning: options: no font found"))
    GTEST_SKIP() << "no font on this machine";
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  const std::string tail = " px at size 48; its button holds 820x100, so the game would shrink it";
  EXPECT_TRUE(
      lines[0].starts_with("problem: question 1 (questions[0]): option3 'The United Kingdom of Great Britain "
                           "and Northern Ireland' is "))
      << lines[0];
  EXPECT_TRUE(lines[0].ends_with(tail)) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("problem: question 2 (questions[1]): option4 'Two\\nlines' is ")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with(tail)) << lines[1];
  // A long but fitting name passes.
  a = CleanAssets();
  a.questions[0]["option3"] = "\"Bosnia and Herzegovina\"";
  EXPECT_EQ(Lines(Validate(WriteAssets(a, "fits"))), std::vector<std::string>{});
}

}  // namespace
}  // namespace quizpack_test
