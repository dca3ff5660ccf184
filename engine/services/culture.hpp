#pragma once
// A culture's number grouping ("{0:n0}") and general date-time form, used by the game's
// texts and by the settings it stores as text. Formatting and parsing walk the same
// pattern, so whatever a culture writes it reads back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/clock.hpp"

namespace hd {

class Culture {
public:
  // "en-US", "en-GB", "de-DE", "fr-FR" (exact spelling); nullptr for any other name.
  static const Culture* find(std::string_view name);
  // en-US, what the game uses unless told otherwise.
  static const Culture& invariantDefault();

  const std::string& name() const;

  // Rounded half away from zero, digits grouped by three with the culture's separator;
  // negatives lead with '-'. NaN gives "NaN", infinities "Infinity" / "-Infinity".
  std::string formatN0(double value) const;
  // To the second: en-US "1/5/2026 3:04:05 PM", en-GB and fr-FR "05/01/2026 15:04:05",
  // de-DE "05.01.2026 15:04:05".
  std::string formatGeneral(const DateTime& value) const;
  // The inverse of formatGeneral. One-letter fields take one or two digits, two-letter
  // fields exactly two, the year exactly four; nothing may surround the text.
  std::optional<DateTime> parseGeneral(std::string_view text) const;

  // One piece of a date-time pattern: a field such as "dd" or "tt", or literal text.
  struct PatternPart {
    enum class Kind { Literal, Year, Month, Day, Hour24, Hour12, Minute, Second, AmPm } kind;
    int width = 0;  // 1 = no padding, 2 = two digits, 4 = four-digit year
    std::string literal;
  };

private:
  Culture(std::string name, std::string groupSeparator, std::string_view generalPattern);

  std::string name_;
  std::string groupSeparator_;
  std::vector<PatternPart> general_;
};

}  // namespace hd
