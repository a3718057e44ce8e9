#include "TestWorld.h"
#include "engine/Canvas.h"
#include "game/effects/MatrixEffect.h"
#include "scene/QuizSceneFixture.h"

using game::MatrixEffect;

namespace {

// One 100-unit piece on a full canvas (1080 x 1920).
class MatrixTest : public TestWorld {
 protected:
  MatrixEffect* Piece(float y, float speed) {
    engine::GameObject* canvas = Make("Canvas");
    canvas->rect().Stretch();
    engine::GameObject* o = Make("Piece", canvas);
    o->rect().anchorMin = o->rect().anchorMax = {0, 0};
    o->rect().anchoredPosition = {300, y};
    o->rect().sizeDelta = {100, 100};
    auto* m = o->AddComponent<MatrixEffect>();
    m->velocidad = speed;
    return m;
  }
  float Y(MatrixEffect* m) { return m->rectTransform().WorldCenter().y; }
};

// The screen's pixels, not the canvas's units: a 540 x 960 window is 960
// pixels high although its canvas is 1920 units.
TEST_F(MatrixTest, TheLoggedScreenHeightIsInPixels) {
  engine::Canvas::SetOutputSize(540, 960);
  Piece(1000, 0);
  Awaken();
  Frames(1);
  EXPECT_TRUE(log().Contains("SCREEN HEIGHT960"));
  EXPECT_FALSE(log().Contains("SCREEN HEIGHT1920"));
  engine::Canvas::Reset();
}

TEST_F(MatrixTest, FallsAndComesBackJustAboveTheTopFromThePositionBeforeTheMove) {
  MatrixEffect* m = Piece(1000, 600);  // 10 a frame
  Awaken();
  Frames(1);
  EXPECT_FLOAT_EQ(m->halfHeight, 960.0f);
  // Without a window: a screen of the reference size.
  EXPECT_TRUE(log().Contains("SCREEN HEIGHT1920"));
  EXPECT_NEAR(Y(m), 990, 1e-3);
  // Exactly at the edge (-50: its top on the bottom line): moved, not wrapped.
  m->rectTransform().anchoredPosition.y = -50;
  Frames(1);
  EXPECT_NEAR(Y(m), -60, 1e-3);
  // Now below it before the move: back above the top, wholly out of view.
  Frames(1);
  EXPECT_NEAR(Y(m), 1970, 1e-3);
  EXPECT_FLOAT_EQ(m->rectTransform().anchoredPosition.x, 300);  // same column
  Frames(1);
  EXPECT_NEAR(Y(m), 1960, 1e-3);
}

TEST_F(MatrixTest, StillBelowTheEdgeGoesToTheTopAndStays) {
  MatrixEffect* m = Piece(-51, 0);
  Awaken();
  Frames(1);
  EXPECT_NEAR(Y(m), 1970, 1e-3);
  Frames(30);
  EXPECT_NEAR(Y(m), 1970, 1e-3);
}

TEST_F(MatrixTest, ANegativeSpeedRisesAndIsNeverWrapped) {
  MatrixEffect* m = Piece(1800, -600);
  Awaken();
  Frames(120);
  EXPECT_NEAR(Y(m), 1800 + 1200, 1e-2);
}

TEST_F(MatrixTest, ARotatedPieceFallsAlongItsOwnDownAxis) {
  MatrixEffect* m = Piece(1000, 600);
  m->rectTransform().localRotation = 90;  // its down points to +x
  Awaken();
  Frames(1);
  EXPECT_NEAR(m->rectTransform().anchoredPosition.x, 310, 1e-3);
  EXPECT_NEAR(Y(m), 1000, 1e-3);
}

// Every falling piece of the real scene only ever jumps while wholly out of
// view: none pops in or out on the screen, in a portrait window, a landscape
// one, and one turned from portrait to landscape while they fall.
class FallingPiecesTest : public QuizSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    engine::Canvas::Reset();
    QuizSceneTest::TearDown();
  }
};

TEST_P(FallingPiecesTest, JumpOnlyOutOfView) {
  const int shape = GetParam();  // 0 portrait, 1 landscape, 2 turned midway
  if (shape == 1) engine::Canvas::SetSize({1920, 1080});
  WriteBank(12);
  Start(false);
  auto pieces = scene().FindAll<MatrixEffect>();
  ASSERT_GE(pieces.size(), 10u);
  std::vector<engine::Rect> before;
  for (auto* p : pieces) before.push_back(p->rectTransform().WorldBounds());
  int wraps = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    if (shape == 2 && frame == 60 * 10) {
      engine::Canvas::SetSize({1920, 1080});
      for (size_t i = 0; i < pieces.size(); ++i) before[i] = pieces[i]->rectTransform().WorldBounds();
    }
    Frames(1);
    const engine::Vector2 view = engine::Canvas::Size();
    for (size_t i = 0; i < pieces.size(); ++i) {
      engine::Rect now = pieces[i]->rectTransform().WorldBounds();
      if (now.y > before[i].y + 1) {  // went back up
        ++wraps;
        EXPECT_LE(before[i].y + before[i].height, 0.01f) << "left from inside the view";
        EXPECT_GE(now.y, view.y - 0.01f) << "came back inside the view";
      }
      EXPECT_GE(now.x, -0.01f);
      EXPECT_LE(now.x + now.width, view.x + 0.01f);
      before[i] = now;
    }
    if (frame == 60 * 20) Press("Canvas/StartPanel/Play");  // the question screen's own pieces
  }
  EXPECT_GT(wraps, static_cast<int>(pieces.size()));
}

INSTANTIATE_TEST_SUITE_P(Shapes, FallingPiecesTest, ::testing::Values(0, 1, 2));

}  // namespace
