#include "game/panels/MotionSetting.h"

#include "engine/I18n.h"
#include "engine/Motion.h"
#include "engine/Settings.h"

namespace game {

void MotionSetting::Awake() {
  if (engine::Settings::HasKey(kKey)) engine::Motion::SetChoice(engine::Settings::GetInt(kKey) != 0);
  ShowChoice();
}

void MotionSetting::OnLanguageChanged() { ShowChoice(); }

void MotionSetting::Toggle() {
  const bool reduce = !engine::Motion::Reduced();
  engine::Motion::SetChoice(reduce);
  engine::Settings::SetInt(kKey, reduce ? 1 : 0);
  engine::Settings::Save();
  ShowChoice();
}

void MotionSetting::ShowChoice() {
  if (!label) return;
  // TRANSLATORS: under the motion button: the background and rays move, or stand still.
  label->text = engine::Motion::Reduced() ? engine::Tr("Motion: Still") : engine::Tr("Motion: On");
}

}  // namespace game
