#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "sdk/review/Review.h"

namespace game {

// Asks the store for its rating dialog on a schedule of launches: once at
// session sesionInicial, then every intervaloReintento sessions, at most
// maxReintentos more times. Acts once, when the scene starts.
class ReviewManagerScript : public engine::Component {
 public:
  // Made anew by each review flow.
  std::shared_ptr<sdk::review::IReviewManager> manager;
  sdk::review::ReviewInfoPtr reviewInfo;

  int32_t sesionInicial = 0;
  int32_t intervaloReintento = 0;
  int32_t maxReintentos = 0;

  // The SDK's entry point: creates a manager object.
  std::function<std::unique_ptr<sdk::review::IReviewManager>()> createManager;
  // The dialog waits for this screen to be up, so it never covers a
  // question; null to launch at once.
  engine::GameObject* startScreen = nullptr;
  // Other questions on screen (the first-launch warning, the consent form):
  // the dialog waits until they have gone, so the player is asked one thing
  // at a time.
  std::vector<engine::GameObject*> waitWhileShown;

  static constexpr const char* kSesionesKey = "sesiones";
  static constexpr const char* kUltimaKey = "ultimaReseñaIntento";
  static constexpr const char* kReintentosKey = "reintentosTotales";

  void Start() override;
  // Starts a review flow now, outside the schedule; changes no key.
  void LanzarReview();

 private:
  engine::Routine RequestAndLaunchReviewFlow();
};

}  // namespace game
