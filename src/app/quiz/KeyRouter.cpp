#include "app/quiz/KeyRouter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UI.h"

namespace app {

namespace {

struct PopupKeys {
  const char* popup;
  const char* enter;
  const char* escape;
};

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
    {"Canvas/ErrorPanel", "Window/Exit", "Window/Exit"},
    {"Canvas/WarningPanel", "Window/Yes", "Window/No"},
    {"Canvas/DonationPanel", nullptr, "Window/Close"},
    {"Canvas/InfoPanel", "Window/Close", "Window/Close"},
    {"Canvas/ZoomPanel", "Close", "Close"},
    // Leaving without the save is never a reflex: Escape does nothing here.
    {"Canvas/SaveFailed", "Window/TryAgain", nullptr},
    {"Canvas/QuitConfirm", "Window/Yes", "Window/No"},
    {"Canvas/NewGameConfirm", "Window/Yes", "Window/No"},
    {"Canvas/TopicPanel", "PlayChosen", "Back"},
    {"Canvas/StartPanel", "Play", "Quit"},
    {"Canvas/ExitPopup", "Window/Yes", "Window/No"},
    {"Canvas/ResultPopup", "Window/CloseButton|Window/FinishButtons/PlayAgain",
     "Window/CloseButton|Window/FinishButtons/Quit"},
    {"Canvas/LivesPopup", "Window/QuestionPanel/YesNo/Yes|Window/QuestionPanel/Fail/FailButton",
     "Window/QuestionPanel/YesNo/No|Window/QuestionPanel/Fail/FailButton"},
};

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

int OptionIndex(const std::string& key) {
  if (key.size() != 1) return -1;
  char c = key[0];
  if (c >= '1' && c <= '4') return c - '1';
  if (c >= 'a' && c <= 'd') return c - 'a';
  if (c >= 'A' && c <= 'D') return c - 'A';
  return -1;
}

int FocusStep(const std::string& key) {
  if (key == "tab" || key == "down" || key == "right") return 1;
  if (key == "shift+tab" || key == "up" || key == "left") return -1;
  return 0;
}

bool Reachable(engine::Scene& scene, engine::Selectable* s) {
  return s && s->isActiveAndEnabled() && s->interactable &&
         engine::EventSystem::SelectableAt(scene, s->gameObject()->rect().WorldCenter()) == s;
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

engine::GameObject* MoveFocus(engine::Scene& scene, int step) {
  std::vector<engine::Button*> order = FocusOrder(scene);
  if (order.empty() || step == 0) return nullptr;
  auto* current = dynamic_cast<engine::Button*>(engine::EventSystem::Focused());
  auto it = std::find(order.begin(), order.end(), current);
  const int n = static_cast<int>(order.size());
  int next;
  if (it == order.end())
    next = step > 0 ? 0 : n - 1;
  else
    next = ((static_cast<int>(it - order.begin()) + step) % n + n) % n;
  engine::EventSystem::SetFocus(order[static_cast<size_t>(next)]);
  return order[static_cast<size_t>(next)]->gameObject();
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
  engine::GameObject* target = TargetForKey(scene, key);
  if (target) engine::EventSystem::Tap(scene, target->rect().WorldCenter());
  return target;
}

}  // namespace app
