// The "StoreData" resource's reader: what it takes, and what it says about a text it refuses.
#include "ads/StoreData.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/game_setup.hpp"

namespace {

// Feeds texts to StoreData::parse and StoreData::fault and holds the two to agree: an accepted
// text gives data and an empty fault, a refused one gives no data and a message of the form
// name:line: reason. This constant is the ending a fault carries when the text names its script
// under generatedBy, even if the JSON breaks off before its closing brace.
const std::string kWrittenBy =
    " (the file is written by tools/content/store_data.py: change the script and run ./scripts/content)";

TEST(StoreDataRead, TakesTheAliasAndIgnoresTheOtherKeys) {
  // The third text opens with a // comment and has a number under an unknown key; neither may
  // cause a refusal.
  for (const char* text : {R"({"keystoreAlias": "kettle"})",
                           R"({"generatedBy": "tools/content/store_data.py", "keystoreAlias": "kettle"})",
                           "// the build's alias\n{\"keystoreAlias\": \"kettle\", \"note\": 3}"}) {
    SCOPED_TRACE(text);
    const auto data = StoreData::parse(text);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->keystoreAlias, "kettle");
    EXPECT_EQ(StoreData::fault(text, "s.json"), "");
  }
}

TEST(StoreDataRead, ARefusedTextIsDescribedWithItsLineAndItsScript) {
  struct Case {
    const char* text;
    std::string fault;
  };
  const Case cases[] = {
      {"", "s.json:1: malformed JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {"[\"kettle\"]", "s.json:1: a StoreData is one JSON object with the text \"keystoreAlias\""},
      {"{\n \"alias\": \"x\"\n}", "s.json:1: missing the text \"keystoreAlias\""},
      {"{\n \"keystoreAlias\": 3\n}", "s.json:2: \"keystoreAlias\" must be a text, got 3"},
      {"{\"keystoreAlias\": \"a\",\n \"keystoreAlias\": \"b\"}", "s.json:2: key 'keystoreAlias' is given twice in the same object"},
      {"{\n \"generatedBy\": \"tools/content/store_data.py\",\n \"keystoreAlias\": null\n}",
       "s.json:3: \"keystoreAlias\" must be a text, got null" + kWrittenBy},
      {"{\n \"generatedBy\": \"tools/content/store_data.py\",\n \"keystoreAlias\": \"kettle\"", "s.json:3: malformed JSON: "
       "syntax error while parsing object - unexpected end of input; expected '}'" + kWrittenBy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(StoreData::parse(c.text));
    EXPECT_EQ(StoreData::fault(c.text, "s.json"), c.fault);
  }
}

TEST(StoreDataRead, TheShippedFileIsAStoreData) {
  const auto path = game::contentDir() / "resources" / "StoreData.json";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  // Passing the real path as the name makes a failure print which file and line is at fault.
  EXPECT_EQ(StoreData::fault(text.str(), path.string()), "");
}

}  // namespace
