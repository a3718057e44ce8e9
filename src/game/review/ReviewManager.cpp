#include "game/review/ReviewManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace game {

namespace {
bool AnyShown(const std::vector<engine::GameObject*>& objects) {
  for (engine::GameObject* o : objects)
    if (o && o->activeInHierarchy()) return true;
  return false;
}
}  // namespace

using engine::Log;
using engine::Settings;

void ReviewManagerScript::Start() {
  const int32_t sesiones = Settings::GetInt(kSesionesKey, 0) + 1;
  Settings::SetInt(kSesionesKey, sesiones);
  Settings::Save();
  int32_t ultima = Settings::GetInt(kUltimaKey, 0);
  int32_t reintentos = Settings::GetInt(kReintentosKey, 0);
  Log::Info("Sesión número: " + std::to_string(sesiones));
  Log::Info("Numero de reintentos de mostrar review  " + std::to_string(reintentos));
  Log::Info("Ultima vez que se mostro la reseña  " + std::to_string(ultima));

  if (reintentos >= maxReintentos) {
    Log::Info("[ReviewManager] Límite de intentos alcanzado, no se pedirá más.");
    return;
  }
  if (sesiones == sesionInicial) {
    StartRoutine(RequestAndLaunchReviewFlow());
    Log::Info("REVIEW lanzada en la sesion numero" + std::to_string(sesiones));
    return;
  }
  if (sesiones < sesionInicial) return;

  ultima += 1;
  Settings::SetInt(kUltimaKey, ultima);
  if (ultima == intervaloReintento) {
    StartRoutine(RequestAndLaunchReviewFlow());
    Log::Info("REVIEW lanzada en la sesion numero " + std::to_string(sesiones));
    reintentos += 1;
    Settings::SetInt(kReintentosKey, reintentos);
    Settings::SetInt(kUltimaKey, 0);
  }
  Settings::Save();
}

void ReviewManagerScript::LanzarReview() { StartRoutine(RequestAndLaunchReviewFlow()); }

engine::Routine ReviewManagerScript::RequestAndLaunchReviewFlow() {
  if (!createManager) {
    Log::Warning("Error al pedir review flow: " +
                 std::string(sdk::review::ErrorName(sdk::review::ReviewErrorCode::PlayStoreNotFound)));
    co_return;
  }
  // This flow keeps its own manager even if another flow replaces the field.
  std::shared_ptr<sdk::review::IReviewManager> own = createManager();
  manager = own;
  sdk::review::ReviewOperationPtr request = own->RequestReviewFlow();
  // Polled a frame at a time (a predicate awaitable holding a shared pointer
  // trips g++ 12's coroutine temporaries).
  while (!request->IsDone()) co_await engine::NextFrame{};
  if (request->Error() != sdk::review::ReviewErrorCode::NoError) {
    Log::Warning(std::string("Error al pedir review flow: ") + sdk::review::ErrorName(request->Error()));
    co_return;
  }
  reviewInfo = request->GetResult();

  // Never over a question: the dialog waits for the start screen.
  // Nor over another question to the player (the first-launch warning, the
  // consent form): one at a time.
  while ((startScreen && !startScreen->activeInHierarchy()) || AnyShown(waitWhileShown)) co_await engine::NextFrame{};

  sdk::review::ReviewOperationPtr launch = own->LaunchReviewFlow(reviewInfo);
  while (!launch->IsDone()) co_await engine::NextFrame{};
  reviewInfo.reset();
  if (launch->Error() != sdk::review::ReviewErrorCode::NoError)
    Log::Warning(std::string("Error al lanzar review flow: ") + sdk::review::ErrorName(launch->Error()));
}

}  // namespace game
