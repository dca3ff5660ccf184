// What of the 3D scene is drawn: content shapes at their world placement, the renderer's own
// marks (footstep arrows, task-marker glows, world sprites) and what is left out.
#include "engine/platform/render/scene_collector.hpp"

#include "engine/media/mesh_renderer.hpp"
#include "engine/media/model_renderer.hpp"
#include "engine/physics/character_motor.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

using platform::MeshShape;

// Gives the tests a scene to fill with shapes and one draw list that is read after each collect.
// The list is used again within a test, and the loops over cases count on collectScene starting it
// afresh. What collect() and opaque() return refers into that same list, so a later collect
// changes it.
class SceneCollectorTest : public ComponentTest {
 protected:
  MeshRenderer* shape(const std::string& name, const std::string& kind, Color colour = Color::white(),
                      GameObject* parent = nullptr) {
    auto* m = add<MeshRenderer>(name, parent);
    m->shape = kind;
    m->color = colour;
    return m;
  }
  const platform::SceneDrawList& collect() {
    platform::collectScene(e(), 0.0, list);
    return list;
  }
  // The shape's enum value is the index into the list's per-shape arrays, here and for the
  // casters.
  const std::vector<platform::MeshInstance>& opaque(MeshShape s) { return list.opaque[std::size_t(s)]; }
  platform::SceneDrawList list;
};

TEST_F(SceneCollectorTest, ShapesAreInstancesOfTheirMeshAtTheirWorldPlacement) {
  GameObject* car = e().createObject("Car");
  car->transform().setLocalPosition({10, 0, 5});
  car->transform().setLocalScale({2, 1, 1});
  car->transform().setLocalEulerAngles({0, 90, 0});
  // The wheel hangs under a car that is moved, stretched and turned, so its own local placement
  // alone would give the wrong matrix. The expected one comes from the wheel's localToWorld.
  MeshRenderer* wheel = shape("Wheel", "cylinder", Color::black(), car);
  wheel->transform().setLocalPosition({1, 0.5f, 2});
  wheel->transform().setLocalEulerAngles({0, 0, 90});
  shape("Ground", "box");
  collect();
  ASSERT_EQ(opaque(MeshShape::Cylinder).size(), 1u);
  ASSERT_EQ(opaque(MeshShape::Box).size(), 1u);
  const glm::mat4 expected = wheel->transform().localToWorld();
  const glm::mat4& got = opaque(MeshShape::Cylinder)[0].model;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(got[c][r], expected[c][r], 1e-4) << c << "," << r;
  EXPECT_EQ(opaque(MeshShape::Cylinder)[0].color, glm::vec4(0, 0, 0, 1));
}

TEST_F(SceneCollectorTest, TranslucentColoursAreDrawnApartAndNothingHiddenIsDrawn) {
  shape("Glass", "quad", Color{1, 1, 1, 0.5f});
  GameObject* hidden = shape("Hidden", "box")->gameObject();
  // This sphere is never switched off itself; it has to vanish because its parent is inactive.
  shape("UnderHidden", "sphere", Color::white(), hidden);
  hidden->setActive(false);
  // Here only the component is off, while its object stays active.
  shape("Switched", "box")->setEnabled(false);
  shape("Nothing", "none");
  // A zero on one axis leaves a box without volume, and it is skipped.
  shape("Flat", "box")->transform().setLocalScale({1, 0, 1});
  GameObject* widget = e().createObject("Panel");
  // The RectTransform on the parent makes this part of the UI, so the box below it stays out of
  // the 3D scene.
  widget->addComponent<RectTransform>();
  shape("InTheUi", "box", Color::white(), widget);
  collect();
  EXPECT_EQ(list.translucent.size(), 1u);
  EXPECT_EQ(list.translucent[0].shape, MeshShape::Quad);
  // Only the glass is left, so this covers the six other shapes at once.
  EXPECT_EQ(list.instanceCount(), 1u);
}

TEST_F(SceneCollectorTest, FootstepGuidesLieOnTheFloorAsArrows) {
  // The match ignores case, takes both spellings and works anywhere in the name, but "Foot" alone
  // is not enough.
  EXPECT_TRUE(platform::isFootstepGuide("Level2FootSetp3"));
  EXPECT_TRUE(platform::isFootstepGuide("footsteps1"));
  EXPECT_TRUE(platform::isFootstepGuide("level14footsteps"));
  EXPECT_FALSE(platform::isFootstepGuide("Footpath"));
  // The renderer asks for a quad; the name overrides that and makes it an arrow.
  MeshRenderer* step = shape("Level1FootSetp1", "quad", Color{1, 1, 1, 0.8f});
  // Width 0.6 and length 1.2 differ, so mixed-up axes would show in the column lengths checked
  // below.
  step->transform().setLocalScale({0.6f, 1, 1.2f});
  step->transform().setLocalEulerAngles({0, 90, 0});
  collect();
  ASSERT_EQ(list.translucent.size(), 1u);
  EXPECT_EQ(list.translucent[0].shape, MeshShape::Arrow);
  const glm::mat4& m = list.translucent[0].instance.model;
  // Turned to +x: the arrow's length (its z) now runs along x.
  EXPECT_NEAR(glm::length(glm::vec3(m[2])), 1.2f, 1e-4);
  EXPECT_NEAR(m[2][0], 1.2f, 1e-4);
  EXPECT_NEAR(glm::length(glm::vec3(m[0])), 0.6f, 1e-4);
}

TEST_F(SceneCollectorTest, TaskTriggersWithoutAShapeGlow) {
  struct Case {
    const char* tag;
    bool trigger, hasShape, onBody, glows;
  };
  // A glow needs a trigger, a tag other than "Untagged" or "Player", no mesh renderer of its own
  // and no body above it. The first row meets all of these, and each later row breaks one.
  const Case cases[] = {
      {"WashRoom", true, false, false, true},  {"Untagged", true, false, false, false},
      {"WashRoom", false, false, false, false}, {"Wasteted", true, true, false, false},
      {"Player", true, false, false, false},   {"ChildDrop", true, false, true, false},
  };
  for (const Case& c : cases) {
    GameObject* owner = e().createObject("Body");
    // The body sits on the parent and not on the marker, so the check has to look up the
    // hierarchy.
    if (c.onBody) owner->addComponent<Rigidbody>();
    GameObject* marker = e().createObject("TriggerPoint", owner);
    marker->setTag(c.tag);
    auto* col = marker->addComponent<Collider>();
    col->isTrigger = c.trigger;
    col->size = {2.5f, 3, 2.5f};
    col->center = {0, 1.5f, 0};
    if (c.hasShape) marker->addComponent<MeshRenderer>();
    collect();
    std::size_t columns = 0;
    for (const auto& t : list.translucent) columns += t.shape == MeshShape::Column;
    EXPECT_EQ(columns, c.glows ? 1u : 0u) << c.tag << c.trigger << c.hasShape << c.onBody;
    if (c.glows) {
      const glm::mat4& m = list.translucent[0].instance.model;
      // The fourth column of the matrix is the position. A volume 3 tall centred at 1.5 stands on
      // y 0, and the column mesh is 1 tall, so its y scale is the height itself.
      EXPECT_NEAR(m[3][1], 1.5f, 1e-4) << "centred on the collider";
      EXPECT_NEAR(m[1][1], 3.0f, 1e-4) << "as tall as the volume";
    }
    e().destroy(owner);
    // The marker has to be gone before the next case, since collect takes in the whole scene and
    // would count its column again.
    frames(1);
  }
}

TEST_F(SceneCollectorTest, TheSunGivesTheLightsDirectionAndLabelsAreKept) {
  GameObject* sun = e().createObject("Sun");
  // A turn of 90 degrees about x takes the sun's forward axis +z to -y.
  sun->transform().setLocalEulerAngles({90, 0, 0});
  // The shape "none" draws no mesh, but its label must still be collected.
  MeshRenderer* sign = shape("Value", "none");
  sign->label = "200";
  collect();
  EXPECT_NEAR(list.lightDirection.y, -1.0f, 1e-4) << "straight down";
  ASSERT_EQ(list.labels.size(), 1u);
  EXPECT_EQ(list.labels[0].text, "200");
}

TEST_F(SceneCollectorTest, OnlyOpaqueShapesThatCastShadowsAreCasters) {
  shape("Wall", "box");
  shape("Ceiling", "box")->castShadows = false;
  shape("Window", "quad", Color{1, 1, 1, 0.4f});
  shape("Level1FootSetp1", "quad");
  collect();
  EXPECT_EQ(opaque(MeshShape::Box).size(), 2u);
  ASSERT_EQ(list.casters[std::size_t(MeshShape::Box)].size(), 1u);
  // The four are two boxes, the window and the footstep arrow; the ceiling is drawn although it
  // casts nothing.
  EXPECT_EQ(list.instanceCount(), 4u) << "casters are not counted twice";
  std::size_t casters = 0;
  for (const auto& c : list.casters) casters += c.size();
  EXPECT_EQ(casters, 1u) << "neither glass nor footstep guides cast";
}

// A camera fades what stands between it and the player: see-through on the way, left out of
// the view when gone, and casting its shadow all along.
TEST_F(SceneCollectorTest, FadedShapesAndModelsTurnSeeThroughThenGoButKeepTheirShadow) {
  struct Case {
    float fade;
    bool drawn;
    float alpha;
  };
  // Alpha is 1 - fade, so 0.98 still draws at 0.02 while 0.99 counts as gone. The cut-off lies
  // between these two.
  for (const Case& c : {Case{0.0f, true, 1.0f}, Case{0.5f, true, 0.5f}, Case{0.98f, true, 0.02f}, Case{0.99f, false, 0.0f},
                        Case{1.0f, false, 0.0f}}) {
    SCOPED_TRACE(c.fade);
    MeshRenderer* wall = shape("Wall", "box");
    wall->fade = c.fade;
    auto* sofa = add<ModelRenderer>("Sofa");
    sofa->model = "Sofa";
    sofa->fade = c.fade;
    collect();
    // The wall is in the caster list at every fade, even once it has left both drawn lists.
    EXPECT_EQ(list.casters[std::size_t(MeshShape::Box)].size(), 1u);
    const bool opaqueWall = opaque(MeshShape::Box).size() == 1;
    EXPECT_EQ(opaqueWall, c.fade == 0.0f);
    // Only the wall can appear here. The sofa is a model, and models stay in their own list with a
    // flag for being translucent.
    EXPECT_EQ(list.translucent.size(), c.drawn && c.fade > 0 ? 1u : 0u);
    if (!list.translucent.empty()) {
      EXPECT_NEAR(list.translucent[0].instance.color.a, c.alpha, 1e-5f);
    }
    ASSERT_EQ(list.models.draws.size(), 1u);  // there for the shadow even when gone
    EXPECT_EQ(list.models.draws[0].shadowOnly, !c.drawn);
    EXPECT_EQ(list.models.draws[0].translucent(), c.fade > 0);
    if (c.drawn) {
      EXPECT_NEAR(list.models.draws[0].tint.a, c.alpha, 1e-5f);
    }
    e().destroy(wall->gameObject());
    // Both objects go before the next case, or its counts of one would become two.
    e().destroy(sofa->gameObject());
    e().frame(1.0 / 60);
  }
}

TEST_F(SceneCollectorTest, CharactersGetAContactShadowAtTheirFeet) {
  // A walker stands on its feet; its body's capsules are its own, not more characters.
  GameObject* mother = e().createObject("Mother");
  mother->transform().setLocalPosition({4, 2, 6});
  mother->addComponent<CharacterMotor>();
  auto* body = mother->addComponent<Collider>();
  body->shape = ColliderShape::Capsule;
  body->radius = 0.4f;
  shape("MotherBody", "capsule", Color::white(), mother)->transform().setLocalPosition({0, 0.9f, 0});
  // A standing child: a capsule 1.4 tall centred 0.7 over the floor at y 1.
  MeshRenderer* child = shape("Child", "capsule");
  // The capsule mesh is 2 tall, so a y scale of 0.7 makes it 1.4. Its lowest point is 1.7 - 0.7 =
  // 1.0.
  child->transform().setLocalPosition({-3, 1.7f, 0});
  child->transform().setLocalScale({0.45f, 0.7f, 0.45f});
  // A sleeper lying along x on a bed whose top is at y 0.5.
  MeshRenderer* sleeper = shape("Sleeper", "capsule");
  sleeper->transform().setLocalPosition({10, 0.75f, 0});
  sleeper->transform().setLocalScale({0.5f, 0.8f, 0.5f});
  // Turned about z, the length of 1.6 lies along x and half the width, 0.25, reaches down: 0.75 -
  // 0.25 = 0.5.
  sleeper->transform().setLocalEulerAngles({0, 0, 90});
  shape("Ghost", "capsule", Color{1, 1, 1, 0.3f});
  collect();
  // The walker, the child and the sleeper make three. The ghost is translucent and gets none, and
  // the mother's body shape adds no second one.
  ASSERT_EQ(list.contactShadows.size(), 3u);
  const auto& walker = list.contactShadows[0];
  EXPECT_NEAR(walker.ground.x, 4, 1e-4);
  EXPECT_NEAR(walker.ground.y, 2, 0.05) << "at the walker's feet";
  EXPECT_GT(walker.radius, 0.4f);
  // The player is the object with the CharacterMotor, and its position is reported along with the
  // shadows.
  ASSERT_TRUE(list.player);
  EXPECT_NEAR(list.player->z, 6, 1e-4);
  EXPECT_NEAR(list.contactShadows[1].ground.y, 1.0f, 0.05) << "under the child's lowest point";
  EXPECT_NEAR(list.contactShadows[1].ground.x, -3, 1e-4);
  EXPECT_NEAR(list.contactShadows[2].ground.y, 0.5f, 0.05) << "under the lying sleeper";
  EXPECT_GT(list.contactShadows[2].radius, list.contactShadows[1].radius) << "as wide as the body lies";
}

TEST_F(SceneCollectorTest, ImagesInTheWorldAreDiscsAndTheirOffSpritesDim) {
  auto* peg = add<Image>("Peg0");
  peg->sprite = "wheel-peg";
  auto* bulb = add<Image>("Bulb");
  bulb->sprite = "wheel-light-off";
  collect();
  // The checks below take the peg as the first disc and the bulb as the second, the order in which
  // they were added.
  ASSERT_EQ(opaque(MeshShape::Disc).size(), 2u);
  // The disc mesh is 1 wide, so the length of the matrix's first column is the peg's drawn
  // diameter.
  EXPECT_NEAR(glm::length(glm::vec3(opaque(MeshShape::Disc)[0].model[0])), 0.22f, 1e-4);
  EXPECT_NEAR(opaque(MeshShape::Disc)[1].color.r, 0.5f, 1e-4);
}

}  // namespace
}  // namespace hd::test
