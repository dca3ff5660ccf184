// The consent form at start: the request it sends, and the flow through update, load and
// show that repeats while consent stays required and ends at the first error.
#include "ads/GDPRInitilizationForm.hpp"

#include <gtest/gtest.h>

#include <cctype>

#include "tests/ads/ads_fixture.hpp"

namespace hd::test {
namespace {

// Runs the consent component against a simulated consent service whose settings say whether a form
// exists and which status is reported. Start sends one update request; its completion loads a form
// if one is available, the load stores it in _consentForm, and a Required status shows it. A
// dismissal loads again, which closes the loop. Tests therefore set status and failures before the
// step that reads them, or change the status between frames to stand for the player's answer.
class GdprFormTest : public AdsGameTest {
 protected:
  ConsentService& consent() { return ads().consent(); }
  GDPRInitilizationForm* form() { return e().createObject("Consent")->addComponent<GDPRInitilizationForm>(); }
};

TEST_F(GdprFormTest, StartAsksForAnUpdateAsAnEeaTestDeviceNotTaggedUnderAge) {
  form();
  // Adding the component sends nothing: the request belongs to the start step, which the next
  // frame runs.
  EXPECT_EQ(consent().updateCalls(), 0);
  frames(1);
  ASSERT_EQ(consent().updateCalls(), 1);
  const ConsentRequestParameters& p = *consent().lastParameters();
  EXPECT_FALSE(p.tagForUnderAgeOfConsent);
  EXPECT_EQ(p.debugSettings.debugGeography, DebugGeography::EEA);
  ASSERT_EQ(p.debugSettings.testDeviceHashedIds.size(), 1u);
  const std::string& id = p.debugSettings.testDeviceHashedIds[0];
  EXPECT_EQ(id.size(), 32u);
  // The cast matters because std::isxdigit is undefined for a negative char other than EOF.
  for (char ch : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch))) << id;
}

TEST_F(GdprFormTest, TheFormIsLoadedWhenAvailableAndShownOnlyWhileConsentIsRequired) {
  struct Case {
    bool available;
    ConsentStatus status;
    int loads;
    bool stored;
    bool shown;
  };
  // Availability alone decides the load, and the status decides only the show: a form is loaded
  // and kept even when consent is not required.
  const Case cases[] = {
      {false, ConsentStatus::Required, 0, false, false},
      {true, ConsentStatus::Unknown, 1, true, false},
      {true, ConsentStatus::NotRequired, 1, true, false},
      {true, ConsentStatus::Obtained, 1, true, false},
      {true, ConsentStatus::Required, -1, true, true},  // -1: again and again
  };
  for (const Case& c : cases) {
    freshEngine();
    consent().settings().formAvailable = c.available;
    consent().settings().status = c.status;
    GDPRInitilizationForm* f = form();
    frames(20);
    const int status = int(c.status);
    // A negative count marks the looping case. The first form is shown within 3 frames and each
    // further load and show takes 2, so 20 frames leave room for at least 9 loads, well over the 3
    // asked for.
    if (c.loads >= 0) {
      EXPECT_EQ(consent().loadCalls(), c.loads) << status;
    } else {
      EXPECT_GT(consent().loadCalls(), 3) << status;
    }
    EXPECT_EQ(bool(f->_consentForm), c.stored) << status;
    EXPECT_EQ(consent().showCalls() > 0, c.shown) << status;
    EXPECT_TRUE(errors().empty()) << status;
  }
}

TEST_F(GdprFormTest, AFormDismissedWithoutAnAnswerComesBackAtOnceUntilTheAnswerIsGiven) {
  consent().settings().formAvailable = true;
  consent().settings().status = ConsentStatus::Required;
  GDPRInitilizationForm* f = form();
  frames(3);  // updated, loaded, shown
  ASSERT_EQ(consent().showCalls(), 1);
  EXPECT_TRUE(consent().formShowing());
  frames(2);  // dismissed, loaded again, shown again
  EXPECT_EQ(consent().loadCalls(), 2);
  EXPECT_EQ(consent().showCalls(), 2);
  EXPECT_EQ(f->_consentForm->number(), 2) << "a fresh form each time";
  // The player answers on the form on screen.
  consent().settings().status = ConsentStatus::Obtained;
  // The second form was already on screen when the status changed. Its dismissal still loads a
  // third, but Obtained stops the show, hence 3 loads against 2 shows.
  frames(10);
  EXPECT_EQ(consent().loadCalls(), 3) << "the form after the answer is loaded and kept";
  EXPECT_EQ(consent().showCalls(), 2);
  EXPECT_EQ(f->_consentForm->number(), 3);
  EXPECT_FALSE(f->_consentForm->wasShown());
}

TEST_F(GdprFormTest, AnErrorInAnyStepIsLoggedOnceAndEndsTheFlow) {
  struct Case {
    ConsentStep step;
    const char* line;
    int loads;
    int shows;
  };
  const Case cases[] = {
      {ConsentStep::Update, "The consent information could not be updated.", 0, 0},
      {ConsentStep::Load, "The consent form could not be loaded.", 1, 0},
      {ConsentStep::Show, "The consent form could not be shown.", 1, 1},
  };
  for (const Case& c : cases) {
    freshEngine();
    consent().settings().formAvailable = true;
    consent().settings().status = ConsentStatus::Required;
    // Required with an available form would loop for as long as frames run, so the low counts
    // below can only come from the failure. A failed call is still counted: a failing load gives 1
    // load and 0 shows.
    consent().failNext(c.step);
    GDPRInitilizationForm* f = form();
    frames(20);
    EXPECT_EQ(errors(), std::vector<std::string>{c.line});
    EXPECT_EQ(consent().loadCalls(), c.loads) << c.line;
    EXPECT_EQ(consent().showCalls(), c.shows) << c.line;
    // Only a show failure happens after a form was stored, and it leaves that form in place.
    EXPECT_EQ(bool(f->_consentForm), c.step == ConsentStep::Show) << c.line;
  }
}

TEST_F(GdprFormTest, EachStartBeginsTheFlowAnew) {
  consent().settings().formAvailable = true;
  form();
  frames(5);
  // The first component is still alive; the second runs its own update and load, which makes 2 of
  // each.
  form();
  frames(5);
  EXPECT_EQ(consent().updateCalls(), 2);
  EXPECT_EQ(consent().loadCalls(), 2);
}

}  // namespace
}  // namespace hd::test
