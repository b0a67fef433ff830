/*
 * Connects the main window's favourites controls to saves that run on worker threads.
 * FavouritesSaving keeps a copy of the control references and a worker group, and its workers read
 * the controls, call the plan store and report in message boxes. ConnectFavourites creates it
 * shared: the click handlers hold strong references to it, while the shutdown and
 * window-destroying hooks hold only weak ones, through which they stop the workers and wait for
 * them.
 */
#include "favourites/plan_saving.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/kill_type_catalog.h"
#include "core/shutdown.h"
#include "favourites/favourites_window.h"
#include "favourites/plan_rows.h"
#include "favourites/plan_store.h"
#include "favourites/progress.h"
#include "plans/formula_bytes.h"
#include "platform/threads/worker.h"
#include "platform/ui/host.h"
#include "search/row_stars.h"

namespace morvane {

namespace {

void Message(const std::string& text, const std::string& caption, ui::Icon icon) {
  ui::CurrentHost().messageBox(text, caption, icon);
}

class FavouritesSaving {
 public:
  explicit FavouritesSaving(const FavouritesControls& controls) : controls_(controls) {}

  // 按钮6: stays disabled until its save has ended.
  void StartSavePlan() {
    // Disabled before the worker starts; SavePlanToFavourites re-enables it at its end, whatever
    // the result.
    controls_.savePlanButton.setEnabled(false);
    // The stop token is ignored, so a single save is never cut short; it only delays StopAndWait
    // until it ends.
    workers_.start([this](std::stop_token, int) { SavePlanToFavourites(); }, 0);
  }

  void StartSaveResults(bool starredOnly) {
    // The starred choice travels as the worker's int argument, 1 or 0.
    workers_.start([this](std::stop_token stop, int starred) { SaveResultsToFavourites(starred != 0, stop); },
                   starredOnly ? 1 : 0);
  }

  // Stopping first makes a bulk save end after its current entry, so the wait does not last the
  // whole save.
  void StopAndWait() {
    workers_.requestStop();
    workers_.wait();
  }

 private:
  void SavePlanToFavourites() {
    const FavouritesControls& c = controls_;
    const PlanPageFields& page = c.planPage;
    const std::string kindName = page.planKillType.text();
    // The combos' indexes are stored as decimal text, so index 3 is stored as "3".
    const PlanRecord plan{page.formulaBox.text(), kindName, page.planKillCount.text(),
                          std::to_string(page.planKillType.currentIndex()),
                          std::to_string(page.planKillCount.currentIndex())};
    std::string error;
    // The table is chosen by the kind's display name, not by its index.
    const SaveResult result = SavePlan(GetGlobals().DbConnection, PlanTableName(kindName), plan, error);
    ShowSaveResult(result, error);
    c.savePlanButton.setEnabled(true);
  }

  // The rows, the kind and the count are taken once when the save starts:
  // rows the search adds or a sort moves meanwhile, and a kind chosen
  // meanwhile, do not mix into it.
  void SaveResultsToFavourites(bool starredOnly, std::stop_token stop) {
    const FavouritesControls& c = controls_;
    // The progress bar and its label appear before the rows are read and are hidden again even
    // when a stop ends the save.
    c.bulkSaveProgress.setVisible(true);
    c.bulkSavePercent.setVisible(true);
    const std::string kindName = c.searchKillType.text();
    const std::string countLabel = c.searchKillCount.text();
    const std::string killType = std::to_string(c.searchKillType.currentIndex());
    const std::string countIndex = std::to_string(c.searchKillCount.currentIndex());
    std::vector<std::optional<PlanRecord>> plans;
    for (const ui::ListRow& row : c.resultList.rows()) {
      // An unstarred row becomes an empty entry rather than being dropped. The list therefore
      // keeps one entry per row, progress counts against all rows, and SavePlans passes these
      // entries over uncounted.
      if (starredOnly && CellOf(row, 0) != kStar)
        plans.emplace_back();
      else
        plans.push_back(PlanRecord{CellOf(row, 2), kindName, countLabel, killType, countIndex});
    }

    const SaveCounts counts =
        SavePlans(GetGlobals().DbConnection, PlanTableName(kindName), plans,
                  [&](std::size_t done) { ShowProgress(c.bulkSaveProgress, c.bulkSavePercent, done, plans.size()); },
                  stop);
    c.bulkSaveProgress.setVisible(false);
    c.bulkSavePercent.setVisible(false);
    // After a stop no message is shown; what was saved before it stays.
    if (stop.stop_requested()) return;  // the program is ending
    Message(SaveCountsMessage(counts), "成功", ui::Icon::Information);
  }

  // A copy of the struct of references; the window still owns the controls.
  const FavouritesControls controls_;
  WorkerGroup workers_;
};

}  // namespace

void ShowSaveResult(SaveResult result, const std::string& error) {
  switch (result) {
    case SaveResult::Saved:
      Message("已经收藏方案到收藏夹", "成功", ui::Icon::Information);
      break;
    case SaveResult::AlreadySaved:
      Message("方案公式已经存在", "失败", ui::Icon::Error);
      break;
    case SaveResult::EmptyFormula:
      Message("方案公式不能空", "提示", ui::Icon::Error);
      break;
    case SaveResult::TooLong:
      // The length limit's text is followed by "，没有收藏。".
      Message(FormulaTooLongText() + "，没有收藏。", "提示", ui::Icon::Error);
      break;
    case SaveResult::HoldsSeparator:
      Message("方案公式不能含有“■”", "提示", ui::Icon::Error);
      break;
    case SaveResult::Failed:
      Message(error, "提示", ui::Icon::Error);
      break;
  }
}

void ConnectFavourites(const FavouritesControls& controls, FavouritesWindowLinks links) {
  auto saving = std::make_shared<FavouritesSaving>(controls);
  controls.savePlanButton.onClick = [saving] { saving->StartSavePlan(); };
  controls.saveStarredItem.onClick = [saving] { saving->StartSaveResults(true); };
  controls.saveAllItem.onClick = [saving] { saving->StartSaveResults(false); };
  // The handler captures copies of the plan-page fields and the links, so it does not depend on
  // `controls` outliving this call.
  controls.favouritesButton.onClick = [page = controls.planPage, links = std::move(links)] {
    OpenFavouritesWindow(page, links);
  };

  // The hooks hold only a weak reference; once every handler holding the object is gone, the lock
  // fails and only the favourites window's work is stopped.
  const std::weak_ptr<FavouritesSaving> running = saving;
  AtShutdown([running] {
    if (const auto saving = running.lock()) saving->StopAndWait();
    StopFavouritesWindowWork();
  });
  ui::Window& window = controls.planPage.window;
  // The handler set before this one is moved into the new one and still runs, after the saves have
  // stopped.
  window.onDestroying = [running, previous = std::move(window.onDestroying)] {
    if (const auto saving = running.lock()) saving->StopAndWait();
    if (previous) previous();
  };
}

}  // namespace morvane
