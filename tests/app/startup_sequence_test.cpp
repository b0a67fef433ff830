#include "app/startup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sqlite3.h>

#include "app/draw_loading.h"
#include "app/self_update.h"
#include "core/db/ado_recordset.h"
#include "core/db/database_schema.h"
#include "core/globals.h"
#include "core/shutdown.h"
#include "core/data_home.h"
#include "app/stored_draws.h"
#include "platform/files/file_bytes.h"
#include "platform/files/folder_lock.h"
#include "platform/files/data_directory.h"
#include "platform/http/curl_setup.h"
#include "platform/http/download.h"
#include "platform/http/local_https_server.h"
#include "platform/ui/test_host.h"
#include "resources/embedded.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// Runs the start-up in a child process of the test: its messages go to the
// standard error as "[text|caption|icon]" before the program ends.
void StartUpShowingMessages() {
  ui::TestHost host;
  InitGlobals();
  MainWindow window;
  AtShutdown([&host] {
    for (const auto& m : host.messages())
      std::fprintf(stderr, "[%s|%s|%d]\n", m.text.c_str(), m.caption.c_str(), static_cast<int>(m.icon));
  });
  StartupAndUpdateCheck(window);
  std::fprintf(stderr, "went on\n");
  std::exit(0);
}

// The start-up run in the test's own process, until the draws are loaded;
// the globals are freed when it goes.
struct StartedHere {
  ui::TestHost host;
  std::shared_ptr<MainWindow> window;
  StartedHere() {
    InitGlobals();
    window = std::make_shared<MainWindow>();
    SetCurrentMainWindow(window);
    StartupAndUpdateCheck(*window);
    StopDrawLoading();
  }
  ~StartedHere() {
    SetCurrentMainWindow(nullptr);
    FreeGlobals();
  }
};

TEST(StartupSequenceDeathTest, ADatabaseThatCannotBeOpenedEndsTheProgramAndIsKept) {
  testing::DataHome home;
  ASSERT_TRUE(WriteFileAtomically(DatabasePath(), "not a database"));
  EXPECT_EXIT(StartUpShowingMessages(), ::testing::ExitedWithCode(0),
              "^\\[打开数据库失败！\n（数据库文件已损坏或不是数据库）\\|提示\\|2\\]\n$");
  EXPECT_EQ(ReadFileBytes(DatabasePath()), "not a database");
}

TEST(StartupSequenceDeathTest, AFolderWhereTheDatabaseBelongsEndsTheProgramSayingSo) {
  testing::DataHome home;
  std::filesystem::create_directory(DatabasePath());
  EXPECT_EXIT(StartUpShowingMessages(), ::testing::ExitedWithCode(0),
              "^\\[打开数据库失败！\n（该名称是一个文件夹）\\|提示\\|2\\]\n$");
  EXPECT_TRUE(std::filesystem::is_directory(DatabasePath()));
}

TEST(StartupSequenceDeathTest, ADataFolderThatCannotBeWrittenEndsTheProgramNamingIt) {
  testing::DataHome home;
  ASSERT_TRUE(WriteFileAtomically(home.path() / "file", "x"));
  const std::string folder = (home.path() / "file" / "Morvane").string();
  setenv("MORVANE_HOME", folder.c_str(), 1);
  EXPECT_EXIT(StartUpShowingMessages(), ::testing::ExitedWithCode(EXIT_FAILURE),
              "^\\[数据文件夹“" + folder + "”无法写入（路径中有一段不是文件夹），程序无法启动。\\|提示\\|2\\]\n$");
}

TEST(StartupSequenceDeathTest, ASecondProgramWithTheSameDataFolderEnds) {
  testing::DataHome home;
  const FolderLock first(home.path(), kInstanceLockFileName);
  ASSERT_TRUE(first.held());
  EXPECT_EXIT(StartUpShowingMessages(), ::testing::ExitedWithCode(EXIT_FAILURE),
              "^\\[Morvane已经在使用数据文件夹“" + home.path().string() + "”运行，不能再次启动。\\|提示\\|2\\]\n$");
  // Nothing of the first program's folder was touched.
  EXPECT_FALSE(std::filesystem::exists(DatabasePath()));
  EXPECT_FALSE(std::filesystem::exists(home.path() / "libquorvix.so"));
}

TEST(StartupSequence, ADatabaseLackingTablesGetsThemAndKeepsItsRows) {
  testing::DataHome home;
  {
    // An older database: the draws, but neither 周期 nor 综合收藏.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE 暂存 (默认字段请删除 TEXT, 方案类型一 TEXT, 方案类型二 TEXT, 方案类型三 TEXT, "
                           "方案类型四 TEXT, 方案类型五 TEXT);"
                           "INSERT INTO 暂存 (方案类型一) VALUES ('20141108-112/01,02,03,04,05,06,07');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  const StartedHere started;
  // Its plan tables are made afresh, and the user hears of it.
  ASSERT_EQ(started.host.messages().size(), 1u);
  EXPECT_NE(started.host.messages()[0].text.find("特杀头数、特杀半头"), std::string::npos);
  EXPECT_NE(started.host.messages()[0].text.find("综合收藏"), std::string::npos);
  EXPECT_EQ(started.host.messages()[0].text.find("暂存"), std::string::npos);
  AdoConnection& db = GetGlobals().DbConnection;
  for (std::string_view table : kDatabaseTables) {
    AdoRecordset rows;
    EXPECT_TRUE(rows.OpenTable(table, db)) << table;
  }
  AdoRecordset period;
  ASSERT_TRUE(period.OpenTable("周期", db));
  EXPECT_EQ(period.GetField("方案类型一").ToText(), "10");
  EXPECT_EQ(ReadDrawRecords(), std::vector<std::string>{"20141108-112/01,02,03,04,05,06,07"});
}

// A table of the user's data that start-up has to make afresh in a database
// that was there (even as an empty file) is named once; a first start, which
// writes the database, says nothing.
TEST(StartupSequence, TablesOfTheUsersDataMadeAfreshAreNamed) {
  const std::string allTables =
      "暂存、特杀头数、特杀半头、特杀尾数、特杀合尾、特杀大小、特杀合数大小、特杀单双、特杀合数单双、特杀半单双、"
      "特杀五行、特杀半五行、特杀生肖、特杀波色、特杀半波、特杀一码、特杀模七数、综合收藏";
  enum class File { None, Empty, Template };
  const struct {
    const char* name;
    File file;
    const char* sql;    // run on the template
    std::string named;  // empty: no message
  } cases[] = {
      {"first start", File::None, "", ""},
      {"nothing missing", File::Template, "", ""},
      {"an empty file", File::Empty, "", allTables},
      {"the draws dropped", File::Template, "DROP TABLE 暂存;", "暂存"},
      {"two plan tables dropped", File::Template, "DROP TABLE 综合收藏; DROP TABLE 特杀尾数;", "特杀尾数、综合收藏"},
      {"only the period dropped", File::Template, "DROP TABLE 周期;", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::DataHome home;
    if (c.file != File::None) {
      ASSERT_TRUE(WriteFileAtomically(DatabasePath(), c.file == File::Empty ? "" : EmbeddedDatabaseTemplate()));
    }
    if (*c.sql) {
      sqlite3* raw = nullptr;
      ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &raw), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(raw, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(raw);
    }
    const StartedHere started;
    std::vector<ui::TestHost::Message> expected;
    if (!c.named.empty())
      expected.push_back({"数据库文件中找不到以下数据表，已重新建立为空表（原有的开奖数据或收藏的方案不在其中）：\n" +
                              c.named,
                          "提示", ui::Icon::Error});
    EXPECT_EQ(started.host.messages(), expected);
    AdoRecordset period;
    ASSERT_TRUE(period.OpenTable("周期", GetGlobals().DbConnection));
  }
}

// A draw table the engine cannot read is named at start-up, not shown as an
// empty history.
TEST(StartupSequence, ADamagedDrawTableIsReported) {
  testing::DataHome home;
  ASSERT_TRUE(WriteFileAtomically(DatabasePath(), EmbeddedDatabaseTemplate()));
  testing::OverwriteDatabasePage(DatabasePath(), 2);  // the root of 暂存
  const StartedHere started;
  EXPECT_EQ(started.host.messages(), (std::vector<ui::TestHost::Message>{
                                         {"发现异常：数据库文件已损坏或不是数据库\n开奖数据未能读取。", "开奖数据",
                                          ui::Icon::Error}}));
}


// A download cut off by a crash is deleted by the next start, though no
// update is announced; one that another Morvane of the same program folder
// is writing is left to it, and the copy the update made of the program too.
TEST(StartupSequence, AStartDeletesADownloadLeftBehindButNotOneBeingWritten) {
  const std::filesystem::path download = ProgramDirectory() / kUpdateDownloadName;
  const std::filesystem::path copy = ProgramDirectory() / kUpdateCopyName;
  testing::LocalHttpsServer server;
  SetCertificateAuthorityFile(server.certificate());
  const std::string body(100000, 'm');
  server.setRoute("/slow", {.body = body, .chunkBytes = 10000, .pauseMs = 100});
  for (const bool beingWritten : {false, true}) {
    SCOPED_TRACE(beingWritten ? "being written" : "left by a crash");
    testing::DataHome home;
    ASSERT_TRUE(WriteFileAtomically(copy, "the update's copy"));
    std::atomic<bool> ended = false;
    DownloadTask task;
    if (beingWritten) {
      DownloadSettings settings{.url = server.url("/slow"), .targetFile = download};
      settings.bounds.maxBytes = 1 << 20;
      settings.onEvent = [&](int code, std::int64_t) {
        if (code == kDownloadEnded) ended = true;
        return 0;
      };
      ASSERT_TRUE(DownloadTaskStart(task, settings));
      while (DownloadTaskBytesDone(task) == 0) std::this_thread::sleep_for(5ms);
    } else {
      ASSERT_TRUE(WriteFileAtomically(download, std::string(5000, 'x')));
    }
    { const StartedHere started; }
    EXPECT_EQ(std::filesystem::exists(download), beingWritten);
    EXPECT_EQ(ReadFileBytes(copy), "the update's copy");
    if (beingWritten) {
      while (!ended) std::this_thread::sleep_for(5ms);
      EXPECT_EQ(DownloadTaskError(task), "");
      EXPECT_EQ(ReadFileBytes(download), body);
    }
    std::filesystem::remove(download);
    std::filesystem::remove(copy);
  }
  SetCertificateAuthorityFile({});
}

}  // namespace
}  // namespace morvane
