/*
 * Shows one answer option on a button and passes its press to a callback. Awake must run first, as
 * it finds the parts the other methods use; Construct then arms the button, and SetColor and
 * ShowMark freeze and mark it until the next Construct.
 */
#include "game/play/OptionButton.h"

#include "engine/GameObject.h"

namespace game {

void OptionButton::Awake() {
  m_button = GetComponent<engine::Button>();
  m_image = GetComponent<engine::Image>();
  const auto& children = gameObject()->children();
  m_text = children.empty() ? nullptr : children.front()->GetComponent<engine::Text>();
  if (m_image) m_originalColor = m_image->color;
  if (auto* mark = gameObject()->Find("Mark")) {
    m_mark = mark->GetComponent<engine::Image>();
    mark->SetActive(false);
  }
}

void OptionButton::Construct(const game::Option& option, const Callback& callback) {
  if (m_text) m_text->text = option.text.value_or(std::string());
  if (m_button) {
    // The same button serves one question after another, so without this an old callback would
    // fire beside the new one.
    m_button->RemoveAllListeners();
    m_button->interactable = true;
  }
  if (m_image) m_image->color = m_originalColor;
  if (m_mark) m_mark->gameObject()->SetActive(false);
  Option = option;
  if (m_button) {
    m_button->AddListener([this, callback] {
      if (callback) callback(this);
    });
  }
}

void OptionButton::SetColor(engine::Color c) {
  if (m_button) m_button->interactable = false;
  if (m_image) m_image->color = c;
}

void OptionButton::ShowMark(bool right) {
  if (!m_mark) return;
  m_mark->sprite = right ? m_rightMark : m_wrongMark;
  m_mark->gameObject()->SetActive(true);
}

}  // namespace game
