// The real program, started offscreen in a child process with its data
// directory in a temporary folder, then closed as the system would close it.
#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>
#include <fstream>
#include <set>

#include "core/db/ado_recordset.h"
#include "core/db/database_schema.h"
#include "core/draw_history.h"
#include "core/globals.h"
#include "app/program.h"
#include "app/startup.h"
#include "core/data_home.h"
#include "platform/files/file_bytes.h"
#include "platform/files/data_directory.h"
#include "platform/text/lines.h"
#include "platform/ui/host.h"
#include "resources/embedded.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FixtureDraws() {
  const auto bytes = ReadFileBytes(MORVANE_FIXTURES "/synthetic_draws.txt");
  return bytes ? SplitLines(*bytes) : std::vector<std::string>{};
}

// Runs the program until its draw list holds `rows` rows (or 20 seconds
// pass), writes what the window shows to "shown.txt" in the data directory
// and closes the main window. The process ends inside the program.
void RunProgramUntilLoaded(int rows) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static char name[] = "Morvane";
  static char* argv[] = {name, nullptr};
  ProgramEntry(1, argv, [rows](MainWindow& window) {
    auto* poll = new QTimer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    QObject::connect(poll, &QTimer::timeout, [&window, rows, deadline] {
      if (window.drawHistoryList.rowCount() < rows && std::chrono::steady_clock::now() < deadline) return;
      std::ofstream shown(DataDirectory() / "shown.txt", std::ios::binary);
      shown << window.versionLabel.text() << "\n" << window.geometry().width << "x" << window.geometry().height << "\n";
      for (const ui::ListRow& row : window.drawHistoryList.rows()) {
        for (const std::string& cell : row.cells) shown << cell << "|";
        shown << "\n";
      }
      shown.close();
      ui::CurrentHost().close(window);
    });
    poll->start(20);
  });
}

std::vector<std::string> ShownLines(const fs::path& home) {
  const auto bytes = ReadFileBytes(home / "shown.txt");
  return bytes ? SplitLines(*bytes) : std::vector<std::string>{};
}

// The child process is forked from the test as it stands, with its data
// directory; the test itself starts no thread before.
class StartupEndToEnd : public ::testing::Test {
 protected:
  testing::DataHome home_;
};

TEST_F(StartupEndToEnd, AFirstStartWritesItsFilesAndOpensAnEmptyHistory) {
  EXPECT_EXIT(RunProgramUntilLoaded(0), ::testing::ExitedWithCode(0), "");

  EXPECT_TRUE(ReadFileBytes(home_.path() / "libquorvix.so") == EmbeddedCalculatorLibrary());
  ASSERT_TRUE(fs::exists(home_.path() / "Tessel数据库.db"));
  // Nothing else is left behind, no temporary file of the compaction either.
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(home_.path())) files.insert(entry.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"libquorvix.so", "Tessel数据库.db", "Morvane.lock", "shown.txt"}));
  const auto shown = ShownLines(home_.path());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "V5.4版");
  EXPECT_EQ(shown[1], "968x682");

  // The database closed and compacted at the end holds every table and the period row.
  AdoConnection db;
  ASSERT_TRUE(db.OpenAccess(home_.path() / "Tessel数据库.db"));
  for (std::string_view table : kDatabaseTables) {
    AdoRecordset rows;
    EXPECT_TRUE(rows.OpenTable(table, db)) << table;
  }
  AdoRecordset period;
  ASSERT_TRUE(period.OpenTable("周期", db));
  ASSERT_EQ(period.RecordCount(), 1);
  EXPECT_EQ(period.GetField("方案类型一").ToText(), "10");
}

TEST_F(StartupEndToEnd, AStoredHistoryIsShownInTheDrawListAndTheDatabaseIsKept) {
  const std::vector<std::string> draws = FixtureDraws();
  ASSERT_EQ(draws.size(), 300u);
  ASSERT_TRUE(WriteFileIfMissing(home_.path() / "Tessel数据库.db", EmbeddedDatabaseTemplate()));
  {
    AdoConnection db;
    ASSERT_TRUE(db.OpenAccess(home_.path() / "Tessel数据库.db"));
    AdoRecordset table;
    ASSERT_TRUE(table.OpenTable("暂存", db));
    ASSERT_EQ(db.BeginTrans(), 1);
    for (const std::string& draw : draws) {
      ASSERT_TRUE(table.AddNew());
      ASSERT_TRUE(table.SetField("方案类型一", draw));
      ASSERT_TRUE(table.Update());
    }
    ASSERT_TRUE(db.CommitTrans());
  }
  // A planted library in its place must not be what the program loads.
  ASSERT_TRUE(WriteFileAtomically(home_.path() / "libquorvix.so", "planted"));

  EXPECT_EXIT(RunProgramUntilLoaded(300), ::testing::ExitedWithCode(0), "");

  EXPECT_TRUE(ReadFileBytes(home_.path() / "libquorvix.so") == EmbeddedCalculatorLibrary());
  const auto shown = ShownLines(home_.path());
  ASSERT_EQ(shown.size(), 302u);
  const DrawHistory expected = BuildDrawHistory(draws);
  ASSERT_EQ(expected.draws.size(), 300u);
  for (std::size_t i = 0; i < draws.size(); ++i) {
    std::string cells;
    for (const std::string& cell : DrawListCells(expected.draws[i])) cells += cell + "|";
    EXPECT_EQ(shown[i + 2], cells) << i;
    EXPECT_EQ(shown[i + 2].rfind(draws[i].substr(0, 12) + "|" + draws[i].substr(13) + ",|", 0), 0u) << i;
  }

  AdoConnection db;
  ASSERT_TRUE(db.OpenAccess(home_.path() / "Tessel数据库.db"));
  AdoRecordset table;
  ASSERT_TRUE(table.OpenTable("暂存", db));
  EXPECT_EQ(table.RecordCount(), 300);
}

}  // namespace
}  // namespace morvane
