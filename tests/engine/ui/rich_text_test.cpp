/*
 * Checks the parser that splits marked-up text into runs of one style. A tag takes effect when its
 * value is valid and a matching closing tag is found; otherwise its characters stay in the text as
 * written. Fixed cases pin down the rules, and generated strings then check the shape of the
 * result for input nobody thought of. plainText follows the same rules, leaving out the tags that
 * took effect.
 */
#include "engine/ui/rich_text.hpp"

#include <gtest/gtest.h>

#include <random>

namespace hd {
namespace {

// Writes runs in a compact form such as [14b:B]. For colour it shows just that one is set, so the
// colour itself needs its own test.
std::string show(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs) {
    out += "[" + std::to_string(r.size) + (r.bold ? "b" : "") + (r.italic ? "i" : "") + (r.color ? "c" : "") + ":" + r.text + "]";
  }
  return out;
}

TEST(RichTextTest, SizeTagsNestAndBadMarkupStaysLiteral) {
  struct Case {
    const char* input;
    const char* runs;  // [size:text] per run, base size 14
  };
  // A closing tag pairs with the innermost open tag. In the crossed case </b> meets an open size
  // tag and stays literal, </size> then closes the size, and <b> is left unclosed and literal too.
  // Sizes are whole numbers from 1 to 1000, and an opening tag with a bad value leaves its closing
  // tag literal as well. Neighbouring runs of equal style are joined, and an empty pair gives no
  // run.
  const Case cases[] = {
      {"", ""},
      {"plain", "[14:plain]"},
      {"a<size=20>b</size>c", "[14:a][20:b][14:c]"},
      {"<size=20>a<size=30>b</size>c</size>d", "[20:a][30:b][20:c][14:d]"},
      {"<size=20>only</size>", "[20:only]"},
      {"<size=20></size>x", "[14:x]"},
      {"<size=20>same</size><size=20>size</size>", "[20:samesize]"},
      // unclosed, stray and crossed tags
      {"<size=20>abc", "[14:<size=20>abc]"},
      {"ab</size>", "[14:ab</size>]"},
      {"<size=20>a<size=30>b</size>", "[14:<size=20>a][30:b]"},
      {"<b><size=20>x</b></size>", "[14:<b>][20:x</b>]"},
      // bad numbers
      {"<size=abc>x</size>", "[14:<size=abc>x</size>]"},
      {"<size=>x</size>", "[14:<size=>x</size>]"},
      {"<size=-3>x</size>", "[14:<size=-3>x</size>]"},
      {"<size=0>x</size>", "[14:<size=0>x</size>]"},
      {"<size=1.5>x</size>", "[14:<size=1.5>x</size>]"},
      {"<size=12px>x</size>", "[14:<size=12px>x</size>]"},
      {"<size=99999999999>x</size>", "[14:<size=99999999999>x</size>]"},
      {"<size=1000>x</size>", "[1000:x]"},
      {"<size=1001>x</size>", "[14:<size=1001>x</size>]"},
      // angle brackets that are not tags
      {"a < b > c", "[14:a < b > c]"},
      {"a <<size=20>b</size>", "[14:a <][20:b]"},
      {"<size=20", "[14:<size=20]"},
      {"x<", "[14:x<]"},
      {"<>", "[14:<>]"},
      {"<unknown>x</unknown>", "[14:<unknown>x</unknown>]"},
      {"</size=3>", "[14:</size=3>]"},
      // the other styles
      {"<b>B</b><i>I</i>", "[14b:B][14i:I]"},
      {"<color=red>r</color>", "[14c:r]"},
      {"<color=#00ff00>g</color>", "[14c:g]"},
      {"<color=nope>x</color>", "[14:<color=nope>x</color>]"},
      {"<SIZE=20>x</Size>", "[20:x]"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(parseRichText(c.input, 14)), c.runs) << c.input;
}

TEST(RichTextTest, ColourTagCarriesItsColour) {
  // The value may stand in quotes, which are not part of the colour name.
  auto runs = parseRichText("<color=\"yellow\">y</color>", 10);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].color, Color::yellow());
}

TEST(RichTextTest, PlainTextDropsAppliedTagsOnly) {
  EXPECT_EQ(plainText("Hello <size=30>World</size>!"), "Hello World!");
  // The bold pair is applied and dropped, while the size tag has a bad value and so remains in the
  // text.
  EXPECT_EQ(plainText("<b>Coins:</b> <size=x>5"), "Coins: <size=x>5");
  EXPECT_EQ(plainText("no tags"), "no tags");
}

// Whatever the input, runs are non-empty, neighbours differ in style, and nothing is lost
// but the applied tags.
TEST(RichTextTest, AnyInputGivesWellFormedRuns) {
  const std::string pieces[] = {"<", ">", "/", "size=", "1", "20", "b", "i", "a", " ", "color=red", "</size>", "<size=12>"};
  // A fixed seed gives the same strings on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int n = 0; n < 2000; ++n) {
    std::string s;
    int len = int(rng() % 12);
    // Pieces rather than single letters, so that whole valid tags turn up often among the broken
    // ones.
    for (int k = 0; k < len; ++k) s += pieces[rng() % std::size(pieces)];
    auto runs = parseRichText(s, 14);
    std::size_t total = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
      ASSERT_FALSE(runs[k].text.empty()) << s;
      total += runs[k].text.size();
      if (k > 0) {
        const TextRun& a = runs[k - 1];
        const TextRun& b = runs[k];
        ASSERT_FALSE(a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.color == b.color) << s;
      }
    }
    // Dropping tags can shorten the text, but the parser must not add or repeat characters.
    ASSERT_LE(total, s.size()) << s;
  }
}

}  // namespace
}  // namespace hd
