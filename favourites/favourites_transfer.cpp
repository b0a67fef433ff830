#include "favourites/favourites_transfer.h"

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

}  // namespace

void StartExportFavourites(FavouritesWindow& window) {
  const std::string path = ui::CurrentHost().saveFileDialog({"收藏夹数据导出"});
  GetGlobals().FavouritesExportPath = path;
  if (path.empty()) return;  // cancelled

  // The rows are taken now, so the file holds what the list showed when the
  // user chose it, whatever the list does meanwhile.
  std::vector<PlanRecord> plans;
  for (const ui::ListRow& row : window.list.rows()) plans.push_back(StoredPlanOfRow(row, kRecordIdColumn).record);
  std::string text = FavouritesExchangeText(plans);
  window.exportText.setText(text);

  window.fileWorkers.start(
      [path, text = std::move(text)](std::stop_token, int) {
        std::string error;
        if (!WriteExchangeText(path, text, error)) Message("导出收藏夹失败：" + error, "提示", ui::Icon::Error);
      },
      0);
}

void ImportFavourites(FavouritesWindow& window) {
  const std::string path = ui::CurrentHost().openFileDialog({"选择txt文本"});
  window.fileWorkers.start(
      [path](std::stop_token stop, int) {
        SaveCounts counts;
        if (!path.empty()) {  // a cancelled dialog imports nothing
          std::string error;
          const std::optional<FavouritesFileContent> content = ReadFavouritesFile(path, error);
          if (!content) {
            Message(error, "提示", ui::Icon::Error);
            return;
          }
          std::vector<std::optional<PlanRecord>> plans;
          int shortLines = 0;
          for (const std::optional<PlanRecord>& plan : content->plans) {
            if (plan)
              plans.push_back(plan);
            else
              ++shortLines;
          }
          // Only a kind's own table takes an import: a file that names any
          // other table fails on every line.
          const std::string table = IsKindPlanTable(content->table) ? content->table : std::string();
          counts = SavePlans(GetGlobals().DbConnection, table, plans, {}, stop);
          counts.failed += shortLines;
        }
        if (stop.stop_requested()) return;  // the program is ending
        Message(SaveCountsMessage(counts), "成功", ui::Icon::Information);
      },
      0);
}

}  // namespace morvane
