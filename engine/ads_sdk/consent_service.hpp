#pragma once
// The sandbox network's user-consent service (`hd::engine().service<AdsService>().consent()`), in place of a
// consent SDK. The game's face: update the consent information with request parameters, ask
// whether a consent form is available and what the consent status is, load the form and
// show it. Every completion arrives at the network's delivery point, never inside the call.
// The sandbox's own face, for tests and scenario scripts: `settings()` (the status, whether a
// form is available, a one-shot error for the next update, load or show) and what the game
// asked for. The answers follow the settings at the time of each call; the debug settings
// are recorded, not obeyed, so nothing but the settings steers the answers.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hd {

class DeliveryQueue;
class ConsentService;

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

struct FormError {
  int errorCode = 0;
  std::string message;
  // The error as the game writes it to its log.
  const std::string& text() const { return message; }
};

// The three steps a script can make fail once.
enum class ConsentStep { Update, Load, Show };

struct ConsentSettings {
  ConsentStatus status = ConsentStatus::NotRequired;
  bool formAvailable = false;
  // The next call of the step completes with an error; each is used up by that call.
  bool failNextUpdate = false;
  bool failNextLoad = false;
  bool failNextShow = false;
};

using ConsentCompletion = std::function<void(std::optional<FormError>)>;

// A loaded consent form; it can be shown once. Headless, the player dismisses a shown form at
// the next frame, leaving the status as it is then (a script answers the form by setting the
// status meanwhile).
class ConsentForm {
 public:
  ConsentForm(ConsentService& service, int number) : service_(&service), number_(number) {}
  ConsentForm(const ConsentForm&) = delete;
  ConsentForm& operator=(const ConsentForm&) = delete;

  // Completes when the player has dismissed the form, or at once with the reason it cannot show.
  void show(ConsentCompletion onDismissed);
  // Which load made it: 1 for the first form of the service.
  int number() const { return number_; }
  bool wasShown() const { return shown_; }

 private:
  friend class ConsentService;
  ConsentService* service_;
  int number_;
  bool shown_ = false;
};

class ConsentService {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

  explicit ConsentService(DeliveryQueue& queue) : queue_(queue) {}
  ConsentService(const ConsentService&) = delete;
  ConsentService& operator=(const ConsentService&) = delete;

  void update(const ConsentRequestParameters& parameters, ConsentCompletion onUpdated);
  bool isConsentFormAvailable() const { return settings_.formAvailable; }
  ConsentStatus consentStatus() const { return settings_.status; }
  // Fails when no form is available.
  void loadConsentForm(LoadCallback onLoaded);

  ConsentSettings& settings() { return settings_; }
  void failNext(ConsentStep step);
  // What the game asked for, for tests.
  int updateCalls() const { return updateCalls_; }
  int loadCalls() const { return loadCalls_; }
  int showCalls() const { return showCalls_; }
  const std::optional<ConsentRequestParameters>& lastParameters() const { return lastParameters_; }
  // A form was shown and the player has not dismissed it yet.
  bool formShowing() const { return formShowing_; }

 private:
  friend class ConsentForm;
  void show(ConsentForm& form, ConsentCompletion onDismissed);
  // Takes the one-shot error of a step.
  static bool take(bool& flag);

  DeliveryQueue& queue_;
  ConsentSettings settings_;
  int updateCalls_ = 0;
  int loadCalls_ = 0;
  int showCalls_ = 0;
  int formsMade_ = 0;
  bool formShowing_ = false;
  std::optional<ConsentRequestParameters> lastParameters_;
};

}  // namespace hd
