/*
 * Checks the pop-in, pulse, spin, blink and brightness effects against values worked out frame by
 * frame. The fixture puts the manager on one object and the target image on another, then runs a
 * frame so that the frame time is not zero when an effect starts. Pop-ins, pulses and blinks are
 * routines whose first step runs inside the call, so what a test sees after n frames depends on
 * whether that step already counted a frame. Many tests end by checking that no routine is left
 * running.
 */
#include <cmath>
#include <vector>

#include "TestWorld.h"
#include "game/effects/UIEffectsManager.h"

using engine::Color;
using engine::Vector3;
using game::UIEffectsManager;

namespace {

class UIEffectsManagerTest : public TestWorld {
 protected:
  UIEffectsManager* fx = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Image* image = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    fx = Make("Effects")->AddComponent<UIEffectsManager>();
    panel = Make("Panel");
    image = panel->AddComponent<engine::Image>();
    Awaken();
    Frames(1);
  }
  // Frames of a length that adds up exactly in binary.
  void ExactFrames(int n, float dt) {
    // One sixteenth of a second has no rounding error, so four such frames make exactly 0.25 s.
    for (int i = 0; i < n; ++i) engine::Engine::Frame(scene(), dt);
  }
  Vector3& scale() { return panel->rect().localScale; }
};

void ExpectScale(const Vector3& actual, const Vector3& expected, float tol = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// The expected easing, with p running from -1 to 0. At the start it is 1 - 1.3 + 0.3 = 0 and at
// the end 1. In between it passes 1 once p is above -0.3 / 1.3, about 76.9 % of the way, and the
// clamp holds it at 1 from there.
float EaseClamped(float elapsed, float duration) {
  float p = elapsed / duration - 1.0f;
  return std::clamp(1.0f + 1.3f * p * p * p + 0.3f * p * p, 0.0f, 1.0f);
}

// Frame counts in the other tests rest on these values: at 60 frames a second, 0.6 s is 36 frames
// and 1.5 s is 90.
TEST_F(UIEffectsManagerTest, DefaultsAreThoseOfTheComponent) {
  EXPECT_FLOAT_EQ(fx->pulseAmount, 0.8f);
  EXPECT_FLOAT_EQ(fx->pulseDuration, 0.3f);
  EXPECT_FLOAT_EQ(fx->blinkInterval, 0.6f);
  EXPECT_FLOAT_EQ(fx->brightnessFactor, 0.2f);
  EXPECT_FLOAT_EQ(fx->zoomFactor, 2.0f);
  EXPECT_FLOAT_EQ(fx->zoomDuration, 1.5f);
  EXPECT_EQ(fx->BlinkCount(), 0u);
}

// A null element starts no routine and leaves no blink entry.
TEST_F(UIEffectsManagerTest, AbsentElementsChangeNothing) {
  fx->InverseZoom(nullptr);
  fx->PlayPulse(nullptr);
  fx->PlayBlink(nullptr);
  fx->StopBlink(nullptr);
  EXPECT_EQ(scene().routines().RunningCount(), 0u);
  EXPECT_EQ(fx->BlinkCount(), 0u);
}

TEST_F(UIEffectsManagerTest, PopInFollowsTheClampedEaseFrameByFrame) {
  // Called after a frame: the first step inside the call already adds it.
  scale() = {1, 0.5f, 2};
  // The doubling is zoomFactor, applied to each axis, so (1, 0.5, 2) starts from (2, 1, 4) and
  // keeps its proportions.
  const Vector3 end = scale(), start = end * 2.0f;
  fx->InverseZoom(&panel->rect());
  ExpectScale(scale(), start + (end - start) * EaseClamped(kFrame, 1.5f));
  int firstAtEnd = -1;
  Vector3 previous = scale();
  for (int n = 1; n <= 100; ++n) {
    Frames(1);
    // One frame was counted inside the call, so after n more the effect has n + 1 behind it, up to
    // the full duration.
    float elapsed = std::min((n + 1) * kFrame, 1.5f);
    ExpectScale(scale(), start + (end - start) * EaseClamped(elapsed, 1.5f));
    EXPECT_LE(scale().x, previous.x + 1e-6f) << "frame " << n;  // never grows: no overshoot
    if (firstAtEnd < 0 && scale() == end) firstAtEnd = n;
    previous = scale();
  }
  // End scale exactly once 76.9 % of 1.5 s (1.154 s) has passed: at 70/60 s.
  EXPECT_EQ(firstAtEnd, 69);
  EXPECT_EQ(scale(), end);
  EXPECT_EQ(scene().routines().RunningCount(), 0u);
}

TEST_F(UIEffectsManagerTest, PopInBeforeAnyFrameStartsAtTheEnlargedScale) {
  Relaunch();  // a scene whose clock has not moved: deltaTime 0
  auto* f = Make("Effects")->AddComponent<UIEffectsManager>();
  auto* p = Make("Panel");
  Awaken();
  // With no time added the easing is 0, so the panel stands at exactly twice its rest scale. The
  // fixture's own manager and panel belong to the world that was closed, hence the new ones.
  f->InverseZoom(&p->rect());
  EXPECT_EQ(p->rect().localScale, Vector3(2, 2, 2));
}

TEST_F(UIEffectsManagerTest, APopInStartedDuringAnotherSettlesAtTheFirstRestScale) {
  fx->InverseZoom(&panel->rect());
  // The scale is now about 1.24. Taken as the rest scale, it would make the next pop-in start near
  // 2.47 and settle too large.
  Frames(30);
  ASSERT_GT(scale().x, 1.0f);
  // Reopened quickly, over and over: the panel must not grow.
  for (int i = 0; i < 3; ++i) {
    fx->InverseZoom(&panel->rect());
    EXPECT_NEAR(scale().x, 2.0f, 0.1f);  // from twice the rest size, not twice the enlarged one
    Frames(20);
  }
  Frames(200);
  EXPECT_EQ(scale(), Vector3(1, 1, 1));
  // Once every pop-in is over, the next one starts from the scale it finds.
  panel->rect().localScale = {0.5f, 0.5f, 1};
  fx->InverseZoom(&panel->rect());
  Frames(200);
  EXPECT_EQ(scale(), Vector3(0.5f, 0.5f, 1));
}

TEST_F(UIEffectsManagerTest, PopInReadsItsDurationAtEveryStep) {
  fx->InverseZoom(&panel->rect());
  Frames(5);
  EXPECT_GT(scale().x, 1.5f);
  // The step that finds no duration left goes straight to the rest scale and ends the routine.
  fx->zoomDuration = 0;
  Frames(1);
  EXPECT_EQ(scale(), Vector3(1, 1, 1));
  EXPECT_EQ(scene().routines().RunningCount(), 0u);
}

TEST_F(UIEffectsManagerTest, PulseTakesTheFactorBeforeAddingTheFrame) {
  fx->pulseDuration = 0.25f;
  // Sets the frame time that the pulse's first step will add. The frame run by SetUp had another
  // length.
  ExactFrames(1, 0.0625f);
  fx->PlayPulse(&panel->rect());
  // The first sample is still the rest scale because a pulse writes its scale before it counts the
  // frame. Each frame then adds a quarter of 0.8, which is 0.2.
  std::vector<float> seen{scale().x};
  for (int i = 0; i < 9; ++i) {
    ExactFrames(1, 0.0625f);
    seen.push_back(scale().x);
  }
  // Up in four frames from exactly the rest scale, down in four from
  // exactly the peak (1 + 0.8), then the rest scale.
  std::vector<float> expected{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 1.6f, 1.4f, 1.2f, 1.0f, 1.0f};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], expected[i]) << "frame " << i;
  EXPECT_EQ(scene().routines().RunningCount(), 0u);
}

// A pulse takes the scale it finds as its rest, even in the middle of another pulse, where a
// pop-in would remember the first one. A hundred frames outlast both pulses.
TEST_F(UIEffectsManagerTest, PulseOnAPulsingElementRestsAtTheSwollenScale) {
  fx->PlayPulse(&panel->rect());
  Frames(10);
  const Vector3 swollen = scale();
  ASSERT_GT(swollen.x, 1.0f);
  fx->PlayPulse(&panel->rect());
  Frames(100);
  EXPECT_EQ(scale(), swollen);
}

// A duration of zero or less ends the effect at its rest scale before the call returns; no frame
// is run here.
TEST_F(UIEffectsManagerTest, ZeroDurationsSettleInsideTheCall) {
  struct Case {
    bool popIn;
  };
  for (Case c : {Case{true}, Case{false}}) {
    scale() = {1.5f, 1.5f, 1};
    if (c.popIn) {
      fx->zoomDuration = 0;
      fx->InverseZoom(&panel->rect());
    } else {
      fx->pulseDuration = -1;
      fx->PlayPulse(&panel->rect());
    }
    EXPECT_EQ(scale(), Vector3(1.5f, 1.5f, 1)) << (c.popIn ? "pop-in" : "pulse");
    EXPECT_EQ(scene().routines().RunningCount(), 0u);
  }
}

TEST_F(UIEffectsManagerTest, RotateImageFollowsTheClock) {
  struct Case {
    float clock;  // seconds since the start of the app
    float velocidad;
    // The clock times velocidad, brought into 0 up to 360: 0.5 x 720.5 = 360.25 gives 0.25, and
    // 0.5 x -90 = -45 gives 315. Yellow is expected above 180, white up to and including it.
    float angle;
    Color color;
  };
  const Case cases[] = {
      {0.5f, 0, 0, Color::White()},      {0.5f, 360, 180, Color::White()},      {0.5f, 361, 180.5f, Color::Yellow()},
      {1.0f, 359, 359, Color::Yellow()}, {1.0f, 360, 0, Color::White()},        {2.5f, 10, 25, Color::White()},
      {0.5f, -90, 315, Color::Yellow()}, {0.5f, 720.5f, 0.25f, Color::White()},
  };
  for (const Case& c : cases) {
    Relaunch();  // clock back at 0, so one frame of `clock` seconds sets it exactly
    // A rotated parent: the rotation is set in world space.
    auto* parent = Make("Parent");
    parent->rect().localRotation = 30;
    auto* child = Make("Spinner", parent)->AddComponent<engine::Image>();
    auto* f = Make("Effects")->AddComponent<UIEffectsManager>();
    Awaken();
    engine::Engine::Frame(scene(), c.clock);
    // A colour unlike both results, alpha included, shows that the whole colour is replaced.
    child->color = {0.1f, 0.2f, 0.3f, 0.4f};
    f->RotateImage(child, c.velocidad);
    EXPECT_NEAR(child->rectTransform().worldRotation(), -c.angle, 1e-3f) << c.clock << " x " << c.velocidad;
    // The parent is turned by 30, so the local angle must make up for it to reach -angle in the
    // world.
    EXPECT_NEAR(child->rectTransform().localRotation, -c.angle - 30, 1e-3f);
    EXPECT_EQ(child->color, c.color) << c.clock << " x " << c.velocidad;
  }
}

TEST_F(UIEffectsManagerTest, BlinkFirstSwitchesOneIntervalAfterTheCall) {
  fx->PlayBlink(image);
  EXPECT_TRUE(fx->IsBlinking(image));
  // The interval is 36 frames, so nothing has changed one frame before it ends.
  Frames(35);
  EXPECT_TRUE(image->enabled());
  Frames(1);  // 0.6 s
  EXPECT_FALSE(image->enabled());
  Frames(35);
  EXPECT_FALSE(image->enabled());
  Frames(1);  // 1.2 s: one full cycle
  EXPECT_TRUE(image->enabled());
}

TEST_F(UIEffectsManagerTest, BlinkRestartShowsTheElementAndKeepsOneEntry) {
  fx->PlayBlink(image);
  Frames(40);
  ASSERT_FALSE(image->enabled());
  fx->PlayBlink(image);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(fx->BlinkCount(), 1u);
  EXPECT_EQ(scene().routines().RunningCount(), 1u);
  // The first blink would have switched again 32 frames after the restart, at its frame 72. Still
  // being visible after 35 proves that it was stopped and the interval began anew.
  Frames(35);
  EXPECT_TRUE(image->enabled());
  Frames(1);
  EXPECT_FALSE(image->enabled());
}

TEST_F(UIEffectsManagerTest, StopBlinkTouchesOnlyRecordedElements) {
  auto* other = Make("Other")->AddComponent<engine::Text>();
  // Hidden by something other than a blink, so StopBlink must not show it.
  other->SetEnabled(false);
  fx->StopBlink(other);
  EXPECT_FALSE(other->enabled());

  fx->PlayBlink(image);
  Frames(40);
  ASSERT_FALSE(image->enabled());
  fx->StopBlink(image);
  EXPECT_TRUE(image->enabled());
  EXPECT_FALSE(fx->IsBlinking(image));
  // More than three intervals, enough for a routine still running to hide the image again.
  Frames(120);
  EXPECT_TRUE(image->enabled());
}

TEST_F(UIEffectsManagerTest, StopAllBlinksShowsEveryBlinkingElement) {
  fx->StopAllBlinks();  // nothing to stop
  EXPECT_EQ(fx->BlinkCount(), 0u);

  auto* text = Make("Label")->AddComponent<engine::Text>();
  fx->PlayBlink(image);
  Frames(40);
  // Puts the two blinks in opposite phases, so stopping must show the hidden element and leave the
  // visible one as it is.
  fx->PlayBlink(text);  // image hidden, text shown at this moment
  ASSERT_FALSE(image->enabled());
  fx->StopAllBlinks();
  EXPECT_EQ(fx->BlinkCount(), 0u);
  EXPECT_TRUE(image->enabled());
  EXPECT_TRUE(text->enabled());
  Frames(120);
  EXPECT_TRUE(image->enabled());
  EXPECT_TRUE(text->enabled());
  EXPECT_EQ(scene().routines().RunningCount(), 0u);
}

TEST_F(UIEffectsManagerTest, BlinkGoesOnWhileTheElementsPanelIsHidden) {
  fx->PlayBlink(image);
  // The blink runs on the manager's object, not on the panel, so hiding the panel does not end it.
  panel->SetActive(false);
  Frames(36);
  EXPECT_FALSE(image->enabled());
}

TEST_F(UIEffectsManagerTest, BrightnessStepsAreUnclamped) {
  image->color = {0.5f, 0.1f, 0.9f, 0.7f};
  fx->CambiarColorYBrillo(image, false);
  fx->CambiarColorYBrillo(image, false);
  EXPECT_NEAR(image->color.r, 0.1f, 1e-6f);
  // Two steps of 0.2 twice over take 0.1 down to -0.3. Four steps up then give 0.5; a value held
  // at 0 on the way would have come back as 0.8.
  EXPECT_NEAR(image->color.g, -0.3f, 1e-6f);
  EXPECT_NEAR(image->color.b, 0.5f, 1e-6f);
  EXPECT_EQ(image->color.a, 0.7f);
  for (int i = 0; i < 4; ++i) fx->CambiarColorYBrillo(image, true);
  EXPECT_NEAR(image->color.r, 0.9f, 1e-6f);
  EXPECT_NEAR(image->color.g, 0.5f, 1e-6f);
  EXPECT_NEAR(image->color.b, 1.3f, 1e-6f);
  EXPECT_EQ(image->color.a, 0.7f);
}

}  // namespace
