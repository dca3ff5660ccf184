// The texts the menu reads and builds: the age label read as a 32-bit integer by the profile
// save, and the store links, whose identifier or name cannot change the link's shape.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/Main_Menu.hpp"

namespace {

struct AgeCase {
  const char* text;
  std::optional<int> age;
};

const std::vector<AgeCase> kAges = {
    {"25", 25},
    {"0", 0},
    {" 7 ", 7},
    {"\t42\n", 42},
    {"+3", 3},
    {"-4", -4},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+-1", std::nullopt},
    {"12a", std::nullopt},
    {"1 2", std::nullopt},
    {"12.0", std::nullopt},
    {"Age: 12", std::nullopt},
};

TEST(MainMenuTexts, AgeLabelParsesAsA32BitInteger) {
  for (const AgeCase& c : kAges) EXPECT_EQ(Main_Menu::parseInt32(c.text), c.age) << '"' << c.text << '"';
}

struct LinkCase {
  const char* site;
  const char* path;
  const char* value;
  const char* link;
};

const std::vector<LinkCase> kLinks = {
    {"https://play.google.com", "/store/apps/details?id=", "com.hearthday.game",
     "https://play.google.com/store/apps/details?id=com.hearthday.game"},
    {"https://play.google.com/", "/store/apps/developer?id=", "Hearthday Games",
     "https://play.google.com/store/apps/developer?id=Hearthday%20Games"},
    // Nothing in the value can add a parameter, a fragment or a second link.
    {"https://store.example", "/store/apps/details?id=", "a&id=b#top",
     "https://store.example/store/apps/details?id=a%26id%3Db%23top"},
    {"https://store.example", "/store/apps/details?id=", "x\" onclick=/\n",
     "https://store.example/store/apps/details?id=x%22%20onclick%3D%2F%0A"},
    {"https://store.example", "/store/apps/developer?id=", "Caf\xc3\xa9_Games-1.0~",
     "https://store.example/store/apps/developer?id=Caf%C3%A9_Games-1.0~"},
    {"https://store.example", "/store/apps/details?id=", "", "https://store.example/store/apps/details?id="},
};

TEST(MainMenuTexts, StoreLinksEncodeTheirValue) {
  for (const LinkCase& c : kLinks) EXPECT_EQ(Main_Menu::storeLink(c.site, c.path, c.value), c.link) << c.value;
}

}  // namespace
