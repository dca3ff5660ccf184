/*
 * Simulates the consent flow of update, load and show. Each call counts itself, decides its
 * outcome at once from the settings and queues the completion. A form's show passes back to the
 * service, which tracks the one form on screen and refuses a second.
 */
#include "engine/ads_sdk/consent_service.hpp"

#include <utility>

#include "engine/ads_sdk/delivery_queue.hpp"

namespace hd {

namespace {

// The error codes of the consent service's failures.
constexpr int kInternalError = 1;
constexpr int kInvalidOperation = 3;

}  // namespace

// Returns the flag and clears it in one step, so a requested failure hits a single call.
bool ConsentService::take(bool& flag) { return std::exchange(flag, false); }

void ConsentService::failNext(ConsentStep step) {
  switch (step) {
    case ConsentStep::Update: settings_.failNextUpdate = true; break;
    case ConsentStep::Load: settings_.failNextLoad = true; break;
    case ConsentStep::Show: settings_.failNextShow = true; break;
  }
}

void ConsentService::update(const ConsentRequestParameters& parameters, ConsentCompletion onUpdated) {
  ++updateCalls_;
  lastParameters_ = parameters;
  std::optional<FormError> error;
  if (take(settings_.failNextUpdate)) error = FormError{kInternalError, "The consent information could not be updated."};
  queue_.postNextFrame([onUpdated = std::move(onUpdated), error] {
    if (onUpdated) onUpdated(error);
  });
}

void ConsentService::loadConsentForm(LoadCallback onLoaded) {
  ++loadCalls_;
  std::shared_ptr<ConsentForm> form;
  std::optional<FormError> error;
  // A requested failure comes before the availability check. Forms are numbered on success alone,
  // so failed loads leave no gaps.
  if (take(settings_.failNextLoad)) error = FormError{kInternalError, "The consent form could not be loaded."};
  else if (!settings_.formAvailable) error = FormError{kInvalidOperation, "No consent form is available."};
  else form = std::make_shared<ConsentForm>(*this, ++formsMade_);
  queue_.postNextFrame([onLoaded = std::move(onLoaded), form, error] {
    if (onLoaded) onLoaded(form, error);
  });
}

void ConsentForm::show(ConsentCompletion onDismissed) { service_->show(*this, std::move(onDismissed)); }

void ConsentService::show(ConsentForm& form, ConsentCompletion onDismissed) {
  ++showCalls_;
  // This moves the completion away, so callers must return straight after it.
  auto fail = [this, &onDismissed](std::string message) {
    queue_.postNow([onDismissed = std::move(onDismissed), error = FormError{kInvalidOperation, std::move(message)}] {
      if (onDismissed) onDismissed(error);
    });
  };
  // Checked before the form is marked, so the same form can be shown again after this failure.
  if (take(settings_.failNextShow)) return fail("The consent form could not be shown.");
  if (form.shown_) return fail("The consent form was already shown.");
  if (formShowing_) return fail("Another consent form is on screen.");
  form.shown_ = true;
  formShowing_ = true;
  queue_.postNextFrame([this, onDismissed = std::move(onDismissed)] {
    // Cleared before the completion runs, so that the completion can show another form.
    formShowing_ = false;
    if (onDismissed) onDismissed(std::nullopt);
  });
}

}  // namespace hd
