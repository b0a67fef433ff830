/*
 * Tests CheckDrawEntry, which takes the date, issue and seven number fields typed for one draw and
 * gives back either a padded record with no messages or messages in form order with an empty
 * record. One test traces inputs that pass, some with spaces and single digits, to the exact
 * record; the other pairs each kind of faulty input with the exact messages it must raise.
 */
#include "laterbuild/draw_entry_check.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Messages = std::vector<std::string>;

// Builds the fields in form order (date, issue, numbers) so each case reads as one line.
DrawEntryFields Fields(std::string date, std::string issue, std::array<std::string, 7> numbers) {
  return {std::move(date), std::move(issue), std::move(numbers)};
}

// Seven distinct, valid, already padded numbers, so a case using them can fail only through its
// date or issue.
const std::array<std::string, 7> kSample = {"01", "02", "03", "04", "05", "06", "07"};

TEST(CheckDrawEntry, BuildsThePaddedRecord) {
  struct Case { DrawEntryFields fields; std::string record; };
  // Issue "5" becomes "005" and number "6" becomes "06". In the fourth case spaces inside a field
  // are dropped too: "2014 11 08" gives 20141108 and "1 2" gives 12. The last case passes 29
  // February as 2016 is a leap year.
  const Case cases[] = {
      {Fields("20141108", "112", kSample), "20141108-112/01,02,03,04,05,06,07"},
      {Fields("20141108", "5", {"1", "12", "23", "34", "45", "6", "7"}), "20141108-005/01,12,23,34,45,06,07"},
      {Fields("20141108", "12", {"49", "1", "2", "3", "4", "5", "6"}), "20141108-012/49,01,02,03,04,05,06"},
      {Fields("2014 11 08", " 5", {" 7", "1 2", "23", "34", "45", "06", "08 "}), "20141108-005/07,12,23,34,45,06,08"},
      {Fields("20160229", "001", kSample), "20160229-001/01,02,03,04,05,06,07"},
  };
  for (const Case& c : cases) {
    const DrawEntryCheck check = CheckDrawEntry(c.fields);
    // The expected record is streamed so a failing case can be told apart.
    EXPECT_EQ(check.messages, Messages{}) << c.record;
    EXPECT_EQ(check.record, c.record);
  }
}

TEST(CheckDrawEntry, EachFailureHasItsMessageInFormOrder) {
  struct Case { const char* name; DrawEntryFields fields; Messages messages; };
  // Messages come in form order: date, issue, then 开一 to 开七. The repeated-number case shows that
  // "5" and "05" count as one number and that the repetition yields a single message rather than
  // one per field.
  const Case cases[] = {
      {"seven-character date and three-digit third number",
       Fields("2014110", "112", {"01", "02", "003", "04", "05", "06", "07"}), {"日期格式错误", "开三格式错误"}},
      {"no such day", Fields("20141131", "112", kSample), {"日期格式错误"}},
      {"not a leap year", Fields("20150229", "112", kSample), {"日期格式错误"}},
      {"letters in the date", Fields("2014ab08", "112", kSample), {"日期格式错误"}},
      {"empty date", Fields("", "112", kSample), {"日期格式错误"}},
      {"four-digit issue", Fields("20141108", "1120", kSample), {"期数格式错误"}},
      {"empty issue", Fields("20141108", " ", kSample), {"期数格式错误"}},
      {"letter in the issue", Fields("20141108", "1a", kSample), {"期数格式错误"}},
      {"number 50", Fields("20141108", "112", {"01", "02", "03", "04", "05", "06", "50"}), {"开七格式错误"}},
      {"number 0", Fields("20141108", "112", {"0", "02", "03", "04", "05", "06", "07"}), {"开一格式错误"}},
      {"letters as a number", Fields("20141108", "112", {"01", "ab", "03", "04", "05", "06", "07"}), {"开二格式错误"}},
      {"empty number", Fields("20141108", "112", {"01", "02", "03", "", "05", "06", "07"}), {"开四格式错误"}},
      {"repeated number", Fields("20141108", "112", {"01", "02", "03", "04", "5", "06", "05"}), {"开奖号码不能重复"}},
      {"everything wrong",
       Fields("x", "abcd", {"", "50", "1x", "123", "00", "-1", "99"}),
       {"日期格式错误", "期数格式错误", "开一格式错误", "开二格式错误", "开三格式错误", "开四格式错误",
        "开五格式错误", "开六格式错误", "开七格式错误"}},
  };
  for (const Case& c : cases) {
    const DrawEntryCheck check = CheckDrawEntry(c.fields);
    EXPECT_EQ(check.messages, c.messages) << c.name;
    // No failure builds any part of the record.
    EXPECT_TRUE(check.record.empty()) << c.name;
  }
}

}  // namespace
}  // namespace morvane
