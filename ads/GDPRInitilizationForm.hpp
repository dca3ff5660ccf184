#pragma once
// The consent form at start: asks the ads network's consent service whether the player must
// be asked for consent to personalised ads and, while so, loads and shows the consent form
// again and again until the player has answered. Its flow begins at its start and then runs
// on the service's completions; nothing else in the game reads the consent state. Besides
// the service's error texts it logs "Consent form loaded." and "Showing the consent form.",
// the only trace of the flow a tester can see.
#include <memory>
#include <optional>

#include "engine/core/behaviour.hpp"

namespace hd {
class ConsentForm;
struct FormError;
}  // namespace hd

class GDPRInitilizationForm : public hd::Behaviour {
 public:
  // The test device the consent service treats as in the EEA; a build value.
  static constexpr const char* kTestDeviceHashedId = "6D1F3E2A9B4C47D58E0A1B2C3D4E5F60";

  // The form loaded last; empty until a load succeeded.
  std::shared_ptr<hd::ConsentForm> _consentForm;

  GDPRInitilizationForm() { wantsUpdate_ = false; }
  void start() override;

  static void reflect();

 private:
  void OnConsentInfoUpdated(std::optional<hd::FormError> error);
  void LoadConsentForm();
  void OnLoadConsentForm(std::shared_ptr<hd::ConsentForm> form, std::optional<hd::FormError> error);
  void OnShowForm(std::optional<hd::FormError> error);
};
