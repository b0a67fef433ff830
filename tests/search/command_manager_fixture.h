// The command manager over a main window whose search page is connected,
// on the test host, with the synthetic draw history published.
#ifndef MORVANE_TESTS_SEARCH_COMMAND_MANAGER_FIXTURE_H
#define MORVANE_TESTS_SEARCH_COMMAND_MANAGER_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_shell.h"
#include "core/data_home.h"
#include "core/settings.h"
#include "favourites/statistics.h"
#include "fixtures/synthetic_draws.h"
#include "platform/ui/test_host.h"
#include "quorvix_library.h"
#include "search/command_exchange_windows.h"
#include "search/command_manager_window.h"
#include "search/row_stars.h"

namespace morvane {

// Few enough draws that 准确率 ≥ 80 keeps well over a hundred of 9000
// formulas.
inline constexpr std::size_t kFixtureDraws = 60;

class CommandManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QuorvixLibrary::Get();  // the precision, as start-up sets it
    IniWrite(kWorkerCountSection, kWorkerCountKey, "2");
    PublishDrawHistory(std::make_shared<const DrawHistory>(BuildDrawHistory(testing::SyntheticDrawRecords(kFixtureDraws))));
    main.searchProgress.setVisible(false);  // as the first draw load leaves it
    ShowPlanPanel(main);
    manager = std::make_shared<CommandManagerWindow>(Targets());
    host.open(manager, ui::Modality::Modeless);
  }
  void TearDown() override {
    if (manager->isOpen()) manager->close();
    host.runUiTasks();
    page.controller().Stop();
    page.controller().WaitUntilIdle();
    PublishDrawHistory(std::make_shared<DrawHistory>());
  }

  CommandTargets Targets() {
    return {main.searchPage(), [this] { ShowSearchPanel(main); },
            [this] { return StarredStatistics(main.searchKillType, main.resultList); }};
  }

  // Pastes text into the import window and imports it.
  void Import(const std::string& text) {
    manager->importButton.click();
    auto* window = dynamic_cast<ImportCommandsWindow*>(host.openWindows().back());
    ASSERT_NE(window, nullptr);
    window->textBox.setText(text);
    window->importButton.click();
    window->close();
  }

  std::string Export() {
    manager->exportButton.click();
    auto* window = dynamic_cast<ExportCommandsWindow*>(host.openWindows().back());
    if (!window) return "no export window";
    std::string text = window->textBox.text();
    window->close();
    return text;
  }

  std::string Status(int row) const { return manager->commandList.cell(row, kCommandStatusColumn); }
  std::vector<std::string> Statuses() const {
    std::vector<std::string> statuses;
    for (int r = 0; r < manager->commandList.rowCount(); ++r) statuses.push_back(Status(r));
    return statuses;
  }
  // Runs the UI thread's tasks, the runner's passes among them, for a while.
  void RunUiFor(std::chrono::milliseconds time) {
    host.runUntil([] { return false; }, time);
  }

  testing::DataHome home;
  ui::TestHost host;
  MainWindow main;
  SearchPage page{main.searchPage()};
  std::shared_ptr<CommandManagerWindow> manager;
};

}  // namespace morvane

#endif
