#pragma once
// The task controller of the gameplay scene. It prepares the level's cars and outfits, raises
// task flags when the player's body touches a trigger volume, runs the press step of every
// raised flag when the action button is pressed (each schedules its handler by name), and
// runs the brushing bar every frame. The handlers live in one file per group of levels.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/math.hpp"
#include "gameplay/TaskFlags.hpp"
#include "gameplay/levels/Levels1to3Refs.hpp"
#include "gameplay/levels/Levels4to7Refs.hpp"
#include "gameplay/levels/Levels8to13Refs.hpp"

namespace hd {
class AudioSource;
class Collider;
class GameObject;
class Slider;
class Text;
}  // namespace hd

// The scene references of levels 1 to 13 live in one plain struct per group of levels.
class PlayerHandler : public hd::Behaviour, public Levels1to3Refs, public Levels4to7Refs, public Levels8to13Refs {
 public:
  static inline PlayerHandler* Instance = nullptr;

  // Task flags, one per row of gameplay/TaskFlags.hpp and named as the row (`PlayerHandler::Kids`):
  // raised by trigger volumes, cleared by the task's handler; they outlive scenes.
#define HD_DECLARE_TASK_FLAG(name, tag, entry, leave, handler, delay) static inline bool name = false;
  HD_TASK_FLAGS(HD_DECLARE_TASK_FLAG)
#undef HD_DECLARE_TASK_FLAG
  static inline bool ProgressStatus = false;
  static inline bool BurshPres = false;

  int a = 0;
  float ProgressValue = 0.0f;
  int GarbageValue = 0;
  int B = 0;

  // The walking character and its three body models (boy, mother, girl) and avatars.
  hd::GameObject* Mother = nullptr;
  hd::GameObject* BoyBodyTransform = nullptr;
  hd::GameObject* MotherBodyTransform = nullptr;
  hd::GameObject* GirlBodyTransform = nullptr;
  std::string PlayerMother, PlayerBoy, PlayerGirl;

  // Controls and cameras.
  hd::GameObject *PlayerControl = nullptr, *PlayerCamera = nullptr, *DriveCanvas = nullptr, *DriveCamera = nullptr,
                 *MotherCameraView = nullptr, *WashRoomCamera = nullptr, *ChildRoomCamera = nullptr,
                 *KitchenCamera = nullptr, *KitchenCameraFocus = nullptr, *KitchenLunchCamera = nullptr,
                 *KitchnCamera = nullptr;
  hd::GameObject *PlayerCar = nullptr, *PlayerNewCar = nullptr;

  // Interface objects.
  hd::Slider* ProgressBar = nullptr;
  hd::GameObject *BurshButton = nullptr, *BakingButton = nullptr, *TalkButton = nullptr,
                 *TalkPetShopButton = nullptr, *TalkButtonDoctor = nullptr, *Canvas = nullptr,
                 *FadeImage = nullptr, *Fadedimagecompleted = nullptr;
  hd::Text* TotalTrashCount = nullptr;
  hd::AudioSource* TriggerSound = nullptr;

  // Conversation viewpoints: element 0 the other speaker, element 1 the mother.
  std::vector<hd::GameObject*> CameraViewPosition, CameraViewPositionShop, CameraViewHospital;

  // Level index 0.
  hd::GameObject *TriggerPoint1 = nullptr, *TriggerPoint2 = nullptr, *TriggerPoint3 = nullptr, *TriggerPoint4 = nullptr;
  hd::GameObject *Level1FootSetp1 = nullptr, *Level1FootSetp2 = nullptr, *Level1FootSetp3 = nullptr,
                 *Level1FootSetp4 = nullptr;
  hd::GameObject *Child = nullptr, *Girl = nullptr, *PlayerBursh = nullptr, *BackingAssest = nullptr,
                 *PlayerHandTray = nullptr, *DummyTableTray = nullptr, *ChildPlayerHand = nullptr;

  PlayerHandler() = default;
  void start() override;
  void update() override;
  void onDestroy() override;

  // The one contact path of every body the player moves (the mother and the cars).
  void OnBodyTriggerEnter(hd::Collider& volume);
  // Where the last task volume the player entered stands: the task-done sparkle plays there.
  hd::Vec3 lastTaskPlace{0.0f};
  // The children's getting-up cut-scene, shown when they are woken; may be absent.
  hd::GameObject* ChildrenGetUp = nullptr;
  bool hasTaskPlace = false;
  void OnBodyTriggerExit(hd::Collider& volume);
  // The collider that stands for the player now: the driven car while driving, else the mother.
  hd::Collider* currentBody() const;

  void TakeAction();
  void PressDown();
  void PressUp();
  void FadeImageOff();
  void TextNoteOff();
  void Complete();

  // Level index 0.
  void WashRoom();
  void ChildWake();
  void BakingFood();
  void Backing();
  void BackingCompleteEvent();
  void FoodServeTable();

  // Arrival by car at a shop (acts at once); the wait's branches are the levels' own.
  void ShopingCenterDrop();

  // The vacuum cleaner's count of trash sucked up, wired in the scene.
  void GarbageCounted(int count) { GarbageValue = count; }

  // Conversations.
  void DiscussWithManager();

  // The tables the dispatcher runs on, all read off the rows of gameplay/TaskFlags.hpp (tests
  // read them too).
  enum class Entry { FlagAndButton, ButtonThenFlag, Special };
  enum class Leave { KeepButton, HideButton };
  struct TaskFlag {
    const char* name;
    bool* flag;
    const char* tag;
    Entry entry;
    Leave leave;
    const char* handler;  // empty when no press acts on the flag
    double delay;
  };
  struct TriggerRow {
    const char* tag;
    const char* flag;  // empty when the row raises no flag
    Entry entry;
    Leave leave;
  };
  struct PressRow {
    const char* flag;
    const char* handler;
    double delay;
  };
  static const std::vector<TaskFlag>& taskFlags();
  static const std::vector<TriggerRow>& triggerTable();
  static const std::vector<PressRow>& pressOrder();
  static bool* flagNamed(std::string_view name);

  static void reflect();

  // Step notation of the level scripts, used by the handlers of every level.
  void fadeOn();
  void fadeOff();
  void freeze();
  void release();
  void note(const std::string& text);
  // The instruction label, the task-done label and the instruction panel, each on its own.
  static void setTextNote(const std::string& text);
  static void setDoneNote(const std::string& text);
  static void showInstructionPanel();
  void done(const std::string& text);
  void noteOffAfter(double seconds);
  void ad();
  void anim(const char* parameter, bool on);
  void placeMother(hd::Vec3 position, float yaw);
  void walkingMode();
  static void show(hd::GameObject* object, bool on);
  void setKinematic(hd::GameObject* body, bool on);
  void setKitController(hd::GameObject* car, bool on);
  void setOutfit(hd::GameObject* body, int on, int off);
  void setAvatar(const std::string& avatar);
  void runHandlerNow(const char* handler);
  // One click of a conversation (lines by click count, each with its viewpoint); past the last
  // line it runs `closing`.
  // A talk opens on the mother's viewpoint (the second of `views`), where the first line, her
  // greeting, is said.
  void openTalkOn(const std::vector<hd::GameObject*>& views);
  void converse(const std::vector<const char*>& lines, const std::vector<hd::GameObject*>& views,
                const std::function<void()>& closing);

  // Press steps (the handler each schedules is in the press order).
  void pressWashRoom();
  void pressKids();
  void pressKitchen();
  void pressFoodServe();
  void pressSchoolDrop();


 private:
  void enterSpecial(const std::string& tag, hd::Collider& volume);
  void runPressStep(const PressRow& row);
  void holdToFill();
  void closeManagerTalk();

  hd::Routine Wait();
  hd::Routine WaitShopingCenter();
};
