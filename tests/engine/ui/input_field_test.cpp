/*
 * Checks how a text field takes text from code, from scripts and from typing. New text is cut to
 * the character limit first and then compared with the current text, and that comparison decides
 * whether a change is reported. Setting the property from a script and setTextWithoutNotify stay
 * silent, while setText and typing report. The fixture's listeners record the reports in order, so
 * a test can compare the whole sequence at its end.
 */
#include "engine/ui/input_field.hpp"

#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

class InputFieldTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    field = add<InputField>("NameField");
    field->onValueChanged.addListener([this](const Value& v) { changed.push_back(v.text()); });
    field->onEndEdit.addListener([this](const Value& v) { ended.push_back(v.text()); });
  }
  InputField* field = nullptr;
  std::vector<std::string> changed, ended;
};

TEST_F(InputFieldTest, CharacterLimitCutsWholeCharacters) {
  struct Case {
    int limit;
    const char* input;
    const char* expected;
  };
  // A limit of zero or below means no limit. The limit counts characters, not bytes: the two bytes
  // c3 a9 are one letter in UTF-8, so limit 2 keeps three bytes of the sixth input.
  const Case cases[] = {
      {0, "hello", "hello"},     {-1, "hello", "hello"}, {3, "hello", "hel"},  {3, "ab", "ab"},
      {5, "hello", "hello"},     {2, "h\xc3\xa9llo", "h\xc3\xa9"},         {1, "\xc3\xa9t\xc3\xa9", "\xc3\xa9"},
  };
  for (const Case& c : cases) {
    field->characterLimit = c.limit;
    // Emptied silently, so the result owes nothing to the text left by the previous case.
    field->setTextWithoutNotify("");
    field->setText(c.input);
    EXPECT_EQ(field->text(), c.expected) << c.limit << " " << c.input;
  }
}

TEST_F(InputFieldTest, ValueChangedOnlyOnChangeAndEndEditAlways) {
  field->setText("Sam");
  field->setText("Sam");
  field->setTextWithoutNotify("Alex");
  // Assigning the member directly leaves the stored "Alex" uncut; the limit takes effect at the
  // next setText.
  field->characterLimit = 3;
  field->setText("Alexander");  // cut to "Ale", which differs from "Alex"
  field->setText("Alec");       // cut to "Ale" again: no change
  field->endEdit();
  field->endEdit();
  EXPECT_EQ(changed, (std::vector<std::string>{"Sam", "Ale"}));
  // Ending the edit reports the current text even if nothing changed since the last time, so two
  // calls give two entries.
  EXPECT_EQ(ended, (std::vector<std::string>{"Ale", "Ale"}));
}

TEST_F(InputFieldTest, ScriptWritesAreSilent) {
  ASSERT_EQ(set(*field, "text", "Robin"), "");
  EXPECT_EQ(field->text(), "Robin");
  // Unlike a direct assignment, a script write to the limit cuts the text already held, here from
  // "Robin" to "Ro", and does so without a report.
  ASSERT_EQ(set(*field, "characterLimit", 2), "");
  EXPECT_EQ(get(*field, "text").text(), "Ro");
  EXPECT_TRUE(changed.empty());
  call(*field, "setText", {"Jo"});
  call(*field, "setText", {"Kim"});
  EXPECT_EQ(changed, (std::vector<std::string>{"Jo", "Ki"}));
}

TEST_F(InputFieldTest, TypingRespectsLimitAndInteractable) {
  field->characterLimit = 4;
  EXPECT_TRUE(field->typeText("ab"));
  // Two characters are free, so the first two of the four go in and the rest are dropped. The call
  // still returns true because the text changed.
  EXPECT_TRUE(field->typeText("\xc3\xa9xyz"));
  EXPECT_EQ(field->text(), "ab\xc3\xa9x");
  EXPECT_FALSE(field->typeText("q")) << "full: nothing changes";
  EXPECT_TRUE(field->backspace());
  EXPECT_TRUE(field->backspace());
  EXPECT_EQ(field->text(), "ab") << "backspace removes a whole character";
  field->interactable = false;
  EXPECT_FALSE(field->typeText("c"));
  EXPECT_FALSE(field->backspace());
  field->interactable = true;
  field->gameObject()->setActive(false);
  EXPECT_FALSE(field->typeText("c"));
  // The refused calls add no entry: one each for the two accepted inputs and the two backspaces.
  EXPECT_EQ(changed, (std::vector<std::string>{"ab", "ab\xc3\xa9x", "ab\xc3\xa9", "ab"}));
}

}  // namespace
}  // namespace hd::test
