#pragma once
// The task flags of the gameplay scene, one row each: the flag (a static of `PlayerHandler`),
// the trigger tag whose volume raises it, how entering the volume raises it, whether leaving
// the volume hides the action button, and the handler a press schedules with its delay in
// seconds ("" for a flag no press acts on). The rows are in press order: a press runs the step
// of every raised flag from the top down. Reflection registers and resets the flags in this
// order too.
//
// Entry: FlagAndButton raises the flag, then shows the action button; ButtonThenFlag the same
// the other way round; Special runs the tag's own step in `PlayerHandler::enterSpecial`.
//
// Each user defines FLAG(name, tag, entry, leave, handler, delay) before expanding the list.
#define HD_TASK_FLAGS(FLAG) \
  FLAG(WashRoomCheck,     "WashRoom",      FlagAndButton,  HideButton, "WashRoom",              3) \
  FLAG(Kids,              "Child",         FlagAndButton,  HideButton, "ChildWake",             2) \
  FLAG(Kitchen,           "Baking",        FlagAndButton,  HideButton, "BakingFood",            2) \
  FLAG(FoodServe,         "FoodServe",     FlagAndButton,  HideButton, "FoodServeTable",        2) \
  FLAG(KitchenBack,       "Kitchen",       FlagAndButton,  HideButton, "KitchenFirst",          2) \
  FLAG(BoyCloth,          "BoyCloth",      FlagAndButton,  HideButton, "BoyClothChange",        3) \
  FLAG(BoyCar,            "BoyCar",        FlagAndButton,  HideButton, "BoyCarDrop",            3) \
  FLAG(GirlCloth,         "GirlCloth",     FlagAndButton,  HideButton, "GirlClothChange",       3) \
  FLAG(GirlCar,           "GirlCar",       FlagAndButton,  KeepButton, "GirlCarDrop",           3) \
  FLAG(CarIn,             "CarActive",     FlagAndButton,  HideButton, "CarActive",             3) \
  FLAG(SchoolDrop,        "ChildDrop",     Special,        HideButton, "ChildDropPoint",        3) \
  FLAG(ShopingDrop,       "ShopingDrop",   Special,        HideButton, "ShopingCenterDrop",     3) \
  FLAG(pharmacyin,        "Pharmacyin",    FlagAndButton,  KeepButton, "Pharmacyinn",           3) \
  FLAG(TrollyActive,      "Trolly",        FlagAndButton,  HideButton, "TrollyPick",            2) \
  FLAG(ItemActive,        "ItemPick",      FlagAndButton,  HideButton, "ItemPick",              2) \
  FLAG(ShopingOut,        "ShopingOut",    FlagAndButton,  HideButton, "ShopingOutWait",        2) \
  FLAG(pharmacyout,       "Pharmacyout",   FlagAndButton,  KeepButton, "Pharmacyout",           2) \
  FLAG(MotherCloth,       "MotherCloth",   FlagAndButton,  HideButton, "MotherClothWait",       2) \
  FLAG(VacumePick,        "VacumePick",    Special,        HideButton, "VacumePickWait",        2) \
  FLAG(WashDish,          "WashDish",      FlagAndButton,  HideButton, "WashDishWait",          2) \
  FLAG(TrashPick,         "TrashPick",     FlagAndButton,  HideButton, "TrashPickWait",         2) \
  FLAG(TrashDrop,         "TrashDrop",     FlagAndButton,  HideButton, "TrashDropWait",         2) \
  FLAG(ManagerTalk,       "ManagerTalk",   FlagAndButton,  HideButton, "ManagerTalkWait",       2) \
  FLAG(AtmCash,           "AtmCash",       FlagAndButton,  HideButton, "AtmCashWait",           2) \
  FLAG(CarBuy,            "CarBuy",        FlagAndButton,  HideButton, "CarBuyWait",            2) \
  FLAG(LunchBaking,       "Lunch",         FlagAndButton,  HideButton, "LunchWait",             2) \
  FLAG(Dinnerbacking,     "Dinner",        FlagAndButton,  KeepButton, "dinnerwait",            2) \
  FLAG(comechild,         "comechild",     FlagAndButton,  KeepButton, "Comechild",             2) \
  FLAG(LunhPick,          "lunhpick",      FlagAndButton,  KeepButton, "lunchpickwait",         2) \
  FLAG(LunhServe,         "lunhserve",     FlagAndButton,  KeepButton, "lunchservewait",        2) \
  FLAG(LunchPick,         "LunchPick",     FlagAndButton,  KeepButton, "LunchPickWait",         2) \
  FLAG(LunchServe,        "LunchServe",    FlagAndButton,  KeepButton, "LunchServeWait",        2) \
  FLAG(PetPurchase,       "DogPick",       FlagAndButton,  KeepButton, "PetPurchaseWait",       2) \
  FLAG(PetShopOut,        "PetShopOut",    FlagAndButton,  KeepButton, "PetShopOutWait",        2) \
  FLAG(ParkStay,          "ParkStay",      FlagAndButton,  KeepButton, "ParkStayWait",          2) \
  FLAG(ParkCutScene,      "ParkCutScene",  FlagAndButton,  KeepButton, "ParkCutSceneWait",      2) \
  FLAG(BackHome,          "BackHome",      FlagAndButton,  KeepButton, "BackHomeWait",          2) \
  FLAG(ParkReachHome,     "ParkReachHome", FlagAndButton,  KeepButton, "ParkReachHomeWait",     2) \
  FLAG(HomeWork,          "HomeWork",      FlagAndButton,  KeepButton, "HomeWorkWait",          2) \
  FLAG(WatchTv,           "WatchTv",       FlagAndButton,  KeepButton, "WatchTvWait",           2) \
  FLAG(MotherClothChange, "MotherCloth1",  FlagAndButton,  KeepButton, "MotherClothChangeWait", 2) \
  FLAG(MomSleep,          "MomSleep",      FlagAndButton,  KeepButton, "MomSleepWait",          2) \
  FLAG(sleepingmom,       "sleepingmom",   FlagAndButton,  KeepButton, "sleepinggmom",          2) \
  FLAG(GirlSleep,         "GirlSleep",     ButtonThenFlag, KeepButton, "GirlSleepWait",         2) \
  FLAG(BoySleep,          "BoySleep",      FlagAndButton,  KeepButton, "BoySleepWait",          2) \
  FLAG(ChildBad,          "ChildBad",      FlagAndButton,  KeepButton, "ChildBadWait",          2) \
  FLAG(DoctorMetting,     "DoctorMetting", FlagAndButton,  KeepButton, "DoctorMettingWait",     2) \
  FLAG(DropChildEnd,      "DropChildEnd",  FlagAndButton,  KeepButton, "DropChildEndWait",      2) \
  FLAG(dropmedicine,      "Dropmedicine",  FlagAndButton,  KeepButton, "dropMedicine",          2) \
  FLAG(ChildPick,         "ChildPick",     Special,        KeepButton, "",                      0)

// Trigger volumes that raise no flag: TAG(tag, entry, leave), same columns as above.
#define HD_FLAGLESS_TRIGGERS(TAG) \
  TAG("Home",          Special, HideButton) \
  TAG("ChildHomeDrop", Special, KeepButton)
