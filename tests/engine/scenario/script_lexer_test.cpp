/*
 * Checks how one script line is split into words and quoted texts, with the column where each
 * begins. Both tables pass through tokens(), which turns a lexed line or its error into one
 * string; the last test feeds quoted output back into the lexer.
 */
#include "engine/scenario/script_lexer.hpp"

#include <gtest/gtest.h>

namespace hd {
namespace {

// Each token as "w:text@column" or "t:text@column".
std::string tokens(const std::string& line) {
  LexedLine l = lexLine(line);
  if (!l.error.empty()) return "error " + l.error;
  std::string out;
  for (const Token& t : l.tokens)
    out += (out.empty() ? "" : " ") + std::string(t.kind == Token::Kind::Word ? "w:" : "t:") + t.text + "@" +
           std::to_string(t.column);
  return out;
}

// Columns count characters from 1, a tab as one, and a text's column is that of its opening quote.
// An empty text still yields a token, so `""` can be a value.
TEST(ScriptLexer, SplitsWordsTextsAndComments) {
  struct Case {
    const char* line;
    const char* tokens;
  };
  const Case cases[] = {
      {"", ""},
      {"   \t ", ""},
      {"# only a comment", ""},
      {"frames 10", "w:frames@1 w:10@8"},
      {"\tframes\t 10 \r", "w:frames@2 w:10@10"},
      {"frames 10 # run a bit", "w:frames@1 w:10@8"},
      // '#' inside a word is a child index, not a comment
      {"expect @Mother/#1/#3.active true", "w:expect@1 w:@Mother/#1/#3.active@8 w:true@29"},
      {"type @Name \"Ann Lee\"", "w:type@1 w:@Name@6 t:Ann Lee@12"},
      {R"(expect log "say \"hi\" \\ bye")", R"(w:expect@1 w:log@8 t:say "hi" \ bye@12)"},
      {"pref text K \"\"", "w:pref@1 w:text@6 w:K@11 t:@13"},
      {"call X.Say \"# not a comment\"", "w:call@1 w:X.Say@6 t:# not a comment@12"},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.line), c.tokens) << c.line;
}

// The column names the offending character: the opening quote if unclosed, the backslash of a bad
// escape, or the character after a closing quote.
TEST(ScriptLexer, MalformedTextsNameTheColumn) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"type @Name \"Ann", "error column 12: the text is not closed"},
      {R"(type @Name "A\nB")", "error column 14: only"},
      {"type @Name \"Ann\"x", "error column 17: a blank must follow"},
      {"type @Name x\"y\"", "error column 13: a double quote inside a word"},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.line).rfind(c.error, 0), 0u) << c.line << " -> " << tokens(c.line);
}

TEST(ScriptLexer, QuotingForMessagesEscapesWhatTheLexerUndoes) {
  EXPECT_EQ(quoteText(R"(a "b" \c)"), R"("a \"b\" \\c")");
  LexedLine back = lexLine(quoteText(R"(a "b" \c)"));
  ASSERT_EQ(back.tokens.size(), 1u);
  EXPECT_EQ(back.tokens[0].text, R"(a "b" \c)");
}

}  // namespace
}  // namespace hd
