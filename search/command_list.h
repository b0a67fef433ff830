// command_list.h: the command manager's list of search commands: the kinds
// of command, the rows they make, and the list as exchange text.
//
// A row holds its number, the command's text, its status ("完成" once the
// runner has carried it out) and up to two parameters, most of them item
// numbers of the search page's selectors.
#ifndef MORVANE_SEARCH_COMMAND_LIST_H
#define MORVANE_SEARCH_COMMAND_LIST_H

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/list_view.h"

namespace morvane {

// The items of the command manager's 组合框5, in this order.
enum class CommandKind {
  KillType, Accuracy, WrongCount, HitStreak, MissStreak, FormulaCount,
  StartSearch, ResultCount, StopSearch, StarAndCount, SaveStatistics,
};
inline constexpr int kCommandKindCount = 11;
std::vector<std::string> CommandKindNames();

// The columns of a command row.
enum CommandColumn {
  kCommandNumberColumn,      // "@": the row count just after the row was added; never renumbered
  kCommandTextColumn,        // 命令
  kCommandStatusColumn,      // 状态: empty, or "完成"
  kCommandParameter1Column,  // hidden
  kCommandParameter2Column,  // hidden
};
std::vector<ui::Column> CommandListColumns();

inline constexpr std::string_view kCommandDone = "完成";

// The list as text: per row its command, "〓", parameter 1, "〓",
// parameter 2 and CR LF; numbers and statuses are not part of it.
std::string CommandExchangeText(const std::vector<ui::ListRow>& rows);

// Replaces the list's rows with those of an exchange text, one per line,
// an empty line included. A line of one to three fields gives its command
// and parameters, one of four or more only its command; every row with a
// field is numbered by its place. Nothing is marked done. Throws
// std::bad_alloc, the list unchanged, when the memory cannot hold the rows.
void ImportCommands(ui::ListView& list, std::string_view text);

}  // namespace morvane

#endif
