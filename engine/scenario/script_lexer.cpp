/*
 * Splits one script line into bare words and quoted texts, stopping at a comment or at the first
 * error. Token kinds keep "5" in quotes apart from a bare 5, and quoteText turns a text back into
 * the quoted form that lexLine reads.
 */
#include "engine/scenario/script_lexer.hpp"

#include <fmt/format.h>

namespace hd {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

LexedLine lexLine(std::string_view line) {
  LexedLine out;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    // Only a # where a token would start begins a comment; a#b stays one word.
    if (line[i] == '#') break;
    Token t;
    // Columns count bytes from 1, as the messages show them.
    t.column = int(i) + 1;
    if (line[i] == '"') {
      t.kind = Token::Kind::Text;
      ++i;
      bool closed = false;
      while (i < n) {
        char c = line[i];
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\\') {
          // The backslash is dropped and the character after it kept, so it cannot close the text.
          if (i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            t.text += line[i + 1];
            i += 2;
            continue;
          }
          // Tokens read so far stay in the result, so callers must check the error first.
          out.error = fmt::format("column {}: only \\\" and \\\\ may follow a backslash in a text", i + 1);
          return out;
        }
        t.text += c;
        ++i;
      }
      if (!closed) {
        out.error = fmt::format("column {}: the text is not closed with a double quote", t.column);
        return out;
      }
      if (i < n && !isBlank(line[i])) {
        out.error = fmt::format("column {}: a blank must follow the closing quote", i + 1);
        return out;
      }
    } else {
      while (i < n && !isBlank(line[i])) {
        if (line[i] == '"') {
          out.error = fmt::format("column {}: a double quote inside a word (put a blank before the text)", i + 1);
          return out;
        }
        t.text += line[i++];
      }
    }
    out.tokens.push_back(std::move(t));
  }
  return out;
}

std::string quoteText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string quoteToken(const Token& t) { return t.kind == Token::Kind::Text ? quoteText(t.text) : t.text; }

}  // namespace hd
