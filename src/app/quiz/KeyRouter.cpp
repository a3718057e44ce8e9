#include "app/quiz/KeyRouter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UI.h"

namespace app {

namespace {

// The enter and escape paths are relative to the popup, and '|' separates alternatives tried from
// left to right. A null path means the key does nothing while that popup is open.
struct PopupKeys {
  const char* popup;
  const char* enter;
  const char* escape;
};

// A panel with no button of its own to close it: the key hides it.
constexpr const char* kHide = "";

// Top-most first: the first open popup takes the key.
const PopupKeys kPopups[] = {
    // What the SDKs draw lies over everything else. The consent form and the
    // rating dialog take no answer from a reflex key: Tab or the arrows
    // reach each answer, and Enter presses the one in focus.
    {"SdkOverlay/ConsentForm", nullptr, nullptr},
    {"SdkOverlay/ReviewDialog", nullptr, "Window/NotNow"},
    {"SdkOverlay/Interstitial", "Close", "Close"},
    {"SdkOverlay/Rewarded", "Close", "Close"},
    // The house adverts lie over every screen; leaving the confirmation by
    // key keeps watching.
    {"Canvas/HouseAds/ConfirmClose", "Window/No", "Window/No"},
    {"Canvas/HouseAds/Rewarded", "CloseButton", "CloseButton"},
    {"Canvas/HouseAds/Interstitial", "CloseButton", "CloseButton"},
    // Escape never leaves the game without a question: the only way out of
    // these two is their button.
    {"Canvas/ErrorPanel", "Window/Exit", nullptr},
    {"Canvas/WarningPanel", "Window/Yes", nullptr},
    // Deleting is never a reflex: Enter and Escape keep the data.
    {"Canvas/DeleteData", "Window/Ask/No|Window/Ok", "Window/Ask/No|Window/Ok"},
    // What the answer history shows: deleting it is never a reflex.
    {"Canvas/Review/ZoomPanel", "Close", "Close"},
    {"Canvas/Review", "Buttons/Next", "Header/Close"},
    {"Canvas/Statistics/ResetConfirm", nullptr, "Window/No"},
    {"Canvas/Statistics", nullptr, "Header/Close"},
    {"Canvas/DonationPanel", nullptr, "Window/Close"},
    {"Canvas/InfoPanel", "Window/Close", "Window/Close"},
    {"Canvas/ZoomPanel", "Close", "Close"},
    // Leaving without the save is never a reflex: Escape does nothing here.
    {"Canvas/SaveFailed", "Window/TryAgain", nullptr},
    {"Canvas/QuitConfirm", "Window/Yes", "Window/No"},
    {"Canvas/NewGameConfirm", "Window/Yes", "Window/No"},
    {"Canvas/DailyCard", "Window/Copy", "Window/Close"},
    {"Canvas/TopicPanel", "PlayChosen", "Back"},
    {"Canvas/StartPanel", "Play", "Quit"},
    {"Canvas/ExitPopup", "Window/Yes", "Window/No"},
    {"Canvas/ResultPopup", "Window/CloseButton|Window/FinishButtons/PlayAgain", "Window/CloseButton"},
    {"Canvas/LivesPopup", "Window/QuestionPanel/YesNo/Yes|Window/QuestionPanel/Fail/FailButton",
     "Window/QuestionPanel/YesNo/No|Window/QuestionPanel/Fail/FailButton"},
    // Under every popup; Escape closes it before it would ask to leave.
    {"Canvas/VolumePanel", nullptr, kHide},
};

// Cuts the list at each '|' and returns the first path that exists and is active in the hierarchy.
// With "Window/CloseButton|Window/FinishButtons/Quit", Quit is found only while CloseButton is
// absent or hidden. Null when none qualifies.
engine::GameObject* FirstActive(engine::GameObject* root, const std::string& alternatives) {
  size_t start = 0;
  while (start <= alternatives.size()) {
    size_t bar = alternatives.find('|', start);
    std::string path = alternatives.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (auto* o = root->Find(path); o && o->activeInHierarchy()) return o;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return nullptr;
}

// Zero-based: "3", "c" and "C" all give 2. The length check keeps key names such as "down" from
// being read as option D by their first letter.
int OptionIndex(const std::string& key) {
  if (key.size() != 1) return -1;
  char c = key[0];
  if (c >= '1' && c <= '4') return c - '1';
  if (c >= 'a' && c <= 'd') return c - 'a';
  if (c >= 'A' && c <= 'D') return c - 'A';
  return -1;
}

int FocusStep(const std::string& key) {
  if (key == "tab") return 1;
  if (key == "shift+tab") return -1;
  return 0;
}

// An arrow's direction on the canvas (y up), or none.
std::optional<engine::Vector2> ArrowDirection(const std::string& key) {
  if (key == "up") return engine::Vector2{0, 1};
  if (key == "down") return engine::Vector2{0, -1};
  if (key == "left") return engine::Vector2{-1, 0};
  if (key == "right") return engine::Vector2{1, 0};
  return std::nullopt;
}

// The last test asks which control a pointer at the centre would hit, so a control covered there
// does not count, even if its edges still show.
bool Reachable(engine::Scene& scene, engine::Selectable* s) {
  return s && s->isActiveAndEnabled() && s->interactable &&
         engine::EventSystem::SelectableAt(scene, s->gameObject()->rect().WorldCenter()) == s;
}

bool IsHiddenByKey(engine::Scene& scene, engine::GameObject* target) {
  for (const PopupKeys& p : kPopups)
    if (p.escape == kHide && scene.Find(p.popup) == target) return true;
  return false;
}

}  // namespace

std::vector<engine::Button*> FocusOrder(engine::Scene& scene) {
  std::vector<engine::Button*> buttons;
  for (engine::Component* c : scene.Order()) {
    auto* b = dynamic_cast<engine::Button*>(c);
    if (b && Reachable(scene, b)) buttons.push_back(b);
  }
  // Reading order: rows from the top, each row from the left.
  std::stable_sort(buttons.begin(), buttons.end(), [](engine::Button* a, engine::Button* b) {
    engine::Vector2 pa = a->gameObject()->rect().WorldCenter(), pb = b->gameObject()->rect().WorldCenter();
    if (std::abs(pa.y - pb.y) > 40) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return buttons;
}

// Returns null and leaves the focus alone when no button can be reached or step is 0.
engine::GameObject* MoveFocus(engine::Scene& scene, int step) {
  std::vector<engine::Button*> order = FocusOrder(scene);
  if (order.empty() || step == 0) return nullptr;
  auto* current = dynamic_cast<engine::Button*>(engine::EventSystem::Focused());
  // The focus may be absent, on something other than a button, or on a button that is now covered.
  // None of these is found in the order, so the move starts from an end of the list.
  auto it = std::find(order.begin(), order.end(), current);
  // The count is signed so that stepping back can wrap: with 5 buttons, -1 from index 0 gives (-1
  // % 5 + 5) % 5 = 4, the last one.
  const int n = static_cast<int>(order.size());
  int next;
  if (it == order.end())
    next = step > 0 ? 0 : n - 1;
  else
    next = ((static_cast<int>(it - order.begin()) + step) % n + n) % n;
  engine::EventSystem::SetFocus(order[static_cast<size_t>(next)]);
  return order[static_cast<size_t>(next)]->gameObject();
}

engine::GameObject* MoveFocusToward(engine::Scene& scene, engine::Vector2 dir) {
  std::vector<engine::Button*> order = FocusOrder(scene);
  if (order.empty()) return nullptr;
  auto* current = dynamic_cast<engine::Button*>(engine::EventSystem::Focused());
  if (std::find(order.begin(), order.end(), current) == order.end()) {
    // The first move shows where the focus is, from the top or the bottom.
    engine::Button* first = dir.y < 0 || dir.x > 0 ? order.front() : order.back();
    engine::EventSystem::SetFocus(first);
    return first->gameObject();
  }
  // The nearest control that way, a step aside counting twice a step along.
  const engine::Vector2 from = current->gameObject()->rect().WorldCenter();
  engine::Button* best = nullptr;
  float bestScore = 0;
  for (engine::Button* b : order) {
    if (b == current) continue;
    const engine::Vector2 to = b->gameObject()->rect().WorldCenter();
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float along = dx * dir.x + dy * dir.y;
    if (along < 1) continue;
    const float score = along + 2 * std::abs(dx * dir.y - dy * dir.x);
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  if (!best) return current->gameObject();  // at the edge: it stays
  engine::EventSystem::SetFocus(best);
  return best->gameObject();
}

engine::GameObject* TargetForKey(engine::Scene& scene, const std::string& key) {
  const bool enter = key == "return" || key == "enter" || key == "space";
  const bool escape = key == "escape";
  // The control the keyboard moved to. A popup that opened over it takes
  // Enter for its own main button; anything else in the way (the input
  // blocker during feedback) catches the press on the pointer path.
  if (engine::Selectable* focused = engine::EventSystem::Focused(); enter && focused && focused->isActiveAndEnabled()) {
    bool popupOpen = false;
    for (const PopupKeys& p : kPopups)
      if (auto* o = scene.Find(p.popup); o && o->activeInHierarchy()) popupOpen = true;
    if (!popupOpen || Reachable(scene, focused)) return focused->gameObject();
  }
  for (const PopupKeys& p : kPopups) {
    engine::GameObject* popup = scene.Find(p.popup);
    if (!popup || !popup->activeInHierarchy()) continue;
    if (enter && p.enter) return FirstActive(popup, p.enter);
    if (escape && p.escape == kHide) return popup;
    if (escape && p.escape) return FirstActive(popup, p.escape);
    return nullptr;  // an open popup swallows the other keys
  }
  if (int i = OptionIndex(key); i >= 0) return scene.Find("Canvas/Quiz/Option" + std::to_string(i + 1));
  if (escape) {
    auto* exit = scene.Find("Canvas/Quiz/TopBar/ExitButton");
    return exit && exit->activeInHierarchy() ? exit : nullptr;
  }
  return nullptr;
}

engine::GameObject* PressForKey(engine::Scene& scene, const std::string& key) {
  if (int step = FocusStep(key)) {
    MoveFocus(scene, step);
    return nullptr;
  }
  if (auto dir = ArrowDirection(key)) {
    MoveFocusToward(scene, *dir);
    return nullptr;
  }
  engine::GameObject* target = TargetForKey(scene, key);
  if (!target) return nullptr;
  if (key == "escape" && IsHiddenByKey(scene, target)) {
    target->SetActive(false);
    return target;
  }
  engine::EventSystem::Tap(scene, target->rect().WorldCenter());
  return target;
}

}  // namespace app
