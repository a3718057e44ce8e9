#include "game/play/QuizUI.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/UI.h"
#include "game/play/AtlasMapping.h"

namespace game {

namespace {
engine::Image* ImageOf(engine::GameObject* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }
}  // namespace

void QuizUI::Awake() {
  mainImage = ImageOf(m_image);
  zoomImage = ImageOf(m_zoomImage);
  originalImage = mainImage ? mainImage->sprite : nullptr;
}

void QuizUI::Construct(const std::shared_ptr<Question>& q, const OptionButton::Callback& callback) {
  if (!q) {
    engine::Log::Error("❌ No hay pregunta que mostrar.");
    return;
  }
  Construct(*q, callback);
}

// The sprite of the picture key, or null; loads the key's atlas and makes
// it the current one.
engine::SpritePtr QuizUI::FindSprite(const std::string& image) {
  mainImage = ImageOf(m_image);
  zoomImage = ImageOf(m_zoomImage);
  return AtlasMapping::LoadPicture(image, &currentAtlasName);
}

void QuizUI::Relabel(const Question& shown, const Question& now) {
  if (m_topic) m_topic->text = now.topic.value_or(std::string());
  if (m_question) m_question->text = now.question.value_or(std::string());
  const size_t n = std::min(shown.options.size(), now.options.size());
  for (OptionButton* b : m_buttonList) {
    if (!b) continue;
    for (size_t i = 0; i < n; ++i) {
      const Option& was = shown.options[i];
      if (was.text != b->Option.text || was.correct != b->Option.correct) continue;
      b->Option = now.options[i];
      if (b->m_text) b->m_text->text = b->Option.text.value_or(std::string());
      break;
    }
  }
}

void QuizUI::Construct(const Question& q, const OptionButton::Callback& callback) {
  if (m_topic) m_topic->text = q.topic.value_or(std::string());
  // A new question starts without a focused option: Enter pressed again
  // and again never answers one the player has not looked at.
  engine::EventSystem::SetFocus(nullptr);

  // Release first, even when the next picture lives in the same atlas: only
  // the sheet on screen may stay in memory.
  if (!currentAtlasName.empty()) {
    engine::Resources::RequestUnloadUnusedAssets();
    engine::Log::Info("🧹 Atlas anterior dlimpiado de memoria: " + currentAtlasName);
    currentAtlasName.clear();
  }

  engine::SpritePtr chosen;
  if (!q.image || q.image->empty()) {
    chosen = originalImage;
  } else {
    chosen = FindSprite(*q.image);
    if (!chosen) chosen = originalImage;
  }
  if (mainImage) mainImage->sprite = chosen;
  if (zoomImage) zoomImage->sprite = chosen;

  if (m_question) m_question->text = q.question.value_or(std::string());

  // Option i goes to a button drawn uniformly from those still free.
  const size_t n = m_buttonList.size();
  std::vector<OptionButton*> remaining = m_buttonList;
  if (q.options.size() < n) {
    engine::Log::Warning("⚠ La pregunta " + std::to_string(q.id) + " tiene " + std::to_string(q.options.size()) +
                         " opciones para " + std::to_string(n) + " botones.");
  }
  for (size_t i = 0; i < n; ++i) {
    int pick = engine::Random::Range(0, static_cast<int>(remaining.size()));
    OptionButton* button = remaining[static_cast<size_t>(pick)];
    remaining.erase(remaining.begin() + pick);
    if (!button) continue;
    if (i < q.options.size()) {
      button->Construct(q.options[i], callback);
    } else {
      // No option for this button: blank and frozen rather than a stale answer.
      button->Construct(game::Option{}, callback);
      button->SetColor(button->m_originalColor);
    }
  }

  engine::Log::Info("ID DE LA PREGUNTA: " + std::to_string(q.id));
}

}  // namespace game
