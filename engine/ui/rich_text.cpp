/*
 * Turns marked-up text into styled runs in three passes: tokenize splits it into literal text and
 * known tags, matchTags pairs the tags, and parseRichText walks the tokens with a stack of styles.
 * Tags that are unknown or unpaired stay in the output as text, so no input is rejected. Tokens
 * hold views into the caller's text, which must stay alive during the parse; the returned runs own
 * their text.
 */
#include "engine/ui/rich_text.hpp"

#include <cctype>

namespace hd {

namespace {

enum class TokenKind { Text, Open, Close };

struct Token {
  TokenKind kind = TokenKind::Text;
  std::string_view raw;  // the source text, shown when the tag goes unmatched
  std::string name;      // "size", "b", "i", "color"
  int size = 0;
  Color color;
  bool matched = false;
};

std::optional<int> parseSize(std::string_view s) {
  // Four digits at most keep n at or below 9999, so the sum cannot overflow; "00012" is refused
  // for its length.
  if (s.empty() || s.size() > 4) return std::nullopt;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > kMaxRichTextSize) return std::nullopt;
  return n;
}

// The tag inside "<...>", or nullopt when it is not one this markup knows.
std::optional<Token> parseTag(std::string_view inner) {
  Token t;
  bool closing = !inner.empty() && inner.front() == '/';
  if (closing) inner.remove_prefix(1);
  std::size_t eq = inner.find('=');
  std::string name(inner.substr(0, eq));
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::string_view arg = eq == std::string_view::npos ? std::string_view{} : inner.substr(eq + 1);
  // Judged by the '=' and not by the argument's length, so "<b=>" is refused although its argument
  // is empty.
  bool hasArg = eq != std::string_view::npos;
  t.name = name;
  if (closing) {
    if (hasArg || (name != "size" && name != "b" && name != "i" && name != "color")) return std::nullopt;
    t.kind = TokenKind::Close;
    return t;
  }
  t.kind = TokenKind::Open;
  if (name == "b" || name == "i") return hasArg ? std::nullopt : std::optional<Token>(t);
  if (name == "size") {
    auto n = parseSize(arg);
    if (!n) return std::nullopt;
    t.size = *n;
    return t;
  }
  if (name == "color") {
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') arg = arg.substr(1, arg.size() - 2);
    auto c = Color::parse(arg);
    if (!c || arg.empty()) return std::nullopt;
    t.color = *c;
    return t;
  }
  return std::nullopt;
}

std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  auto literal = [&](std::size_t from, std::size_t to) {
    // Skipping empty ranges means adjacent tags produce no empty text tokens between them.
    if (to <= from) return;
    Token t;
    t.raw = s.substr(from, to - from);
    out.push_back(std::move(t));
  };
  std::size_t textStart = 0, i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    std::size_t close = s.find('>', i + 1);
    if (close == std::string_view::npos) break;  // no tag can end: the rest is text
    std::size_t nextOpen = s.find('<', i + 1);
    if (nextOpen < close) {  // "a < b <b>": this '<' opens nothing
      i = nextOpen;
      continue;
    }
    auto tag = parseTag(s.substr(i + 1, close - i - 1));
    if (!tag) {
      // textStart is left where it was, so the unknown tag becomes part of the surrounding literal
      // text.
      i = close + 1;
      continue;
    }
    // The text before the tag goes out first, which keeps tokens in source order.
    literal(textStart, i);
    tag->raw = s.substr(i, close - i + 1);
    out.push_back(std::move(*tag));
    i = textStart = close + 1;
  }
  literal(textStart, s.size());
  return out;
}

// A closing tag matches the innermost open tag when their names agree; anything else stays text.
void matchTags(std::vector<Token>& tokens) {
  std::vector<std::size_t> open;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    Token& t = tokens[k];
    if (t.kind == TokenKind::Open) {
      // Opens wait here by index until a close names the top one. In "<b><i>x</b>" the close meets
      // "i" on top and stays text, and both opens remain unmatched too.
      open.push_back(k);
    } else if (t.kind == TokenKind::Close && !open.empty() && tokens[open.back()].name == t.name) {
      tokens[open.back()].matched = true;
      t.matched = true;
      open.pop_back();
    }
  }
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, int baseSize) {
  std::vector<Token> tokens = tokenize(text);
  matchTags(tokens);
  std::vector<TextRun> runs;
  // The base style lies at the bottom and is not popped, because a matched close comes after the
  // matched open that pushed its style.
  std::vector<TextRun> styles{TextRun{{}, baseSize}};
  auto append = [&](std::string_view piece) {
    const TextRun& style = styles.back();
    if (!runs.empty()) {
      TextRun& last = runs.back();
      // Equal neighbours merge, so "a<b></b>c" gives the single run "ac".
      if (last.size == style.size && last.bold == style.bold && last.italic == style.italic && last.color == style.color) {
        last.text += piece;
        return;
      }
    }
    TextRun run = style;
    run.text = std::string(piece);
    runs.push_back(std::move(run));
  };
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Text || !t.matched) {
      append(t.raw);
    } else if (t.kind == TokenKind::Open) {
      // Starts from a copy of the enclosing style, so nested tags add to it and the close restores
      // it by popping.
      TextRun style = styles.back();
      if (t.name == "size") style.size = t.size;
      else if (t.name == "b") style.bold = true;
      else if (t.name == "i") style.italic = true;
      else if (t.name == "color") style.color = t.color;
      styles.push_back(std::move(style));
    } else {
      styles.pop_back();
    }
  }
  return runs;
}

std::string plainText(std::string_view text) {
  std::string out;
  // The size does not matter, since only the text of the runs is kept.
  for (const TextRun& r : parseRichText(text, 1)) out += r.text;
  return out;
}

}  // namespace hd
