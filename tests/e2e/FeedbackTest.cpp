// What the player sees of a judged answer, read from the pixels of
// offscreen screenshots of the real program.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "e2e/Picture.h"
#include "e2e/RunBinary.h"

namespace {

float OptionY(int i) { return 642 - 142.0f * static_cast<float>(i); }

// The option's own colour: above its text and its letter, inside its
// rounded corners, whether or not it is scaled up.
Pixel Fill(const Picture& p, int i) { return p.AtCanvas(300, OptionY(i) + 54); }

// The white rim of a tick's or a cross's disc, which covers the option's
// letter at its left end once judged: near-white pixels in a ring round the
// letter's place, where the plain letter circle has none.
int MarkInk(const Picture& p, int i) {
  const float cx = 50 + 66, cy = OptionY(i);
  int white = 0;
  for (float x = cx - 46; x <= cx + 46; x += 1)
    for (float y = cy - 46; y <= cy + 46; y += 1) {
      float d = std::hypot(x - cx, y - cy);
      if (d < 32 || d > 46) continue;
      Pixel px = p.AtCanvas(x, y);
      if (px.r > 215 && px.g > 215 && px.b > 215) ++white;
    }
  return white;
}

// WCAG contrast of white text on an 8-bit colour.
double ContrastWithWhite(Pixel c) {
  auto lin = [](int v) {
    double x = v / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  double l = 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
  return 1.05 / (l + 0.05);
}

class Feedback : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override { dir = MakeTempDir("feedback"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(Feedback, MarksThePressedOptionsAndRevealsTheRightOneWhenAQuestionFails) {
  const std::string wrongOnce = "answer wrong\nwait 2.2\n";
  WriteFile(dir + "/script.txt",
            "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nwaitfor SdkOverlay/ConsentForm\nclick "
            "SdkOverlay/ConsentForm/Window/Consent\nclick Canvas/StartPanel/Play\n"
            "wait 0.3\nscreenshot " +
                dir +
                "/before.png\n"
                "answer correct\nwait 0.3\nscreenshot " +
                dir + "/right.png\nwait 2\n" + wrongOnce + wrongOnce + "answer wrong\nwait 0.4\nscreenshot " + dir +
                "/third.png\nwait 1.2\nscreenshot " + dir + "/failed.png\nwait 3\nscreenshot " + dir +
                "/next.png\nquit\n");
  RunResult r = RunQuiz({"--headless", "--data-dir", dir + "/data", "--seed", "4", "--script", dir + "/script.txt"});
  ASSERT_EQ(r.status, 0) << r.output;
  Picture before(dir + "/before.png"), right(dir + "/right.png"), third(dir + "/third.png"),
      failed(dir + "/failed.png"), next(dir + "/next.png");
  ASSERT_TRUE(before.ok() && right.ok() && third.ok() && failed.ok() && next.ok()) << r.output;

  for (int i = 0; i < 4; ++i) EXPECT_EQ(MarkInk(before, i), 0) << "no mark before an answer, option " << i;

  // A right answer: its option in the right colour with a mark; no other.
  int rightRows = 0;
  for (int i = 0; i < 4; ++i) {
    bool isRight = Near(Fill(right, i), kRightR, kRightG, kRightB);
    rightRows += isRight;
    if (isRight) {
      EXPECT_GT(MarkInk(right, i), 20) << "the right answer carries a tick";
      EXPECT_GE(ContrastWithWhite(Fill(right, i)), 4.5);
    } else {
      EXPECT_EQ(MarkInk(right, i), 0);
    }
  }
  EXPECT_EQ(rightRows, 1);

  // The third wrong press: the three pressed options in the wrong colour,
  // each with its cross; the right one revealed with its tick while the
  // failure is on screen, in both pictures of that time.
  for (const Picture* shot : {&third, &failed}) {
    int wrongRows = 0, revealed = 0;
    for (int i = 0; i < 4; ++i) {
      Pixel c = Fill(*shot, i);
      if (Near(c, kWrongR, kWrongG, kWrongB)) {
        ++wrongRows;
        EXPECT_GE(ContrastWithWhite(c), 4.5);
      }
      if (Near(c, kRightR, kRightG, kRightB)) ++revealed;
      EXPECT_GT(MarkInk(*shot, i), 20) << "every judged option carries its mark, option " << i;
    }
    EXPECT_EQ(wrongRows, 3);
    EXPECT_EQ(revealed, 1);
  }

  // The next question starts clean.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(MarkInk(next, i), 0) << i;
    EXPECT_FALSE(Near(Fill(next, i), kRightR, kRightG, kRightB)) << i;
  }
}

}  // namespace
