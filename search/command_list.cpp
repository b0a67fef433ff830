/*
 * Names the command kinds and the list's columns, and turns command rows into exchange text and
 * back. Each row becomes one line of its command and two parameters joined by 〓, leaving out its
 * number and status. Import splits each line on 〓 into a numbered row and puts all rows in at
 * once.
 */
#include "search/command_list.h"

#include "platform/text/lines.h"

namespace morvane {

namespace {

constexpr std::string_view kFieldSeparator = "〓";

}  // namespace

std::vector<std::string> CommandKindNames() {
  return {"方案类型选择", "准确率",       "错误数",       "当前连对",
          "当前连错",     "公式数量",     "开始搜索公式", "公式结果数量",
          "停止搜索公式", "全选并且统计暂存搜索公式结果", "保存统计结果"};
}

std::vector<ui::Column> CommandListColumns() {
  return {{"@", 33}, {"命令", 375}, {"状态", 80}, {"1", 0}, {"2", 0}};
}

std::string CommandExchangeText(const std::vector<ui::ListRow>& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  auto cell = [](const ui::ListRow& row, int column) {
    // A row with fewer cells gives an empty field, so its line still has both separators.
    return column < static_cast<int>(row.cells.size()) ? row.cells[column] : std::string();
  };
  for (const ui::ListRow& row : rows)
    lines.push_back(cell(row, kCommandTextColumn) + std::string(kFieldSeparator) +
                    cell(row, kCommandParameter1Column) + std::string(kFieldSeparator) +
                    cell(row, kCommandParameter2Column));
  return JoinCrLfLines(lines);
}

void ImportCommands(ui::ListView& list, std::string_view text) {
  // The rows are made before the list changes, so a failed allocation
  // leaves the list as it was.
  std::vector<ui::ListRow> rows;
  ForEachLine(text, [&rows](std::string_view line) {
    const std::vector<std::string_view> fields = SplitFields(line, kFieldSeparator);
    std::vector<std::string> cells;
    if (!fields.empty()) {
      // The number is the row's place, counted from 1: the third line gives "3".
      cells = {std::to_string(rows.size() + 1), std::string(fields[0])};
      if (fields.size() == 2 || fields.size() == 3) {
        // A line such as A〓3〓7 gives cells number and A; the resize adds an empty status, then 3
        // and 7 fill the two parameter columns. With one field the row keeps only number and text,
        // and with four or more the parameters are dropped.
        cells.resize(kCommandParameter1Column);
        cells.insert(cells.end(), fields.begin() + 1, fields.end());
      }
    }
    rows.push_back({std::move(cells), 0});
  });
  // The old rows are deleted before the new ones replace the shown rows in a single modify.
  list.deleteAll();
  list.modify([&rows](std::vector<ui::ListRow>& shown) { shown = std::move(rows); });
}

}  // namespace morvane
