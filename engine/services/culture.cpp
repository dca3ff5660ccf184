/*
 * Compiles each culture's date pattern once into a list of parts, then walks that list both to
 * write a date and to read one, so the two directions share field order, widths and separators.
 * Parsing consumes the text from left to right and checks ranges only after the last part, when
 * the whole date is known. Number grouping is independent of the pattern and uses only the
 * separator. The cultures sit in a fixed table, and callers receive pointers or references into
 * it.
 */
#include "engine/services/culture.hpp"

#include <array>
#include <cmath>

#include <date/date.h>
#include <fmt/core.h>

namespace hd {

namespace {

using Part = Culture::PatternPart;
using Kind = Part::Kind;

constexpr std::string_view kAm = "AM";
constexpr std::string_view kPm = "PM";

Kind fieldKind(char letter) {
  switch (letter) {
    case 'y': return Kind::Year;
    case 'M': return Kind::Month;
    case 'd': return Kind::Day;
    case 'H': return Kind::Hour24;
    case 'h': return Kind::Hour12;
    case 'm': return Kind::Minute;
    case 's': return Kind::Second;
    case 't': return Kind::AmPm;
    default: return Kind::Literal;
  }
}

// A run of one letter becomes a field as wide as the run, and neighbouring literal characters
// merge: "dd/MM" gives a Day of width 2, the literal "/" and a Month of width 2. There is no
// escape, so the letters known to fieldKind cannot appear as literal text in a pattern.
std::vector<Part> compilePattern(std::string_view pattern) {
  std::vector<Part> parts;
  for (std::size_t i = 0; i < pattern.size();) {
    const char letter = pattern[i];
    const Kind kind = fieldKind(letter);
    if (kind == Kind::Literal) {
      if (parts.empty() || parts.back().kind != Kind::Literal)
        parts.push_back(Part{Kind::Literal, 0, {}});
      parts.back().literal += letter;
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
    parts.push_back(Part{kind, int(run), {}});
    i += run;
  }
  return parts;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool matchesDesignator(std::string_view text, std::size_t pos, std::string_view designator) {
  // Needs pos <= text.size(), or the unsigned subtraction would wrap. parseGeneral keeps to this
  // by moving pos only over characters it has matched.
  if (text.size() - pos < designator.size()) return false;
  for (std::size_t i = 0; i < designator.size(); ++i)
    if (upper(text[pos + i]) != designator[i]) return false;
  return true;
}

// Width 1 takes one or two digits, any other width exactly that many.
std::optional<int> readNumber(std::string_view text, std::size_t& pos, int width) {
  const std::size_t minDigits = width == 1 ? 1 : std::size_t(width);
  const std::size_t maxDigits = width == 1 ? 2 : std::size_t(width);
  std::size_t count = 0;
  int value = 0;
  // Stops at maxDigits even if more digits follow; the extra digit then fails against the next
  // literal, as the 3 does in "123/" for a field of width 1.
  while (count < maxDigits && pos + count < text.size() && isDigit(text[pos + count])) {
    value = value * 10 + (text[pos + count] - '0');
    ++count;
  }
  if (count < minDigits) return std::nullopt;
  pos += count;
  return value;
}

std::string formatField(int value, int width) {
  if (width >= 4) return fmt::format("{:04}", value);
  if (width == 2) return fmt::format("{:02}", value);
  return fmt::format("{}", value);
}

}  // namespace

Culture::Culture(std::string name, std::string groupSeparator, std::string_view generalPattern)
    : name_(std::move(name)),
      groupSeparator_(std::move(groupSeparator)),
      general_(compilePattern(generalPattern)) {}

const Culture* Culture::find(std::string_view name) {
  // Built on the first call and kept until the program ends, so the returned pointers stay valid.
  static const std::array<Culture, 4> cultures{
      Culture{"en-US", ",", "M/d/yyyy h:mm:ss tt"},
      Culture{"en-GB", ",", "dd/MM/yyyy HH:mm:ss"},
      Culture{"de-DE", ".", "dd.MM.yyyy HH:mm:ss"},
      Culture{"fr-FR", "\u202F", "dd/MM/yyyy HH:mm:ss"},
  };
  for (const Culture& culture : cultures)
    if (culture.name_ == name) return &culture;
  return nullptr;
}

// Dereferences without a check, so en-US must stay in the table.
const Culture& Culture::invariantDefault() { return *find("en-US"); }

const std::string& Culture::name() const { return name_; }

std::string Culture::formatN0(double value) const {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Rounding comes before the sign test, so -0.4 becomes negative zero, which is not below 0, and
  // prints as "0" rather than "-0".
  const double rounded = std::round(value);  // halves go away from zero
  // Printed as a whole number so values past the range of any integer type still group.
  const std::string digits = fmt::format("{:.0f}", std::fabs(rounded));
  std::string out;
  if (rounded < 0) out += '-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever the digits left to write are a multiple of three: "1234567"
    // gets one at i = 1 (six left) and i = 4 (three left), giving 1,234,567. The test on i keeps
    // "123" from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += groupSeparator_;
    out += digits[i];
  }
  return out;
}

std::string Culture::formatGeneral(const DateTime& value) const {
  std::string out;
  for (const Part& part : general_) {
    switch (part.kind) {
      case Kind::Literal: out += part.literal; break;
      case Kind::Year: out += formatField(value.year, part.width); break;
      case Kind::Month: out += formatField(value.month, part.width); break;
      case Kind::Day: out += formatField(value.day, part.width); break;
      case Kind::Hour24: out += formatField(value.hour, part.width); break;
      case Kind::Hour12: {
        // Hours 0 and 12 both show as 12, and 15 shows as 3; the AM/PM part tells them apart.
        const int hour = value.hour % 12;
        out += formatField(hour == 0 ? 12 : hour, part.width);
        break;
      }
      case Kind::Minute: out += formatField(value.minute, part.width); break;
      case Kind::Second: out += formatField(value.second, part.width); break;
      case Kind::AmPm: out += value.hour < 12 ? kAm : kPm; break;
    }
  }
  return out;
}

std::optional<DateTime> Culture::parseGeneral(std::string_view text) const {
  DateTime result;
  // Held back until the loop ends, because the hour is read before the AM or PM that decides its
  // meaning.
  std::optional<int> hour12;
  std::optional<bool> pm;
  std::size_t pos = 0;
  for (const Part& part : general_) {
    if (part.kind == Kind::Literal) {
      // Text that ends too early yields a shorter piece here, which fails the comparison.
      if (text.substr(pos, part.literal.size()) != part.literal) return std::nullopt;
      pos += part.literal.size();
      continue;
    }
    if (part.kind == Kind::AmPm) {
      if (matchesDesignator(text, pos, kAm)) {
        pm = false;
        pos += kAm.size();
      } else if (matchesDesignator(text, pos, kPm)) {
        pm = true;
        pos += kPm.size();
      } else {
        return std::nullopt;
      }
      continue;
    }
    const auto number = readNumber(text, pos, part.width);
    if (!number) return std::nullopt;
    switch (part.kind) {
      case Kind::Year: result.year = *number; break;
      case Kind::Month: result.month = *number; break;
      case Kind::Day: result.day = *number; break;
      case Kind::Hour24: result.hour = *number; break;
      case Kind::Hour12: hour12 = *number; break;
      case Kind::Minute: result.minute = *number; break;
      case Kind::Second: result.second = *number; break;
      // Both kinds were dealt with above and never get here; they are listed so that the switch
      // names every kind.
      case Kind::Literal:
      case Kind::AmPm: break;
    }
  }
  if (pos != text.size()) return std::nullopt;

  if (hour12) {
    if (*hour12 < 1 || *hour12 > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12 PM gives
    // 12 and 3 PM gives 15.
    result.hour = *hour12 % 12 + (pm.value_or(false) ? 12 : 0);
  }
  // The day can only be judged once month and year are known, and these patterns put the year
  // last. Year 0 needs its own test because the date library accepts it.
  const bool dateOk = result.year >= 1 && date::year_month_day{date::year{result.year},
                                                               date::month(unsigned(result.month)),
                                                               date::day(unsigned(result.day))}
                                              .ok();
  // Upper limits are enough for the time, since readNumber takes no sign and so gives no negative
  // number.
  if (!dateOk || result.hour > 23 || result.minute > 59 || result.second > 59) return std::nullopt;
  return result;
}

}  // namespace hd
