// Where the window opens: the arithmetic, without a display.
#include <gtest/gtest.h>

#include "platform/sdl/WindowPlace.h"

namespace {

using engine::RectInt;

bool Inside(RectInt r, RectInt area) {
  return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
}

TEST(WindowPlace, TheFirstWindowIsUprightAndFitsTheUsableArea) {
  // Usable areas: laptop screens with a panel, a large screen, a tiny one,
  // and a second display to the right of the first.
  for (RectInt usable : {RectInt{0, 27, 1280, 693}, RectInt{0, 0, 1366, 728}, RectInt{0, 0, 1920, 1050},
                         RectInt{0, 0, 800, 400}, RectInt{1920, 0, 1280, 1024}}) {
    SCOPED_TRACE(std::to_string(usable.w) + "x" + std::to_string(usable.h));
    const RectInt w = platform::FirstWindow(usable);
    EXPECT_TRUE(Inside(w, usable));
    EXPECT_GT(w.h, w.w);
    EXPECT_LE(w.h, 960);
    EXPECT_LE(w.h, usable.h - 60) << "room for a title bar";
  }
  EXPECT_EQ(platform::FirstWindow({0, 0, 1920, 1050}).w, 540);
}

TEST(WindowPlace, ASavedPlaceIsKeptWhileADisplayShowsIt) {
  const std::vector<RectInt> displays{{0, 0, 1280, 720}, {1280, 0, 1920, 1080}};
  struct Case {
    RectInt saved;
    bool kept;
  };
  const Case cases[] = {
      {{100, 50, 400, 600}, true},      // on the first
      {{1500, 100, 540, 960}, true},    // on the second
      {{1000, 200, 540, 960}, true},    // its middle on the first: moved and cut to fit it
      {{5000, 3000, 400, 600}, false},  // on a display that is gone
      {{100, 50, 20, 20}, false},       // no size worth a window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.saved.x) + "," + std::to_string(c.saved.y));
    auto placed = platform::OnSomeDisplay(c.saved, displays);
    ASSERT_EQ(placed.has_value(), c.kept);
    if (!placed) continue;
    EXPECT_TRUE(Inside(*placed, displays[0]) || Inside(*placed, displays[1]));
    if (Inside(c.saved, displays[0]) || Inside(c.saved, displays[1])) {
      EXPECT_EQ(placed->x, c.saved.x);
      EXPECT_EQ(placed->w, c.saved.w);
    }
  }
}

}  // namespace
