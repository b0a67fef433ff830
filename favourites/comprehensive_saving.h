// comprehensive_saving.h: the main window's ways into the comprehensive
// favourites: 加入综合 saves the plan the plan page shows into 综合收藏, and
// 综合收藏夹 opens the comprehensive favourites' window.
#ifndef MORVANE_FAVOURITES_COMPREHENSIVE_SAVING_H
#define MORVANE_FAVOURITES_COMPREHENSIVE_SAVING_H

#include "favourites/plan_applying.h"

namespace morvane {

// The main window's controls these read and write; the window owns them.
struct ComprehensiveControls {
  PlanPageFields planPage;
  ui::PictureButton& openButton;  // 按钮11 综合收藏夹
  ui::PictureButton& saveButton;  // 按钮12 加入综合
};

// Sets the two buttons' handlers. The save runs inside the click, as the
// per-kind save's rules say: the duplicate test, the empty test and the
// append in one transaction, then its message; the button is disabled
// meanwhile. The program's end stops the window's work.
void ConnectComprehensiveFavourites(const ComprehensiveControls& controls);

}  // namespace morvane

#endif
