// The sandbox consent service: completions at the delivery point, answers from its settings,
// one-shot errors per step, and a form that shows once and is dismissed at the next frame.
#include <gtest/gtest.h>

#include "tests/engine/ads_sdk/ads_fixture.hpp"

namespace hd::test {
namespace {

// Takes the sandbox consent service through its steps of updating, loading a form and showing it,
// and turns each completion into a text to compare. The helpers make one call, check that nothing
// completed inside it and run one frame to deliver the answer. A result that stays empty means no
// completion came, which differs from both "ok" and an error. Availability and status come from
// the service's settings, and a failure can be armed for a single step.
class ConsentTest : public AdsTest {
 protected:
  ConsentService& consent() { return ads().consent(); }
  // "ok" or "error <code>: <text>".
  static std::string outcome(const std::optional<FormError>& error) {
    return error ? "error " + std::to_string(error->errorCode) + ": " + error->text() : "ok";
  }
  // The callback writes to a local, which is safe because the frame that delivers the answer runs
  // before this returns; the result is then copied out.
  std::optional<std::string> update() {
    std::optional<std::string> got;
    consent().update(ConsentRequestParameters{}, [&got](std::optional<FormError> error) { got = outcome(error); });
    return runUntil(got);
  }
  // Gives back the form and leaves the outcome in `got`, which must be empty on entry or runUntil
  // reports a completion inside the call.
  std::shared_ptr<ConsentForm> load(std::optional<std::string>& got) {
    std::shared_ptr<ConsentForm> form;
    consent().loadConsentForm([&](std::shared_ptr<ConsentForm> f, std::optional<FormError> error) {
      form = std::move(f);
      got = outcome(error);
    });
    runUntil(got);
    return form;
  }
  std::optional<std::string> show(ConsentForm& form) {
    std::optional<std::string> got;
    form.show([&got](std::optional<FormError> error) { got = outcome(error); });
    return runUntil(got);
  }
  // Runs exactly one frame and does not loop, so an answer that took longer would leave `got`
  // empty and fail the caller's comparison.
  std::optional<std::string>& runUntil(std::optional<std::string>& got) {
    EXPECT_FALSE(got.has_value()) << "never completed inside the call";
    frames(1);
    return got;
  }
};

TEST_F(ConsentTest, TheUpdateRecordsItsParametersAndTheAnswersFollowTheSettingsOfTheMoment) {
  ConsentRequestParameters parameters;
  parameters.debugSettings.debugGeography = DebugGeography::EEA;
  parameters.debugSettings.testDeviceHashedIds = {"00112233445566778899AABBCCDDEEFF"};
  std::optional<std::string> got;
  consent().update(parameters, [&got](std::optional<FormError> error) { got = outcome(error); });
  EXPECT_EQ(runUntil(got), "ok");
  ASSERT_TRUE(consent().lastParameters().has_value());
  EXPECT_EQ(consent().lastParameters()->debugSettings.debugGeography, DebugGeography::EEA);
  EXPECT_EQ(consent().lastParameters()->debugSettings.testDeviceHashedIds, parameters.debugSettings.testDeviceHashedIds);
  // The debug geography is recorded, not obeyed: the settings alone decide.
  EXPECT_EQ(consent().consentStatus(), ConsentStatus::NotRequired);
  EXPECT_FALSE(consent().isConsentFormAvailable());
  // No second update follows: the status and the form's availability are read from the settings at
  // each question, not kept from the last update.
  consent().settings().status = ConsentStatus::Required;
  consent().settings().formAvailable = true;
  EXPECT_EQ(consent().consentStatus(), ConsentStatus::Required);
  EXPECT_TRUE(consent().isConsentFormAvailable());
}

TEST_F(ConsentTest, AFailedStepFailsOnceAndTheNextCallOfItSucceeds) {
  struct Case {
    ConsentStep step;
    const char* failure;
  };
  const Case cases[] = {
      {ConsentStep::Update, "error 1: The consent information could not be updated."},
      {ConsentStep::Load, "error 1: The consent form could not be loaded."},
      {ConsentStep::Show, "error 3: The consent form could not be shown."},
  };
  for (const Case& c : cases) {
    freshEngine();
    // No form is available by default, and without one the load step would fail with a different
    // error from the one in the table.
    consent().settings().formAvailable = true;
    consent().failNext(c.step);
    // Each step runs twice: the first of the failing step fails, everything else succeeds.
    for (int round = 0; round < 2; ++round) {
      const bool fails = round == 0;
      // The whole condition before the question mark selects the failure text. In the Show row,
      // for example, round 0 gives "ok", "ok" and error 3, and round 1 gives "ok" three times.
      EXPECT_EQ(update(), fails && c.step == ConsentStep::Update ? c.failure : "ok");
      std::optional<std::string> loaded;
      std::shared_ptr<ConsentForm> form = load(loaded);
      EXPECT_EQ(loaded, fails && c.step == ConsentStep::Load ? c.failure : "ok");
      EXPECT_EQ(bool(form), loaded == "ok");
      // In round 0 of the Load row there is no form to show, so that row checks its show only in
      // round 1.
      if (form) {
        EXPECT_EQ(show(*form), fails && c.step == ConsentStep::Show ? c.failure : "ok");
      }
    }
  }
}

TEST_F(ConsentTest, NoFormToLoadWhenNoneIsAvailable) {
  std::optional<std::string> got;
  EXPECT_FALSE(load(got));
  EXPECT_EQ(got, "error 3: No consent form is available.");
}

TEST_F(ConsentTest, AFormIsOnScreenUntilTheNextFrameAndShowsOnlyOnce) {
  consent().settings().formAvailable = true;
  std::optional<std::string> firstLoaded, secondLoaded;
  std::shared_ptr<ConsentForm> first = load(firstLoaded);
  std::shared_ptr<ConsentForm> second = load(secondLoaded);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->number(), 1);
  EXPECT_EQ(second->number(), 2);

  std::optional<std::string> dismissed;
  // Called directly, because the show() helper would run the frame that dismisses the form before
  // the second one could be tried.
  first->show([&dismissed](std::optional<FormError> error) { dismissed = outcome(error); });
  EXPECT_TRUE(consent().formShowing());
  // The refusal is decided while the first form is up. The frame that the helper runs to deliver
  // it also dismisses that first form.
  EXPECT_EQ(show(*second), "error 3: Another consent form is on screen.");
  EXPECT_EQ(dismissed, "ok") << "dismissed by the player at the next frame";
  EXPECT_FALSE(consent().formShowing());
  EXPECT_EQ(show(*first), "error 3: The consent form was already shown.");
  EXPECT_EQ(show(*second), "ok") << "a refused show leaves the form showable";
  // Refused shows count too: two for the first form and two for the second.
  EXPECT_EQ(consent().showCalls(), 4);
  EXPECT_EQ(consent().loadCalls(), 2);
}

}  // namespace
}  // namespace hd::test
