/*
 * Parses records of the form date-issue/seven numbers into Draw values and adds to each the labels
 * of its special() number and the zodiac of each of its seven numbers. The result is kept as one
 * shared snapshot. BuildDrawHistory counts the records it cannot parse instead of failing. Readers
 * take the snapshot with CurrentDrawHistory, and a writer swaps in a whole new one with
 * PublishDrawHistory.
 */
#include "draw_history.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "core/number_groups.h"

namespace morvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// The function-local static starts as an empty history on first use, and the atomic shared pointer
// lets a reader load one snapshot while another thread stores its replacement.
std::atomic<DrawHistorySnapshot>& Published() {
  static std::atomic<DrawHistorySnapshot> history{std::make_shared<const DrawHistory>()};
  return history;
}

}  // namespace

std::string_view Draw::issue() const {
  std::string_view p = period;
  // The last three characters: an 8-digit date then "-012" gives "012", and a shorter period is
  // returned whole.
  return p.size() >= 3 ? p.substr(p.size() - 3) : p;
}

std::string Draw::numberText() const {
  std::string text;
  // Seven numbers as two digits and a comma each make 21 characters, so 1 becomes "01,".
  text.reserve(21);
  for (std::uint8_t n : numbers) {
    text += static_cast<char>('0' + n / 10);
    text += static_cast<char>('0' + n % 10);
    text += ',';
  }
  return text;
}

bool IsDrawDate(std::string_view date) {
  // The eight digits are read as year, month and day, and ok() rejects a day that cannot exist,
  // such as 30 February.
  if (date.size() != 8 || !std::ranges::all_of(date, IsDigit)) return false;
  const std::chrono::year_month_day day{std::chrono::year{DigitsValue(date.substr(0, 4))},
                                        std::chrono::month{static_cast<unsigned>(DigitsValue(date.substr(4, 2)))},
                                        std::chrono::day{static_cast<unsigned>(DigitsValue(date.substr(6, 2)))}};
  return day.ok();
}

std::optional<Draw> ParseDrawRecord(std::string_view record) {
  // date (8) "-" issue (3) "/" seven "nn," with the last "," optional
  const std::size_t slash = record.find('/');
  // A slash at index 12 proves the record has at least 13 characters, so record[8] and the issue
  // digits at 9 to 11 are in range.
  if (slash != 12 || record[8] != '-' || !IsDrawDate(record.substr(0, 8))) return std::nullopt;
  for (std::size_t i = 9; i < 12; ++i)
    if (!IsDigit(record[i])) return std::nullopt;
  std::string_view numbers = record.substr(slash + 1);
  // Seven two-digit numbers with six commas make 20 characters, so one trailing comma is accepted
  // by dropping it.
  if (numbers.size() == 21 && numbers.back() == ',') numbers.remove_suffix(1);
  if (numbers.size() != 20) return std::nullopt;

  Draw draw;
  draw.period = std::string(record.substr(0, slash));
  for (std::size_t k = 0; k < 7; ++k) {
    const std::string_view n = numbers.substr(k * 3, 2);
    // Number k sits at k*3, and a comma must follow each of the first six while the seventh ends
    // the text.
    if (!IsDigit(n[0]) || !IsDigit(n[1]) || (k < 6 && numbers[k * 3 + 2] != ',')) return std::nullopt;
    const int value = (n[0] - '0') * 10 + (n[1] - '0');
    if (value < 1 || value > 49) return std::nullopt;
    draw.numbers[k] = static_cast<std::uint8_t>(value);
  }
  // A sorted copy puts equal numbers side by side, so adjacent_find finds any repeat while
  // draw.numbers keeps the drawn order.
  std::array<std::uint8_t, 7> sorted = draw.numbers;
  std::ranges::sort(sorted);
  if (std::ranges::adjacent_find(sorted) != sorted.end()) return std::nullopt;
  return draw;
}

DrawHistory BuildDrawHistory(const std::vector<std::string>& records) {
  DrawHistory history;
  history.draws.reserve(records.size());
  for (const std::string& record : records) {
    std::optional<Draw> draw = ParseDrawRecord(record);
    if (!draw) {
      // A bad record is counted and left out, so the others still load.
      ++history.skipped;
      continue;
    }
    draw->element = ElementLabel(draw->special());
    draw->zodiac = ZodiacLabel(draw->special());
    draw->wave = WaveLabel(draw->special());
    // signs joins the zodiac label of each number in drawn order, with no separator.
    for (std::uint8_t n : draw->numbers) draw->signs += ZodiacLabel(n);
    history.draws.push_back(std::move(*draw));
  }
  return history;
}

std::vector<std::string> DrawListCells(const Draw& draw) {
  return {draw.period, draw.numberText(), draw.element, draw.zodiac, draw.wave, draw.signs};
}

DrawHistorySnapshot CurrentDrawHistory() { return Published().load(); }

void PublishDrawHistory(DrawHistorySnapshot history) { Published().store(std::move(history)); }

}  // namespace morvane
