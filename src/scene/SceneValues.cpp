/*
 * Turns the settings text into a SceneValues that starts from the built-in defaults. Load()
 * fetches the resource and FromText() parses it, then one Read overload per type overwrites a
 * field when its key is present and valid. An absent key is silent, while a wrong type logs a
 * warning and keeps the default, so one bad entry does not spoil the others.
 */
#include "scene/SceneValues.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace scene {

namespace {
// Beyond the float range a conversion is undefined; such a value is no setting.
bool FitsFloat(const nlohmann::json& v) {
  // The type test comes first because get<double>() throws on a text. The range is then tested as
  // a double, before any cast: 1e39 is finite there but above the float maximum of about 3.4e38,
  // so it is refused.
  if (!v.is_number()) return false;
  double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

void Read(const nlohmann::json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (FitsFloat(*it))
    out = static_cast<float>(it->get<double>());
  else
    engine::Log::Warning(std::string("SceneSettings: '") + key + "' is not a number in the float range; default kept.");
}

void Read(const nlohmann::json& j, const char* key, engine::Color& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
    // Alpha starts at 1, so the three-part [0.2, 0.4, 0.6] becomes the opaque (0.2, 0.4, 0.6, 1).
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < it->size(); ++i) {
      if (!FitsFloat((*it)[i])) {
        engine::Log::Warning(std::string("SceneSettings: '") + key + "' is not a colour; default kept.");
        return;
      }
      // Collected in c rather than in out, so a bad later component cannot leave a half-changed
      // colour.
      c[i] = static_cast<float>((*it)[i].get<double>());
    }
    out = {c[0], c[1], c[2], c[3]};
  } else {
    engine::Log::Warning(std::string("SceneSettings: '") + key + "' is not a colour [r, g, b, a]; default kept.");
  }
}
void Read(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else
    engine::Log::Warning(std::string("SceneSettings: '") + key + "' is not a text; default kept.");
}
}  // namespace

// Trailing slashes are dropped so the joined addresses have exactly one: a base ending in "ads//"
// gives "ads/banner1.png". The page address promoUrl is left alone.
void SceneValues::UseHouseAdsFolder(const std::string& baseUrl) {
  std::string base = baseUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  remoteBannerUrl1 = base + "/banner1.png";
  remoteBannerUrl2 = base + "/banner2.png";
  remoteVideoPromoUrl = base + "/promo-ES.mp4";
}

// A resource that cannot be loaded yields the plain defaults, with no warning from here.
SceneValues SceneValues::Load(const std::string& resourceName) {
  auto text = engine::Resources::LoadText(resourceName);
  return text ? FromText(*text) : SceneValues();
}

SceneValues SceneValues::FromText(const std::string& text) {
  SceneValues v;
  // The false turns exceptions off: malformed text gives a discarded value, which is not an
  // object. It therefore takes the same exit as valid JSON of another kind, such as an array.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Warning("SceneSettings could not be read; the built-in values are used.");
    return v;
  }
  Read(j, "answerFeedbackSeconds", v.answerFeedbackSeconds);
  Read(j, "scorePopupSeconds", v.scorePopupSeconds);
  Read(j, "correctColor", v.correctColor);
  Read(j, "incorrectColor", v.incorrectColor);
  Read(j, "resultBarStepSeconds", v.resultBarStepSeconds);
  Read(j, "volumePanelSeconds", v.volumePanelSeconds);
  Read(j, "pulseAmount", v.pulseAmount);
  Read(j, "pulseDuration", v.pulseDuration);
  Read(j, "blinkInterval", v.blinkInterval);
  Read(j, "brightnessFactor", v.brightnessFactor);
  Read(j, "zoomFactor", v.zoomFactor);
  Read(j, "zoomDuration", v.zoomDuration);
  Read(j, "background", v.background);
  Read(j, "panel", v.panel);
  Read(j, "option", v.option);
  Read(j, "accent", v.accent);
  Read(j, "textLight", v.textLight);
  Read(j, "card", v.card);
  Read(j, "shade", v.shade);
  ReadAdValues(j, v.ads);
  // Gets the whole root object, since it looks up its own groups by name.
  ReadReviewValues(j, v.review);
  Read(j, "remoteBannerUrl1", v.remoteBannerUrl1);
  Read(j, "remoteBannerUrl2", v.remoteBannerUrl2);
  Read(j, "remoteVideoPromoUrl", v.remoteVideoPromoUrl);
  Read(j, "promoUrl", v.promoUrl);
  Read(j, "bannerSwitchInterval", v.bannerSwitchInterval);
  return v;
}

}  // namespace scene
