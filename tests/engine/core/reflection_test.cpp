/*
 * Reaches the members of a C++ class by name through its registered type information.
 * registerSample describes Sample to the global registry, and SetUp calls it before it creates the
 * component and asks for its typeInfo. The tests then set fields, call methods and use a static
 * through that information, and compare the results with the real members. Setting a field or a
 * static answers with an error text, empty on success, while a method call throws when an argument
 * does not fit.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

class Sample : public Behaviour {
 public:
  int Count = 0;
  float Speed = 1.5f;
  std::string Title;
  std::vector<GameObject*> Levels;
  // A text assigned to this field is split into one element per character.
  std::vector<char> CharText;
  Probe* Other = nullptr;
  bool Flag = false;
  static inline bool RaisedFlag = false;
  void Add(int n) { Count += n; }
  std::string Echo(std::string s) { return s + "!"; }
};

void registerSample() {
  // SetUp runs for every test, but the global registry should get this type only once.
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::global().add<Sample>("Sample")
      .field("Count", &Sample::Count).field("Speed", &Sample::Speed).field("Title", &Sample::Title)
      .field("Levels", &Sample::Levels).field("CharText", &Sample::CharText).field("Other", &Sample::Other)
      .field("Flag", &Sample::Flag).staticField("RaisedFlag", &Sample::RaisedFlag)
      .method("Add", &Sample::Add).method("Echo", &Sample::Echo);
}

class ReflectionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerSample();
    s = e().createObject("s")->addComponent<Sample>();
    info = &s->typeInfo();
  }
  // The result of findField is used without a check, so the name must be one that registerSample
  // adds.
  std::string set(const char* field, Value v) { return info->findField(field)->set(*s, v); }
  Sample* s = nullptr;
  const TypeInfo* info = nullptr;
};

TEST_F(ReflectionTest, FieldsConvertOrExplainWhyNot) {
  struct Case {
    const char* field;
    Value value;
    bool ok;
  };
  // Numbers cross between whole and float only when nothing is lost: 2.0 fits Count, 2.5 does not.
  // Texts, flags and numbers are not turned into one another, so "3" is no Count and 1 is no Flag.
  const Case cases[] = {
      {"Count", Value(3), true},      {"Count", Value(2.0), true},   {"Count", Value(2.5), false},
      {"Count", Value("3"), false},   {"Speed", Value(2), true},     {"Title", Value("x"), true},
      {"Title", Value(1), false},     {"Flag", Value(true), true},   {"Flag", Value(1), false},
      {"CharText", Value("abc"), true}, {"Levels", Value(ValueList{}), true}, {"Levels", Value(3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(set(c.field, c.value).empty(), c.ok) << c.field << " " << c.value.describe();
  EXPECT_EQ(s->CharText, (std::vector<char>{'a', 'b', 'c'}));
}

TEST_F(ReflectionTest, ComponentReferenceBindsFromAnObjectCarryingOne) {
  Probe* p = probe("target");
  // The value is an object, but the field wants a component, so the conversion looks for a Probe
  // on that object.
  EXPECT_EQ(set("Other", Value(p->gameObject())), "");
  EXPECT_EQ(s->Other, p);
  GameObject* bare = e().createObject("bare");
  EXPECT_NE(set("Other", Value(bare)), "");
  EXPECT_EQ(s->Other, p);  // a failed set leaves the field alone
}

TEST_F(ReflectionTest, OperationsAreFoundByNameAndArity) {
  const MethodInfo* add = info->findMethod("Add", 1);
  ASSERT_NE(add, nullptr);
  add->call(*s, {Value(4)});
  EXPECT_EQ(s->Count, 4);
  // The number of arguments is part of the search: the name matches here, the count does not.
  EXPECT_EQ(info->findMethod("Add", 0), nullptr);
  // Names are compared with upper and lower case kept apart.
  EXPECT_EQ(info->findMethod("add"), nullptr);
  EXPECT_EQ(info->findMethod("Echo", 1)->call(*s, {Value("hi")}).text(), "hi!");
  EXPECT_THROW(add->call(*s, {Value("x")}), ReflectionError);
}

TEST_F(ReflectionTest, StaticsReadWriteAndReset) {
  const StaticInfo* st = info->findStatic("RaisedFlag");
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->set(Value(true)), "");
  EXPECT_TRUE(Sample::RaisedFlag);
  // std::get throws if the value holds another type, so this also checks that the static is read
  // as a bool.
  EXPECT_TRUE(std::get<bool>(st->get().v));
  resetProcessState();
  EXPECT_FALSE(Sample::RaisedFlag);
}

}  // namespace
}  // namespace hd::test
