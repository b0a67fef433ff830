/*
 * Tests ListView through its public calls: where inserted rows land, reads and writes out of
 * range, how the current row moves with edits and sorts, how user clicks differ from changes made
 * by code, the shape summary that tells appends from other layout changes, and batched edits
 * through modify. Each test builds a two-column list with Filled and reads the first column back
 * with FirstCells.
 */
#include "platform/ui/list_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace morvane::ui {
namespace {

// Collects column 0 of every row in order, so a whole list can be compared as one vector.
std::vector<std::string> FirstCells(const ListView& list) {
  std::vector<std::string> cells;
  for (int r = 0; r < list.rowCount(); ++r) cells.push_back(list.cell(r, 0));
  return cells;
}

// Builds a two-column list and appends one row per text, each row holding only its first cell.
std::unique_ptr<ListView> Filled(std::vector<std::string> firsts) {
  auto list = std::make_unique<ListView>("超级列表框1", Rect{},
                                         std::vector<Column>{{"期号", 100}, {"开奖号码", 200}});
  for (auto& text : firsts) list->appendRow({text});
  return list;
}

TEST(ListView, InsertReturnsTheIndexAndAppendsOutOfRange) {
  auto owned = Filled({});
  ListView& list = *owned;
  struct Case {
    int position;
    std::string text;
    int index;
  };
  // Traced: -1 appends a at 0; 5 is past the one row, so b appends at 1; c at 0 gives c a b; d at
  // 1 gives c d a b; e at 3 gives c d a e b; f at 4 gives c d a e f b.
  for (const Case& c : std::vector<Case>{{-1, "a", 0}, {5, "b", 1}, {0, "c", 0}, {1, "d", 1},
                                         {3, "e", 3}, {4, "f", 4}})
    EXPECT_EQ(list.insertRow(c.position, {c.text}), c.index) << c.text;
  EXPECT_EQ(FirstCells(list), (std::vector<std::string>{"c", "d", "a", "e", "f", "b"}));
}

TEST(ListView, CellsAndValuesOutOfRange) {
  auto owned = Filled({"1"});
  ListView& list = *owned;
  EXPECT_EQ(list.cell(0, 1), "");
  EXPECT_TRUE(list.setCell(0, 8, "预测"));  // past the last cell: the row grows
  EXPECT_EQ(list.cell(0, 8), "预测");
  EXPECT_FALSE(list.setCell(1, 0, "x"));
  EXPECT_FALSE(list.setCell(-1, 0, "x"));
  EXPECT_EQ(list.cell(-1, 0), "");
  EXPECT_TRUE(list.setValue(0, -7));
  EXPECT_EQ(list.value(0), -7);
  // A missing row reads as value 0, as a missing cell reads as "".
  EXPECT_EQ(list.value(3), 0);
  EXPECT_FALSE(list.deleteRow(1));
  EXPECT_FALSE(list.row(1).has_value());
}

TEST(ListView, CurrentRowStaysWithItsRow) {
  auto owned = Filled({"a", "b", "c", "d"});
  ListView& list = *owned;
  // Row 2 holds "c"; the insert above it moves it to 3 and the delete above it moves it back to 2,
  // and deleting that row itself leaves no current row.
  list.setCurrentRow(2);
  list.insertRow(0, {"new"});
  EXPECT_EQ(list.currentRow(), 3);
  list.deleteRow(0);
  EXPECT_EQ(list.currentRow(), 2);
  list.deleteRow(2);
  EXPECT_EQ(list.currentRow(), -1);
  // An index past the rows sets no current row.
  list.setCurrentRow(9);
  EXPECT_EQ(list.currentRow(), -1);
  list.setCurrentRow(1);
  list.deleteAll();
  EXPECT_EQ(list.currentRow(), -1);
  EXPECT_EQ(list.rowCount(), 0);
}

TEST(ListView, SortsWithTheCallersComparisonStablyAndTheCurrentRowFollows) {
  auto owned = Filled({"85", "100", "7", "85", "x"});
  ListView& list = *owned;
  list.setCell(3, 1, "second 85");
  list.setCurrentRow(1);
  auto number = [](const ListRow& row) { return std::atoi(row.cells[0].c_str()); };
  // The comparison returns an int whose sign orders the pair, here b minus a so larger numbers
  // come first; atoi reads "x" as 0, so it sorts last, and the current row "100" moves from 1 to
  // 0.
  list.sort([&](const ListRow& a, const ListRow& b) { return number(b) - number(a); });
  EXPECT_EQ(FirstCells(list), (std::vector<std::string>{"100", "85", "85", "7", "x"}));
  EXPECT_EQ(list.cell(2, 1), "second 85");  // equal rows keep their order
  EXPECT_EQ(list.currentRow(), 0);
}

TEST(ListView, ClicksMakeTheRowCurrentBeforeTheirHandler) {
  auto owned = Filled({"a", "b"});
  ListView& list = *owned;
  std::vector<std::string> events;
  list.onCurrentRowChanged = [&] { events.push_back("row " + std::to_string(list.currentRow())); };
  list.onLeftClick = [&] { events.push_back("left"); };
  list.onRightClick = [&] { events.push_back("right"); };
  list.onActivated = [&] { events.push_back("activated"); };
  list.onHeaderClick = [&](int column) { events.push_back("header " + std::to_string(column)); };
  // The first click moves the current row, so its handler runs before the click's; the second
  // click on the same row runs only the click handler, and a right click beside the rows runs its
  // handler without any row change.
  list.leftClick(1);
  list.leftClick(1);
  list.rightClick(0);
  list.rightClick(-1);  // beside the rows
  list.activate(0);
  list.clickHeader(3);
  list.setCurrentRow(1);  // by code: no handler
  EXPECT_EQ(events, (std::vector<std::string>{"row 1", "left", "left", "row 0", "right", "right",
                                              "activated", "header 3"}));
  list.setEnabled(false);  // disabled while it sorts: the user cannot act on it
  list.leftClick(0);
  EXPECT_EQ(events.size(), 8u);
}

TEST(ListView, ShapeTellsAppendsFromOtherChanges) {
  auto owned = Filled({"a"});
  ListView& list = *owned;
  auto before = list.shape();
  list.appendRow({"b"});
  list.setCell(0, 0, "A");
  // An append and a cell edit leave layoutVersion alone; an insert before existing rows raises it.
  EXPECT_EQ(list.shape().layoutVersion, before.layoutVersion);
  EXPECT_EQ(list.shape().rowCount, 2);
  list.insertRow(0, {"c"});
  EXPECT_GT(list.shape().layoutVersion, before.layoutVersion);
  // ensureVisible records the row to scroll to and raises scrollSerial, even when the row is the
  // same.
  list.ensureVisible(2);
  EXPECT_EQ(list.shape().scrollRow, 2);
  EXPECT_GT(list.shape().scrollSerial, before.scrollSerial);
}

TEST(ListView, ModifyRunsSeveralStepsAsOne) {
  auto owned = Filled({"★", "", "★", "★", ""});
  ListView& list = *owned;
  list.setCurrentRow(4);
  // The callback edits the row vector directly; afterwards the current row reads -1 even though
  // its empty row survived as row 1.
  list.modify([](std::vector<ListRow>& rows) {
    std::erase_if(rows, [](const ListRow& row) { return row.cells[0] == "★"; });
  });
  EXPECT_EQ(list.rowCount(), 2);
  EXPECT_EQ(list.currentRow(), -1);
}

}  // namespace
}  // namespace morvane::ui
