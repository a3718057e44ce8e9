// The landscape poses: the picture on the left, the question and its
// answers on the right, under the full-width top bar; popups centred and
// scaled to the window's height; shades fill the whole canvas as they do
// in portrait.
#include "engine/Canvas.h"
#include "scene/Orientation.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

namespace {
// Column centres as anchors: the left and right halves of the canvas.
constexpr Vector2 kLeft{0.25f, 0};
constexpr Vector2 kRight{0.75f, 0};
constexpr float kColumn = L::kLandscapeOptionSize.x;  // fits half of the narrowest landscape canvas
constexpr float kFitHeight = 1000;                    // a popup taller than this is scaled down
constexpr float kBadge = 240;                         // the points badge's width and its gap
}  // namespace

void Builder::Landscape() {
  auto* layout = scene.CreateObject("Layout", scene.Find("Systems"))->AddComponent<OrientationLayout>();
  auto at = [&](const char* path, Vector2 anchor, Vector2 pos, Vector2 size) {
    layout->Add(scene.Find(path), Box::At(anchor, pos, size));
  };
  // Above the bottom strip kept free for a banner, as in portrait.
  at("Canvas/Quiz/QuestionLabel", kLeft, {-kColumn / 2 + 100, 860}, {200, 50});
  at("Canvas/Quiz/QuestionNumber", kLeft, {-kColumn / 2 + 310, 860}, {180, 60});
  // The topic stops short of the points badge above its right end.
  at("Canvas/Quiz/Topic", kLeft, {-kBadge / 2, 796}, {kColumn - kBadge, 64});
  at("Canvas/Quiz/Card", kLeft, {0, 470}, {kColumn, 560});
  layout->Add(scene.Find("Canvas/Quiz/Card/Picture"), Box::Fill(28));
  at("Canvas/ValorPanel", kLeft, {0, 470}, {760, 470});
  at("Canvas/Quiz/ValueBadge", kLeft, {kColumn / 2 - kBadge / 2 + 10, 838}, {kBadge - 20, 96});
  at("Canvas/Quiz/QuestionText", kRight, {0, 772}, {kColumn, 140});
  // Beside the checkpoint ring, inside the bar: below it, it ran under the
  // points badge of the left column.
  layout->Add(scene.Find("Canvas/Quiz/TopBar/Progress/Countdown/Label"),
              {{1, 0.5f}, {1, 0.5f}, {16, 0}, {440, 44}, {0, 0.5f}});
  for (int i = 0; i < 4; ++i)
    at(("Canvas/Quiz/Option" + std::to_string(i + 1)).c_str(), kRight, {0, 632 - 134.0f * static_cast<float>(i)},
       L::kLandscapeOptionSize);

  // Room for the larger text sizes: the question's box grows into the
  // picture's card, the topic into the gap above the card, the top bar's
  // numbers into the bar's height. Nothing moves at the normal size.
  auto same = [&](const char* path) {
    if (GameObject* o = scene.Find(path)) {
      const auto& r = o->rect();
      layout->Add(o, {r.anchorMin, r.anchorMax, r.anchoredPosition, r.sizeDelta, r.pivot});
    }
  };
  same("Canvas/Quiz/TopBar/Lives/Count");
  same("Canvas/Quiz/TopBar/Score/Total");
  auto room = [&](const char* path, bool landscape, Vector2 move, Vector2 grow) {
    layout->RoomForText(scene.Find(path), landscape, move, grow);
  };
  for (bool landscape : {false, true}) {
    room("Canvas/Quiz/TopBar/Lives/Count", landscape, {0, 0}, {0, 56});
    room("Canvas/Quiz/TopBar/Score/Total", landscape, {0, 0}, {0, 56});
  }
  // A question of two full lines needs three at the largest size.
  room("Canvas/Quiz/QuestionText", false, {0, 65}, {0, 130});
  room("Canvas/Quiz/Card", false, {0, 65}, {0, -130});
  room("Canvas/Quiz/Card/Picture", false, {0, 0}, {0, -130});
  room("Canvas/Quiz/Topic", false, {0, -8}, {0, 24});
  room("Canvas/Quiz/QuestionText", true, {0, 18}, {0, 36});
  room("Canvas/Quiz/Topic", true, {0, -8}, {0, 12});

  // Popups: in the middle of the window, no taller than it.
  for (GameObject* o : canvas->children()) {
    const auto& r = o->rect();
    // What spans the width (shades, the banner strip) stretches with it.
    const bool spans = r.anchorMin.x == 0 && r.anchorMax.x == 1;
    if (spans || o->name() == "Quiz" || o->name() == "ValorPanel" || o->name() == "VolumePanel") continue;
    float scale = std::min(1.0f, kFitHeight / std::max(1.0f, r.sizeDelta.y));
    layout->Add(o, Box::Center({0, 0}, r.sizeDelta), scale);
  }
  StartScreenLandscape(*layout);
  TopicScreenLandscape(*layout);
  StatisticsLandscape(*layout);
  ReviewLandscape(*layout);
  DailyScreenLandscape(*layout);
  for (const char* path : {"Canvas/WarningPanel/Window", "Canvas/ErrorPanel/Window", "SdkOverlay/ConsentForm/Window",
                           "SdkOverlay/ReviewDialog/Window"})
    if (GameObject* o = scene.Find(path)) {
      const auto& r = o->rect();
      layout->Add(o, {r.anchorMin, r.anchorMax, r.anchoredPosition, r.sizeDelta, r.pivot},
                  std::min(1.0f, kFitHeight / std::max(1.0f, r.sizeDelta.y)));
    }
  // The test adverts' cards: centred, clear of their corner buttons.
  for (const char* path : {"SdkOverlay/Interstitial/Card", "SdkOverlay/Rewarded/Card"})
    if (GameObject* o = scene.Find(path)) {
      const auto& r = o->rect();
      layout->Add(o, Box::Center({0, 0}, r.sizeDelta), std::min(1.0f, 960 / std::max(1.0f, r.sizeDelta.y)));
    }
}

}  // namespace scene::build
