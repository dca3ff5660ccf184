// What the mother carries names joints her models have: a misspelt joint would leave a prop
// floating at its own place in the window while every headless run looks fine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/media/joint_attachment.hpp"
#include "engine/media/model_library.hpp"
#include "engine/media/model_renderer.hpp"
#include "tests/game/game_engine.hpp"

namespace {

// Each skinned model drawn on the body or its children (every outfit, shown or not; not the
// other things held) that lacks one of the attachment's joints.
std::string missingJoints(hd::Engine& engine, const hd::JointAttachment& held) {
  std::string out;
  const std::string where = held.gameObject()->path();
  if (!held.body) return where + ": no body\n";
  int models = 0;
  auto check = [&](hd::GameObject& o) {
    auto* r = o.getComponent<hd::ModelRenderer>();
    if (!r || (&o != held.body && o.getComponent<hd::JointAttachment>())) return;
    auto model = engine.service<hd::ModelLibrary>().clips(r->model);
    if (!model || model->skins.empty()) return;
    ++models;
    for (const std::string& joint : {held.joint, held.secondJoint})
      if (!joint.empty() && model->skins.front().findJoint(joint) < 0)
        out += where + ": " + r->model + " has no joint \"" + joint + "\"\n";
  };
  check(*held.body);
  for (std::size_t i = 0; i < held.body->childCount(); ++i) check(*held.body->child(i));
  if (models == 0) out += where + ": its body draws no skinned model\n";
  return out;
}

TEST(HeldThings, EveryHeldThingNamesJointsOfItsBodysModels) {
  auto engine = game::test::freshGameEngine(game::test::Services::None);
  ASSERT_EQ(engine->scenes().loadNow("Gameplay"), "");
  std::string report;
  int held = 0;
  engine->forEachObject([&](hd::GameObject& o) {
    for (const auto& c : o.components())
      if (auto* a = dynamic_cast<hd::JointAttachment*>(c.get())) {
        ++held;
        report += missingJoints(*engine, *a);
      }
  });
  EXPECT_EQ(report, "");
  EXPECT_GT(held, 0) << "the mother carries things in her hands";
  engine.reset();
  hd::resetProcessState();
}

}  // namespace
