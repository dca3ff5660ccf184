/*
 * Brings up the stored level, then settles its end. start copies the level index from the settings
 * store into a, and that index selects the level object, the mother's starting place and the
 * opening dialogue. Complete compares the same index with the stored progress to decide whether to
 * pay, so a must keep its value while the level runs.
 */
#include "gameplay/Level_Manager.hpp"

#include "ads/AdsManager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/text.hpp"
#include "engine/settings/settings_store.hpp"
#include "frontend/SettingsKeys.hpp"
#include "gameplay/Dialough.hpp"

using hd::engine;

namespace {
// The sign is tested before the cast, because a negative index would turn into a huge unsigned
// one. A bad index is logged and gives nullptr, so callers skip that part of the set-up and carry
// on.
template <class T>
T* entryAt(std::vector<T>& list, int index, const char* what) {
  if (index >= 0 && std::size_t(index) < list.size()) return &list[std::size_t(index)];
  engine().log().error(std::string("Level_Manager: no ") + what + " entry for level " + std::to_string(index));
  return nullptr;
}
}  // namespace

void Level_Manager::start() {
  instance = this;
  hd::Resources& resources = engine().resources();
  resources.instantiate(resources.load("Mellowmere(Brisklark)"));
  a = keys::Levels.get();
  if (hd::GameObject** level = entryAt(Levels, a, "Levels"); level && *level) (*level)->setActive(true);
  if (Mother) Mother->setActive(true);
  if (hd::GameObject** marker = entryAt(StartPosition, a, "StartPosition"); marker && *marker && Mother) {
    Mother->transform().setPosition((*marker)->transform().position());
    Mother->transform().setRotation((*marker)->transform().rotation());
  }
  if (std::string* text = entryAt(DialoughText, a, "DialoughText"); text && Instruction) Instruction->ShowDlgBar(*text);
}

void Level_Manager::Complete() {
  // Pays for the first clear alone. With a count of 3, finishing index 3 makes it 4 and adds 450
  // coins; finishing index 3 again finds 3 against 4 and stores nothing. The panel and the ad
  // follow in both cases.
  if (a == keys::Level_Cleared_Count.get()) {
    // The unlock and its pay are stored together, and checkpointed into the main file.
    keys::batch([] {
      keys::Level_Cleared_Count.add(1);
      keys::Coins.add(450);
    });
    keys::flush();
  }
  if (CompletePenal) CompletePenal->setActive(true);
  if (AdsManager::instance) AdsManager::instance->_ShowInterstitialAd();
}

void Level_Manager::Fail() {
  if (FailPenal) FailPenal->setActive(true);
  engine().time().timeScale = 0;
}

void Level_Manager::reflect() {
  hd::TypeRegistry::global()
      .add<Level_Manager>("Level_Manager")
      .base<hd::Component>()
      .staticField("instance", &Level_Manager::instance)
      .field("Levels", &Level_Manager::Levels)
      .field("StartPosition", &Level_Manager::StartPosition)
      .field("DialoughText", &Level_Manager::DialoughText)
      .field("Mother", &Level_Manager::Mother)
      .field("a", &Level_Manager::a)
      .field("CompletePenal", &Level_Manager::CompletePenal)
      .field("FailPenal", &Level_Manager::FailPenal)
      .field("Instruction", &Level_Manager::Instruction)
      .field("TextNote", &Level_Manager::TextNote)
      .field("textnote", &Level_Manager::textnote)
      .method("Complete", &Level_Manager::Complete)
      .method("Fail", &Level_Manager::Fail);
}

void Level_Manager::onDestroy() {
  // A manager that has already taken over the pointer keeps it when an older one is destroyed.
  if (instance == this) instance = nullptr;
}
