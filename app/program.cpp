#include "program.h"

#include "app/calculator_library.h"
#include "core/globals.h"
#include "app/startup.h"
#include "platform/files/data_directory.h"
#include "platform/qt/qt_host.h"

namespace morvane {

void ProgramEntry(int argc, char** argv, const std::function<void(MainWindow&)>& connect) {
  InitGlobals();
  qt::QtHost host(argc, argv, DataDirectory());
  SetBindingFailureNotice([](const std::string& message) {
    ui::CurrentHost().messageBox(message, "提示", ui::Icon::Error);
  });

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
