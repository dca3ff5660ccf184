// Finding objects by tag and by name through the engine's indexes: the answers stay those of a
// walk of the scenes in order, through activity changes, renames, re-tags, reparents,
// destruction and scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace hd::test {
namespace {

class FindIndexTest : public EngineTest {
 protected:
  // The tag is set once the object exists, so the order of calls to this helper is the order in
  // which the carriers took the tag.
  GameObject* tagged(const std::string& name, const std::string& tag, GameObject* parent = nullptr) {
    GameObject* o = e().createObject(name, parent);
    o->setTag(tag);
    return o;
  }
  // Names instead of pointers let one comparison cover both who is found and in what order, with
  // readable failures.
  std::vector<std::string> namesWithTag(const std::string& tag) {
    std::vector<std::string> out;
    for (GameObject* o : e().findAllWithTag(tag)) out.push_back(o->name());
    return out;
  }
};

using Names = std::vector<std::string>;

TEST_F(FindIndexTest, TheFirstActiveCarrierIsFoundPastInactiveOnesAndKeepsItsPlace) {
  GameObject* a = tagged("a", "Dir");
  GameObject* b = tagged("b", "Dir");
  GameObject* c = tagged("c", "Dir");
  a->setActive(false);
  b->setActive(false);
  // Two inactive carriers stand before c, so the search has to pass over more than one.
  EXPECT_EQ(e().findWithTag("Dir"), c);
  b->setActive(true);
  EXPECT_EQ(e().findWithTag("Dir"), b) << "an earlier carrier active again comes first again";
  a->setActive(true);
  EXPECT_EQ(e().findWithTag("Dir"), a);
  EXPECT_EQ(namesWithTag("Dir"), (Names{"a", "b", "c"}));
  // Switching off the middle carrier must close the gap without disturbing its neighbours: a, b, c
  // becomes a, c.
  b->setActive(false);
  EXPECT_EQ(namesWithTag("Dir"), (Names{"a", "c"}));
  a->setActive(false);
  c->setActive(false);
  EXPECT_EQ(e().findWithTag("Dir"), nullptr);
  EXPECT_TRUE(namesWithTag("Dir").empty());
}

TEST_F(FindIndexTest, ACarrierUnderAParentCountsOnlyWhileTheParentIsActive) {
  GameObject* rig = e().createObject("rig");
  GameObject* marker = tagged("marker", "Dir", rig);
  GameObject* later = tagged("later", "Dir");
  // The marker's own flag stays on here; only its parent hides it.
  rig->setActive(false);
  EXPECT_EQ(e().findWithTag("Dir"), later);
  // The marker is switched off while its parent already hides it, so its effective activity does
  // not change at this moment. The flag must still be remembered when the parent comes back on the
  // next line.
  marker->setActive(false);
  rig->setActive(true);
  EXPECT_EQ(e().findWithTag("Dir"), later) << "its own flag still holds it back";
  marker->setActive(true);
  EXPECT_EQ(e().findWithTag("Dir"), marker);
}

TEST_F(FindIndexTest, ATagChangedWhileInactiveCountsUnderTheNewTagOnceActive) {
  GameObject* first = tagged("first", "Dir");
  GameObject* o = tagged("o", "Old");
  o->setActive(false);
  // The tag changes while the object is inactive, so the move from one tag to the other has to be
  // recorded without any change of activity to trigger it.
  o->setTag("Dir");
  EXPECT_EQ(e().findWithTag("Old"), nullptr);
  EXPECT_EQ(e().findWithTag("Dir"), first);
  o->setActive(true);
  EXPECT_EQ(namesWithTag("Dir"), (Names{"first", "o"})) << "a re-tagged object joins at the end";
  EXPECT_TRUE(namesWithTag("Old").empty());
  // Going back to a tag it carried before must work too: the object leaves one list and is the
  // only carrier in the other.
  o->setTag("Old");
  EXPECT_EQ(namesWithTag("Dir"), (Names{"first"}));
  EXPECT_EQ(e().findWithTag("Old"), o);
  // An empty tag is a tag like any other.
  o->setTag("");
  o->setTag("Dir");
  EXPECT_EQ(e().findWithTag(""), nullptr);
  EXPECT_EQ(namesWithTag("Dir"), (Names{"first", "o"}));
}

TEST_F(FindIndexTest, DestroyedCarriersAndTheirChildrenLeaveAtTheEndOfTheFrame) {
  GameObject* parent = tagged("parent", "Dir");
  // The child is never destroyed by name or pointer; it has to leave along with its parent.
  tagged("child", "Dir", parent);
  GameObject* other = tagged("other", "Dir");
  e().destroy(parent);
  EXPECT_EQ(e().findWithTag("Dir"), parent) << "still there during the frame it was destroyed in";
  // The destruction is applied in this frame. Afterwards the two objects are only looked up by
  // name, not through the old pointer.
  frames(1);
  EXPECT_EQ(e().findWithTag("Dir"), other);
  EXPECT_EQ(namesWithTag("Dir"), (Names{"other"}));
  EXPECT_EQ(e().findByName("child", true), nullptr);
  EXPECT_EQ(e().findByName("parent", true), nullptr);
}

TEST_F(FindIndexTest, DuplicateNamesAnswerInSceneOrderNotCreationOrder) {
  GameObject* house = e().createObject("house");
  GameObject* street = e().createObject("street");
  GameObject* onStreet = e().createObject("door", street);
  GameObject* inHouse = e().createObject("door", house);  // made later, but earlier in the scene
  // Scene order goes down into each subtree before the next root: house, its door, street, its
  // door. Creation order would give the street's door first.
  EXPECT_EQ(e().findByName("door", true), inHouse);
  // The moved door joins behind the children the street already has, so the answer flips to the
  // older door.
  inHouse->setParent(street);  // now after the street's own door
  EXPECT_EQ(e().findByName("door", true), onStreet);
  onStreet->setActive(false);
  // The second argument says whether inactive objects count: with false the search skips the
  // street's first door, with true it still finds it.
  EXPECT_EQ(e().findByName("door", false), inHouse);
  EXPECT_EQ(e().findByName("door", true), onStreet);
  GameObject* root = e().createObject("door");
  EXPECT_EQ(e().findByName("door", true), onStreet) << "a later root comes after the street's subtree";
  // The street's whole subtree now hangs under the house, which still comes before the root door,
  // so the first match stays the same.
  street->setParent(house);
  EXPECT_EQ(e().findByName("door", true), onStreet);
  // Switching off the house hides both doors two levels below it, which leaves the root door as
  // the only active match.
  house->setActive(false);
  EXPECT_EQ(e().findByName("door", false), root);
}

TEST_F(FindIndexTest, ARenamedObjectIsFoundUnderItsNewNameOnly) {
  GameObject* first = e().createObject("lamp");
  GameObject* second = e().createObject("bulb");
  second->setName("lamp");
  EXPECT_EQ(e().findByName("bulb", true), nullptr);
  EXPECT_EQ(e().findByName("lamp", true), first);
  // With the first lamp renamed, the second one, which got the name later, has to step forward.
  first->setName("old lamp");
  EXPECT_EQ(e().findByName("lamp", true), second);
  EXPECT_EQ(e().findByName("old lamp", true), first);
  second->setName("lamp");  // the same name again changes nothing
  EXPECT_EQ(e().findByName("lamp", true), second);
  EXPECT_EQ(e().findByName("", true), nullptr);
}

TEST_F(FindIndexTest, KeptAliveObjectsComeAfterTheActiveSceneAndSurviveLoads) {
  e().scenes().registerScene("Street", [](Engine& en, Scene&) {
    en.createObject("sign");
    en.createObject("post")->setTag("Dir");
    return std::string();
  });
  // Tagged before the load, so it stands ahead of the post that the new scene tags later.
  GameObject* kept = tagged("sign", "Dir");
  e().dontDestroyOnLoad(kept);
  GameObject* local = e().createObject("sign");
  EXPECT_EQ(e().findByName("sign", true), local) << "the active scene first";
  // The load removes the local sign, while the kept one lives on next to the sign the new scene
  // creates.
  ASSERT_EQ(e().scenes().loadNow("Street"), "");
  GameObject* fresh = e().findByName("sign", true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, kept);
  EXPECT_EQ(fresh->scene(), &e().activeScene());
  // Tag order and name order differ here: by name the new scene's sign comes before the kept one,
  // by tag the kept one comes first.
  EXPECT_EQ(namesWithTag("Dir"), (Names{"sign", "post"})) << "tag order is the order the tags were taken";
  // With the scene's own sign gone, the lookup by name falls back to the kept object.
  e().destroy(fresh);
  frames(1);
  EXPECT_EQ(e().findByName("sign", true), kept);
}

}  // namespace
}  // namespace hd::test
