#include "favourites/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"

namespace morvane {
namespace {

// Rows whose prediction stands in `column`, starred where marked.
std::vector<ui::ListRow> Rows(int column, const std::vector<std::pair<bool, std::string>>& predictions) {
  std::vector<ui::ListRow> rows;
  for (const auto& [starred, prediction] : predictions) {
    ui::ListRow row;
    row.cells.resize(static_cast<std::size_t>(column) + 1);
    row.cells[0] = starred ? "★" : "";
    row.cells[static_cast<std::size_t>(column)] = prediction;
    rows.push_back(std::move(row));
  }
  return rows;
}

TEST(Statistics, CountItems) {
  struct Case {
    std::string_view text, mode, lines;
  };
  const std::vector<Case> cases = {
      {"鼠牛鼠3", "", "共2次：鼠\r\n共1次：牛\r\n共1次：3\r\n"},
      {"012129", "", "共2次：1\r\n共2次：2\r\n共1次：0\r\n共1次：9\r\n"},
      // a blank of the text is one empty item
      {"1 1", "", "共2次：1\r\n共1次：\r\n"},
      {"小单◇大单◇", "", "共2次：单\r\n共2次：◇\r\n共1次：小\r\n共1次：大\r\n"},
      {"12 7 12", "是", "共2次：12\r\n共1次：7\r\n"},
      // two blanks in a row hold one empty item; the end is no item
      {"12  7 ", "是", "共1次：12\r\n共1次：\r\n共1次：7\r\n"},
      {"", "", ""},
      {"", "是", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CountItems(c.text, c.mode), c.lines) << c.text << " / " << c.mode;
}

TEST(Statistics, StatisticsTextOfStarredRows) {
  struct Case {
    std::string_view kind;
    std::vector<std::pair<bool, std::string>> rows;
    std::string_view items, text;
  };
  const std::vector<Case> cases = {
      {"(特)杀头数", {{true, "012"}, {false, "777"}, {true, "129"}}, "012129",
       "\r\n共2次：1\r\n共2次：2\r\n共1次：0\r\n共1次：9\r\n"},
      {"(特)杀半单双", {{true, "01"}, {true, "1"}}, "011", "\r\n共2次：小双\r\n共1次：小单\r\n"},
      // 0头单 and 1头单 begin with codes replaced before them, and stay
      {"(特)杀半头", {{true, "0123"}, {true, "2"}}, "01232",
       "\r\n共2次：1头单\r\n共1次：0头单\r\n共1次：0头双\r\n共1次：1头双\r\n"},
      {"(特)杀半五行", {{true, "98"}}, "98", "\r\n共1次：土双\r\n共1次：土单\r\n"},
      {"(特)杀半波", {{true, "05"}, {true, "5"}}, "055", "\r\n共2次：绿双\r\n共1次：红单\r\n"},
      // other kinds keep their digits as they are
      {"(特)杀模七数", {{true, "05"}, {true, "5"}}, "055", "\r\n共2次：5\r\n共1次：0\r\n"},
      {"(特)杀一码", {{true, "12"}, {true, "7?"}, {false, "9"}, {true, "12"}}, "12 7 12 是",
       "\r\n共2次：12\r\n共1次：7\r\n"},
      {"(特)杀一码", {{false, "12"}}, "是", ""},
      {"(特)杀生肖", {{false, "鼠"}}, "", ""},
      // an empty 一码 prediction is one empty item, but for the last row's
      {"(特)杀一码", {{true, ""}, {true, "3"}}, " 3 是", "\r\n共1次：\r\n共1次：3\r\n"},
      {"(特)杀一码", {{true, "3"}, {true, ""}}, "3  是", "\r\n共1次：3\r\n"},
      {"(特)杀一码", {{true, ""}}, " 是", "\r\n"},
  };
  for (const Case& c : cases) {
    const std::string items = StarredItemsText(Rows(8, c.rows), c.kind, 8);
    EXPECT_EQ(items, c.items) << c.kind;
    EXPECT_EQ(BuildStatisticsText(items, c.kind), c.text) << c.kind << " / " << items;
  }
}

TEST(Statistics, StarredSearchResults) {
  ui::ComboBox kind("组合框4", {}, {"(特)杀头数", "(特)杀半波"}, 1);
  ui::ListView results("超级列表框2", {});
  for (const ui::ListRow& row : Rows(8, {{true, "05"}, {false, "1"}, {true, "5"}, {true, "43"}}))
    results.appendRow(row.cells);
  EXPECT_EQ(StarredStatistics(kind, results), "\r\n共2次：绿双\r\n共1次：红单\r\n共1次：绿单\r\n共1次：蓝双\r\n");

  // The collection for the view leaves the kind and the items in the globals.
  InitGlobals();
  CollectResultStatistics(kind, results);
  EXPECT_EQ(GetGlobals().StatisticsKindText, "(特)杀半波");
  EXPECT_EQ(GetGlobals().StatisticsItemsText, "05543");
  FreeGlobals();

  kind.setCurrentIndex(0);
  results.modify([](std::vector<ui::ListRow>& rows) {
    for (ui::ListRow& row : rows) row.cells[0].clear();
  });
  EXPECT_EQ(StarredStatistics(kind, results), "");
}

}  // namespace
}  // namespace morvane
