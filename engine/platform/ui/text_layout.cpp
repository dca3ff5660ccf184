/*
 * Turns styled runs into positioned pieces of text. The runs are cut into words, spaces and
 * breaks, gathered into lines that fit the box, and each line is then measured into pieces that
 * share a style. Alignment comes last, because it needs the width of each finished line and the
 * height of all of them. Tokens carry the index of their run rather than its style, so the run
 * list must stay unchanged throughout.
 */
#include "engine/platform/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace hd::platform {

namespace {

enum class TokenKind { Word, Space, Break };

struct Token {
  TokenKind kind;
  std::string text;
  std::size_t run;
};

// Cuts each run on its own, so a token never spans two runs: "a  b\n" gives the word "a", one
// space token of two blanks, the word "b" and a break. An empty run gives no token. Comparing
// bytes with ' ' and '\n' cannot split a UTF-8 character, as neither value occurs inside a
// multi-byte sequence.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> tokens;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        tokens.push_back({TokenKind::Break, "", r});
        ++i;
        continue;
      }
      const bool space = s[i] == ' ';
      std::size_t j = i;
      while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
      tokens.push_back({space ? TokenKind::Space : TokenKind::Word, s.substr(i, j - i), r});
      i = j;
    }
  }
  return tokens;
}

struct Line {
  std::vector<Token> tokens;
};

// Holds references to the runs and the measurer, so both must outlive it; here they last for the
// whole layoutText call.
class Layouter {
 public:
  Layouter(const std::vector<TextRun>& runs, float scale, const TextMeasurer& m) : runs_(runs), scale_(scale), m_(m) {}

  int pixels(std::size_t run) const {
    // Rounds to whole pixels and keeps at least 1, so a tiny scale still gives a usable font size:
    // size 14 at scale 1.5 is 21, size 1 at scale 0.3 is 1.
    return std::clamp(int(std::lround(float(runs_[run].size) * scale_)), 1, 1000);
  }
  float width(const Token& t) const {
    const TextRun& r = runs_[t.run];
    return m_.width(t.text, pixels(t.run), r.bold, r.italic);
  }
  // Spaces at the end of a line take no room.
  static void trimEnd(Line& line) {
    while (!line.tokens.empty() && line.tokens.back().kind == TokenKind::Space) line.tokens.pop_back();
  }

  // Greedy wrapping: each word goes on the current line if it fits. There is at least one line in
  // the result, and a break at the very end leaves an empty last line.
  std::vector<Line> wrap(const std::vector<Token>& tokens, float boxWidth) const {
    std::vector<Line> lines(1);
    float lineWidth = 0;
    std::size_t i = 0;
    while (i < tokens.size()) {
      const Token& t = tokens[i];
      if (t.kind == TokenKind::Break) {
        trimEnd(lines.back());
        lines.emplace_back();
        lineWidth = 0;
        ++i;
        continue;
      }
      // A word may be split across runs ("<b>Big</b>ger"): such pieces wrap together.
      std::size_t end = i + 1;
      if (t.kind == TokenKind::Word)
        while (end < tokens.size() && tokens[end].kind == TokenKind::Word) ++end;
      float groupWidth = 0;
      for (std::size_t k = i; k < end; ++k) groupWidth += width(tokens[k]);
      const bool hasWords = std::any_of(lines.back().tokens.begin(), lines.back().tokens.end(),
                                        [](const Token& x) { return x.kind == TokenKind::Word; });
      // With a box of 100, a line already 65 wide and a word of 40, 105 exceeds 100.5 and the word
      // starts a new line. The half pixel absorbs rounding in the summed widths. Without a word on
      // the line yet, the group stays and overflows, since a new line would give it no more room.
      if (t.kind == TokenKind::Word && boxWidth > 0 && hasWords && lineWidth + groupWidth > boxWidth + 0.5f) {
        trimEnd(lines.back());
        lines.emplace_back();
        lineWidth = 0;
      }
      if (t.kind == TokenKind::Space && !hasWords && lines.size() > 1 && lines.back().tokens.empty()) {
        i = end;  // a wrapped line does not start with the space it wrapped at
        continue;
      }
      for (std::size_t k = i; k < end; ++k) lines.back().tokens.push_back(tokens[k]);
      lineWidth += groupWidth;
      i = end;
    }
    trimEnd(lines.back());
    return lines;
  }

 private:
  const std::vector<TextRun>& runs_;
  float scale_;
  const TextMeasurer& m_;
};

}  // namespace

// Without runs the block is empty; the code below relies on run 0 existing.
TextBlock layoutText(const std::vector<TextRun>& runs, float scale, float boxWidth, float boxHeight, int horizontal,
                     int vertical, const TextMeasurer& measure) {
  TextBlock block;
  if (runs.empty()) return block;
  Layouter layouter(runs, scale, measure);
  const std::vector<Line> lines = layouter.wrap(tokenize(runs), boxWidth);

  struct PlacedLine {
    std::vector<PlacedText> pieces;
    float width = 0, ascent = 0, height = 0;
  };
  std::vector<PlacedLine> placed;
  for (const Line& line : lines) {
    PlacedLine pl;
    // The first token sets the starting height; a blank line has none and borrows the size of run
    // 0, so it still takes up room.
    FontMetrics base = measure.metrics(layouter.pixels(line.tokens.empty() ? 0 : line.tokens.front().run), false);
    pl.ascent = base.ascent;
    pl.height = base.lineHeight;
    for (const Token& t : line.tokens) {
      const TextRun& r = runs[t.run];
      const int px = layouter.pixels(t.run);
      // Neighbours of one style are drawn as one piece.
      if (!pl.pieces.empty()) {
        PlacedText& last = pl.pieces.back();
        if (last.pixelSize == px && last.bold == r.bold && last.italic == r.italic && last.color == r.color) {
          last.text += t.text;
          continue;
        }
      }
      const FontMetrics fm = measure.metrics(px, r.bold);
      pl.ascent = std::max(pl.ascent, fm.ascent);
      pl.height = std::max(pl.height, fm.lineHeight);
      pl.pieces.push_back(PlacedText{"", px, r.bold, r.italic, r.color, 0, 0, 0});
      pl.pieces.back().text = t.text;
    }
    for (PlacedText& p : pl.pieces) {
      p.x = pl.width;
      // Measured again as joined text, since its width can differ from the sum of its tokens.
      p.width = measure.width(p.text, p.pixelSize, p.bold, p.italic);
      pl.width += p.width;
    }
    placed.push_back(std::move(pl));
  }

  for (const PlacedLine& pl : placed) {
    block.width = std::max(block.width, pl.width);
    block.height += pl.height;
  }
  // Text taller than the box gets a negative top when centred or bottom aligned: 30 high in a box
  // of 20 starts at -5 when centred.
  float top = vertical == 0 ? 0 : vertical == 1 ? (boxHeight - block.height) * 0.5f : boxHeight - block.height;
  for (PlacedLine& pl : placed) {
    const float left = horizontal == 0 ? 0 : horizontal == 1 ? (boxWidth - pl.width) * 0.5f : boxWidth - pl.width;
    for (PlacedText& p : pl.pieces) {
      p.x += left;
      // Puts every piece on the line's baseline: with a line ascent of 20, a piece of ascent 10
      // starts 10 below the line's top, and both baselines land at 20.
      p.y = top + pl.ascent - measure.metrics(p.pixelSize, p.bold).ascent;
      if (!p.text.empty()) block.pieces.push_back(std::move(p));
    }
    top += pl.height;
  }
  return block;
}

}  // namespace hd::platform
