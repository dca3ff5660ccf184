// The configuration step every ad format takes from the coordinator: a unit id it names that
// the coordinator does not have is reported by both names and costs no other floor its id.
#include "ads/AdFormatComponent.hpp"

#include <gtest/gtest.h>

#include "engine/core/reflection.hpp"
#include "tests/ads/ads_fixture.hpp"

namespace hd::test {
namespace {

// A format whose second floor names a unit id no coordinator has, as a misspelt row would.
class TwoFloorFormat : public AdFormatComponent {
 public:
  std::string known = "scene/known";
  std::string misspelt = "scene/misspelt";

 private:
  std::vector<UnitSlot> unitSlots() override { return {{"RewardedID", &known}, {"RewardedId", &misspelt}}; }
  const char* testUnitId() const override { return "test-unit"; }
};

class AdFormatComponentTest : public AdsGameTest {
 protected:
  void SetUp() override {
    AdsGameTest::SetUp();
    TypeRegistry::global().add<TwoFloorFormat>("TwoFloorFormat").base<Component>();
  }
};

TEST_F(AdFormatComponentTest, AUnitIdTheCoordinatorLacksIsReportedAndTheOtherFloorsStillTakeTheirs) {
  for (bool testAds : {false, true}) {
    e().log().clearCaptured();
    auto* format = add<TwoFloorFormat>("Format");
    const AdsConfig config{{{"RewardedID", "unit/rewarded"}, {"APPOpenID", "unit/app-open"}}, testAds};
    EXPECT_FALSE(format->configure(config));
    EXPECT_EQ(format->known, "unit/rewarded");
    EXPECT_EQ(format->misspelt, "scene/misspelt") << "the floor keeps what the scene gave it";
    EXPECT_EQ(format->TestAds, testAds);
    const std::string report =
        "TwoFloorFormat takes the ad unit id \"RewardedId\", which the ads coordinator does not have.";
    EXPECT_EQ(errors(), std::vector<std::string>{report});
  }
}

}  // namespace
}  // namespace hd::test
