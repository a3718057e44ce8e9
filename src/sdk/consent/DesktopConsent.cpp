/*
 * Plays a consent SDK on the desktop: an update works out from the region and the saved answer
 * whether the user must be asked, and the form step then asks only if so. The saved answer is
 * loaded at construction, and pressing a button on the form replaces it on disk and in memory.
 * State shared between threads sits behind one mutex in a shared core, and results come back
 * through the core's notification thread, which takes its clock from Publish. The form step goes
 * by the status the last finished update left, so call it after that update has answered.
 */
#include "sdk/consent/DesktopConsent.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "sdk/NotifyThread.h"
#include "sdk/consent/ConsentFormView.h"

namespace sdk::consent {

// Held by shared_ptr so that queued work and the form's callback can keep a weak_ptr: once the
// owner is gone they find no core and touch no state.
struct DesktopConsent::Core {
  Core(DesktopConsentConfig c, ConsentFormView* f) : config(std::move(c)), form(f) {}
  const DesktopConsentConfig config;
  ConsentFormView* form;                 // main thread only; empty after shutdown
  std::vector<ErrorAnswer> waitingForm;  // main thread only: answers due when the form is dismissed
  NotifyThread thread;
  mutable std::mutex mutex;  // guards the fields below
  Status status = Status::Unknown;
  std::optional<bool> answer;
  std::optional<ConsentDebugSettings> lastDebug;
  int resets = 0;
};

DesktopConsent::DesktopConsent(DesktopConsentConfig config, ConsentFormView* form)
    : m_core(std::make_shared<Core>(std::move(config), form)) {
  std::lock_guard lock(m_core->mutex);
  m_core->answer = StoredAnswer();
}

DesktopConsent::~DesktopConsent() { Shutdown(); }

// Answers still waiting for the form are dropped here, not raised. The destructor calls this again
// after an explicit shutdown, so each step must bear being repeated.
void DesktopConsent::Shutdown() {
  m_core->thread.Stop();
  m_core->form = nullptr;
  m_core->waitingForm.clear();
}

void DesktopConsent::Publish(double now) { m_core->thread.Publish(now); }

std::optional<bool> DesktopConsent::StoredAnswer() {
  const std::string path = engine::Files::DataPath(kFile);
  if (!engine::Files::Exists(path)) return std::nullopt;
  // The answer is a few bytes: anything near this is not ours, and is set
  // aside unread (its own warning) rather than parsed.
  constexpr uint64_t kMaxBytes = 64 << 10;
  bool setAside = false;
  auto text = engine::Files::ReadDataFile(path, kMaxBytes, &setAside);
  if (setAside) return std::nullopt;
  // With exceptions off, bad JSON gives a discarded value that is not an object. A failed read is
  // parsed as an empty string and so ends in the same warning.
  auto j = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  if (j.is_object()) {
    auto it = j.find("answer");
    if (it != j.end() && it->is_string()) {
      if (*it == "consent") return true;
      if (*it == "refuse") return false;
    }
  }
  // An unreadable answer is no answer: the user is asked again.
  engine::Log::Warning("consent.json could not be read; consent will be asked again.");
  return std::nullopt;
}

void DesktopConsent::Reset() {
  engine::Files::Delete(engine::Files::DataPath(kFile));
  std::lock_guard lock(m_core->mutex);
  m_core->status = Status::Unknown;
  m_core->answer.reset();
  ++m_core->resets;
}

void DesktopConsent::Update(const ConsentRequestParameters& parameters, ErrorAnswer onUpdated) {
  std::optional<bool> answer;
  {
    std::lock_guard lock(m_core->mutex);
    m_core->lastDebug = parameters.debugSettings;
    answer = m_core->answer;
  }
  // The outcome is settled now but delivered later: at game time 10.0 with a latency of 0.2 it is
  // due at 10.2.
  const double due = engine::Time::timeAsDouble() + m_core->config.latency;
  if (m_core->config.updateError ||
      engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    auto error = std::make_shared<FormError>(
        2, m_core->config.updateError ? "Internal error: the consent information could not be updated (test setting)."
                                      : "Network error: the consent information could not be updated.");
    m_core->thread.At(due, [onUpdated, error] {
      if (onUpdated) onUpdated(error);
    });
    return;
  }
  DebugGeography geo = parameters.debugSettings ? parameters.debugSettings->debugGeography : DebugGeography::Disabled;
  bool inEea = geo == DebugGeography::EEA || (geo == DebugGeography::Disabled && m_core->config.geography == "EEA");
  // Tests whether an answer exists, not what it says: in the EEA a stored refusal gives Obtained,
  // so the user is not asked twice. A debug geography of NotEEA gives NotRequired even when the
  // config says "EEA".
  Status status = !inEea ? Status::NotRequired : answer ? Status::Obtained : Status::Required;
  std::weak_ptr<Core> weak = m_core;
  m_core->thread.At(due, [weak, status, onUpdated] {
    if (auto c = weak.lock()) {
      std::lock_guard lock(c->mutex);
      c->status = status;
    }
    // Called after the lock is released, because the callback may well call CanRequestAds, which
    // takes the same non-recursive mutex.
    if (onUpdated) onUpdated(nullptr);
  });
}

void DesktopConsent::LoadAndShowConsentFormIfRequired(ErrorAnswer onDismissed) {
  Status status = this->status();
  // Unknown also ends here: before an update has finished, the caller gets an answer without error
  // and no form.
  if (status != Status::Required) {
    m_core->thread.Soon([onDismissed] {
      if (onDismissed) onDismissed(nullptr);
    });
    return;
  }
  if (m_core->config.formError || !m_core->form) {
    auto error = std::make_shared<FormError>(5, "The consent form could not be loaded.");
    m_core->thread.Soon([onDismissed, error] {
      if (onDismissed) onDismissed(error);
    });
    return;
  }
  m_core->waitingForm.push_back(std::move(onDismissed));
  if (m_core->form->shown()) return;  // one form answers every request
  std::weak_ptr<Core> weak = m_core;
  m_core->form->Show([weak](bool consent) {
    auto c = weak.lock();
    if (!c) return;
    nlohmann::json j;
    j["answer"] = consent ? "consent" : "refuse";
    // Kept only when written: a failed write asks again next launch.
    engine::Files::WriteAll(engine::Files::DataPath(kFile), j.dump(2));
    {
      std::lock_guard lock(c->mutex);
      c->answer = consent;
      c->status = Status::Obtained;
    }
    // The list is emptied before the answers are queued, so a later request starts a fresh one and
    // no callback is raised twice.
    auto waiting = std::move(c->waitingForm);
    c->waitingForm.clear();
    for (auto& answer : waiting)
      c->thread.Soon([answer] {
        if (answer) answer(nullptr);
      });
  });
}

bool DesktopConsent::CanRequestAds() const {
  std::lock_guard lock(m_core->mutex);
  // A refusal still lets adverts run in a real SDK (not personalised); the
  // desktop reports it as false so the game can tell the two apart.
  return m_core->status == Status::NotRequired ||
         (m_core->status == Status::Obtained && m_core->answer.value_or(false));
}

DesktopConsent::Status DesktopConsent::status() const {
  std::lock_guard lock(m_core->mutex);
  return m_core->status;
}

std::optional<ConsentDebugSettings> DesktopConsent::lastDebugSettings() const {
  std::lock_guard lock(m_core->mutex);
  return m_core->lastDebug;
}

int DesktopConsent::resets() const {
  std::lock_guard lock(m_core->mutex);
  return m_core->resets;
}

}  // namespace sdk::consent
