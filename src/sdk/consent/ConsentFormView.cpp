#include "sdk/consent/ConsentFormView.h"

#include "engine/GameObject.h"
#include "sdk/Overlay.h"

namespace sdk::consent {

namespace ov = sdk::overlay;
using engine::Color;

void ConsentFormView::Awake() { Build(); }

void ConsentFormView::Build() {
  if (form) return;
  const Color ink{0.13f, 0.14f, 0.2f, 1};
  form = ov::Fill(gameObject(), "ConsentForm");
  ov::Panel(form, Color{0.03f, 0.04f, 0.09f, 0.82f}, false);  // nothing behind it can be pressed
  engine::GameObject* w = ov::Node(form, "Window", {0.5f, 0.5f}, {0, 0}, {920, 960});
  ov::Panel(w, Color{0.98f, 0.98f, 1, 1}, true, 56);
  engine::GameObject* icon = ov::Node(w, "Shield", {0.5f, 0.5f}, {0, 340}, {150, 150});
  ov::Panel(icon, Color{0.16f, 0.45f, 0.93f, 1}, true, 75)->raycastTarget = false;
  engine::Text* mark = ov::Label(icon, "Mark", {0, 0}, {150, 150}, "i", 100, Color{1, 1, 1, 1});
  mark->centerOnGlyphs = true;
  mark->verbatim = true;  // the information sign
  ov::Label(w, "Title", {0, 200}, {840, 100}, engine::TrMsg("Your privacy"), 68, ink);
  // All the room between the title and the answers, shrunk to fit: the
  // French says it in seven lines.
  auto* text = ov::Label(w, "Text", {0, -45}, {800, 370},
                         engine::TrMsg("This free game shows adverts. With your consent, our ad partners may use "
                                       "data from this device to choose adverts for you. Without it, you still play "
                                       "and see adverts that are not chosen for you."),
                         38, Color{0.3f, 0.32f, 0.4f, 1});
  text->wrap = true;
  text->bestFit = true;
  // Refusing is as easy and as visible as accepting: the two answers side
  // by side, of one size, colour and weight, and neither is the default.
  const Color answer{0.16f, 0.45f, 0.93f, 1};
  engine::Button* yes = ov::Button(w, "Consent", {0.5f, 0.5f}, {-215, -310}, {400, 130}, engine::TrMsg("Consent"), 46,
                                   answer, Color{1, 1, 1, 1});
  engine::Button* no = ov::Button(w, "DoNotConsent", {0.5f, 0.5f}, {215, -310}, {400, 130},
                                  engine::TrMsg("Do not consent"), 46, answer, Color{1, 1, 1, 1});
  yes->AddListener([this] { Answer(true); });
  no->AddListener([this] { Answer(false); });
  form->SetActive(false);
}

// Calling this while the form is open replaces the stored callback; the earlier one is then not
// called.
void ConsentFormView::Show(std::function<void(bool)> answer) {
  Build();
  m_answer = std::move(answer);
  form->SetActive(true);
}

bool ConsentFormView::shown() const { return form && form->activeSelf(); }

void ConsentFormView::Answer(bool consent) {
  // A press that arrives after the form was hidden is ignored, so one showing cannot answer twice.
  if (!shown()) return;
  form->SetActive(false);
  // Moved to a local first, so the callback may call Show again without its new answer being
  // cleared.
  auto answer = std::move(m_answer);
  m_answer = nullptr;
  if (answer) answer(consent);
}

}  // namespace sdk::consent
