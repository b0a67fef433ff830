#include "favourites/comprehensive_saving.h"

#include <string>

#include "core/globals.h"
#include "core/shutdown.h"
#include "favourites/comprehensive_window.h"
#include "favourites/plan_saving.h"
#include "favourites/plan_store.h"

namespace morvane {

namespace {

// The plan page's plan, stored with the kind's number as the per-kind
// tables store it, so the back-test and the apply know its kind.
void SavePlanToComprehensive(const ComprehensiveControls& controls) {
  const PlanPageFields& page = controls.planPage;
  controls.saveButton.setEnabled(false);
  const PlanRecord plan{page.formulaBox.text(), page.planKillType.text(), page.planKillCount.text(),
                        std::to_string(page.planKillType.currentIndex()),
                        std::to_string(page.planKillCount.currentIndex())};
  std::string error;
  const SaveResult result = SavePlan(GetGlobals().DbConnection, kComprehensiveTable, plan, error);
  ShowSaveResult(result, error);
  controls.saveButton.setEnabled(true);
}

}  // namespace

void ConnectComprehensiveFavourites(const ComprehensiveControls& controls) {
  controls.openButton.onClick = [page = controls.planPage] { OpenComprehensiveFavouritesWindow(page); };
  controls.saveButton.onClick = [controls] { SavePlanToComprehensive(controls); };
  AtShutdown(StopComprehensiveWindowWork);
}

}  // namespace morvane
