/*
 * Checks the nine typed boxes of the add-draw form and builds a draw record "date-issue/n1,…,n7"
 * from them. Blanks are stripped, the issue and numbers are zero-padded, and each failing box adds
 * one message in form order. The record is built only when no message has been collected. It is
 * then passed to ParseDrawRecord, whose result supplies the period.
 */
#include "laterbuild/draw_entry_check.h"

#include <algorithm>
#include <set>

#include "core/draw_history.h"

namespace morvane {

namespace {

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

bool AllDigits(const std::string& text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// One to `width` digits, zero-padded to `width`; empty when not so.
std::string Padded(const std::string& text, std::size_t width) {
  // For example, "7" at width 3 becomes "007", while "1234" at width 3 or "a" gives an empty
  // string, which the caller counts as a failed box.
  if (text.empty() || text.size() > width || !AllDigits(text)) return {};
  return std::string(width - text.size(), '0') + text;
}

constexpr std::array<const char*, 7> kNumberMessages = {
    "开一格式错误", "开二格式错误", "开三格式错误", "开四格式错误",
    "开五格式错误", "开六格式错误", "开七格式错误"};

}  // namespace

DrawEntryCheck CheckDrawEntry(const DrawEntryFields& fields) {
  DrawEntryCheck check;

  const std::string date = WithoutBlanks(fields.date);
  if (!IsDrawDate(date)) check.messages.emplace_back("日期格式错误");

  const std::string issue = Padded(WithoutBlanks(fields.issue), 3);
  if (issue.empty()) check.messages.emplace_back("期数格式错误");

  std::array<std::string, 7> numbers;
  bool numbersOk = true;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    numbers[k] = Padded(WithoutBlanks(fields.numbers[k]), 2);
    // Comparing strings is valid here because both sides are two digits after padding: "5" becomes
    // "05" and passes, while "00" and "50" fail.
    if (numbers[k].empty() || numbers[k] < "01" || numbers[k] > "49") {
      check.messages.emplace_back(kNumberMessages[k]);
      numbersOk = false;
    }
  }
  // Duplicates are checked only when all seven boxes passed, because failed boxes hold empty
  // strings that would match each other.
  if (numbersOk && std::set<std::string>(numbers.begin(), numbers.end()).size() != numbers.size())
    check.messages.emplace_back("开奖号码不能重复");

  if (!check.ok()) return check;
  std::string record = date + "-" + issue + "/";
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    if (k) record += ',';
    record += numbers[k];
  }
  // Even after every box check passes, the record must still parse. A failure here adds a single
  // number-format message and leaves record and period empty.
  const std::optional<Draw> draw = ParseDrawRecord(record);
  if (!draw) {
    check.messages.emplace_back("开奖号码格式错误");
    return check;
  }
  check.record = std::move(record);
  check.period = draw->period;
  return check;
}

}  // namespace morvane
