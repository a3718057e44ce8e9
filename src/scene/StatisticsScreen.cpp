// The answer history's screens from the start screen: the statistics, and
// the notice that a row could not be kept.
#include "game/history/AnswerHistory.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

void Builder::HistoryNotice() {
  // Over everything, above the banner's strip; it never takes a press.
  engine::Image* strip = ui.Image(canvas, "HistoryNotice", Box::At({0.5f, 0}, {0, 250}, {980, 120}),
                                  WithAlpha(v.panel, 0.95f), "UI/round", true, 40);
  strip->raycastTarget = false;
  engine::Text* t = ui.Label(strip->gameObject(), "Text", Box::Fill(20),
                             TrMsg("Your answers are not being recorded: the disk is full."), 38, v.accent);
  t->bestFit = true;
  history->notice = strip->gameObject();
  strip->gameObject()->SetActive(false);
}

}  // namespace scene::build
