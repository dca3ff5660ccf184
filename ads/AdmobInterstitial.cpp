/*
 * Keeps full-screen ads ready from eight ranked ad units. The methods work on one table of
 * pointers to members, indexed from 0 at the top to 7 at the bottom, so a single request, load and
 * failure path serves every floor. Starting requests floor 0, a failure moves one floor down, and
 * showing picks the highest ad that is ready. An ad that closes or fails to open, or a walk that
 * reaches the bottom, schedules a new request of the top floor.
 */
#include "ads/AdmobInterstitial.hpp"

#include "engine/ads_sdk/interstitial_ad.hpp"
#include "engine/ads_sdk/while_alive.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"

using hd::engine;

// One floor: the coordinator's name for its unit id, its unit id, loaded flag and ad object,
// and how its failure is logged.
struct AdmobInterstitial::Floor {
  const char* name;
  const char* coordinatorName;
  // These are pointers to members, not addresses: one static table serves every instance, and
  // `this->*` picks out the fields of the object at hand.
  std::string AdmobInterstitial::*id;
  bool AdmobInterstitial::*loaded;
  std::shared_ptr<hd::InterstitialAd> AdmobInterstitial::*ad;
  const char* failureLog;
  // When set, the error's text is appended to `failureLog`; otherwise the fixed text is logged
  // alone.
  bool failureLogHasMessage;
};

namespace {

// Places in the table of `floors()`. They must follow its row order, because `onLoadFailed`
// compares against them and moves down by adding one.
enum : std::size_t { kHf50 = 0, kHf10 = 4, kHf = 5, kMf = 6, kLf = 7 };

}  // namespace

const std::array<AdmobInterstitial::Floor, AdmobInterstitial::kFloors>& AdmobInterstitial::floors() {
  using A = AdmobInterstitial;
  // The row order is the ranking: it sets both the path of the walk and which ad is shown first.
  // Moving, adding or removing a row means adjusting the constants above and `kFloors` as well.
  static const std::array<Floor, kFloors> table{{
      {"hf_50", "InterstitialID_HF_50", &A::interstitialId_hf_50, &A::bool_interstitialId_hf_50, &A::interstitial_hf_50,
       "Failed To Load: interstitial_hf", true},
      {"hf_40", "InterstitialID_HF_40", &A::interstitialId_hf_40, &A::bool_interstitialId_hf_40, &A::interstitial_hf_40,
       "Failed To Load: interstitial_hf", true},
      {"hf_30", "InterstitialID_HF_30", &A::interstitialId_hf_30, &A::bool_interstitialId_hf_30, &A::interstitial_hf_30,
       "Failed To Load: interstitial_hf", true},
      {"hf_20", "InterstitialID_HF_20", &A::interstitialId_hf_20, &A::bool_interstitialId_hf_20, &A::interstitial_hf_20,
       "Failed To Load: interstitial_hf", true},
      {"hf_10", "InterstitialID_HF_10", &A::interstitialId_hf_10, &A::bool_interstitialId_hf_10, &A::interstitial_hf_10,
       "Failed To Load: interstitial_hf", true},
      {"hf", "InterstitialID_HF", &A::interstitialId_hf, &A::bool_interstitialId_hf, &A::interstitial_hf,
       "Failed To Load: interstitial_hf", true},
      {"mf", "InterstitialID_MF", &A::interstitialId_mf, &A::bool_interstitialId_mf, &A::interstitial_mf,
       "Failed To Load: interstitial_mf", false},
      {"lf", "InterstitialID_LF", &A::interstitialId_lf, &A::bool_interstitialId_lf, &A::interstitial_lf,
       "Failed To Load: interstitial_lf", false},
  }};
  return table;
}

std::vector<AdFormatComponent::UnitSlot> AdmobInterstitial::unitSlots() {
  std::vector<UnitSlot> slots;
  // The slot points straight at this object's id field, so it is valid only while the component
  // lives.
  for (const Floor& f : floors()) slots.push_back({f.coordinatorName, &(this->*f.id)});
  return slots;
}

// `at` throws `std::out_of_range` for an index of 8 or more, here and in the accessors below.
const char* AdmobInterstitial::floorName(std::size_t floor) { return floors().at(floor).name; }
bool AdmobInterstitial::loaded(std::size_t floor) const { return this->*floors().at(floor).loaded; }
const std::shared_ptr<hd::InterstitialAd>& AdmobInterstitial::adOf(std::size_t floor) const {
  return this->*floors().at(floor).ad;
}
const std::string& AdmobInterstitial::unitOf(std::size_t floor) const { return this->*floors().at(floor).id; }

bool AdmobInterstitial::HoldsAnAd() const {
  for (std::size_t f = 0; f < kFloors; ++f)
    if (adOf(f)) return true;
  return false;
}

void AdmobInterstitial::start() { RequestInterstitial_hf_50(); }

void AdmobInterstitial::onDestroy() {
  for (const Floor& f : floors()) {
    if (auto& ad = this->*f.ad) ad->destroy();
    (this->*f.ad).reset();
  }
}

void AdmobInterstitial::RequestInterstitial_hf_50() { request(kHf50); }

void AdmobInterstitial::request(std::size_t floor) {
  const Floor& f = floors()[floor];
  const std::string unit = unitFor(this->*f.id);
  // The old ad goes before the new load is sent, and its flag with it, so the floor counts as
  // empty until an answer arrives.
  if (auto& held = this->*f.ad) {
    this->*f.loaded = false;
    held->destroy();
    held.reset();
  }
  // The callback keeps its own copy of the number. If loads 1 and 2 of a floor are both out, a
  // failure of load 1 finds 2 stored and is dropped, while a failure of load 2 walks on, so one
  // floor does not start two walks.
  const unsigned serial = ++requestSerial_[floor];
  hd::InterstitialAd::load(
      unit, hd::AdRequest{},
      hd::whileAlive(*this, [floor, serial](AdmobInterstitial& self, std::shared_ptr<hd::InterstitialAd> ad,
                                            std::optional<hd::AdError> error) {
        if (ad && !error) {
          self.onLoaded(floor, std::move(ad));
          return;
        }
        // A newer load of this floor is still on its way and will walk on if it fails too.
        if (serial != self.requestSerial_[floor]) return;
        // An answer with neither an ad nor an error gets an error made here, so the walk still
        // moves on.
        self.onLoadFailed(floor, error ? *error : hd::AdError{hd::AdErrorCode::Internal, "no ad"});
      }));
  if (floor > kHf50 && floor <= kHf) engine().log().error("Here");
}

void AdmobInterstitial::onLoaded(std::size_t floor, std::shared_ptr<hd::InterstitialAd> ad) {
  const Floor& f = floors()[floor];
  // An earlier load of the floor may have filled it already: the newer ad replaces it.
  if (auto& held = this->*f.ad; held && held != ad) held->destroy();
  this->*f.ad = ad;
  this->*f.loaded = true;
  // `ShowInterstitial` schedules nothing after a successful show, so these two events are what
  // bring the waterfall back to the top once an ad has been used or could not open.
  ad->onAdFullScreenContentClosed += hd::whileAlive(*this, [](AdmobInterstitial& self) { self.scheduleTopFloorRetry(); });
  ad->onAdFullScreenContentFailed +=
      hd::whileAlive(*this, [](AdmobInterstitial& self, const hd::AdError&) { self.scheduleTopFloorRetry(); });
  // A walk that got down to the bottom floor found nothing above it, so the top is tried again for
  // a better ad, unless it has been filled in the meantime.
  if (floor == kLf && !bool_interstitialId_hf_50) scheduleTopFloorRetry();
}

// Asks for the floor below unless that one is already loaded, which ends the walk. When hf_40
// fails with hf_30 loaded, nothing more happens; when hf fails with mf loaded, a top-floor retry
// is also scheduled if hf_50 is not loaded.
void AdmobInterstitial::onLoadFailed(std::size_t floor, const hd::AdError& error) {
  const Floor& f = floors()[floor];
  engine().log().error(f.failureLogHasMessage ? f.failureLog + error.text() : std::string(f.failureLog));
  if (floor <= kHf10) {
    if (!loaded(floor + 1)) request(floor + 1);
  } else if (floor == kHf || floor == kMf) {
    if (!loaded(floor + 1)) request(floor + 1);
    else if (!bool_interstitialId_hf_50) scheduleTopFloorRetry();
  } else {
    bool_interstitialId_lf = false;
    scheduleTopFloorRetry();
  }
}

void AdmobInterstitial::scheduleTopFloorRetry() {
  // Several triggers fold into one retry: if an ad closes 4 seconds after a failed walk scheduled
  // it, the request still goes out 10 seconds after that failure, and only once.
  if (isInvoking(kRetryName)) return;
  invoke(kRetryName, kRetrySeconds);
}

void AdmobInterstitial::ShowInterstitial() {
  for (const Floor& f : floors()) {
    const auto& ad = this->*f.ad;
    // Holding an object is not enough: one that was already shown stays in its floor, so
    // `canShowAd` decides and a spent ad is passed over for a lower floor.
    if (!ad || !ad->canShowAd()) continue;
    // Once the flag is down, the walk treats this floor as empty and may request it again,
    // although it still holds the object.
    this->*f.loaded = false;
    ad->show();  // the object stays in its floor until the floor is requested again
    return;
  }
  // Nothing is shown on this call; the load prepares an ad for a later one.
  RequestInterstitial_hf_50();
}

// `RequestInterstitial_hf_50` must stay registered under the same text as `kRetryName`, because
// the delayed retry is invoked by that name.
void AdmobInterstitial::reflect() {
  hd::TypeRegistry::global()
      .add<AdmobInterstitial>("AdmobInterstitial")
      .base<hd::Component>()
      .field("interstitialId_hf_50", &AdmobInterstitial::interstitialId_hf_50)
      .field("interstitialId_hf_40", &AdmobInterstitial::interstitialId_hf_40)
      .field("interstitialId_hf_30", &AdmobInterstitial::interstitialId_hf_30)
      .field("interstitialId_hf_20", &AdmobInterstitial::interstitialId_hf_20)
      .field("interstitialId_hf_10", &AdmobInterstitial::interstitialId_hf_10)
      .field("interstitialId_hf", &AdmobInterstitial::interstitialId_hf)
      .field("interstitialId_mf", &AdmobInterstitial::interstitialId_mf)
      .field("interstitialId_lf", &AdmobInterstitial::interstitialId_lf)
      .field("bool_interstitialId_hf_50", &AdmobInterstitial::bool_interstitialId_hf_50)
      .field("bool_interstitialId_hf_40", &AdmobInterstitial::bool_interstitialId_hf_40)
      .field("bool_interstitialId_hf_30", &AdmobInterstitial::bool_interstitialId_hf_30)
      .field("bool_interstitialId_hf_20", &AdmobInterstitial::bool_interstitialId_hf_20)
      .field("bool_interstitialId_hf_10", &AdmobInterstitial::bool_interstitialId_hf_10)
      .field("bool_interstitialId_hf", &AdmobInterstitial::bool_interstitialId_hf)
      .field("bool_interstitialId_mf", &AdmobInterstitial::bool_interstitialId_mf)
      .field("bool_interstitialId_lf", &AdmobInterstitial::bool_interstitialId_lf)
      .field("TestAds", &AdmobInterstitial::TestAds)
      .method("ShowInterstitial", &AdmobInterstitial::ShowInterstitial)
      .method("RequestInterstitial_hf_50", &AdmobInterstitial::RequestInterstitial_hf_50);
}
