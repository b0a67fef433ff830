// A data directory with a fresh database, the global state, a test host and
// the main window with the favourites connected: what the main window's
// saves and the favourites window need to run for real.
#ifndef MORVANE_TESTS_FAVOURITES_FAVOURITES_FIXTURE_H
#define MORVANE_TESTS_FAVOURITES_FAVOURITES_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_shell.h"
#include "app/startup.h"
#include "core/data_home.h"
#include "core/globals.h"
#include "favourites/favourites_window.h"
#include "favourites/stored_plans.h"
#include "laterbuild/integrated_statistics_window.h"
#include "platform/files/file_bytes.h"
#include "platform/ui/test_host.h"
#include "resources/embedded.h"

namespace morvane::testing {

class FavouritesFixture : public ::testing::Test {
 protected:
  using Texts = std::vector<std::string>;

  void SetUp() override {
    InitGlobals();
    ASSERT_TRUE(WriteFileIfMissing(DatabasePath(), EmbeddedDatabaseTemplate()));
    ASSERT_TRUE(Db().OpenAccess(DatabasePath()));
    ConnectFavourites(main_->favouritesControls(), {[] { OpenIntegratedStatisticsWindow(ui::Modality::Modal); }});
    host_.open(main_, ui::Modality::Modeless);
  }
  void TearDown() override {
    for (ui::Window* window : host_.openWindows()) window->close();
    host_.runUiTasks();
    FreeGlobals();
  }

  static AdoConnection& Db() { return GetGlobals().DbConnection; }

  // Waits until the host has shown `count` messages; returns them all and
  // forgets them.
  std::vector<ui::TestHost::Message> Messages(std::size_t count) {
    EXPECT_TRUE(host_.runUntil([&] { return host_.messages().size() >= count; }));
    auto messages = host_.messages();
    host_.clearMessages();
    return messages;
  }

  // 按钮5, then the window it opened, kept until the next one opens.
  FavouritesWindow& OpenFavourites() {
    main_->favouritesButton.click();
    favourites_ = OpenedFavouritesWindow();
    EXPECT_NE(favourites_, nullptr);
    return *favourites_;
  }

  // A kind button, and the list once it is filled.
  void Load(FavouritesWindow& window, int kind) {
    window.kindButtons[kind]->click();
    EXPECT_TRUE(host_.runUntil([&] { return !window.listWorker.running(); }));
  }

  static Texts Column(const ui::ListView& list, int column) {
    Texts cells;
    for (int row = 0; row < list.rowCount(); ++row) cells.push_back(list.cell(row, column));
    return cells;
  }

  DataHome home_;
  ui::TestHost host_;
  std::shared_ptr<MainWindow> main_ = std::make_shared<MainWindow>();
  std::shared_ptr<FavouritesWindow> favourites_;
};

}  // namespace morvane::testing

#endif
