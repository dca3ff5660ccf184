/*
 * Checks which links Application hands to its urlOpener callback and that quit() only records a
 * request. An accepted link returns true and is kept in openedUrls in the order given.
 */
#include <gtest/gtest.h>

#include "engine/services/application.hpp"
#include "engine/services/log.hpp"

namespace hd {
namespace {

TEST(ApplicationTest, OnlyWebAndStoreLinksArePassedOn) {
  struct Case {
    const char* url;
    bool opened;
  };
  // A good scheme is not enough: a space or line break anywhere in the link gets it refused. Three
  // of the eight pass, which gives the counts checked below.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"market://details?id=com.hearthday.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
  };
  Log log;
  log.setEchoToStderr(false);
  Application app(log);
  std::vector<std::string> handed;
  app.urlOpener = [&](const std::string& u) { handed.push_back(u); };
  for (const Case& c : cases) {
    EXPECT_EQ(app.openUrl(c.url), c.opened) << c.url;
  }
  EXPECT_EQ(handed.size(), 3u);
  EXPECT_EQ(app.openedUrls(), handed);
  EXPECT_EQ(log.captured().size(), 5u);  // one error line per refused link
}

TEST(ApplicationTest, QuitIsARequestTheFrontEndHonours) {
  Log log;
  Application app(log);
  EXPECT_FALSE(app.quitRequested());
  app.quit();
  EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace hd
