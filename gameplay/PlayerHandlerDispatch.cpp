// PlayerHandler: the trigger table, the exit list and the press order, and how they are run.
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "gameplay/Game_Play.hpp"
#include "gameplay/HandlerBook.hpp"
#include "gameplay/PlayerHandler.hpp"

using hd::engine;
using Entry = PlayerHandler::Entry;

namespace {

struct FlagRef {
  const char* name;
  bool* flag;
};

const std::vector<FlagRef>& flags() {
  using P = PlayerHandler;
  static const std::vector<FlagRef> all = {
      {"WashRoomCheck", &P::WashRoomCheck}, {"Kids", &P::Kids}, {"Kitchen", &P::Kitchen},
      {"FoodServe", &P::FoodServe}, {"KitchenBack", &P::KitchenBack}, {"BoyCloth", &P::BoyCloth},
      {"BoyCar", &P::BoyCar}, {"GirlCloth", &P::GirlCloth}, {"GirlCar", &P::GirlCar}, {"CarIn", &P::CarIn},
      {"SchoolDrop", &P::SchoolDrop}, {"ShopingDrop", &P::ShopingDrop}, {"pharmacyin", &P::pharmacyin},
      {"TrollyActive", &P::TrollyActive}, {"ItemActive", &P::ItemActive}, {"ShopingOut", &P::ShopingOut},
      {"pharmacyout", &P::pharmacyout}, {"MotherCloth", &P::MotherCloth}, {"VacumePick", &P::VacumePick},
      {"WashDish", &P::WashDish}, {"TrashPick", &P::TrashPick}, {"TrashDrop", &P::TrashDrop},
      {"ManagerTalk", &P::ManagerTalk}, {"AtmCash", &P::AtmCash}, {"CarBuy", &P::CarBuy},
      {"LunchBaking", &P::LunchBaking}, {"Dinnerbacking", &P::Dinnerbacking}, {"comechild", &P::comechild},
      {"LunhPick", &P::LunhPick}, {"LunhServe", &P::LunhServe}, {"LunchPick", &P::LunchPick},
      {"LunchServe", &P::LunchServe}, {"PetPurchase", &P::PetPurchase}, {"PetShopOut", &P::PetShopOut},
      {"ParkStay", &P::ParkStay}, {"ParkCutScene", &P::ParkCutScene}, {"BackHome", &P::BackHome},
      {"ParkReachHome", &P::ParkReachHome}, {"HomeWork", &P::HomeWork}, {"WatchTv", &P::WatchTv},
      {"MotherClothChange", &P::MotherClothChange}, {"MomSleep", &P::MomSleep},
      {"sleepingmom", &P::sleepingmom}, {"GirlSleep", &P::GirlSleep}, {"BoySleep", &P::BoySleep},
      {"ChildBad", &P::ChildBad}, {"DoctorMetting", &P::DoctorMetting}, {"DropChildEnd", &P::DropChildEnd},
      {"dropmedicine", &P::dropmedicine}, {"ChildPick", &P::ChildPick},
  };
  return all;
}

}  // namespace

bool* PlayerHandler::flagNamed(std::string_view name) {
  for (const auto& f : flags())
    if (name == f.name) return f.flag;
  return nullptr;
}

const std::vector<PlayerHandler::TriggerRow>& PlayerHandler::triggerTable() {
  static const std::vector<TriggerRow> rows = {
      {"WashRoom", "WashRoomCheck", Entry::FlagAndButton}, {"Child", "Kids", Entry::FlagAndButton},
      {"Baking", "Kitchen", Entry::FlagAndButton}, {"FoodServe", "FoodServe", Entry::FlagAndButton},
      {"Home", "", Entry::Special}, {"Kitchen", "KitchenBack", Entry::FlagAndButton},
      {"BoyCloth", "BoyCloth", Entry::FlagAndButton}, {"BoyCar", "BoyCar", Entry::FlagAndButton},
      {"GirlCloth", "GirlCloth", Entry::FlagAndButton}, {"GirlCar", "GirlCar", Entry::FlagAndButton},
      {"CarActive", "CarIn", Entry::FlagAndButton}, {"ChildDrop", "SchoolDrop", Entry::Special},
      {"ShopingDrop", "ShopingDrop", Entry::Special}, {"Pharmacyin", "pharmacyin", Entry::FlagAndButton},
      {"Trolly", "TrollyActive", Entry::FlagAndButton}, {"ItemPick", "ItemActive", Entry::FlagAndButton},
      {"ShopingOut", "ShopingOut", Entry::FlagAndButton}, {"Pharmacyout", "pharmacyout", Entry::FlagAndButton},
      {"MotherCloth", "MotherCloth", Entry::FlagAndButton}, {"VacumePick", "VacumePick", Entry::Special},
      {"WashDish", "WashDish", Entry::FlagAndButton}, {"TrashPick", "TrashPick", Entry::FlagAndButton},
      {"TrashDrop", "TrashDrop", Entry::FlagAndButton}, {"ManagerTalk", "ManagerTalk", Entry::FlagAndButton},
      {"AtmCash", "AtmCash", Entry::FlagAndButton}, {"CarBuy", "CarBuy", Entry::FlagAndButton},
      {"Lunch", "LunchBaking", Entry::FlagAndButton}, {"Dinner", "Dinnerbacking", Entry::FlagAndButton},
      {"comechild", "comechild", Entry::FlagAndButton}, {"ChildPick", "ChildPick", Entry::Special},
      {"ChildHomeDrop", "", Entry::Special}, {"LunchPick", "LunchPick", Entry::FlagAndButton},
      {"LunchServe", "LunchServe", Entry::FlagAndButton}, {"lunhpick", "LunhPick", Entry::FlagAndButton},
      {"lunhserve", "LunhServe", Entry::FlagAndButton}, {"DogPick", "PetPurchase", Entry::FlagAndButton},
      {"PetShopOut", "PetShopOut", Entry::FlagAndButton}, {"ParkStay", "ParkStay", Entry::FlagAndButton},
      {"ParkCutScene", "ParkCutScene", Entry::FlagAndButton}, {"BackHome", "BackHome", Entry::FlagAndButton},
      {"ParkReachHome", "ParkReachHome", Entry::FlagAndButton}, {"HomeWork", "HomeWork", Entry::FlagAndButton},
      {"WatchTv", "WatchTv", Entry::FlagAndButton}, {"MotherCloth1", "MotherClothChange", Entry::FlagAndButton},
      {"MomSleep", "MomSleep", Entry::FlagAndButton}, {"sleepingmom", "sleepingmom", Entry::FlagAndButton},
      {"GirlSleep", "GirlSleep", Entry::ButtonThenFlag}, {"BoySleep", "BoySleep", Entry::FlagAndButton},
      {"ChildBad", "ChildBad", Entry::FlagAndButton}, {"DoctorMetting", "DoctorMetting", Entry::FlagAndButton},
      {"DropChildEnd", "DropChildEnd", Entry::FlagAndButton}, {"Dropmedicine", "dropmedicine", Entry::FlagAndButton},
  };
  return rows;
}

const std::vector<const char*>& PlayerHandler::exitTags() {
  static const std::vector<const char*> tags = {
      "WashRoom", "Child",      "Baking",    "FoodServe", "Home",     "Kitchen",     "BoyCloth",  "BoyCar",
      "GirlCloth", "CarActive", "ChildDrop", "ShopingDrop", "Trolly", "ItemPick",    "ShopingOut", "MotherCloth",
      "VacumePick", "WashDish", "TrashPick", "TrashDrop", "ManagerTalk", "AtmCash", "CarBuy",    "Lunch",
  };
  return tags;
}

const std::vector<PlayerHandler::PressRow>& PlayerHandler::pressOrder() {
  static const std::vector<PressRow> rows = {
      {"WashRoomCheck", "WashRoom", 3}, {"Kids", "ChildWake", 2}, {"Kitchen", "BakingFood", 2},
      {"FoodServe", "FoodServeTable", 2}, {"KitchenBack", "KitchenFirst", 2}, {"BoyCloth", "BoyClothChange", 3},
      {"BoyCar", "BoyCarDrop", 3}, {"GirlCloth", "GirlClothChange", 3}, {"GirlCar", "GirlCarDrop", 3},
      {"CarIn", "CarActive", 3}, {"SchoolDrop", "ChildDropPoint", 3}, {"ShopingDrop", "ShopingCenterDrop", 3},
      {"pharmacyin", "Pharmacyinn", 3}, {"TrollyActive", "TrollyPick", 2}, {"ItemActive", "ItemPick", 2},
      {"ShopingOut", "ShopingOutWait", 2}, {"pharmacyout", "Pharmacyout", 2}, {"MotherCloth", "MotherClothWait", 2},
      {"VacumePick", "VacumePickWait", 2}, {"WashDish", "WashDishWait", 2}, {"TrashPick", "TrashPickWait", 2},
      {"TrashDrop", "TrashDropWait", 2}, {"ManagerTalk", "ManagerTalkWait", 2}, {"AtmCash", "AtmCashWait", 2},
      {"CarBuy", "CarBuyWait", 2}, {"LunchBaking", "LunchWait", 2}, {"Dinnerbacking", "dinnerwait", 2},
      {"comechild", "Comechild", 2}, {"LunhPick", "lunchpickwait", 2}, {"LunhServe", "lunchservewait", 2},
      {"LunchPick", "LunchPickWait", 2}, {"LunchServe", "LunchServeWait", 2}, {"PetPurchase", "PetPurchaseWait", 2},
      {"PetShopOut", "PetShopOutWait", 2}, {"ParkStay", "ParkStayWait", 2}, {"ParkCutScene", "ParkCutSceneWait", 2},
      {"BackHome", "BackHomeWait", 2}, {"ParkReachHome", "ParkReachHomeWait", 2}, {"HomeWork", "HomeWorkWait", 2},
      {"WatchTv", "WatchTvWait", 2}, {"MotherClothChange", "MotherClothChangeWait", 2},
      {"MomSleep", "MomSleepWait", 2}, {"sleepingmom", "sleepinggmom", 2}, {"GirlSleep", "GirlSleepWait", 2},
      {"BoySleep", "BoySleepWait", 2}, {"ChildBad", "ChildBadWait", 2}, {"DoctorMetting", "DoctorMettingWait", 2},
      {"DropChildEnd", "DropChildEndWait", 2}, {"dropmedicine", "dropMedicine", 2},
  };
  return rows;
}

void PlayerHandler::OnBodyTriggerEnter(hd::Collider& volume) {
  const std::string& tag = volume.gameObject()->tag();
  for (const TriggerRow& row : triggerTable()) {
    if (tag != row.tag) continue;
    switch (row.entry) {
      case Entry::FlagAndButton:
        *flagNamed(row.flag) = true;
        if (Game_Play::Game) Game_Play::Game->ActionOn();
        break;
      case Entry::ButtonThenFlag:
        if (Game_Play::Game) Game_Play::Game->ActionOn();
        *flagNamed(row.flag) = true;
        break;
      case Entry::Special:
        enterSpecial(tag, volume);
        break;
    }
  }
}

void PlayerHandler::enterSpecial(const std::string& tag, hd::Collider& volume) {
  if (tag == "Home") {
    // The end of a drive home.
    engine().destroy(volume.gameObject());
    setKinematic(PlayerCar, true);
    setKinematic(PlayerNewCar, true);
    fadeOn();
    invoke("Complete", 5);
    invoke("FadeImageOff", 2);
    note("God Job");
  } else if (tag == "ChildDrop") {
    SchoolDrop = true;
    setKinematic(PlayerCar, true);
    runHandlerNow("ChildDropPoint");
  } else if (tag == "ShopingDrop") {
    ShopingDrop = true;
    runHandlerNow("ShopingCenterDrop");
    setKinematic(PlayerCar, true);
  } else if (tag == "VacumePick") {
    show(Canvas, true);
    VacumePick = true;
    if (Game_Play::Game) Game_Play::Game->ActionOn();
  } else if (tag == "ChildPick") {
    ChildPick = true;
    setKinematic(PlayerNewCar, true);
    fadeOn();
    show(Level5TriggerPoint3, false);
    invoke("level5_cutscene", 2);
    invoke("FadeImageOff", 2);
  } else if (tag == "ChildHomeDrop") {
    setKinematic(PlayerNewCar, true);
    setKitController(PlayerNewCar, false);
    done("Go To The Kitchen");
    show(Level5TriggerPoint4, false);
    show(Level5FootSetp3, true);
    invoke("ChildHomeDropWait", 2);
    ad();
  }
}

void PlayerHandler::OnBodyTriggerExit(hd::Collider& volume) {
  const std::string& tag = volume.gameObject()->tag();
  for (const char* t : exitTags()) {
    if (tag != t) continue;
    if (Game_Play::Game) Game_Play::Game->ActionButtonOff();
    return;
  }
}

void PlayerHandler::TakeAction() {
  if (TriggerSound) TriggerSound->play();
  if (Game_Play::Game) Game_Play::Game->ActionButtonOff();
  // Not exclusive: every raised flag runs its press step, in this order.
  for (const PressRow& row : pressOrder())
    if (*flagNamed(row.flag)) runPressStep(row);
}

void PlayerHandler::runPressStep(const PressRow& row) {
  if (const HandlerBook::Step* press = HandlerBook::pressStepFor(row.flag, a)) (*press)(*this);
  invoke(row.handler, row.delay);
}

void PlayerHandler::pressSchoolDrop() {
  fadeOn();
  show(Level2TriggerChildDrop, false);
  engine().log().info("What Happend");
}
