/*
 * Checks the lookup of the four cultures and the number and date texts they produce and read.
 * formatN0 is tested for grouping and rounding, formatGeneral and parseGeneral for each culture's
 * date pattern. One table, kGeneralCases, drives both directions, so a row added there has to hold
 * for formatting and parsing alike. Texts that are accepted but not produced, and texts that are
 * refused, have tables of their own.
 */
#include "engine/services/culture.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hd {
namespace {

// An unknown name is recorded as a failure, and the default culture is returned so that the caller
// still has a valid reference. ASSERT_NE cannot be used here because it needs a function returning
// void.
const Culture& culture(std::string_view name) {
  const Culture* found = Culture::find(name);
  EXPECT_NE(found, nullptr) << name;
  return found ? *found : Culture::invariantDefault();
}

const std::vector<std::string> kAllCultures{"en-US", "en-GB", "de-DE", "fr-FR"};

TEST(CultureFind, KnowsTheFourCulturesByExactName) {
  for (const std::string& name : kAllCultures) {
    const Culture* found = Culture::find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->name(), name);
    EXPECT_EQ(Culture::find(name), found) << "one instance per culture";
  }
  // The lookup does not ignore case, trim spaces, or fall back from a bare language to one of its
  // regions.
  for (std::string_view unknown : {"", "en", "en-us", "EN-US", "en_US", "es-ES", "en-US "})
    EXPECT_EQ(Culture::find(unknown), nullptr) << '"' << unknown << '"';
}

TEST(CultureFind, DefaultIsEnUs) {
  // Compares addresses, so the default has to be the very object that find returns.
  EXPECT_EQ(&Culture::invariantDefault(), Culture::find("en-US"));
}

struct N0Case {
  std::string culture;
  double value;
  std::string expected;
};

TEST(CultureFormatN0, GroupsAndRoundsPerCulture) {
  // French groups are split by U+202F, the narrow no-break space. It takes three bytes in UTF-8,
  // so code that inserts separators cannot assume a single char.
  const std::string nnbsp = "\u202F";
  // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 to it gives exactly 1.0 in
  // double arithmetic, so rounding by "add a half and floor" would print 1. Rounding has to come
  // before grouping: 999.5 becomes 1000 and only then needs a separator. The sign is settled after
  // rounding too, since -0.4 prints as 0 but -0.5 as -1.
  const std::vector<N0Case> cases{
      {"en-US", 0, "0"},
      {"en-US", 7, "7"},
      {"en-US", 999, "999"},
      {"en-US", 1000, "1,000"},
      {"en-US", 12345, "12,345"},
      {"en-US", 100000, "100,000"},
      {"en-US", 1234567, "1,234,567"},
      {"en-US", -1234, "-1,234"},
      {"en-US", -999, "-999"},
      {"en-US", -100000, "-100,000"},
      // Halves go away from zero, on both sides.
      {"en-US", 0.5, "1"},
      {"en-US", 1.5, "2"},
      {"en-US", 2.5, "3"},
      {"en-US", -0.5, "-1"},
      {"en-US", -2.5, "-3"},
      {"en-US", 999.5, "1,000"},
      {"en-US", 1234.49, "1,234"},
      {"en-US", 0.49999999999999994, "0"},
      // Something that rounds to zero has no sign.
      {"en-US", -0.4, "0"},
      {"en-US", -0.0, "0"},
      // Past the range of 64-bit integers the digits still come out whole.
      {"en-US", 1e20, "100,000,000,000,000,000,000"},
      {"en-GB", 1234567, "1,234,567"},
      {"en-GB", -1234.5, "-1,235"},
      {"de-DE", 1234567, "1.234.567"},
      {"de-DE", -1234, "-1.234"},
      {"de-DE", 999, "999"},
      {"fr-FR", 1234567, "1" + nnbsp + "234" + nnbsp + "567"},
      {"fr-FR", -1234, "-1" + nnbsp + "234"},
      {"fr-FR", 12, "12"},
  };
  for (const N0Case& c : cases)
    EXPECT_EQ(culture(c.culture).formatN0(c.value), c.expected) << c.culture << " " << c.value;
}

TEST(CultureFormatN0, NonFiniteValuesHaveFixedTexts) {
  // These texts are checked for the default culture only.
  const Culture& us = Culture::invariantDefault();
  EXPECT_EQ(us.formatN0(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(us.formatN0(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(us.formatN0(-std::numeric_limits<double>::infinity()), "-Infinity");
}

// One row ties a culture, a time and its text together. The value must have no milliseconds,
// because the text cannot carry them and parsing could not give them back.
struct GeneralCase {
  std::string culture;
  DateTime value;
  std::string text;
};

// Each of these formats to `text` and `text` parses back to `value`.
const std::vector<GeneralCase> kGeneralCases{
    {"en-US", {2026, 1, 5, 15, 4, 5}, "1/5/2026 3:04:05 PM"},
    {"en-US", {2026, 12, 31, 9, 0, 0}, "12/31/2026 9:00:00 AM"},
    {"en-US", {2026, 1, 5, 0, 0, 0}, "1/5/2026 12:00:00 AM"},
    {"en-US", {2026, 1, 5, 0, 59, 59}, "1/5/2026 12:59:59 AM"},
    {"en-US", {2026, 1, 5, 1, 0, 0}, "1/5/2026 1:00:00 AM"},
    {"en-US", {2026, 1, 5, 11, 59, 59}, "1/5/2026 11:59:59 AM"},
    {"en-US", {2026, 1, 5, 12, 0, 0}, "1/5/2026 12:00:00 PM"},
    {"en-US", {2026, 1, 5, 12, 30, 0}, "1/5/2026 12:30:00 PM"},
    {"en-US", {2026, 1, 5, 13, 0, 0}, "1/5/2026 1:00:00 PM"},
    {"en-US", {2026, 1, 5, 23, 59, 59}, "1/5/2026 11:59:59 PM"},
    {"en-US", {2024, 2, 29, 10, 20, 30}, "2/29/2024 10:20:30 AM"},
    {"en-US", {999, 3, 4, 5, 6, 7}, "3/4/0999 5:06:07 AM"},
    {"en-GB", {2026, 1, 5, 15, 4, 5}, "05/01/2026 15:04:05"},
    {"en-GB", {2026, 1, 5, 0, 0, 0}, "05/01/2026 00:00:00"},
    {"en-GB", {2026, 1, 5, 12, 0, 0}, "05/01/2026 12:00:00"},
    {"en-GB", {2024, 2, 29, 23, 59, 59}, "29/02/2024 23:59:59"},
    {"de-DE", {2026, 1, 5, 15, 4, 5}, "05.01.2026 15:04:05"},
    {"de-DE", {2025, 12, 31, 0, 0, 0}, "31.12.2025 00:00:00"},
    {"de-DE", {2000, 2, 29, 7, 8, 9}, "29.02.2000 07:08:09"},
    {"fr-FR", {2026, 1, 5, 15, 4, 5}, "05/01/2026 15:04:05"},
    {"fr-FR", {2026, 11, 30, 23, 0, 1}, "30/11/2026 23:00:01"},
    {"fr-FR", {2024, 2, 29, 0, 0, 0}, "29/02/2024 00:00:00"},
};

// In en-US the hour runs on a 12-hour dial: 0 prints as 12 AM, 12 as 12 PM and 15 as 3 PM. Month,
// day and hour are not padded there, but minutes, seconds and the four-digit year are. The other
// three cultures pad every field and use 24 hours.
TEST(CultureGeneral, FormatsEachCulturesPattern) {
  for (const GeneralCase& c : kGeneralCases)
    EXPECT_EQ(culture(c.culture).formatGeneral(c.value), c.text) << c.culture << " " << c.value;
}

TEST(CultureGeneral, ParsesEachCulturesPattern) {
  for (const GeneralCase& c : kGeneralCases) {
    const auto parsed = culture(c.culture).parseGeneral(c.text);
    // Has to stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(parsed.has_value()) << c.culture << " \"" << c.text << '"';
    EXPECT_EQ(*parsed, c.value) << c.culture << " \"" << c.text << '"';
  }
}

TEST(CultureGeneral, FormatDropsMilliseconds) {
  // 999 ms would round up to second 6, so this shows that the fraction is cut off.
  const DateTime value{2026, 1, 5, 15, 4, 5, 999};
  EXPECT_EQ(Culture::invariantDefault().formatGeneral(value), "1/5/2026 3:04:05 PM");
  EXPECT_EQ(culture("de-DE").formatGeneral(value), "05.01.2026 15:04:05");
}

TEST(CultureGeneral, ParseTakesLooserDigitsAndDesignatorCase) {
  // Leading zeros and a lower-case am or pm are accepted for en-US although formatGeneral writes
  // neither. 12:15:00 am has to become hour 0, not 12. The padded cultures are stricter, as the
  // next test shows by refusing 5/01/2026 for en-GB.
  const std::vector<GeneralCase> cases{
      {"en-US", {2026, 1, 5, 15, 4, 5}, "01/05/2026 03:04:05 PM"},
      {"en-US", {2024, 2, 29, 23, 0, 0}, "2/29/2024 11:00:00 pm"},
      {"en-US", {2024, 2, 29, 0, 15, 0}, "2/29/2024 12:15:00 am"},
  };
  for (const GeneralCase& c : cases) {
    const auto parsed = culture(c.culture).parseGeneral(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.value) << c.text;
  }
}

struct RejectCase {
  std::string culture;
  std::string text;
};

TEST(CultureGeneral, RejectsMalformedAndImpossibleTexts) {
  // The rows go through shape, then ranges, then the calendar. The whole text must be used up,
  // with no space before or after it, and the year needs exactly four digits. In en-US the hour
  // must lie in 1 to 12, so 0:04:05 AM and 13:04:05 PM both fail. Day and month are not swapped to
  // rescue a text: 05/13/2026 is refused for en-GB because there is no month 13.
  const std::vector<RejectCase> cases{
      {"en-US", ""},
      {"en-US", "garbage"},
      {"en-US", "1/5/2026"},
      {"en-US", "3:04:05 PM"},
      {"en-US", "1/5/2026 3:04:05"},
      {"en-US", "1/5/2026 3:04:05 XM"},
      {"en-US", "1/5/2026 3:04:05 P"},
      {"en-US", "1/5/2026 3:04:05 PMX"},
      {"en-US", " 1/5/2026 3:04:05 PM"},
      {"en-US", "1/5/2026 3:04:05 PM "},
      {"en-US", "1/5/2026  3:04:05 PM"},
      {"en-US", "1/5/26 3:04:05 PM"},
      {"en-US", "1/5/20261 3:04:05 PM"},
      {"en-US", "123/5/2026 3:04:05 PM"},
      {"en-US", "-1/5/2026 3:04:05 PM"},
      {"en-US", "+1/5/2026 3:04:05 PM"},
      {"en-US", "1/5/2026 3:4:05 PM"},
      {"en-US", "1/5/2026 3:04:5 PM"},
      {"en-US", "1-5-2026 3:04:05 PM"},
      {"en-US", "13/5/2026 3:04:05 PM"},
      {"en-US", "0/5/2026 3:04:05 PM"},
      {"en-US", "1/0/2026 3:04:05 PM"},
      {"en-US", "1/32/2026 3:04:05 PM"},
      {"en-US", "4/31/2026 3:04:05 PM"},
      {"en-US", "2/29/2025 3:04:05 PM"},
      {"en-US", "2/29/1900 3:04:05 PM"},
      {"en-US", "2/30/2024 3:04:05 PM"},
      {"en-US", "1/5/0000 3:04:05 PM"},
      {"en-US", "1/5/2026 0:04:05 AM"},
      {"en-US", "1/5/2026 13:04:05 PM"},
      {"en-US", "1/5/2026 3:60:05 PM"},
      {"en-US", "1/5/2026 3:04:60 PM"},
      {"en-US", "05/01/2026 15:04:05"},
      {"en-GB", ""},
      {"en-GB", "1/5/2026 3:04:05 PM"},
      {"en-GB", "5/01/2026 15:04:05"},
      {"en-GB", "05/1/2026 15:04:05"},
      {"en-GB", "05/13/2026 15:04:05"},
      {"en-GB", "29/02/2023 10:00:00"},
      {"en-GB", "31/04/2026 10:00:00"},
      {"en-GB", "05/01/2026 24:00:00"},
      {"en-GB", "05/01/2026 5:04:05"},
      {"en-GB", "05/01/2026 15:04"},
      {"en-GB", "05.01.2026 15:04:05"},
      {"de-DE", "05/01/2026 15:04:05"},
      {"de-DE", "32.01.2026 00:00:00"},
      {"de-DE", "00.01.2026 00:00:00"},
      {"de-DE", "05.01.2026"},
      {"de-DE", "05.01.2026 15:04:05 PM"},
      {"de-DE", "a5.01.2026 15:04:05"},
      {"fr-FR", "05-01-2026 15:04:05"},
      {"fr-FR", "05/01/2026T15:04:05"},
      {"fr-FR", "05/01/2026 15h04:05"},
      {"fr-FR", "29/02/2100 00:00:00"},
  };
  for (const RejectCase& c : cases)
    EXPECT_FALSE(culture(c.culture).parseGeneral(c.text).has_value())
        << c.culture << " accepted \"" << c.text << '"';
}

TEST(CultureGeneral, RoundTripsToTheSecondInEveryCulture) {
  std::vector<DateTime> values;
  // Covers every hour, with midnight and noon among them. Minutes run from 0 to 46 and seconds
  // from 59 down to 36, and the two are never equal in one value, so swapping them would be
  // noticed.
  for (int hour = 0; hour < 24; ++hour)
    values.push_back({2026, 1, 5, hour, hour * 2, 59 - hour, 0});
  // Leap days, both sides of a year change, and the first and last years that the four-digit field
  // can show.
  for (const DateTime& day : {DateTime{2024, 2, 29}, DateTime{2000, 2, 29}, DateTime{2025, 12, 31},
                              DateTime{2026, 1, 1}, DateTime{1, 1, 1}, DateTime{9999, 12, 31}})
    values.push_back(day);
  values.push_back({2026, 7, 14, 12, 0, 0, 750});

  for (const std::string& name : kAllCultures) {
    const Culture& c = culture(name);
    for (const DateTime& value : values) {
      const std::string text = c.formatGeneral(value);
      const auto parsed = c.parseGeneral(text);
      ASSERT_TRUE(parsed.has_value()) << name << " could not read back \"" << text << '"';
      // The general text stops at the second, so the 750 ms of the last value is cleared before
      // comparing.
      DateTime toSecond = value;
      toSecond.millisecond = 0;
      EXPECT_EQ(*parsed, toSecond) << name << " \"" << text << '"';
    }
  }
}

}  // namespace
}  // namespace hd
