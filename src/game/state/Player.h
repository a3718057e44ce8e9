#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/UI.h"
#include "game/state/Question.h"
#include "game/state/Topics.h"

namespace game {

// The game in progress, in static fields every component reads and writes.
class Player : public engine::Component {
 public:
  engine::Text* textTotal = nullptr;

  static inline Player* instancia = nullptr;
  static inline int32_t total = 0;
  static inline int32_t numFilled = 0;
  static inline int32_t numCheck = 0;
  static inline int32_t numVid = 3;
  static inline float porcentaje = 0;
  static inline int32_t numContestadas = 0;
  static inline int32_t valorPregunta = 10;
  static inline int32_t IniValorPregunta = 10;
  static inline int32_t totalValorPreguntas = 0;
  // Absent until the question database makes its first copy.
  static inline std::optional<std::vector<std::shared_ptr<Question>>> questionList;
  static inline OptString session = std::string("close");
  static inline int32_t indexQuestion = 0;
  static inline bool rewardedAdsOK = false;
  static inline bool rewardedAdsOn = false;
  static inline bool rewardedAdsLoad = false;
  static inline bool gameOver = false;
  static inline bool panelFinish = false;
  // The topics of the game in progress (empty: everything); the working
  // list, its restore and its save hold only their questions.
  static inline TopicSet topics;

  // Every static of the game but the registered instance: a round other
  // than the normal game sets the normal game's aside and puts it back.
  struct Snapshot {
    int32_t total, numFilled, numCheck, numVid;
    float porcentaje;
    int32_t numContestadas, valorPregunta, IniValorPregunta, totalValorPreguntas;
    std::optional<std::vector<std::shared_ptr<Question>>> questionList;
    OptString session;
    int32_t indexQuestion;
    bool rewardedAdsOK, rewardedAdsOn, gameOver, panelFinish;
    TopicSet topics;
  };
  static Snapshot SetAside();
  static void PutBack(Snapshot s);

  void OnEnable() override;
  void OnDestroy() override;
  void UpdateText();
  void Clean();

  // Every static back to its value at app start (tests, a fresh launch).
  static void ResetStatics();

 private:
  // What a new game resets; the working list and its flags stay.
  static void ResetGameState();
};

}  // namespace game
