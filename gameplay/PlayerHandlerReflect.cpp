// PlayerHandler: its reflection table — every field, flag and handler by its exact name.
#include "engine/core/reflection.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "gameplay/HandlerBook.hpp"
#include "gameplay/PlayerHandler.hpp"
#include "gameplay/levels/Levels1to3.hpp"
#include "gameplay/levels/Levels4to7.hpp"
#include "gameplay/levels/Levels8to13.hpp"

// Fills one type entry with the statics, then the object fields, then the methods, and hands the
// same entry to a HandlerBook for the task steps. Code that names a handler by string, such as the
// invoke of "Complete" or the handler column of the task flags, depends on the spellings given
// here.
void PlayerHandler::reflect() {
  auto t = hd::TypeRegistry::global().add<PlayerHandler>("PlayerHandler").base<hd::Component>();
  t.staticField("Instance", &PlayerHandler::Instance);
  t.staticField("ProgressStatus", &PlayerHandler::ProgressStatus);
  t.staticField("BurshPres", &PlayerHandler::BurshPres);
  // The flags come from the shared table in its own order, so a flag added there needs no line of
  // its own here.
  for (const TaskFlag& f : taskFlags()) t.staticField(f.name, f.flag);
  // Each string repeats its member's spelling exactly, odd spellings such as Level1FootSetp1
  // included. A member renamed without its string still compiles, but the two then no longer
  // agree.
  t.field("a", &PlayerHandler::a);
  t.field("ProgressValue", &PlayerHandler::ProgressValue);
  t.field("GarbageValue", &PlayerHandler::GarbageValue);
  t.field("B", &PlayerHandler::B);
  t.field("PlayerMother", &PlayerHandler::PlayerMother);
  t.field("PlayerBoy", &PlayerHandler::PlayerBoy);
  t.field("PlayerGirl", &PlayerHandler::PlayerGirl);
  t.field("ProgressBar", &PlayerHandler::ProgressBar);
  t.field("TotalTrashCount", &PlayerHandler::TotalTrashCount);
  t.field("TriggerSound", &PlayerHandler::TriggerSound);
  t.field("CameraViewPosition", &PlayerHandler::CameraViewPosition);
  t.field("CameraViewPositionShop", &PlayerHandler::CameraViewPositionShop);
  t.field("CameraViewHospital", &PlayerHandler::CameraViewHospital);
  t.field("Mother", &PlayerHandler::Mother);
  t.field("BoyBodyTransform", &PlayerHandler::BoyBodyTransform);
  t.field("MotherBodyTransform", &PlayerHandler::MotherBodyTransform);
  t.field("GirlBodyTransform", &PlayerHandler::GirlBodyTransform);
  t.field("PlayerControl", &PlayerHandler::PlayerControl);
  t.field("PlayerCamera", &PlayerHandler::PlayerCamera);
  t.field("DriveCanvas", &PlayerHandler::DriveCanvas);
  t.field("DriveCamera", &PlayerHandler::DriveCamera);
  t.field("MotherCameraView", &PlayerHandler::MotherCameraView);
  t.field("WashRoomCamera", &PlayerHandler::WashRoomCamera);
  t.field("ChildRoomCamera", &PlayerHandler::ChildRoomCamera);
  t.field("KitchenCamera", &PlayerHandler::KitchenCamera);
  t.field("KitchenCameraFocus", &PlayerHandler::KitchenCameraFocus);
  t.field("KitchenLunchCamera", &PlayerHandler::KitchenLunchCamera);
  // A different member from KitchenCamera above, one letter apart, so the two entries must not be
  // merged.
  t.field("KitchnCamera", &PlayerHandler::KitchnCamera);
  t.field("PlayerCar", &PlayerHandler::PlayerCar);
  t.field("PlayerNewCar", &PlayerHandler::PlayerNewCar);
  t.field("BurshButton", &PlayerHandler::BurshButton);
  t.field("BakingButton", &PlayerHandler::BakingButton);
  t.field("TalkButton", &PlayerHandler::TalkButton);
  t.field("TalkPetShopButton", &PlayerHandler::TalkPetShopButton);
  t.field("TalkButtonDoctor", &PlayerHandler::TalkButtonDoctor);
  t.field("Canvas", &PlayerHandler::Canvas);
  t.field("FadeImage", &PlayerHandler::FadeImage);
  t.field("Fadedimagecompleted", &PlayerHandler::Fadedimagecompleted);
  t.field("TriggerPoint1", &PlayerHandler::TriggerPoint1);
  t.field("TriggerPoint2", &PlayerHandler::TriggerPoint2);
  t.field("TriggerPoint3", &PlayerHandler::TriggerPoint3);
  t.field("TriggerPoint4", &PlayerHandler::TriggerPoint4);
  t.field("Level1FootSetp1", &PlayerHandler::Level1FootSetp1);
  t.field("Level1FootSetp2", &PlayerHandler::Level1FootSetp2);
  t.field("Level1FootSetp3", &PlayerHandler::Level1FootSetp3);
  t.field("Level1FootSetp4", &PlayerHandler::Level1FootSetp4);
  t.field("Child", &PlayerHandler::Child);
  t.field("ChildrenGetUp", &PlayerHandler::ChildrenGetUp);
  t.field("Girl", &PlayerHandler::Girl);
  t.field("PlayerBursh", &PlayerHandler::PlayerBursh);
  t.field("BackingAssest", &PlayerHandler::BackingAssest);
  t.field("PlayerHandTray", &PlayerHandler::PlayerHandTray);
  t.field("DummyTableTray", &PlayerHandler::DummyTableTray);
  t.field("ChildPlayerHand", &PlayerHandler::ChildPlayerHand);
  // WashRoom, ChildWake, BakingFood, FoodServeTable and ShopingCenterDrop in this group are the
  // handler names of their task-flag rows. A press with Kids raised, for instance, schedules
  // ChildWake by that name after two seconds.
  t.method("TakeAction", &PlayerHandler::TakeAction);
  t.method("PressDown", &PlayerHandler::PressDown);
  t.method("PressUp", &PlayerHandler::PressUp);
  t.method("FadeImageOff", &PlayerHandler::FadeImageOff);
  t.method("TextNoteOff", &PlayerHandler::TextNoteOff);
  t.method("Complete", &PlayerHandler::Complete);
  t.method("WashRoom", &PlayerHandler::WashRoom);
  t.method("ChildWake", &PlayerHandler::ChildWake);
  t.method("BakingFood", &PlayerHandler::BakingFood);
  // Backing and BackingCompleteEvent have no row in the task flags, so no press schedules them;
  // they are the parts of the breakfast step that follow BakingFood.
  t.method("Backing", &PlayerHandler::Backing);
  t.method("BackingCompleteEvent", &PlayerHandler::BackingCompleteEvent);
  t.method("FoodServeTable", &PlayerHandler::FoodServeTable);
  t.method("ShopingCenterDrop", &PlayerHandler::ShopingCenterDrop);
  t.method("GarbageCounted", &PlayerHandler::GarbageCounted);
  t.method("DiscussWithManager", &PlayerHandler::DiscussWithManager);
  HandlerBook book(t);
  // The first argument is the flag's name as the table spells it, the second is what the press
  // does at once. The delayed handler is not given here, since the flag's row already names it
  // with its delay.
  book.pressStep("WashRoomCheck", &PlayerHandler::pressWashRoom);
  book.pressStep("Kids", &PlayerHandler::pressKids);
  book.pressStep("Kitchen", &PlayerHandler::pressKitchen);
  book.pressStep("FoodServe", &PlayerHandler::pressFoodServe);
  book.pressStep("SchoolDrop", &PlayerHandler::pressSchoolDrop);
  // For this flag and the next, the press only starts the fade; the rest is left to
  // ShopingCenterDrop and Pharmacyinn, three seconds later.
  book.pressStep("ShopingDrop", &PlayerHandler::fadeOn);
  book.pressStep("pharmacyin", &PlayerHandler::fadeOn);
  // The level files add to the same book. Two levels may use one flag, as CarIn is used at level
  // indices 1 and 3, and the level list passed with the step keeps them apart.
  registerLevels1to3(book);
  registerLevels4to7(book);
  registerLevels8to13(book);
}
