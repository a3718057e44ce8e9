/*
 * Lays two optional settings groups over the values already in v; an absent group or key leaves
 * them unchanged, and a wrongly typed one also logs a warning.
 */
#include "scene/ReviewValues.h"

#include <nlohmann/json.hpp>
#include <string>

#include "scene/SettingsGroup.h"

namespace scene {

void ReadReviewValues(const nlohmann::json& j, ReviewValues& v) {
  if (const auto* g = SettingsGroup(j, "reviewManager")) {
    ReadSetting(*g, "reviewManager", "sesionInicial", v.sesionInicial);
    ReadSetting(*g, "reviewManager", "intervaloReintento", v.intervaloReintento);
    ReadSetting(*g, "reviewManager", "maxReintentos", v.maxReintentos);
  }
  // Read independently, so a damaged "reviewManager" group does not stop this one.
  if (const auto* g = SettingsGroup(j, "reviewSdk")) {
    ReadSetting(*g, "reviewSdk", "requestError", v.reviewSdk.requestError);
    ReadSetting(*g, "reviewSdk", "launchError", v.reviewSdk.launchError);
  }
}

}  // namespace scene
