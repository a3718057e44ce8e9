#pragma once
// Small helpers every panel uses. References come from the scene and may be
// left empty there, so each one tolerates a missing element.
#include <cstddef>
#include <string>

#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Resources.h"
#include "engine/UI.h"

namespace game {

inline void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

using engine::TrMsg;

// A text the game fills in (a number, a name), or empties.
inline void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}
// A catalogue text, kept so that a change of language shows it again.
inline void SetText(engine::Text* t, engine::Msg m) {
  if (t) t->Set(m);
}

// Plays a clip once through the audio component, when there is one.
void PlayOnce(const engine::AudioClipPtr& clip);

// Questions still in the working list (0 before the first copy).
size_t QuestionsLeft();

}  // namespace game
