/*
 * Answers the page's test queries about the running game as JSON text. InstallPageHooks stores the
 * driver and the SDL platform; quiz_test_query then passes each question to Query, which reads the
 * scene and player state and uses Where to turn an object into a path and a place to tap. Before
 * installation, and for anything unknown or hidden, the answer is JSON null.
 */
#include "app/quiz-web/PageHooks.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "app/quiz/KeyRouter.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "game/play/OptionButton.h"
#include "game/state/Player.h"

namespace app {

namespace {

// Borrowed, not owned: both objects must outlive the page's last query. They are set together, so
// Query tests only this one.
Driver* g_driver = nullptr;
platform::SdlPlatform* g_sdl = nullptr;

std::string PathOf(const engine::GameObject* o) {
  std::string path;
  // Climbs from the object to its root, putting each name in front: Yes under Window under Canvas
  // gives "Canvas/Window/Yes".
  for (; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/") + path;
  return path;
}

nlohmann::json Where(const engine::GameObject* o) {
  if (!o || !o->activeInHierarchy()) return nullptr;
  const engine::Vector2 p = g_sdl->WindowFromCanvas(o->rect().WorldCenter());
  return {{"path", PathOf(o)}, {"x", p.x}, {"y", p.y}};
}

nlohmann::json Query(const std::string& what) {
  if (!g_driver) return nullptr;
  engine::Scene& scene = g_driver->scene();
  if (what == "state") {
    using game::Player;
    return {{"answered", Player::numContestadas},
            {"left", Player::questionList ? Player::questionList->size() : 0},
            {"lives", Player::numVid},
            {"total", Player::total},
            {"session", Player::session.value_or("")},
            {"frames", engine::Time::frameCount()}};
  }
  if (what == "where:return") return Where(TargetForKey(scene, "return"));
  if (what == "where:correct" || what == "where:wrong") {
    const bool correct = what == "where:correct";
    for (game::OptionButton* ob : g_driver->refs().options) {
      auto* button = ob ? ob->gameObject()->GetComponent<engine::Button>() : nullptr;
      // An option that takes no press is passed over, so "where:wrong" gives the first wrong one
      // still open to a tap.
      if (button && ob->Option.correct == correct && button->interactable) return Where(ob->gameObject());
    }
    return nullptr;
  }
  // Must come after the fixed "where:" words above, or "return" would be looked up as an object's
  // path.
  if (what.rfind("where:", 0) == 0) return Where(scene.Find(what.substr(6)));
  if (what.rfind("text:", 0) == 0) {
    engine::GameObject* o = scene.Find(what.substr(5));
    auto* text = o && o->activeInHierarchy() ? o->GetComponent<engine::Text>() : nullptr;
    // A shown but empty text answers "", which a test can tell from null for no shown text.
    return text ? nlohmann::json(text->text) : nlohmann::json(nullptr);
  }
  return nullptr;
}

}  // namespace

void InstallPageHooks(Driver& driver, platform::SdlPlatform& sdl) {
  g_driver = &driver;
  g_sdl = &sdl;
}

}  // namespace app

// The answer is malloc'd; the page frees it.
extern "C" EMSCRIPTEN_KEEPALIVE char* quiz_test_query(const char* what) {
  const std::string text = app::Query(what ? what : "").dump();
  // One byte more than the text, for the terminator copied with it; null goes back if the
  // allocation fails.
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}
