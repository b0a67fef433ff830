#include "favourites/favourites_transfer.h"

#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "favourites/exchange_file.h"
#include "favourites/favourites_list.h"
#include "platform/text/text_file.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

void Message(const std::string& text, const std::string& caption, ui::Icon icon) {
  ui::CurrentHost().messageBox(text, caption, icon);
}

// The 排列 of the rows at these indexes, "3、7、12", the first twenty of them.
std::string Positions(const std::vector<ui::ListRow>& rows, const std::vector<std::size_t>& indexes) {
  constexpr std::size_t kNamed = 20;
  std::string text;
  for (std::size_t k = 0; k < indexes.size() && k < kNamed; ++k)
    text += (k ? "、" : "") + CellOf(rows[indexes[k]], kPositionColumn);
  if (indexes.size() > kNamed) text += "等" + std::to_string(indexes.size()) + "个";
  return text;
}

// What the user should know of an export that wrote a line otherwise than
// the list shows it, or not at all; empty when every line went as it is.
std::string ExportNotes(const std::vector<ui::ListRow>& rows, const FavouritesExport& out) {
  std::string notes;
  if (!out.leftOut.empty())
    notes += "排列为" + Positions(rows, out.leftOut) + "的方案含有“■”或控制字符，读回时会被拆开，未导出。";
  if (!out.questionMarks.empty())
    notes += std::string(notes.empty() ? "" : "\n") + "排列为" + Positions(rows, out.questionMarks) +
             "的方案含有GBK无法表示的字符，已写作“?”。";
  return notes;
}

// The import's work on its worker; a cancelled dialog (no path) imports
// nothing and says so.
void ImportFile(const std::string& path, std::stop_token stop) {
  SaveCounts counts;
  std::size_t endMarkLine = 0;
  if (!path.empty()) {
    std::string error;
    std::optional<FavouritesFileContent> content = ReadFavouritesFile(path, error);
    if (!content) {
      Message(error, "提示", ui::Icon::Error);
      return;
    }
    endMarkLine = content->endMarkLine;
    const std::vector<std::optional<PlanRecord>> plans(std::make_move_iterator(content->plans.begin()),
                                                       std::make_move_iterator(content->plans.end()));
    // Only a kind's own table takes an import: a file that names any other
    // table fails on every line.
    const std::string table = IsKindPlanTable(content->table) ? content->table : std::string();
    counts = SavePlans(GetGlobals().DbConnection, table, plans, {}, stop);
    counts.failed += content->badLines;
  }
  if (stop.stop_requested()) return;  // the program is ending
  std::string message = SaveCountsMessage(counts);
  if (endMarkLine > 0) message += "\n文件第" + std::to_string(endMarkLine) + "行有零字节或Ctrl-Z，其后的内容未读取";
  Message(message, "成功", ui::Icon::Information);
}

}  // namespace

void StartExportFavourites(FavouritesWindow& window) {
  const std::string path = ui::CurrentHost().saveFileDialog({"收藏夹数据导出"});
  GetGlobals().FavouritesExportPath = path;
  if (path.empty()) return;  // cancelled

  // The rows are taken now, so the file holds what the list showed when the
  // user chose it, whatever the list does meanwhile.
  const std::vector<ui::ListRow> rows = window.list.rows();
  std::vector<PlanRecord> plans;
  for (const ui::ListRow& row : rows) plans.push_back(StoredPlanOfRow(row, kRecordIdColumn).record);
  FavouritesExport out = ExportFavourites(plans);
  window.exportText.setText(out.text);

  window.fileWorkers.start(
      [path, bytes = std::move(out.gbk), notes = ExportNotes(rows, out)](std::stop_token, int) {
        std::string error;
        if (!WriteGbkText(path, bytes, error))
          Message("导出收藏夹失败：" + error, "提示", ui::Icon::Error);
        else if (!notes.empty())
          Message(notes, "提示", ui::Icon::Information);
      },
      0);
}

void ImportFavourites(FavouritesWindow& window) {
  const std::string path = ui::CurrentHost().openFileDialog({"选择txt文本"});
  window.fileWorkers.start(
      [path](std::stop_token stop, int) {
        try {
          ImportFile(path, stop);
        } catch (const std::bad_alloc&) {
          // The batches committed before stay; the rest is not imported.
          Message("内存不足，导入收藏夹未能完成", "提示", ui::Icon::Error);
        }
      },
      0);
}

}  // namespace morvane
