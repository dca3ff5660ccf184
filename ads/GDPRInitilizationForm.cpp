/*
 * Takes the player through the consent form in a chain of callbacks: refresh the consent
 * information, load a form if one is available, show it only while consent is required, and load
 * another after it is dismissed. An error at any step is logged and ends the chain without a
 * retry. The cycle also ends when a loaded form finds the status no longer Required.
 */
#include "ads/GDPRInitilizationForm.hpp"

#include "engine/ads_sdk/ads_service.hpp"
#include "engine/ads_sdk/while_alive.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

void GDPRInitilizationForm::start() {
  hd::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  parameters.debugSettings.debugGeography = hd::DebugGeography::EEA;
  parameters.debugSettings.testDeviceHashedIds = {kTestDeviceHashedId};
  engine().service<hd::AdsService>().consent().update(
      parameters, hd::whileAlive(*this, [](GDPRInitilizationForm& self, std::optional<hd::FormError> error) {
        self.OnConsentInfoUpdated(std::move(error));
      }));
}

void GDPRInitilizationForm::OnConsentInfoUpdated(std::optional<hd::FormError> error) {
  if (error) {
    engine().log().error(error->text());
    return;
  }
  if (engine().service<hd::AdsService>().consent().isConsentFormAvailable()) LoadConsentForm();
}

void GDPRInitilizationForm::LoadConsentForm() {
  engine().service<hd::AdsService>().consent().loadConsentForm(hd::whileAlive(
      *this, [](GDPRInitilizationForm& self, std::shared_ptr<hd::ConsentForm> form, std::optional<hd::FormError> error) {
        self.OnLoadConsentForm(std::move(form), std::move(error));
      }));
}

void GDPRInitilizationForm::OnLoadConsentForm(std::shared_ptr<hd::ConsentForm> form,
                                              std::optional<hd::FormError> error) {
  if (error || !form) {
    engine().log().error(error ? error->text() : std::string("no consent form"));
    return;
  }
  // Held in the member so the form outlives this callback while it is on screen; a later load
  // replaces it.
  _consentForm = std::move(form);
  engine().log().info("Consent form loaded.");
  // A form loaded while consent is not Required stays held but is not shown.
  if (engine().service<hd::AdsService>().consent().consentStatus() != hd::ConsentStatus::Required) return;
  engine().log().info("Showing the consent form.");
  _consentForm->show(hd::whileAlive(*this, [](GDPRInitilizationForm& self, std::optional<hd::FormError> shown) {
    self.OnShowForm(std::move(shown));
  }));
}

// Dismissed without an answer while consent is still required: a fresh form comes up again.
void GDPRInitilizationForm::OnShowForm(std::optional<hd::FormError> error) {
  if (error) {
    engine().log().error(error->text());
    return;
  }
  // The status is not asked here because OnLoadConsentForm checks it before showing the fresh
  // form.
  LoadConsentForm();
}

void GDPRInitilizationForm::reflect() {
  hd::TypeRegistry::global().add<GDPRInitilizationForm>("GDPRInitilizationForm").base<hd::Component>();
}
