// disclaimer_window.h: the legal disclaimer, opened modal from the plan
// page's 免责声明. It shows its text and closes.
#ifndef MORVANE_APP_DISCLAIMER_WINDOW_H
#define MORVANE_APP_DISCLAIMER_WINDOW_H

#include "platform/ui/window.h"

namespace morvane {

struct LegalDisclaimerWindow : ui::Window {
  LegalDisclaimerWindow();

  ui::Label& heading;    // "法律免责声明"
  ui::Label& statement;  // the disclaimer text
  ui::Button& closeButton;
};

void OpenLegalDisclaimerWindow();

}  // namespace morvane

#endif
