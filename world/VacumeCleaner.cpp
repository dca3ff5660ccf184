#include "world/VacumeCleaner.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/reflection.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/physics/collider.hpp"

using hd::engine;

void VacumeCleaner::onTriggerEnter(hd::Collider& other) {
  hd::GameObject* piece = other.gameObject();
  // A piece already sucked up this frame is gone, even though it is removed at the frame's end.
  if (!piece || !piece->compareTag("Wasteted") || piece->isDestroyed()) return;
  engine().destroy(piece);
  ValueCheck = collected_;
  collected_ += 1;
  onGarbageCounted.invoke(hd::Value(collected_));
  if (VacumeCollectSound)
    if (auto* sound = VacumeCollectSound->getComponent<hd::AudioSource>()) sound->play();
}

void VacumeCleaner::update() {
  // The check lags the count by one piece, so the eleventh piece finishes the task.
  if (finished_ || ValueCheck <= 9) return;
  finished_ = true;
  engine().log().info("Garbage is Done");
  if (TaskDonePanel) TaskDonePanel->setActive(true);
  invoke("GarbageDone", 3);
  if (Canvas) Canvas->setActive(false);
}

void VacumeCleaner::GarbageDone() { onGarbageDone.invoke(); }

void VacumeCleaner::reflect() {
  hd::TypeRegistry::global()
      .add<VacumeCleaner>("VacumeCleaner")
      .base<hd::Component>()
      .field("ValueCheck", &VacumeCleaner::ValueCheck)
      .field("VacumeCollectSound", &VacumeCleaner::VacumeCollectSound)
      .field("Canvas", &VacumeCleaner::Canvas)
      .field("TaskDonePanel", &VacumeCleaner::TaskDonePanel)
      .field("onGarbageCounted", &VacumeCleaner::onGarbageCounted)
      .field("onGarbageDone", &VacumeCleaner::onGarbageDone)
      .method("GarbageDone", &VacumeCleaner::GarbageDone);
}
