/*
 * Steps through the questions missed in a game, working on a copy of the history's list taken in
 * Open, so the list stays fixed while the panel is up. Open, Next, Previous and a language change
 * all end in ShowCurrent, which redraws everything from m_items and m_index. The index stays below
 * the list's size, or at 0 when the list is empty. Pictures may bring in large sheets, so
 * replacing one and closing the panel both ask the engine to unload what is unused.
 */
#include "game/panels/ReviewPanel.h"

#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Resources.h"
#include "game/Ui.h"
#include "game/history/AnswerHistory.h"
#include "game/play/AtlasMapping.h"
#include "game/state/ShippedBank.h"

namespace game {

using engine::Fill;
using engine::Tr;

bool ReviewPanel::isOpen() const { return panel && panel->activeSelf(); }

void ReviewPanel::Open() {
  m_items = history ? history->Missed() : std::vector<MissedQuestion>{};
  m_index = 0;
  Show(panel, true);
  ShowCurrent();
}

void ReviewPanel::Close() {
  Show(panel, false);
  // The picture lets go of its sprite before the unload request, or this panel would still be
  // using the sheet.
  if (picture) picture->sprite = nullptr;
  // Only the question's sheet stays in memory.
  if (m_sheetLoaded) engine::Resources::RequestUnloadUnusedAssets();
  m_sheetLoaded = false;
}

void ReviewPanel::Next() {
  // Written as an addition because the size is unsigned: with an empty list, size() - 1 would wrap
  // round to a huge number.
  if (m_index + 1 < m_items.size()) ++m_index;
  ShowCurrent();
}

void ReviewPanel::Previous() {
  if (m_index > 0) --m_index;
  ShowCurrent();
}

void ReviewPanel::OnLanguageChanged() {
  if (isOpen()) ShowCurrent();
}

void ReviewPanel::ShowCurrent() {
  const size_t n = m_items.size();
  // Only the ways that lead somewhere.
  Show(previous ? previous->gameObject() : nullptr, m_index > 0);
  Show(next ? next->gameObject() : nullptr, m_index + 1 < n);
  SetText(counter, n == 0 ? std::string() : std::to_string(m_index + 1) + " / " + std::to_string(n));
  if (n == 0) {
    SetText(question, TrMsg("Nothing was missed in this game."));
    for (engine::Text* t : {topic, answer, pressed}) SetText(t, "");
    Show(lifeLost, false);
    if (picture) picture->sprite = nullptr;
    return;
  }
  const MissedQuestion& m = m_items[m_index];
  // The question as the bank has it now; one it no longer has shows what
  // the history kept of it.
  const std::shared_ptr<Question> q = ShippedBank::Find(m.question);
  SetText(topic, q ? q->topic.value_or("") : std::string());
  SetText(question, q ? q->question.value_or("") : std::string());
  SetText(answer, Fill(Tr("Right answer: {0}"), {m.answer}));
  std::string list;
  for (const std::string& p : m.pressed) list += (list.empty() ? "" : ", ") + p;
  SetText(pressed, Fill(Tr("You pressed: {0}"), {list}));
  Show(lifeLost, m.failed);
  if (picture) {
    const engine::SpritePtr previousSprite = picture->sprite;
    picture->sprite = q && q->image ? AtlasMapping::LoadPicture(*q->image) : nullptr;
    if (!picture->sprite) picture->sprite = engine::Resources::LoadSprite("UI/placeholder");
    m_sheetLoaded = true;
    // Asks for an unload only if an earlier sprite gave way to a different one.
    if (previousSprite && previousSprite != picture->sprite) engine::Resources::RequestUnloadUnusedAssets();
  }
}

}  // namespace game
