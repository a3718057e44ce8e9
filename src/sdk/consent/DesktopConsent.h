#pragma once
#include <memory>
#include <optional>
#include <string>

#include "sdk/consent/Consent.h"

namespace sdk::consent {

class ConsentFormView;

struct DesktopConsentConfig {
  // Where the user is taken to be when no debug geography is set: "EEA"
  // (asked once, on the first launch) or anything else (never asked).
  std::string geography = "EEA";
  double latency = 0.2;      // seconds until the update answers
  bool updateError = false;  // every update fails, for trying the error path
  bool formError = false;    // the form fails to load
};

// The desktop's consent SDK: the form is drawn by ConsentFormView, the
// answer is kept in "consent.json" in the app-data folder (written whole
// and atomically) and a reset deletes it. Answers are raised on the SDK's
// own thread. Calls come from the main thread.
class DesktopConsent : public IConsent {
 public:
  static constexpr const char* kFile = "consent.json";
  enum class Status { Unknown, Required, NotRequired, Obtained };

  DesktopConsent(DesktopConsentConfig config, ConsentFormView* form);
  ~DesktopConsent() override;

  void Reset() override;
  void Update(const ConsentRequestParameters& parameters, ErrorAnswer onUpdated) override;
  void LoadAndShowConsentFormIfRequired(ErrorAnswer onDismissed) override;
  bool CanRequestAds() const override;

  // Main thread, once a frame: the game clock, for the answers' latency.
  void Publish(double now);
  void Shutdown();

  Status status() const;
  // What the stored file says: true consent, false refusal, none.
  static std::optional<bool> StoredAnswer();
  // The debug settings of the last update, for tests.
  std::optional<ConsentDebugSettings> lastDebugSettings() const;
  int resets() const;

  struct Core;

 private:
  std::shared_ptr<Core> m_core;
};

}  // namespace sdk::consent
