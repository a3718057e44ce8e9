/*
 * Builds one scrolling text out of the rules of play, the version line and the credits resource,
 * and shows it in a popup. Fill() collects styled lines and hands them to the scrolling column in
 * one go. Opening reuses that text unless the text scale has changed since, while a language
 * change rebuilds it only if it was built before.
 */
#include "game/panels/PublicInfoPanel.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/Ui.h"
#include "game/panels/ScrollText.h"
#include "game/state/JsonList.h"
#include "game/state/LeerJson.h"

namespace game {

namespace {
const engine::Msg kHowToPlay[] = {
    engine::TrMsg("Each question shows a picture and four answers: press the one that names it."),
    engine::TrMsg("A right answer on the first try is worth 10 points, on the second 7, on the third 1."),
    engine::TrMsg("A third wrong try fails the question and costs one of your three lives."),
    engine::TrMsg("Every ten finished questions is a checkpoint: it shows your score so far and may offer an advert "
                  "for an extra life. So may the moment your lives run out."),
    engine::TrMsg("Press the picture to see it large: pinch or turn the mouse wheel to zoom, drag to look around."),
    engine::TrMsg("Once you have finished a question, leaving with the exit button or by closing the window keeps the "
                  "questions you have left for your next visit, and so does a game over. When every question is done, "
                  "the whole bank starts again."),
    engine::TrMsg("The volume you choose with the speaker button is kept too."),
};
}  // namespace

std::string PublicInfoPanel::VersionLine() const {
  const std::string game = gameVersion.empty() ? engine::Tr("(unknown)") : gameVersion;
  // The bank's version is known only once a LeerJson in the scene holds loaded data; until then
  // the line names the game alone.
  auto* leer = scene().FindFirst<LeerJson>();
  if (!leer || !leer->resourceData) return engine::Fill(engine::Tr("Game {0}"), {game});
  return engine::Fill(engine::Tr("Game {0}   -   Question bank {1}"),
                      {game, std::to_string(leer->resourceData->version)});
}

void PublicInfoPanel::Fill() {
  if (!content) return;
  // Larger text, fewer characters a line.
  m_filledScale = engine::Text::FitScale();
  // The local width hides the member of the same name. With 44 characters and a scale of 1.5 it
  // becomes 29. The floor of 12 also keeps the subtraction of the 3-character indent further down
  // from wrapping around, as both are unsigned.
  const size_t bodyChars = std::max<size_t>(12, static_cast<size_t>(this->bodyChars / m_filledScale));
  std::vector<ScrollText::Line> lines;
  auto heading = [&](const std::string& text) {
    // A gap goes before each heading except the first, so the text starts flush at the top.
    if (!lines.empty()) lines.push_back({"", bodySize * 0.6f, bodyColor});
    lines.push_back({text, headingSize, headingColor});
  };
  auto body = [&](const std::string& text) {
    for (auto& l : ScrollText::Wrap(text, bodyChars)) lines.push_back({std::move(l), bodySize, bodyColor});
  };

  heading(engine::Tr("HOW TO PLAY"));
  for (engine::Msg p : kHowToPlay) {
    body(engine::Tr(p.source));
    lines.push_back({"", bodySize * 0.4f, bodyColor});
  }
  // Drops the small gap after the last rule, because the next heading adds its own larger one.
  lines.pop_back();

  heading(engine::Tr("VERSION"));
  body(VersionLine());

  heading(engine::Tr("CREDITS"));
  auto credits = engine::Resources::LoadText(creditsResource);
  // Without the credits the panel still opens, with the rules, the version and a notice in their
  // place.
  if (!credits) {
    engine::Log::Warning("⚠️ PublicInfoPanel: no se encontró el recurso " + creditsResource + ".");
    body(engine::Tr("The credits file is missing from this copy of the game."));
  } else {
    // The file is wrapped for a wide terminal: licence paragraphs are joined
    // again (a long line that ends mid-sentence goes on in the next one) and
    // wrapped for the panel.
    std::vector<std::pair<std::string, bool>> paragraphs;  // text, indented
    std::istringstream in(*credits);
    std::string raw;
    bool joinNext = false;
    while (std::getline(in, raw)) {
      // getline leaves the carriage return of a Windows line ending in place; without this, such
      // an empty line would not count as blank.
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      size_t indent = raw.find_first_not_of(' ');
      // A line that is empty or all spaces ends the paragraph, so text after it is never joined to
      // text before it.
      if (indent == std::string::npos) {
        paragraphs.emplace_back("", false);
        joinNext = false;
        continue;
      }
      std::string text = raw.substr(indent);
      if (joinNext && indent == 0 && !paragraphs.empty())
        paragraphs.back().first += " " + text;
      else
        paragraphs.emplace_back(text, indent > 0);
      // The text holds at least one character that is not a space here, so back() is valid.
      const char last = text.back();
      // Judges the line just read, not the joined paragraph. An unindented line of 72 characters
      // ending in a comma takes the next unindented line in; one of 40 characters, or one ending
      // in a full stop, colon or closing bracket, does not.
      joinNext = indent == 0 && text.size() >= 60 && last != '.' && last != ':' && last != ')';
    }
    for (const auto& [text, indented] : paragraphs) {
      if (text.empty()) {
        lines.push_back({"", bodySize * 0.6f, bodyColor});
        continue;
      }
      // Indented lines (addresses, notes) keep a small indent.
      std::string prefix(indented ? 3 : 0, ' ');
      // The indent counts towards the width: at 44 characters an indented paragraph wraps at 41,
      // and each of its lines gets the prefix, not just the first.
      for (auto& l : ScrollText::Wrap(text, bodyChars - prefix.size()))
        lines.push_back({prefix + l, bodySize, bodyColor, true});  // names and licences, as written
    }
  }
  content->SetLines(std::move(lines));
  m_filled = true;
}

void PublicInfoPanel::OnLanguageChanged() {
  // Before the first opening there is nothing to translate; opening will fill the panel in the
  // language then in use.
  if (!m_filled) return;
  // The offset is read before Fill() replaces the lines, then restored.
  const float offset = content ? content->offset() : 0;
  Fill();
  if (content) content->ScrollTo(offset);
}

void PublicInfoPanel::OpenPublicInfoPanel() {
  // The wrap width depends on the text scale, so lines made at another scale have to be wrapped
  // again.
  if (!m_filled || m_filledScale != engine::Text::FitScale()) Fill();
  if (content) content->ScrollTo(0);
  Show(backGroundPanel, true);
  Show(publicInfoPanel, true);
}

void PublicInfoPanel::ClosePublicInfoPanel() {
  Show(publicInfoPanel, false);
  Show(backGroundPanel, false);
}

}  // namespace game
