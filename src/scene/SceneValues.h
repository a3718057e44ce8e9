#pragma once
#include <string>

#include "engine/Math.h"
#include "scene/AdValues.h"
#include "scene/ReviewValues.h"

namespace scene {

// What a quiz maker may tune without recompiling: read from the resource
// "SceneSettings" at start; anything missing keeps the default below.
struct SceneValues {
  // Answer feedback
  float answerFeedbackSeconds = 0.7f;  // pressed option shows right/wrong
  float scorePopupSeconds = 1.1f;      // score popup stays up
  // Dark enough for white text at 5:1 or more.
  engine::Color correctColor{0.10f, 0.49f, 0.27f, 1};
  engine::Color incorrectColor{0.78f, 0.16f, 0.19f, 1};
  // Result panel: one bar step
  float resultBarStepSeconds = 0.04f;
  // Volume panel closes this long after the last change
  float volumePanelSeconds = 2.0f;
  // Effects
  float pulseAmount = 0.8f;
  float pulseDuration = 0.3f;
  float blinkInterval = 0.6f;
  float brightnessFactor = 0.2f;
  float zoomFactor = 2.0f;
  float zoomDuration = 1.5f;
  // Palette
  engine::Color background{0.11f, 0.12f, 0.25f, 1};
  engine::Color panel{0.17f, 0.19f, 0.37f, 1};
  engine::Color option{0.24f, 0.27f, 0.52f, 1};
  engine::Color accent{1.0f, 0.72f, 0.01f, 1};
  engine::Color textLight{1, 1, 1, 1};
  engine::Color card{0.42f, 0.42f, 0.86f, 1};
  engine::Color shade{0, 0, 0, 0.62f};

  // Adverts and consent
  AdValues ads;
  // Review prompt schedule
  ReviewValues review;
  // House adverts: the two banner pictures and the promo video fetched
  // when the network is there (the shipped addresses fail at once, so the
  // packed ones show), the page a click on the promo opens, and the time
  // between the two banner pictures.
  std::string remoteBannerUrl1 = "https://house-ads.invalid/banner1.png";
  std::string remoteBannerUrl2 = "https://house-ads.invalid/banner2.png";
  std::string remoteVideoPromoUrl = "https://house-ads.invalid/promo-ES.mp4";
  std::string promoUrl = "https://example.com/picture-quiz";
  float bannerSwitchInterval = 5.0f;
  // Points the three remote addresses at one folder served over HTTP.
  void UseHouseAdsFolder(const std::string& baseUrl);

  // Reads the resource over the defaults; a damaged file logs a warning.
  static SceneValues Load(const std::string& resourceName = "SceneSettings");
  // The same from the resource's text.
  static SceneValues FromText(const std::string& text);
};

}  // namespace scene
