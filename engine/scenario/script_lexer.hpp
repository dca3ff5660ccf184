#pragma once
// Splits one scenario line into words and quoted texts; used by the script parser.
// `#` at the start of a word begins a comment (inside a word, as in `/#1`, it does not).
#include <string>
#include <string_view>
#include <vector>

namespace hd {

struct Token {
  enum class Kind { Word, Text };
  Kind kind = Kind::Word;
  std::string text;  // a text's content with its escapes undone
  int column = 1;    // 1-based, where the token starts
  bool isWord(std::string_view w) const { return kind == Kind::Word && text == w; }
};

struct LexedLine {
  std::vector<Token> tokens;
  std::string error;  // empty when the line is well formed
};

LexedLine lexLine(std::string_view line);

// How a token reads in a message: words as written, texts in quotes.
std::string quoteToken(const Token& t);
std::string quoteText(std::string_view text);

}  // namespace hd
