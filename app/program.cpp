#include "program.h"

#include <algorithm>

#include "app/calculator_library.h"
#include "core/globals.h"
#include "app/startup.h"
#include "app/version_check.h"
#include "platform/files/data_directory.h"
#include "platform/http/curl_setup.h"
#include "platform/qt/qt_host.h"

namespace morvane {

void ProgramEntry(int argc, char** argv, const std::function<void(MainWindow&)>& connect) {
  InitGlobals();
  // Taken before the toolkit sees the command line and removes its own options.
  GetGlobals().ProgramArguments.assign(argv + std::min(argc, 1), argv + argc);
  if (const std::string_view authorities = UpdateCertificateAuthorityFile(); !authorities.empty())
    SetCertificateAuthorityFile(authorities);
  qt::QtHost host(argc, argv, DataDirectory());
  SetBindingFailureNotice([](const std::string& message) {
    ui::CurrentHost().messageBox(message, "提示", ui::Icon::Error);
  });

  // A second start says so before any window of its own shows, and so do
  // a database that cannot be opened and tables of the user's data that had
  // to be made afresh.
  ClaimDataDirectory();
  OpenDatabase();

  auto window = std::make_shared<MainWindow>();
  SetCurrentMainWindow(window);
  MainWindow& main = *window;
  main.onCreated = [&main] { StartupAndUpdateCheck(main); };
  main.onDestroying = [] { CloseDatabaseAndExit(); };
  connect(main);

  host.open(window);
  EndProgram(host.run());
}

}  // namespace morvane
