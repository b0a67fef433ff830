// Sorting a list by the integer value of a column, with one direction flag
// for all its columns.
#include "search/column_sort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/window.h"

namespace morvane {
namespace {

std::vector<std::string> Column(const ui::ListView& list, int column) {
  std::vector<std::string> cells;
  for (int r = 0; r < list.rowCount(); ++r) cells.push_back(list.cell(r, column));
  return cells;
}

// One row per key: column 0 a star on the second row, column 1 the row's
// original position, column 2 the key.
void Fill(ui::ListView& list, const std::vector<std::string>& keys) {
  list.deleteAll();
  for (std::size_t k = 0; k < keys.size(); ++k)
    list.appendRow({k == 1 ? "★" : "", std::to_string(k + 1), keys[k]});
}

TEST(ColumnSort, OrdersByTheIntegerValueOfTheCell) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    bool descending;
    std::vector<std::string> sorted;
  } cases[] = {
      {"numbers, not texts", {"85", "100", "9"}, true, {"100", "85", "9"}},
      {"ascending", {"85", "100", "9"}, false, {"9", "85", "100"}},
      {"one row", {"7"}, true, {"7"}},
      {"no number counts 0", {"★", "3", "", "-1", "杀3头"}, false, {"-1", "★", "", "杀3头", "3"}},
      {"a formula by its leading digits", {"12ajb3h", "a1i2h", "7k3h"}, true, {"12ajb3h", "7k3h", "a1i2h"}},
      {"blanks and signs", {" 5", "+4", "-6"}, false, {"-6", "+4", " 5"}},
      {"full-width digits", {"１２", "3", "\xEF\xBC\x95"}, true, {"１２", "\xEF\xBC\x95", "3"}},
      {"equal values keep their order", {"2", "1", "2", "1"}, true, {"2", "2", "1", "1"}},
      {"the ends of the 32-bit range", {"2147483647", "-2147483648", "0"}, false,
       {"-2147483648", "0", "2147483647"}},
  };
  for (const Case& c : cases) {
    ui::ListView list("list", {});
    Fill(list, c.keys);
    SortListByColumn(list, 2, c.descending);
    EXPECT_EQ(Column(list, 2), c.sorted) << c.what;
  }
}

TEST(ColumnSort, RowsMoveWholeAndTheCurrentRowFollows) {
  ui::ListView list("list", {});
  Fill(list, {"1", "3", "2"});
  list.setCurrentRow(1);
  SortListByColumn(list, 2, true);
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"2", "3", "1"}));  // not renumbered
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"★", "", ""}));
  EXPECT_EQ(list.currentRow(), 0);
}

TEST(ColumnSort, OneFlagAlternatesAcrossColumnsAndAnEmptyListLeavesIt) {
  ui::ListView list("list", {});
  SortDirection direction;
  ColumnSorter sorter(list, direction);

  sorter.Request(2);  // empty: no flip
  sorter.Wait();
  EXPECT_FALSE(direction.Descending());

  list.appendRow({"", "1", "5", "10"});
  list.appendRow({"", "2", "9", "20"});
  list.appendRow({"", "3", "7", "30"});
  sorter.Request(2);
  sorter.Wait();
  EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"9", "7", "5"}));  // first: descending
  sorter.Request(2);
  sorter.Wait();
  EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"5", "7", "9"}));
  sorter.Request(3);  // another column: descending again
  sorter.Wait();
  EXPECT_EQ(Column(list, 3), (std::vector<std::string>{"30", "20", "10"}));
  EXPECT_TRUE(list.enabled());
}

// Holds the first change a worker makes to the window's controls until the
// test lets it go; changes made on the test's own thread pass.
class HoldWorkersFirstChange : public ui::WindowObserver {
 public:
  void changed(ui::Control*) override {
    if (std::this_thread::get_id() == testThread_ || held_.exchange(true)) return;
    reached.count_down();
    released.wait();
  }
  std::latch reached{1}, released{1};

 private:
  const std::thread::id testThread_ = std::this_thread::get_id();
  std::atomic<bool> held_{false};
};

TEST(ColumnSort, TheListIsDisabledUntilItsSortHasRun) {
  ui::Window window("w", 100, 100);
  auto& list = window.add<ui::ListView>("list", ui::Rect{});
  for (int r = 0; r < 1000; ++r) list.appendRow({"", std::to_string(r + 1), std::to_string(r % 977)});
  auto hold = std::make_shared<HoldWorkersFirstChange>();
  window.setObserver(hold);
  SortDirection direction;
  ColumnSorter sorter(list, direction);
  sorter.Request(2);
  hold->reached.wait();  // the worker has sorted the rows and not yet enabled the list
  EXPECT_EQ(list.cell(0, 2), "976");
  EXPECT_FALSE(list.enabled());
  hold->released.count_down();
  sorter.Wait();
  EXPECT_TRUE(list.enabled());
  EXPECT_EQ(list.cell(999, 2), "0");
}

}  // namespace
}  // namespace morvane
