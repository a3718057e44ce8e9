#include "app/quiz/KeyRouter.h"

#include <vector>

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
    // What the SDKs draw lies over everything else.
    {"SdkOverlay/ConsentForm", "Window/Consent", "Window/DoNotConsent"},
    {"SdkOverlay/Interstitial", "Close", "Close"},
    {"SdkOverlay/Rewarded", "Close", "Close"},
    {"Canvas/ErrorPanel", "Window/Exit", "Window/Exit"},
    {"Canvas/WarningPanel", "Window/Yes", "Window/No"},
    {"Canvas/DonationPanel", nullptr, "Window/Close"},
    {"Canvas/InfoPanel", "Window/Close", "Window/Close"},
    {"Canvas/StartPanel", "Play", nullptr},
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

}  // namespace

engine::GameObject* TargetForKey(engine::Scene& scene, const std::string& key) {
  const bool enter = key == "return" || key == "enter" || key == "space";
  const bool escape = key == "escape";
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
  engine::GameObject* target = TargetForKey(scene, key);
  if (target) engine::EventSystem::Tap(scene, target->rect().WorldCenter());
  return target;
}

}  // namespace app
