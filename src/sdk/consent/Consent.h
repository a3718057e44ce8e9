#pragma once
// What the game needs of a consent SDK: debug settings, request parameters,
// a reset, the update of the consent information, the consent form shown
// when required, and whether adverts may be requested. A phone build puts
// the real SDK behind this class; the desktop has DesktopConsent. Answers
// may arrive on any thread: hand them to the main thread first.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk::consent {

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  std::optional<ConsentDebugSettings> debugSettings;
};

class FormError {
 public:
  FormError(int code, std::string message) : m_code(code), m_message(std::move(message)) {}
  int ErrorCode() const { return m_code; }
  const std::string& Message() const { return m_message; }
  std::string ToString() const { return "Code: " + std::to_string(m_code) + ", Message: " + m_message; }

 private:
  int m_code;
  std::string m_message;
};

using FormErrorPtr = std::shared_ptr<const FormError>;
using ErrorAnswer = std::function<void(FormErrorPtr)>;

class IConsent {
 public:
  virtual ~IConsent() = default;
  // Forgets what the user answered.
  virtual void Reset() = 0;
  // Refreshes the consent information; the answer carries an error or none.
  virtual void Update(const ConsentRequestParameters& parameters, ErrorAnswer onUpdated) = 0;
  // Shows the consent form when the information says it is required; the
  // answer comes when it was dismissed (or was not needed).
  virtual void LoadAndShowConsentFormIfRequired(ErrorAnswer onDismissed) = 0;
  virtual bool CanRequestAds() const = 0;
};

}  // namespace sdk::consent
