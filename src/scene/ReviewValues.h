#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "sdk/review/DesktopReview.h"

namespace scene {

// The review prompt's schedule ("reviewManager" in SceneSettings.json) and
// the desktop review dialog's test switches ("reviewSdk").
struct ReviewValues {
  int32_t sesionInicial = 3;
  int32_t intervaloReintento = 5;
  int32_t maxReintentos = 2;
  sdk::review::DesktopReviewConfig reviewSdk;
};

void ReadReviewValues(const nlohmann::json& j, ReviewValues& v);

}  // namespace scene
