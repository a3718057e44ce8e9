/*
 * Drives a ZoomController with made-up input and checks the scale and offset that come out. The
 * fixture builds a hidden panel with a picture in it, and its helpers put touches or a wheel value
 * into the shared Input state and run a frame so that the controller reads them. ShowZoom has to
 * come first, since a hidden view ignores input. Mouse dragging goes another way, as pointer
 * events sent through the EventSystem to the panel.
 */
#include "TestWorld.h"
#include "engine/Input.h"
#include "game/effects/ZoomController.h"

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using game::ZoomController;

namespace {

// A 1000 x 1600 window and a 1000 x 750 picture at its centre.
class ZoomTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::GameObject* canvas = Make("Canvas");
    canvas->rect().Stretch();
    shade = Make("Shade", canvas);
    engine::GameObject* panel = Make("ZoomPanel", canvas);
    // The pan limit is half of what the enlarged picture has over this size, per axis: at 4x,
    // (4000 - 1000) / 2 = 1500 across and (3000 - 1600) / 2 = 700 up or down.
    panel->rect().sizeDelta = {1000, 1600};
    // The clear image gives the panel an area that pointer events can hit, while the picture and
    // thumbnail stay out of raycasts.
    panel->AddComponent<engine::Image>()->color = engine::Color::Clear();
    zoom = panel->AddComponent<ZoomController>();
    engine::GameObject* pic = Make("ZoomImage", panel);
    pic->rect().sizeDelta = {1000, 750};
    image = pic->AddComponent<engine::Image>();
    image->raycastTarget = false;
    engine::GameObject* thumb = Make("Thumb", canvas);
    thumbnail = thumb->AddComponent<engine::Image>();
    // A real sprite, so that comparing it with the picture's sprite after ShowZoom is not a match
    // of two nulls.
    thumbnail->sprite = std::make_shared<engine::Sprite>();
    thumbnail->raycastTarget = false;
    zoom->backGroundPanel = shade;
    zoom->zoomPanel = panel;
    zoom->zoomImage = image;
    zoom->thumbnailImage = thumbnail;
    panel->SetActive(false);
    shade->SetActive(false);
    Awaken();
    Frames(1);
  }
  engine::RectTransform& rect() { return image->rectTransform(); }
  // Two fingers whose distance goes from `from` to `to` pixels in one frame.
  void Pinch(float from, float to) {
    // Each finger takes half the change. From 200 to 300 the fingers end at x 350 and 650 with
    // deltas of -50 and 50, so they were at 400 and 600 before.
    const float moved = (to - from) / 2;
    Input::Touches() = {Touch{0, {500 - to / 2, 800}, {-moved, 0}, TouchPhase::Moved},
                        Touch{1, {500 + to / 2, 800}, {moved, 0}, TouchPhase::Moved}};
    Frames(1);
    // Left in the list, the same deltas would be read as another pinch in the next frame.
    Input::Touches().clear();
  }
  // One finger down, moved by `by`, lifted, over three frames.
  void Drag(Vector2 by) {
    // The first and last frames carry no delta, so the whole movement falls in the middle one.
    Input::Touches() = {Touch{0, {500, 800}, {0, 0}, TouchPhase::Began}};
    Frames(1);
    Input::Touches() = {Touch{0, Vector2{500, 800} + by, by, TouchPhase::Moved}};
    Frames(1);
    Input::Touches() = {Touch{0, Vector2{500, 800} + by, {0, 0}, TouchPhase::Ended}};
    Frames(1);
  }
  // The value has to count for one frame: after Wheel(0.02f) the three frames of a drag must still
  // find the scale at 1.02.
  void Wheel(float v) {
    Input::SetAxis("Mouse ScrollWheel", v);
    Frames(1);
  }

  engine::GameObject* shade = nullptr;
  ZoomController* zoom = nullptr;
  engine::Image* image = nullptr;
  engine::Image* thumbnail = nullptr;
};

TEST_F(ZoomTest, OpensFreshWithThePictureAndCloses) {
  zoom->ShowZoom();
  EXPECT_TRUE(zoom->zoomPanel->activeSelf());
  EXPECT_TRUE(shade->activeSelf());
  EXPECT_EQ(image->sprite, thumbnail->sprite);
  Pinch(200, 300);
  Drag({150, 0});
  // Without a moved picture here, the zero offsets checked after reopening would prove nothing.
  ASSERT_NE(rect().anchoredPosition.x, 0.0f);
  zoom->HideZoom();
  EXPECT_FALSE(zoom->zoomPanel->activeSelf());
  EXPECT_FALSE(shade->activeSelf());
  zoom->ShowZoom();  // after a zoomed and moved visit
  EXPECT_FLOAT_EQ(zoom->zoomScale, 1.0f);
  EXPECT_EQ(rect().localScale.x, 1.0f);
  EXPECT_EQ(rect().anchoredPosition.x, 0.0f);
  EXPECT_EQ(rect().anchoredPosition.y, 0.0f);
}

TEST_F(ZoomTest, PinchStopsAtOneAndFourAndRecentresAtOne) {
  zoom->ShowZoom();
  Pinch(200, 300);  // a spread of 100 pixels: one more
  EXPECT_NEAR(zoom->zoomScale, 2.0f, 1e-4);
  EXPECT_NEAR(rect().localScale.x, 2.0f, 1e-4);
  // 1000 pixels of spread would add ten to the scale; it is held at 4.
  Pinch(100, 1100);
  EXPECT_FLOAT_EQ(zoom->zoomScale, 4.0f);
  // At 4x the picture is 4000 x 3000: it moves 1500 and 700 either way, no more.
  Drag({5000, -5000});
  EXPECT_FLOAT_EQ(rect().anchoredPosition.x, 1500.0f);
  EXPECT_FLOAT_EQ(rect().anchoredPosition.y, -700.0f);
  Pinch(1100, 100);
  EXPECT_FLOAT_EQ(zoom->zoomScale, 1.0f);
  EXPECT_FLOAT_EQ(rect().anchoredPosition.x, 0.0f);  // no larger than the window: centred
  EXPECT_FLOAT_EQ(rect().anchoredPosition.y, 0.0f);
}

TEST_F(ZoomTest, OneFingerPansOnlyAnEnlargedPicture) {
  zoom->ShowZoom();
  Drag({50, 0});
  EXPECT_EQ(rect().anchoredPosition.x, 0.0f) << "at 1x nothing moves";
  Wheel(0.02f);  // 1.02: 1020 wide in a 1000 window, 10 either way
  Drag({50, 0});
  EXPECT_FLOAT_EQ(rect().anchoredPosition.x, 10.0f);
}

TEST_F(ZoomTest, SmallWheelValuesAreIgnored) {
  zoom->ShowZoom();
  Wheel(0.01f);
  Wheel(-0.01f);
  EXPECT_FLOAT_EQ(zoom->zoomScale, 1.0f);
  // The wheel value is added to the scale as it is: 1 + 0.1 = 1.1. The -5 below would give -3.9
  // and is held at 1.
  Wheel(0.1f);
  EXPECT_FLOAT_EQ(zoom->zoomScale, 1.1f);
  Wheel(-5);
  EXPECT_FLOAT_EQ(zoom->zoomScale, 1.0f);
}

TEST_F(ZoomTest, ThreeTouchesNeitherZoomNorPanButTheWheelActs) {
  zoom->ShowZoom();
  // At 2x the picture has room to pan, so an offset of 0 at the end means that panning was
  // refused.
  Wheel(1);
  Input::Touches() = {Touch{0, {100, 100}, {-300, 0}, TouchPhase::Moved},
                      Touch{1, {900, 100}, {300, 0}, TouchPhase::Moved},
                      Touch{2, {500, 900}, {0, 200}, TouchPhase::Began}};
  // Taken as a pinch, the first two touches would spread by 600 pixels and push the scale to 4.
  // The expected 2.5 is the wheel alone, 2 + 0.5.
  Input::SetAxis("Mouse ScrollWheel", 0.5f);
  Frames(1);
  Input::Touches().clear();
  EXPECT_FLOAT_EQ(zoom->zoomScale, 2.5f);
  EXPECT_FALSE(zoom->isPanning);
  EXPECT_EQ(rect().anchoredPosition.x, 0.0f);
}

TEST_F(ZoomTest, AHiddenViewIgnoresTouchesAndTheWheel) {
  zoom->ShowZoom();
  zoom->HideZoom();
  Pinch(100, 400);
  Wheel(1);
  EXPECT_FLOAT_EQ(zoom->zoomScale, 1.0f);
  EXPECT_EQ(rect().localScale.x, 1.0f);
}

TEST_F(ZoomTest, TheMouseHeldDownDragsAnEnlargedPicture) {
  zoom->ShowZoom();
  Vector2 c = zoom->zoomPanel->rect().WorldCenter();
  engine::EventSystem::PointerDown(scene(), c);
  engine::EventSystem::PointerMove(scene(), c + Vector2{80, 0});
  engine::EventSystem::PointerUp(scene(), c);
  EXPECT_EQ(rect().anchoredPosition.x, 0.0f);  // 1x
  Wheel(1);                                    // 2x: 2000 x 1500
  engine::EventSystem::PointerDown(scene(), c);
  // The first move is within the limit; the second asks for -2000 and is held at -(2000 - 1000) /
  // 2 = -500.
  engine::EventSystem::PointerMove(scene(), c + Vector2{-80, 40});
  engine::EventSystem::PointerMove(scene(), c + Vector2{-2000, 40});
  engine::EventSystem::PointerUp(scene(), c);
  EXPECT_FLOAT_EQ(rect().anchoredPosition.x, -500.0f);
  EXPECT_FLOAT_EQ(rect().anchoredPosition.y, 0.0f);  // 1500 tall fits the 1600 window
}

}  // namespace
