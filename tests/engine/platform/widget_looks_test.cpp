// Which drawn look an image gets from its object's name and sprite.
#include "engine/platform/ui/widget_looks.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "tests/engine/component_fixture.hpp"

namespace hd::test {
namespace {

using platform::ImageLook;

class WidgetLooksTest : public ComponentTest {};

// Each name is tried twice, on the object itself and on a child called Lit. The child's name is
// the same in every case, so its look can differ only through its parent.
TEST_F(WidgetLooksTest, OnlyTheRatingStarsAndTheirLitOverlaysAreStars) {
  struct Case {
    const char* name;
    ImageLook look;
  };
  // A digit right after Star makes a star here. The bare word, and longer words that merely begin
  // with it, fall to Rounded, even when they end in a digit as Start0 does.
  const Case cases[] = {
      {"Star1", ImageLook::Star},          {"Star5", ImageLook::Star},
      {"StartPenal", ImageLook::Rounded},  {"Stars", ImageLook::Rounded},
      {"Star", ImageLook::Rounded},        {"Start0", ImageLook::Rounded},
  };
  const Rect small{0, 0, 100, 100};
  const Vec2 window{1280, 720};
  for (const Case& c : cases) {
    GameObject* o = e().createObject(c.name);
    Image* image = o->addComponent<Image>();
    EXPECT_EQ(platform::imageLook(*o, *image, small, window), c.look) << c.name;
    GameObject* lit = e().createObject("Lit", o);
    EXPECT_EQ(platform::imageLook(*lit, *lit->addComponent<Image>(), small, window), c.look) << "Lit under " << c.name;
  }
}

}  // namespace
}  // namespace hd::test
