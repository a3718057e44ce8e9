#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UI.h"
#include "game/history/HistoryQueries.h"

namespace game {

class AnswerHistory;

// The player's statistics from the answer history: games played, best
// score, the longest daily streak, how often each topic is right at the
// first try (bars), the last games' scores (a line) and the mix-ups.
// Read when it opens; Reset asks first.
class StatisticsPanel : public engine::Component {
 public:
  AnswerHistory* history = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* content = nullptr;  // hidden while there is nothing to show
  engine::Text* emptyText = nullptr;
  engine::Text* gamesPlayed = nullptr;
  engine::Text* bestScore = nullptr;
  engine::Text* streak = nullptr;

  struct Bar {
    engine::GameObject* row = nullptr;
    engine::Text* topic = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* percent = nullptr;
  };
  std::vector<Bar> bars;

  engine::Text* gamesTitle = nullptr;
  engine::GameObject* chart = nullptr;  // the plot's box: points stand in it, (0, 0) its lower left
  std::vector<engine::Image*> points;
  std::vector<engine::Image*> segments;
  engine::Text* chartTop = nullptr;  // the highest score, at the top
  engine::Text* noGames = nullptr;

  std::vector<engine::Text*> confusions;
  engine::Text* noConfusions = nullptr;

  engine::Button* resetButton = nullptr;
  engine::GameObject* resetConfirm = nullptr;

  engine::Color lowColor = engine::Color::Red();
  engine::Color midColor = engine::Color::Yellow();
  engine::Color highColor = engine::Color::Green();

  void Open();
  void Close();
  // Reads the history again and fills everything in.
  void Refresh();
  void AskReset();
  void ConfirmReset();
  void KeepStatistics();
  void OnLanguageChanged() override;

  bool isOpen() const;
  const Statistics& shown() const { return m_shown; }

  // "You answered Romania for Chad 3 times".
  static std::string ConfusionText(const Confusion& c);
  // Mix-ups as the player reads them now (kept in whatever language was
  // shown), the same one kept in two languages made one; the top ones.
  static std::vector<Confusion> InLanguage(std::vector<Confusion> kept);
  // Red below 50 %, yellow to 70 %, green above: the result panel's bands.
  engine::Color ColorFor(float share) const;

 private:
  void FillBars();
  void FillChart();
  void FillConfusions();
  Statistics m_shown;
};

}  // namespace game
