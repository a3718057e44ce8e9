/*
 * Keeps a set of ticked topics and turns a press into one choice of what to play. Open, Toggle and
 * a language change end in ShowChosen, which redraws the ticks, the count and the button from
 * m_chosen. The Play methods go through Choose, which hides the panel before handing the set to
 * the callback; an empty set there stands for everything.
 */
#include "game/panels/TopicPanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "game/Ui.h"
#include "game/state/Player.h"
#include "game/state/ShippedBank.h"

namespace game {

void TopicPanel::Open() {
  if (!m_built && build) build(*this);
  m_built = true;
  m_chosen = Topics::Remembered(ShippedBank::Questions());
  ShowChosen();
  gameObject()->SetActive(true);
}

void TopicPanel::Close() { gameObject()->SetActive(false); }

void TopicPanel::Toggle(const std::string& topic) {
  auto it = std::find(m_chosen.begin(), m_chosen.end(), topic);
  // ShowChosen finds topics by binary search, so m_chosen has to stay sorted. Erasing keeps the
  // order; an appended topic goes through Topics::Normal first.
  if (it != m_chosen.end())
    m_chosen.erase(it);
  else
    m_chosen = Topics::Normal([&] {
      TopicSet s = m_chosen;
      s.push_back(topic);
      return s;
    }());
  ShowChosen();
}

void TopicPanel::PlayOnly(const std::string& topic) { Choose({topic}); }

void TopicPanel::PlayEverything() { Choose({}); }

void TopicPanel::PlayChosen() {
  // An empty set would start everything, so a press with nothing ticked is ignored.
  if (!m_chosen.empty()) Choose(m_chosen);
}

void TopicPanel::Choose(const TopicSet& set) {
  Close();
  if (choose) choose(set);
}

void TopicPanel::OnLanguageChanged() {
  for (const Tile& t : tiles)
    if (t.label) t.label->text = Topics::Shown(t.topic);
  ShowChosen();
}

void TopicPanel::ShowChosen() {
  for (const Tile& t : tiles) Show(t.tick, std::binary_search(m_chosen.begin(), m_chosen.end(), t.topic));
  const long n = static_cast<long>(m_chosen.empty() ? 0 : Topics::Filter(ShippedBank::Questions(), m_chosen).size());
  if (chosenText)
    chosenText->text =
        m_chosen.empty()
            ? engine::Tr("Tick topics to play them together.")
            : engine::Fill(engine::Tr("{0} - {1}"),
                           {Topics::Name(m_chosen),
                            engine::Fill(engine::TrN("{0} question", "{0} questions", n), {std::to_string(n)})});
  if (playChosen) {
    playChosen->interactable = !m_chosen.empty();
    // Dimmed while there is nothing to play together.
    if (auto* img = playChosen->gameObject()->GetComponent<engine::Image>()) img->color.a = m_chosen.empty() ? 0.4f : 1;
  }
}

}  // namespace game
