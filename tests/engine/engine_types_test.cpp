/*
 * Checks the engine's component types through the type registry instead of their C++ interfaces:
 * they are looked up by name, made by the type's own factory and changed through fields named by
 * strings. set() answers with an error text, so comparing equal to "" asserts that a value was
 * accepted and comparing unequal asserts a refusal. Nothing is registered before the first
 * lookups, so the types must already be in the registry when a test body starts.
 */
#include "engine/engine_types.hpp"

#include "engine/media/mesh_renderer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

class EngineTypesTest : public ComponentTest {};

TEST_F(EngineTypesTest, EveryEngineComponentIsCreatableByNameAndHasEnabled) {
  const TypeInfo* base = TypeRegistry::global().find("Component");
  ASSERT_NE(base, nullptr);
  EXPECT_FALSE(base->create) << "the base is abstract";
  for (const char* name : {"Text", "Button", "Slider", "InputField", "Image", "RectTransform", "Canvas", "Animator",
                           "AudioSource", "ParticleSystem", "Sequence", "Camera", "MeshRenderer", "Collider", "Rigidbody",
                           "CharacterMotor",
                           "Collider2D", "Rigidbody2D", "VehicleController", "FollowCamera", "DrivingControls",
                           "SteeringWheel", "DrivingControlChoice", "WalkingStick"}) {
    // The asserts in this loop stop the test before a missing type is dereferenced or an empty
    // factory is called.
    const TypeInfo* t = TypeRegistry::global().find(name);
    ASSERT_NE(t, nullptr) << name;
    // Parents are compared by pointer, so each type must hang directly off the one registered
    // Component entry.
    EXPECT_EQ(t->parent, base) << name;
    ASSERT_TRUE(t->create) << name;
    GameObject* o = e().createObject(std::string("With") + name);
    Component* c = o->addComponent(t->create());
    EXPECT_EQ(c->typeInfo().name, name);
    EXPECT_EQ(o->getComponent(name), c);
    ASSERT_EQ(set(*c, "enabled", false), "") << name;
    EXPECT_FALSE(c->enabled()) << name;
    EXPECT_EQ(get(*c, "enabled").describe(), "false") << name;
  }
}

TEST_F(EngineTypesTest, RegisteringAgainAddsNothing) {
  const TypeInfo* text = TypeRegistry::global().find("Text");
  const std::size_t before = text->fields.size();
  registerEngineTypes();
  registerComponentBase(TypeRegistry::global());
  // The pointer taken before the second registration is read again here, so the entry has to stay
  // in place and gain no duplicate fields.
  EXPECT_EQ(text->fields.size(), before);
  EXPECT_EQ(TypeRegistry::global().find("Component")->fields.size(), 1u);
}

TEST_F(EngineTypesTest, FieldsRefuseValuesOutsideTheirRules) {
  auto* mesh = add<MeshRenderer>("Sign");
  EXPECT_EQ(set(*mesh, "shape", "cylinder"), "");
  EXPECT_NE(set(*mesh, "shape", "cube"), "");
  // A refused value must leave the earlier one standing.
  EXPECT_EQ(mesh->shape, "cylinder");
  EXPECT_EQ(set(*mesh, "color", "#336699"), "");

  auto* collider = add<Collider>("Door");
  EXPECT_EQ(set(*collider, "shape", 2), "");
  EXPECT_EQ(collider->shape, ColliderShape::Capsule);
  EXPECT_NE(set(*collider, "shape", 7), "");
  EXPECT_EQ(set(*collider, "center", Vec3(1, 2, 3)), "");
  EXPECT_EQ(set(*collider, "isTrigger", true), "");

  auto* image = add<Image>("Bar");
  // Out of range is not refused here but clamped: 1.7 is stored as 1 and -0.2 as 0, both without
  // an error.
  EXPECT_EQ(set(*image, "fillAmount", 1.7), "");
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  EXPECT_EQ(set(*image, "fillAmount", -0.2), "");
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);

  auto* text = add<Text>("Label");
  EXPECT_EQ(set(*text, "text", "<size=20>Hi</size> there"), "");
  EXPECT_EQ(get(*text, "displayedText").text(), "Hi there");
  EXPECT_NE(set(*text, "displayedText", "x"), "");
  EXPECT_NE(set(*text, "color", 5), "");
}

}  // namespace
}  // namespace hd::test
