// A data directory with a fresh database, the global state, a test host and
// the main window with the draw-maintenance buttons connected: what the
// draw-data, draw-entry and plan-period windows need to run for real.
#ifndef MORVANE_TESTS_APP_DRAW_MAINTENANCE_FIXTURE_H
#define MORVANE_TESTS_APP_DRAW_MAINTENANCE_FIXTURE_H

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/data_home.h"
#include "app/stored_draws.h"
#include "app/draw_data_window.h"
#include "core/draw_history.h"
#include "app/draw_loading.h"
#include "core/globals.h"
#include "app/startup.h"
#include "platform/files/file_bytes.h"
#include "platform/ui/test_host.h"
#include "resources/embedded.h"

namespace morvane::testing {

class DrawMaintenanceFixture : public ::testing::Test {
 protected:
  using Lines = std::vector<std::string>;

  void SetUp() override {
    InitGlobals();
    ASSERT_TRUE(WriteFileIfMissing(DatabasePath(), EmbeddedDatabaseTemplate()));
    ASSERT_TRUE(GetGlobals().DbConnection.OpenAccess(DatabasePath()));
    SetCurrentMainWindow(main_);
    ConnectDrawMaintenance(*main_, EntryOpener());
  }
  void TearDown() override {
    Settle();
    StopDrawLoading();
    for (ui::Window* window : host_.openWindows()) window->close();
    host_.runUiTasks();
    SetCurrentMainWindow(nullptr);
    FreeGlobals();
    PublishDrawHistory(std::make_shared<const DrawHistory>());
  }

  // What the draw-data window's 按钮14 runs.
  virtual std::function<void()> EntryOpener() { return [] {}; }

  // Runs what the UI thread is given until the draw table's change (or
  // reload) has shown its result.
  void Settle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    EXPECT_TRUE(host_.runUntil([] { return !DrawTableChanging(); }, timeout));
  }

  // Stores records as they are and loads them, as the start-up does.
  void Store(const Lines& records) {
    testing::StoreDrawRecords(records);
    LoadDraws(*main_);
  }

  // Runs SQL on the database file through a connection of its own, to make
  // the program's later writes fail (a trigger that aborts them).
  void ExecuteBeside(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // The open window of type W, or null.
  template <class W>
  W* Open() const {
    for (ui::Window* window : host_.openWindows())
      if (auto* found = dynamic_cast<W*>(window)) return found;
    return nullptr;
  }

  // The cells of one column of a list, row by row.
  static Lines Column(const ui::ListView& list, int column) {
    Lines cells;
    for (int row = 0; row < list.rowCount(); ++row) cells.push_back(list.cell(row, column));
    return cells;
  }
  Lines HistoryPeriods() const {
    Lines periods;
    for (const Draw& draw : CurrentDrawHistory()->draws) periods.push_back(draw.period);
    return periods;
  }
  std::vector<ui::TestHost::Message> TakeMessages() {
    auto messages = host_.messages();
    host_.clearMessages();
    return messages;
  }

  std::filesystem::path PutFile(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path path = home_.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Bytes(const std::filesystem::path& path) { return ReadFileBytes(path).value_or("<missing>"); }

  DataHome home_;
  ui::TestHost host_;
  std::shared_ptr<MainWindow> main_ = std::make_shared<MainWindow>();
};

}  // namespace morvane::testing

#endif
