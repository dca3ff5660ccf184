/*
 * Checks how JSON scene and prefab files become game objects, and how their mistakes are reported.
 * Text first goes through SceneFile::parseText, which finds faults of shape, then through build or
 * buildAll, which create components, bind fields and resolve paths between objects. Later tests
 * take the longer way: files in a temporary folder, registered with the engine, then loaded as
 * scenes or instantiated as prefabs. Component types live in one global registry, filled once
 * before the first test. Probe components record their life-cycle calls in a list that takeCalls
 * returns and empties, so its position between the steps of a test matters.
 */
#include "engine/content/scene_file.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/content/content_library.hpp"
#include "engine/core/resources.hpp"
#include "engine/engine_types.hpp"
#include "engine/media/mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_event.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

using Calls = std::vector<std::string>;

// A behaviour with a field of every kind content binds.
class TestDoor : public Behaviour {
 public:
  // The bound fields are public because they are registered as member pointers. Their starting
  // values differ from those that the binding test writes, apart from the null Target, so a field
  // that was skipped shows up.
  bool Locked = false;
  int Count = 0;
  float Speed = 1.0f;
  std::string Title;
  char Key = '?';
  Vec3 Offset{0.0f};
  GameObject* Target = nullptr;
  // A reference to a component, written in content as the path of an object. Binding has to find
  // the Probe on that object and fails if there is none.
  Probe* Sensor = nullptr;
  std::vector<GameObject*> Levels;
  std::vector<char> Letters;
  std::vector<std::string> Lines;
  UiEvent onOpen;

  // What the event methods leave behind for the tests to read. These three are not registered, so
  // content cannot set them.
  int opened = 0;
  std::string lastWord;
  GameObject* lastObject = nullptr;
  // The three methods cover the forms of a binding: no argument, a text, and an object whose path
  // is given as the argument.
  void Open() { ++opened; }
  void Say(std::string w) { lastWord = std::move(w); }
  void Point(GameObject* o) { lastObject = o; }
};

// The pure virtual method means that no instance can exist. The type is still registered, so that
// naming it in a file gives "cannot be created" and not "unknown component type".
class TestAbstract : public Component {
 public:
  virtual void mustOverride() = 0;
};

// Fails at a point that parsing and building do not reach: a file with this component is well
// formed and binds, and goes wrong when its objects wake.
class TestWakeFails : public Behaviour {
 public:
  void awake() override { throw std::runtime_error("no sound device"); }
};

// SetUp calls this for each test, but the registry is global and outlives them, so the static flag
// lets the registration run once per process.
void registerTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerEngineTypes();
  TypeRegistry& r = TypeRegistry::global();
  // The strings are the names that content files use, and the suggestions in the error tests come
  // from them: 'Cuont' leads to 'Count', 'Opn' to 'Open'. Renaming one here breaks those expected
  // texts.
  r.add<TestDoor>("TestDoor").base<Component>()
      .field("Locked", &TestDoor::Locked).field("Count", &TestDoor::Count).field("Speed", &TestDoor::Speed)
      .field("Title", &TestDoor::Title).field("Key", &TestDoor::Key).field("Offset", &TestDoor::Offset)
      .field("Target", &TestDoor::Target).field("Sensor", &TestDoor::Sensor).field("Levels", &TestDoor::Levels)
      .field("Letters", &TestDoor::Letters).field("Lines", &TestDoor::Lines).field("onOpen", &TestDoor::onOpen)
      .method("Open", &TestDoor::Open).method("Say", &TestDoor::Say).method("Point", &TestDoor::Point);
  r.add<TestAbstract>("TestAbstract").base<Component>();
  r.add<TestWakeFails>("TestWakeFails").base<Component>();
}

// A content folder in the temp directory, removed after the test.
class TempContent {
 public:
  TempContent() {
    static int counter = 0;
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The clock keeps separate runs apart, and the counter keeps apart two folders made within one
    // tick of the clock in the same run.
    dir_ = std::filesystem::temp_directory_path() /
           ("hd_content_test_" + std::to_string(stamp) + "_" + std::to_string(counter++));
    // Content is told apart by folder, so both exist from the start. The write method creates no
    // folders, which limits it to paths under these two or directly in the root.
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "prefabs");
  }
  ~TempContent() {
    // The error_code form does not throw on a failed removal, and a destructor that threw would
    // end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path write(const std::string& relative, const std::string& text) const {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(dir_ / relative) << text;
    return dir_ / relative;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

class SceneFileTest : public EngineTest {
 protected:
  void SetUp() override {
    registerTestTypes();
    EngineTest::SetUp();
  }

  // Parses `text`; on failure returns the error, else builds it into the active scene and
  // returns the first build error (or an empty message).
  ContentError firstError(const std::string& text) {
    ContentError error;
    std::optional<SceneFile> file = SceneFile::parseText(text, "t.json", error);
    // A parse failure stops here, so an error of shape and an error of building cannot come from
    // the same call.
    if (!file) return error;
    auto errors = file->buildAll(e(), nullptr);
    return errors.empty() ? ContentError{} : errors.front();
  }

  // Parses and builds `text` into the active scene, failing the test on any error.
  GameObject* load(const std::string& text) {
    ContentError error;
    std::optional<SceneFile> file = SceneFile::parseText(text, "t.json", error);
    // EXPECT and a plain return, because the ASSERT macros need a function that returns void. A
    // caller gets null after the failure has been recorded.
    EXPECT_TRUE(file) << error.describe();
    if (!file) return nullptr;
    GameObject* root = nullptr;
    EXPECT_EQ(file->build(e(), nullptr, &root), "");
    return root;
  }

  // With true the search includes inactive objects, which the test of inactive objects depends on.
  GameObject* find(const char* name) { return e().findByName(name, true); }
  template <class T>
  T* component(const char* objectName) {
    // A missing object and a missing component both give null, so a test can stop at one ASSERT
    // instead of calling through a null pointer.
    GameObject* o = find(objectName);
    return o ? o->getComponent<T>() : nullptr;
  }
};

// ---- problems in files ----

TEST_F(SceneFileTest, BadFilesNameTheLineAndTheProblem) {
  struct Case {
    const char* what;
    const char* text;
    int line;
    // Names from the root down, joined by '/', such as House/Door. Empty when the fault lies
    // outside a named object.
    const char* objectPath;
    const char* fragment;
  };
  // The line is that of the nearest thing at fault, not of the object that holds it. A misspelt
  // key reports its own line and a bad binding the line on which that binding starts. An unknown
  // component type reports the line where the component opens, even with "type" a line further
  // down. A missing comma shows up where the parser meets the next object. Some rows put further
  // keys after the bad one, to show that they do not move the reported line.
  const Case cases[] = {
      {"missing comma", R"({ "scene": "S",
  "objects": [ { "name": "A" }
               { "name": "B" } ] })",
       3, "", "malformed JSON"},
      {"unterminated", R"({ "scene": "S",
  "objects": [)",
       2, "", "malformed JSON"},
      {"repeated key", R"({ "scene": "S",
  "objects": [ { "name": "A",
                 "name": "B" } ] })",
       3, "", "key 'name' is given twice"},
      {"not an object", R"([1, 2])", 1, "", "one JSON object"},
      {"no scene name", R"({
  "objects": [] })",
       1, "", "missing the \"scene\""},
      {"blank scene name", R"({
  "scene": "  ", "objects": [] })",
       2, "", "name is blank"},
      {"scene and prefab", R"({ "scene": "S",
  "prefab": "P", "objects": [] })",
       2, "", "not both"},
      {"unknown top-level key", R"({ "scene": "S",
  "objcts": [] })",
       2, "", "unknown key 'objcts' (did you mean 'objects'?)"},
      {"unknown object key", R"({ "scene": "S", "objects": [
  { "name": "House",
    "positon": [1, 2, 3] } ] })",
       3, "House", "unknown key 'positon' (did you mean 'position'?)"},
      {"object without name", R"({ "scene": "S", "objects": [
  { "tag": "Player" } ] })",
       2, "", "needs a \"name\""},
      {"slash in a name", R"({ "scene": "S", "objects": [
  { "name": "a/b" } ] })",
       2, "", "has a '/'"},
      {"bad position", R"({ "scene": "S", "objects": [
  { "name": "House",
    "position": [1, 2] } ] })",
       3, "House", "three numbers"},
      {"keep-alive child", R"({ "scene": "S", "objects": [
  { "name": "House", "children": [
    { "name": "Door",
      "keepAlive": true } ] } ] })",
       4, "House/Door", "only a root object"},
      {"component without type", R"({ "scene": "S", "objects": [
  { "name": "House", "components": [
    { "Count": 3 } ] } ] })",
       3, "House", "needs a \"type\""},
      {"prefab with two roots", R"({ "prefab": "P",
  "objects": [ { "name": "A" }, { "name": "B" } ] })",
       2, "", "exactly one root object"},
      {"unknown component type", R"({ "scene": "S", "objects": [
  { "name": "House", "components": [
    { "Count": 1,
      "type": "TestDor" } ] } ] })",
       3, "House", "unknown component type 'TestDor' (did you mean 'TestDoor'?)"},
      {"abstract component", R"({ "scene": "S", "objects": [
  { "name": "House", "components": [
    { "type": "TestAbstract" } ] } ] })",
       3, "House", "cannot be created"},
      {"unknown field", R"({ "scene": "S", "objects": [
  { "name": "House", "children": [ { "name": "Door", "components": [
    { "type": "TestDoor",
      "Cuont": 3 } ] } ] } ] })",
       4, "House/Door", "field 'Cuont' of TestDoor: no such field (did you mean 'Count'?)"},
      {"wrong kind", R"({ "scene": "S", "objects": [
  { "name": "House", "components": [ { "type": "TestDoor",
    "Title": "ok",
    "Count": "three" } ] } ] })",
       4, "House", "field 'Count' of TestDoor: expected a whole number, got \"three\""},
      {"line of a field whose object goes on", R"({ "scene": "S", "objects": [
  { "name": "House", "components": [ { "type": "TestDoor", "onOpen": [],
    "Count": "three" } ],
    "tag": "Building", "layer": 1, "active": true, "children": [], "scale": [1, 1, 1] } ] })",
       3, "House", "expected a whole number"},
      {"wrong character", R"({ "scene": "S", "objects": [
  { "name": "House", "components": [ { "type": "TestDoor",
    "Key": "ab" } ] } ] })",
       3, "House", "expected one character"},
      {"checked property", R"({ "scene": "S", "objects": [
  { "name": "House",
    "shape": "blob" } ] })",
       3, "House", "unknown shape \"blob\""},
      {"dangling child", R"({ "scene": "S", "objects": [
  { "name": "House", "children": [ { "name": "Door" } ] },
  { "name": "Key", "components": [ { "type": "TestDoor",
    "Target": "House/Dor" } ] } ] })",
       4, "Key", "'House/Dor': 'House' has no child 'Dor' (did you mean 'Door'?)"},
      {"dangling root", R"({ "scene": "S", "objects": [
  { "name": "Key", "components": [ { "type": "TestDoor",
    "Target": "Garage/Door" } ] } ] })",
       3, "Key", "no root object 'Garage'"},
      {"index past the children", R"({ "scene": "S", "objects": [
  { "name": "Key", "children": [ { "name": "A" } ], "components": [ { "type": "TestDoor",
    "Target": "Key/#1" } ] } ] })",
       3, "Key", "'Key' has 1 children, no #1"},
      {"dangling list entry", R"({ "scene": "S", "objects": [
  { "name": "Key", "components": [ { "type": "TestDoor",
    "Levels": ["Key", "Nope"] } ] } ] })",
       3, "Key", "entry 1: 'Nope'"},
      {"component reference to a bare object", R"({ "scene": "S", "objects": [
  { "name": "Bare" },
  { "name": "Key", "components": [ { "type": "TestDoor",
    "Sensor": "Bare" } ] } ] })",
       4, "Key", "field 'Sensor' of TestDoor: 'Bare' has no Probe"},
      {"reference out of a prefab", R"({ "prefab": "P", "objects": [
  { "name": "Coin", "components": [ { "type": "TestDoor",
    "Target": "HUD/Score" } ] } ] })",
       3, "Coin", "'HUD' is outside this prefab; its paths start at its root 'Coin'"},
      {"reference into the keep-alive set", R"({ "scene": "S", "objects": [
  { "name": "Music", "keepAlive": true },
  { "name": "Key", "components": [ { "type": "TestDoor",
    "Target": "Music" } ] } ] })",
       4, "Key", "kept alive across scene loads"},
      {"keep-alive reference out to the scene", R"({ "scene": "S", "objects": [
  { "name": "Music", "keepAlive": true, "components": [ { "type": "TestDoor",
    "Target": "Key" } ] },
  { "name": "Key" } ] })",
       3, "Music", "unloaded with the scene"},
      {"binding to a missing operation", R"({ "scene": "S", "objects": [
  { "name": "Key", "components": [ { "type": "TestDoor", "onOpen": [
    { "target": "Key", "component": "TestDoor", "method": "Open" },
    { "target": "Key", "component": "TestDoor", "method": "Opn" } ] } ] } ] })",
       4, "Key", "binding 1: TestDoor has no operation 'Opn' (did you mean 'Open'?)"},
      {"binding to an object without the component", R"({ "scene": "S", "objects": [
  { "name": "Bare" },
  { "name": "Key", "components": [ { "type": "TestDoor", "onOpen": [
    { "target": "Bare", "component": "TestDoor", "method": "Open" } ] } ] } ] })",
       4, "Key", "binding 0: 'Bare' has no TestDoor"},
      {"binding with a stray key", R"({ "scene": "S", "objects": [
  { "name": "Key", "components": [ { "type": "TestDoor", "onOpen": [
    { "target": "Key", "component": "TestDoor", "method": "Say", "args": "x" } ] } ] } ] })",
       3, "Key", "unknown key 'args' (did you mean 'arg'?)"},
  };
  for (const Case& c : cases) {
    // Rows hold parse errors and build errors alike. Checks that do not stop the loop let one run
    // show all the rows that went wrong, with c.what to tell them apart.
    ContentError error = firstError(c.text);
    EXPECT_EQ(error.file, "t.json") << c.what;
    EXPECT_EQ(error.line, c.line) << c.what << ": " << error.describe();
    EXPECT_EQ(error.objectPath, c.objectPath) << c.what << ": " << error.describe();
    EXPECT_NE(error.message.find(c.fragment), std::string::npos) << c.what << ": " << error.describe();
  }
}

// Lists `levels` deep as the value of a key on line 3 of a scene file.
std::string sceneWithNestedLists(std::size_t levels) {
  // With 2 levels this gives "deep": [[]]. The key itself is unknown to scene files, so the text
  // is refused at every depth; what changes with the depth is the reason.
  return "{ \"scene\": \"S\",\n  \"objects\": [],\n  \"deep\": " + std::string(levels, '[') +
         std::string(levels, ']') + " }";
}

// Objects `levels` deep, each the only child of the one before, starting on line 2.
std::string sceneWithNestedChildren(std::size_t levels) {
  // The opening and closing loops run equally often, so the JSON stays well formed and depth is
  // the one thing that can be wrong. One level gives a single object with an empty children list.
  std::string text = "{ \"scene\": \"S\",\n  \"objects\": [";
  for (std::size_t i = 0; i < levels; ++i) text += "{ \"name\": \"C\", \"children\": [";
  for (std::size_t i = 0; i < levels; ++i) text += "] }";
  return text + "] }";
}

// Tries both sides of the limit for two shapes of nesting, then a depth far beyond it, where code
// that calls itself once per level could run out of stack. Such input has to end in an ordinary
// error with a line.
TEST_F(SceneFileTest, NestingIsLimitedWithTheLineWhereItGoesTooDeep) {
  const std::string tooDeep = "nested more than 128 levels deep";
  struct Case {
    const char* what;
    std::string text;
    int line;
    bool refused;
  };
  // The children rows count like this: the file root and its "objects" list are two levels, and
  // each child adds two more. 63 children make 2 + 126 = 128, just allowed, and 64 make 130.
  const Case cases[] = {
      // The file root is one level: 127 lists under it make 128.
      {"lists at the limit", sceneWithNestedLists(127), 3, false},
      {"lists one past the limit", sceneWithNestedLists(128), 3, true},
      {"lists 47,718 deep", sceneWithNestedLists(47718), 3, true},
      // Each child adds an object and its "children" list.
      {"children 63 deep, at the limit", sceneWithNestedChildren(63), 2, false},
      {"children 64 deep", sceneWithNestedChildren(64), 2, true},
      {"children 47,718 deep", sceneWithNestedChildren(47718), 2, true},
  };
  for (const Case& c : cases) {
    ContentError error = firstError(c.text);
    // Looks for the depth message and not for the lack of an error, because the list texts at the
    // limit still fail on their unknown key.
    const bool refused = error.message.find(tooDeep) != std::string::npos;
    EXPECT_EQ(refused, c.refused) << c.what << ": " << error.describe();
    if (c.refused) {
      EXPECT_EQ(error.describe().rfind("t.json:" + std::to_string(c.line) + ": ", 0), 0u) << error.describe();
    }
  }
}

TEST_F(SceneFileTest, AFileNestedTooDeepIsNamedInTheError) {
  TempContent content;
  // The same deep text as above, now read from disk by path, so that the error must carry the name
  // of a real file.
  content.write("scenes/deep.json", sceneWithNestedLists(47718));
  ContentError error;
  EXPECT_FALSE(SceneFile::parse(content.dir() / "scenes/deep.json", error));
  EXPECT_NE(error.describe().find("deep.json:3: objects and lists are nested more than 128 levels deep"), std::string::npos)
      << error.describe();
}

TEST_F(SceneFileTest, EveryErrorOfAFileIsReportedAndNothingIsLeftBehind) {
  ContentError error;
  // One fault of each kind in three sibling objects: a wrong value, an unknown type and a path to
  // nothing. None is an error of shape, so parsing must succeed and leave them to the build.
  auto file = SceneFile::parseText(R"({ "scene": "S", "objects": [
  { "name": "A", "components": [ { "type": "TestDoor", "Count": "x" } ] },
  { "name": "B", "components": [ { "type": "Nope" } ] },
  { "name": "C", "components": [ { "type": "TestDoor", "Target": "Z" } ] } ] })",
                                   "t.json", error);
  ASSERT_TRUE(file) << error.describe();
  auto errors = file->buildAll(e(), nullptr);
  // Building goes on past a bad object. Stopping at the first would report one error here, and the
  // file would need a run per mistake.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_EQ(errors[1].line, 3);
  EXPECT_EQ(errors[2].line, 4);
  // build gives the first of the errors as text. Running it on the same parsed file also shows
  // that the failed attempt before it did not change the file.
  EXPECT_EQ(file->build(e(), nullptr), errors[0].describe());
  frames(1);
  // A was created far enough to have a field refused, and C far enough to have its path looked up,
  // yet neither may stay in the scene.
  EXPECT_EQ(find("A"), nullptr);
  EXPECT_EQ(find("C"), nullptr);
}

// ---- files a script writes ----

const std::string kWrittenBy =
    " (the file is written by tools/content/doors.py: change the script and run ./scripts/content)";

TEST_F(SceneFileTest, AWrittenFileLoadsAndKeepsItsScript) {
  // The script's name stands before the kind of file in one text and after it in the other, once
  // for a scene and once for a prefab, so neither the order nor the kind may matter.
  for (const char* text : {R"({ "generatedBy": "tools/content/doors.py", "scene": "S", "objects": [ { "name": "A" } ] })",
                           R"({ "prefab": "P", "generatedBy": "tools/content/doors.py", "objects": [ { "name": "P" } ] })"}) {
    ContentError error;
    auto file = SceneFile::parseText(text, "t.json", error);
    ASSERT_TRUE(file) << error.describe();
    EXPECT_EQ(file->generatedBy(), "tools/content/doors.py");
  }
  ContentError error;
  auto byHand = SceneFile::parseText(R"({ "scene": "S", "objects": [] })", "t.json", error);
  ASSERT_TRUE(byHand) << error.describe();
  // A file without the key has an empty script name, which is the sign for leaving the hint off
  // its errors.
  EXPECT_EQ(byHand->generatedBy(), "");
}

TEST_F(SceneFileTest, EveryErrorInAWrittenFileNamesItsScript) {
  struct Case {
    const char* what;
    const char* text;
    // The complete text of the error, compared for equality, since the point is whether the hint
    // about the script follows it or not.
    std::string described;
  };
  // A described error is built as file, line, object path, problem and then the hint. Rows whose
  // script name is missing, malformed or not yet read must end without the hint, as there is no
  // script to send the reader to.
  const Case cases[] = {
      {"a shape error", R"({ "generatedBy": "tools/content/doors.py", "scene": "S",
  "objects": [ { "name": "A",
                 "positon": [0, 0, 0] } ] })",
       "t.json:3: object 'A': unknown key 'positon' (did you mean 'position'?)" + kWrittenBy},
      {"a build error", R"({ "generatedBy": "tools/content/doors.py", "scene": "S", "objects": [
  { "name": "A", "components": [ { "type": "TestDoor", "Count": "x" } ] } ] })",
       "t.json:2: object 'A': field 'Count' of TestDoor: expected a whole number, got \"x\"" + kWrittenBy},
      {"malformed JSON after the script's name", R"({ "generatedBy": "tools/content/doors.py",
  "scene": "S",
  "objects": [ { "name": "A" } { "name": "B" } ] })",
       "t.json:3: malformed JSON: syntax error while parsing array - unexpected '{'; expected ']'" + kWrittenBy},
      // The name is only known once read: a fault before it cannot quote it.
      {"malformed JSON before the script's name", R"({ "scene": "S", "objects": [ ,
  "generatedBy": "tools/content/doors.py" })",
       "t.json:1: malformed JSON: syntax error while parsing value - unexpected ','; expected '[', '{', or a literal"},
      {"a script's name that is not a text", R"({ "scene": "S",
  "generatedBy": 3, "objects": [] })",
       "t.json:2: \"generatedBy\" must name the script that writes the file, got 3"},
      {"a blank script's name", R"({ "scene": "S", "generatedBy": "", "objects": [] })",
       "t.json:1: \"generatedBy\" must name the script that writes the file, got \"\""},
      {"a hand-written file", R"({ "scene": "S", "objects": [ { "name": "A", "positon": [0, 0, 0] } ] })",
       "t.json:1: object 'A': unknown key 'positon' (did you mean 'position'?)"},
  };
  for (const Case& c : cases) EXPECT_EQ(firstError(c.text).describe(), c.described) << c.what;
}

TEST_F(SceneFileTest, TheFolderAndTheContentCheckNameTheScriptOfAWrittenFile) {
  TempContent content;
  // Both files claim the scene name Doors. They are taken in name order, so a.json gets it and
  // b.json is the one reported.
  content.write("scenes/a.json", R"({ "generatedBy": "tools/content/doors.py", "scene": "Doors", "objects": [] })");
  content.write("scenes/b.json", R"({ "generatedBy": "tools/content/doors.py", "scene": "Doors", "objects": [] })");
  content.write("scenes/wakes_badly.json", R"({ "generatedBy": "tools/content/doors.py", "scene": "Wakes", "objects": [
  { "name": "Speaker", "components": [ { "type": "TestWakeFails" } ] } ] })");
  std::vector<ContentError> errors = checkContent(content.dir());
  std::string all;
  for (const auto& err : errors) all += err.describe() + "\n";
  ASSERT_EQ(errors.size(), 2u) << all;
  // This error is about the file as a whole, so no line number follows the path. The hint still
  // does, although the fault was found between two files and not inside one.
  EXPECT_EQ(errors[0].describe(), (content.dir() / "scenes/b.json").string() + ": scene name 'Doors' is already used by " +
                                      (content.dir() / "scenes/a.json").string() + kWrittenBy);
  // The file parses and binds without error, so this one appears because the check also wakes what
  // it has built.
  EXPECT_EQ(errors[1].describe(), (content.dir() / "scenes/wakes_badly.json").string() +
                                      ": while waking: awake failed: no sound device" + kWrittenBy);
}

// ---- building ----

TEST_F(SceneFileTest, FieldsOfEveryKindBind) {
  // Uses the JSON form that each kind of field accepts: three numbers for a vector, a one-letter
  // string for a character, null for no object, and an object's path for a reference to a
  // component.
  load(R"({ "scene": "S", "objects": [
  { "name": "Sensor", "components": [ { "type": "Probe", "label": "sensor" } ] },
  { "name": "Door", "components": [ { "type": "TestDoor",
    "Locked": true, "Count": 3, "Speed": 2.5, "Title": "Front door", "Key": "k",
    "Offset": [1, 2, 3], "Target": null, "Sensor": "Sensor",
    "Letters": "abc", "Lines": ["a", "b"], "Levels": [] } ] } ] })");
  TestDoor* d = component<TestDoor>("Door");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->Locked);
  EXPECT_EQ(d->Count, 3);
  EXPECT_FLOAT_EQ(d->Speed, 2.5f);
  EXPECT_EQ(d->Title, "Front door");
  EXPECT_EQ(d->Key, 'k');
  EXPECT_EQ(d->Offset, Vec3(1, 2, 3));
  EXPECT_EQ(d->Target, nullptr);
  EXPECT_EQ(d->Sensor, component<Probe>("Sensor"));
  // A list of characters is written as one string, with a letter per entry, while a list of
  // strings is a JSON list.
  EXPECT_EQ(d->Letters, (std::vector<char>{'a', 'b', 'c'}));
  EXPECT_EQ(d->Lines, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SceneFileTest, ReferencesMayPointForwardAndDownByNameOrIndex) {
  // Manager comes first and points at objects that stand after it, so paths can be resolved only
  // once the whole file has been built. A '#' picks by position from 0: "Levels/#0" is the first
  // child of Levels, and "#1" alone is the second root, Levels itself.
  load(R"({ "scene": "S", "objects": [
  { "name": "Manager", "components": [ { "type": "TestDoor",
    "Target": "Levels/L1/Marker",
    "Levels": ["Levels/#0", "Levels/L1", "#1"],
    "Sensor": "Levels/L1" } ] },
  { "name": "Levels", "children": [
    { "name": "L0" },
    { "name": "L1", "components": [ { "type": "Probe" } ], "children": [ { "name": "Marker" } ] },
    { "name": "L1" } ] } ] })");
  TestDoor* m = component<TestDoor>("Manager");
  GameObject* levels = find("Levels");
  ASSERT_NE(m, nullptr);
  // Has to hold before the child calls below, which use positions 0 and 1. The third child is the
  // second L1, there to make the name ambiguous.
  ASSERT_EQ(levels->childCount(), 3u);
  EXPECT_EQ(m->Target, levels->child(1)->child(0));
  // Duplicate names: a path takes the first.
  EXPECT_EQ(m->Levels, (std::vector<GameObject*>{levels->child(0), levels->child(1), levels}));
  EXPECT_EQ(m->Sensor, levels->child(1)->getComponent<Probe>());
}

TEST_F(SceneFileTest, ObjectSettingsAndPlacementAreLocalToTheParent) {
  load(R"({ "scene": "S", "objects": [
  // Comments are allowed in content files.
  { "name": "House", "tag": "Building", "layer": 5, "position": [10, 0, 20], "rotation": [0, 90, 0],
    "children": [ { "name": "Door", "position": [1, 0, 0], "scale": [2, 2, 2] } ] } ] })");
  GameObject* house = find("House");
  GameObject* door = find("Door");
  ASSERT_TRUE(house && door);
  EXPECT_EQ(house->tag(), "Building");
  EXPECT_EQ(house->layer, 5);
  EXPECT_EQ(door->transform().localPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(door->transform().localScale(), Vec3(2, 2, 2));
  // House stands at (10, 0, 20) and Door 1 along its local x. The quarter turn sends that step to
  // -z, giving (10, 0, 19). Ignoring the parent's rotation would give (11, 0, 20). The comparison
  // allows a small error because the rotation is computed in floats.
  Vec3 world = door->transform().position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.z, 19, 1e-4);  // a yaw of 90 turns local +x to world -z
  EXPECT_EQ(e().findWithTag("Building"), house);
}

TEST_F(SceneFileTest, ShapeAndColourMakeAMeshRenderer) {
  load(R"({ "scene": "S", "objects": [ { "name": "House", "shape": "sphere", "color": "#ff0000" } ] })");
  // The file lists no components, so a renderer found here was made from the "shape" and "color"
  // keys.
  auto* mesh = component<MeshRenderer>("House");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->shape, "sphere");
  EXPECT_EQ(mesh->color, Color::red());
  // The short form already stands for a MeshRenderer, so writing one out as well would leave two
  // sources for the same settings. It is refused instead of one of them winning silently.
  ContentError both = firstError(R"({ "scene": "S", "objects": [
  { "name": "House", "shape": "box", "components": [ { "type": "MeshRenderer" } ] } ] })");
  EXPECT_NE(both.message.find("use one of them"), std::string::npos) << both.describe();
}

TEST_F(SceneFileTest, InactiveObjectsStayInactiveAndTheirBehavioursDoNotAwake) {
  TempContent content;
  content.write("scenes/s.json", R"({ "scene": "S", "objects": [
  { "name": "On", "components": [ { "type": "Probe", "label": "on" } ] },
  { "name": "Off", "active": false, "components": [ { "type": "Probe", "label": "off" } ],
    "children": [ { "name": "Inner", "components": [ { "type": "Probe", "label": "inner" } ] } ] },
  { "name": "Disabled", "components": [ { "type": "Probe", "label": "disabled", "enabled": false } ] } ] })");
  ASSERT_TRUE(registerContent(e(), content.dir()).empty());
  ASSERT_EQ(e().scenes().loadNow("S"), "");
  // A disabled behaviour on an active object does awake but gets no onEnable. Those under an
  // inactive object get neither, including Inner, which is switched off only through its parent.
  EXPECT_EQ(takeCalls(), (Calls{"on.awake", "on.onEnable", "disabled.awake"}));
  EXPECT_FALSE(find("Off")->activeSelf());
  EXPECT_FALSE(find("Inner")->activeInHierarchy());
  // Inner's own flag stays true. That is why switching Off back on is enough to bring Inner back
  // as well, as the end of the test shows.
  EXPECT_TRUE(find("Inner")->activeSelf());
  frames(1);
  // start waits for the first frame and comes right before the first update. The disabled probe,
  // though awake, gets neither.
  EXPECT_EQ(takeCalls(), (Calls{"on.start", "on.update"}));
  find("Off")->setActive(true);
  // The awake calls that were held back happen during setActive itself, with no frame in between,
  // and the parent is finished before its child begins.
  EXPECT_EQ(takeCalls(), (Calls{"off.awake", "off.onEnable", "inner.awake", "inner.onEnable"}));
}

TEST_F(SceneFileTest, EventBindingsBindAndFire) {
  // "arg" is read by what the method takes. For Say, "Pause" is a plain text; for Point, "HUD" is
  // a path to be resolved. The targets stand after the button, so bindings too may point forward.
  load(R"({ "scene": "S", "objects": [
  { "name": "PauseButton", "components": [ { "type": "Button", "onClick": [
    { "target": "HUD/GamePlay", "component": "TestDoor", "method": "Open" },
    { "target": "HUD/GamePlay", "component": "TestDoor", "method": "Say", "arg": "Pause" },
    { "target": "HUD/GamePlay", "component": "TestDoor", "method": "Point", "arg": "HUD" } ] } ] },
  { "name": "HUD", "children": [ { "name": "GamePlay", "components": [ { "type": "TestDoor" } ] } ] } ] })");
  auto* button = component<Button>("PauseButton");
  auto* game = component<TestDoor>("GamePlay");
  ASSERT_TRUE(button && game);
  // One click has to run the three bindings. Their effects land in different fields, so the checks
  // below tell which one failed.
  EXPECT_TRUE(button->click());
  EXPECT_EQ(game->opened, 1);
  EXPECT_EQ(game->lastWord, "Pause");
  EXPECT_EQ(game->lastObject, find("HUD"));
}

// ---- through the engine ----

const char* const kDemoScene = R"({ "scene": "Demo", "objects": [
  { "name": "Spawner", "components": [ { "type": "TestDoor", "Title": "demo" } ] },
  { "name": "Street", "children": [ { "name": "Lamp", "tag": "Light" } ] } ] })";

// Paths in a prefab start at its own root, so "Coin" means the copy being made and "Coin/Shine"
// its child. The self-references let a test see whether a copy points into itself or into another
// copy.
const char* const kCoinPrefab = R"({ "prefab": "Coin", "objects": [
  { "name": "Coin", "components": [ { "type": "TestDoor", "Target": "Coin/Shine", "Levels": ["Coin"] } ],
    "children": [ { "name": "Shine", "components": [ { "type": "Probe", "label": "shine" } ] } ] } ] })";

TEST_F(SceneFileTest, ScenesLoadThroughTheSceneManager) {
  TempContent content;
  content.write("scenes/demo.json", kDemoScene);
  ASSERT_TRUE(registerContent(e(), content.dir()).empty());
  ASSERT_TRUE(e().scenes().hasScene("Demo"));
  for (int load = 0; load < 2; ++load) {  // the parsed file builds as often as it loads
    ASSERT_EQ(e().scenes().loadNow("Demo"), "");
    EXPECT_EQ(e().scenes().activeSceneName(), "Demo");
    // Two roots after the second load as well, so the objects of the first load were replaced and
    // not added to.
    ASSERT_EQ(e().activeScene().roots().size(), 2u);
    EXPECT_EQ(component<TestDoor>("Spawner")->Title, "demo");
    EXPECT_TRUE(find("Lamp")->activeInHierarchy());
    // The same check for the tag lookup: an entry left over from the first load would make it 2.
    EXPECT_EQ(e().findAllWithTag("Light").size(), 1u);
  }
}

TEST_F(SceneFileTest, AFailedLoadKeepsThePreviousSceneAndLeavesNoTrace) {
  TempContent content;
  content.write("scenes/demo.json", kDemoScene);
  // Ghost is valid and stands before the broken Key. It carries a tag and a Probe, so anything it
  // leaves behind would show in the name search, the tag lookup or the recorded calls.
  content.write("scenes/broken.json", R"({ "scene": "Broken", "objects": [
  { "name": "Ghost", "tag": "Haunt", "components": [ { "type": "Probe", "label": "ghost" } ] },
  { "name": "Key", "components": [ { "type": "TestDoor",
    "Target": "Nowhere" } ] } ] })");
  // Registering finds nothing wrong, although Broken points to an object that does not exist. Such
  // a path is looked up when the scene is built, which is why the error appears on loading.
  ASSERT_TRUE(registerContent(e(), content.dir()).empty());
  ASSERT_EQ(e().scenes().loadNow("Demo"), "");
  // Empties the record, so that the check at the end sees just what the failed load and the frames
  // after it have caused.
  takeCalls();
  std::string error = e().scenes().loadNow("Broken");
  EXPECT_NE(error.find("broken.json:4: object 'Key': field 'Target' of TestDoor: 'Nowhere'"), std::string::npos) << error;
  EXPECT_EQ(e().scenes().activeSceneName(), "Demo");
  EXPECT_EQ(find("Ghost"), nullptr);
  EXPECT_EQ(e().findWithTag("Haunt"), nullptr);  // the tag index holds no freed object
  frames(2);
  // Ghost's Probe would have recorded an awake. Two frames without a call show that nothing was
  // woken and nothing is still waiting for its start.
  EXPECT_EQ(takeCalls(), Calls{});
}

TEST_F(SceneFileTest, APrefabInstantiatedTwiceGivesTwoIndependentCopies) {
  TempContent content;
  content.write("prefabs/coin.json", kCoinPrefab);
  ASSERT_TRUE(registerContent(e(), content.dir()).empty());
  GameObject* holder = e().createObject("Holder");
  Prefab coin = e().resources().load("Coin");
  ASSERT_TRUE(coin);
  GameObject* a = e().resources().instantiate(coin);
  // The second copy goes under an existing object, to show that the prefab's paths still start at
  // the copy's own root and not at Holder.
  GameObject* b = e().resources().instantiate(coin, holder);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), holder);
  auto* da = a->getComponent<TestDoor>();
  auto* db = b->getComponent<TestDoor>();
  EXPECT_EQ(da->Target, a->child(0));
  EXPECT_EQ(db->Target, b->child(0));
  // "Coin" names the root of the copy itself. A search by name through the scene could have found
  // the first copy instead.
  EXPECT_EQ(db->Levels, std::vector<GameObject*>{b});
  // Changes one copy after both exist: the other keeps 0, the default, since the prefab sets no
  // Count.
  da->Count = 7;
  EXPECT_EQ(db->Count, 0);
  // The probe wakes twice, once per copy, within the instantiate calls; no frame is run here.
  EXPECT_EQ(takeCalls(), (Calls{"shine.awake", "shine.onEnable", "shine.awake", "shine.onEnable"}));
}

TEST_F(SceneFileTest, AFailedPrefabLeavesNothingActive) {
  TempContent content;
  // The good Probe stands before the component with the bad value, 1.5 for a whole number. By the
  // time the fault is met the Probe may exist already, but it must not wake.
  content.write("prefabs/bad.json", R"({ "prefab": "Bad", "objects": [
  { "name": "Bad", "components": [ { "type": "Probe", "label": "bad" }, { "type": "TestDoor", "Count": 1.5 } ] } ] })");
  ASSERT_TRUE(registerContent(e(), content.dir()).empty());
  // instantiate can only tell the caller that it failed, by returning null. The reason goes to the
  // log, which is searched below for file, line and object.
  EXPECT_EQ(e().resources().instantiate(e().resources().load("Bad")), nullptr);
  EXPECT_TRUE(takeCalls().empty());
  frames(1);
  EXPECT_EQ(find("Bad"), nullptr);
  bool logged = false;
  for (const auto& line : e().log().captured()) logged |= line.text.find("bad.json:2: object 'Bad'") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(SceneFileTest, KeptAliveRootsSurviveTheNextLoadAndEveryRootWakes) {
  TempContent content;
  // Track, inside Music, points at Settings, a separate root. That is allowed because both are
  // kept alive, whereas a path from a kept object to one that goes with the scene is an error.
  // Kept and ordinary roots alternate, so moving the kept ones out must not make the walk over the
  // roots miss a neighbour.
  content.write("scenes/boot.json", R"({ "scene": "Boot", "objects": [
  { "name": "Music", "keepAlive": true, "components": [ { "type": "Probe", "label": "music" } ],
    "children": [ { "name": "Track", "components": [ { "type": "TestDoor", "Target": "Settings" } ] } ] },
  { "name": "Logo", "components": [ { "type": "Probe", "label": "logo" } ] },
  { "name": "Settings", "keepAlive": true, "components": [ { "type": "Probe", "label": "settings" } ] },
  { "name": "Press", "components": [ { "type": "Probe", "label": "press" } ] },
  { "name": "Hidden", "active": false } ] })");
  content.write("scenes/demo.json", kDemoScene);
  ASSERT_TRUE(registerContent(e(), content.dir()).empty());
  ASSERT_EQ(e().scenes().loadNow("Boot"), "");
  for (const char* name : {"Music", "Logo", "Settings", "Press", "Track"})
    EXPECT_TRUE(find(name)->activeInHierarchy()) << name;
  // Kept roots belong to a scene of their own, which loading another scene does not clear.
  EXPECT_EQ(find("Music")->scene(), &e().keepAliveScene());
  EXPECT_EQ(find("Settings")->scene(), &e().keepAliveScene());
  EXPECT_EQ(find("Logo")->scene(), &e().activeScene());
  ASSERT_EQ(e().scenes().loadNow("Demo"), "");
  EXPECT_EQ(find("Logo"), nullptr);
  ASSERT_NE(find("Track"), nullptr);
  // Track's pointer was bound during the first load and must still lead to the living Settings
  // after the scene that brought both is gone.
  EXPECT_EQ(component<TestDoor>("Track")->Target, find("Settings"));
}

// ---- the content folder ----

TEST_F(SceneFileTest, RegisteringAFolderReportsBadFilesAndRegistersTheRest) {
  TempContent content;
  // Of the six files two are good: again.json and the coin prefab in its proper folder. Three are
  // bad in different ways, and notes.txt is passed over without an error because it is no JSON
  // file.
  content.write("scenes/demo.json", kDemoScene);
  content.write("scenes/again.json", R"({ "scene": "Demo", "objects": [] })");
  content.write("scenes/broken.json", "{ \"scene\": ");
  content.write("scenes/coin.json", kCoinPrefab);
  content.write("scenes/notes.txt", "not content");
  content.write("prefabs/coin.json", kCoinPrefab);
  std::vector<ContentError> errors = registerContent(e(), content.dir());
  std::string all;
  for (const auto& err : errors) all += err.describe() + "\n";
  // One error each for the repeated scene name, the malformed text and the prefab in the wrong
  // folder. Checked with ASSERT and the joined text, so a wrong count prints what was reported.
  ASSERT_EQ(errors.size(), 3u) << all;
  // Files register in name order, so "again.json" takes the name first.
  EXPECT_NE(all.find("demo.json: scene name 'Demo' is already used by"), std::string::npos) << all;
  EXPECT_NE(all.find("broken.json:1: malformed JSON"), std::string::npos) << all;
  EXPECT_NE(all.find("scenes/coin.json: a prefab file in the scenes folder"), std::string::npos) << all;
  // Demo is listed once, and it is the scene from again.json, as the later file with that name was
  // turned away.
  EXPECT_EQ(e().scenes().sceneNames(), std::vector<std::string>{"Demo"});
  // The stray copy in the scenes folder does not keep the proper one from registering.
  EXPECT_TRUE(e().resources().load("Coin"));
  // A folder that is not there gives one error in the list, like a bad file, and no exception.
  EXPECT_EQ(registerContent(e(), content.dir() / "missing").size(), 1u);
}

// Goes further than registering, which accepts files with wrong values or dangling paths: the
// check also builds and wakes what it reads, so faults that would appear on loading are found
// here.
TEST_F(SceneFileTest, TheContentCheckLoadsEveryFileAndReportsEveryProblem) {
  TempContent content;
  content.write("scenes/demo.json", kDemoScene);
  content.write("scenes/two_errors.json", R"({ "scene": "Two", "objects": [
  { "name": "A", "components": [ { "type": "TestDoor", "Count": "x" } ] },
  { "name": "B", "components": [ { "type": "TestDoor", "Target": "Z" } ] } ] })");
  content.write("scenes/wakes_badly.json", R"({ "scene": "Wakes", "objects": [
  { "name": "Speaker", "components": [ { "type": "TestWakeFails" } ] } ] })");
  content.write("prefabs/coin.json", kCoinPrefab);
  // A prefab called Coin exists in the same folder, yet the path "Coin" is wrong: paths lead to
  // objects inside this file, not to other prefabs.
  content.write("prefabs/bad_coin.json", R"({ "prefab": "BadCoin", "objects": [
  { "name": "BadCoin", "components": [ { "type": "TestDoor", "Target": "Coin" } ] } ] })");
  std::vector<ContentError> errors = checkContent(content.dir());
  std::string all;
  for (const auto& err : errors) all += err.describe() + "\n";
  // Two errors from two_errors.json, one from waking and one from the prefab make four. The good
  // scene and the good prefab add none, and a bad file does not end the check for those after it.
  ASSERT_EQ(errors.size(), 4u) << all;
  EXPECT_NE(all.find("two_errors.json:2: object 'A'"), std::string::npos) << all;
  EXPECT_NE(all.find("two_errors.json:3: object 'B'"), std::string::npos) << all;
  EXPECT_NE(all.find("wakes_badly.json: while waking: awake failed: no sound device"), std::string::npos) << all;
  EXPECT_NE(all.find("bad_coin.json:2: object 'BadCoin'"), std::string::npos) << all;
  // The caller's engine is untouched.
  EXPECT_TRUE(e().scenes().sceneNames().empty());
  // The current engine is global state, so after the check it must again be the one that belongs
  // to the caller.
  EXPECT_EQ(&Engine::current(), &e());
}

}  // namespace
}  // namespace hd::test
