/*
 * Tests the connection wrapper over an SQLite file: opening and closing a template, refusing bad
 * files, the mode setting, read-only use, transactions, and sharing one connection between
 * threads. LastError carries the text the user reads, while ErrorText carries the engine's own
 * message. EngineError checks that real engine failures map to their user-facing reasons.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <sqlite3.h>

#include "temporary_database.h"

namespace morvane::testing {
namespace {

TEST(AdoConnection, OpenAndCloseATemplateFile) {
  TemporaryFolder folder;
  const auto file = folder.path() / std::string(kDatabaseFileName);
  ASSERT_TRUE(WriteDatabaseTemplate(file));

  AdoConnection db;
  EXPECT_FALSE(db.IsOpen());
  ASSERT_TRUE(db.OpenAccess(file)) << db.ErrorText();
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(db.LastError(), "");
  // A second open on an open connection fails and leaves the first one in place.
  EXPECT_FALSE(db.OpenAccess(file));  // already open
  EXPECT_TRUE(db.IsOpen());

  EXPECT_TRUE(db.Close());
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(db.Close());
  // Closing an already closed connection fails with the generic engine text.
  EXPECT_EQ(db.LastError(), kEngineErrorText);
}

TEST(AdoConnection, BadFilesFailWithoutChangingThem) {
  TemporaryFolder folder;
  const auto good = folder.path() / "good.db";
  ASSERT_TRUE(WriteDatabaseTemplate(good));
  std::string damaged = FileBytes(good);
  // The replacement text is exactly 16 characters, so the file keeps its length but loses the
  // start of its header.
  damaged.replace(0, 16, "not SQLite here!");

  const struct {
    const char* name;
    std::string bytes;  // written first unless it is a folder or missing
    bool folder;
    std::string reason;  // after "发现异常："
  } cases[] = {
      {"missing.db", "", false, "文件或文件夹不存在"},
      {"text.db", "20141108-112/01,02,03,04,05,06,07\r\n", false, "数据库文件已损坏或不是数据库"},
      {"damaged.db", damaged, false, "数据库文件已损坏或不是数据库"},
      {"folder.db", "", true, "该名称是一个文件夹"},
  };
  // For each case the open must fail with the prefix plus the reason, the engine text must not
  // contain the prefix, and the file must be left as it was.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder.path() / c.name;
    if (c.folder) std::filesystem::create_directory(file);
    else if (!c.bytes.empty()) WriteFileBytes(file, c.bytes);

    AdoConnection db;
    EXPECT_FALSE(db.OpenAccess(file));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.LastError(), "发现异常：" + c.reason);
    EXPECT_EQ(db.ErrorText().find("发现异常"), std::string::npos);  // the engine's own words for the developer
    if (!c.bytes.empty()) {
      EXPECT_EQ(FileBytes(file), c.bytes);
    } else if (!c.folder) {
      EXPECT_FALSE(std::filesystem::exists(file));
    }
  }
}

// Real failures of the engine, each with the reason the user reads.
TEST(EngineError, AFailedWriteSaysWhy) {
  TemporaryFolder folder;
  const auto file = folder.path() / "reasons.db";
  ASSERT_TRUE(WriteDatabaseTemplate(file));
  struct Case {
    const char* name;
    int flags;
    const char* before;  // on a second connection, left open
    const char* write;
    std::string text;
  };
  // Each case triggers a genuine engine failure. Capping the page count fills the disk, an
  // exclusive transaction on the other connection locks the file, a dropped table removes a table
  // the program needs, and the read-only flag blocks the write.
  const Case cases[] = {
      {"a full disk", SQLITE_OPEN_READWRITE, nullptr,
       "PRAGMA max_page_count = 1; INSERT INTO 暂存 (方案类型一) VALUES (randomblob(100000))", "发现异常：磁盘已满"},
      {"locked by another program", SQLITE_OPEN_READWRITE, "BEGIN EXCLUSIVE",
       "INSERT INTO 暂存 (方案类型一) VALUES ('x')", "发现异常：数据库正被另一个程序锁定"},
      {"a table missing", SQLITE_OPEN_READWRITE, "DROP TABLE 综合收藏",
       "INSERT INTO 综合收藏 (方案类型一) VALUES ('x')", "发现异常：数据库文件缺少程序的数据表"},
      {"read only", SQLITE_OPEN_READONLY, nullptr, "INSERT INTO 暂存 (方案类型一) VALUES ('x')",
       "发现异常：数据库文件或它所在的文件夹是只读的"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sqlite3* other = nullptr;
    // The second connection is always opened, and it is closed only after db, so the lock case
    // still holds its transaction while the write runs.
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    if (c.before) {
      ASSERT_EQ(sqlite3_exec(other, c.before, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, c.flags, nullptr), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(db, c.write, nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(LastEngineError(db).text, c.text);
    sqlite3_close(db);
    sqlite3_close(other);
  }
}

TEST(AdoConnection, ModeOutOfRangeIsRefusedWithoutAText) {
  AdoConnection db;
  // Closing a connection that was never opened leaves the engine text. A refused mode must keep
  // that text rather than set one of its own.
  db.Close();  // leaves a text behind
  for (int mode : {-1, 17}) {
    EXPECT_FALSE(db.SetMode(mode));
    EXPECT_EQ(db.LastError(), kEngineErrorText);
  }
  // Modes 0 and 16 are the ends of the accepted range, and -1 and 17 lie just outside it.
  for (int mode : {0, 16}) EXPECT_TRUE(db.SetMode(mode));
  EXPECT_EQ(db.GetMode(), 16);
}

TEST(AdoConnection, ReadOnlyModeReadsAndNeverChangesTheFile) {
  TemporaryFolder folder;
  const auto file = folder.path() / "ro.db";
  ASSERT_TRUE(WriteDatabaseTemplate(file));
  const std::string before = FileBytes(file);

  AdoConnection db;
  // The mode is set before opening; once the connection is open, a change is refused.
  ASSERT_TRUE(db.SetMode(1));
  ASSERT_TRUE(db.OpenAccess(file)) << db.ErrorText();
  EXPECT_FALSE(db.SetMode(3));  // not while open
  EXPECT_EQ(ColumnTexts(db, "周期"), std::vector<std::string>{"10"});

  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("周期", db));
  // SetField succeeds because the value is only held. The read-only failure surfaces at Update.
  EXPECT_TRUE(rs.SetField("方案类型一", "20"));  // held until Update
  EXPECT_FALSE(rs.Update());
  EXPECT_EQ(rs.LastError(), "发现异常：数据库文件或它所在的文件夹是只读的");
  EXPECT_FALSE(rs.Delete(1));
  rs.Close();
  db.Close();
  // Comparing the file bytes proves that nothing, not even a header change, was written.
  EXPECT_EQ(FileBytes(file), before);
}

TEST_F(DatabaseTest, RollbackUndoesAndCommitKeeps) {
  // BeginTrans returns 1 when it starts a transaction and 0 when one is already running.
  ASSERT_EQ(db_.BeginTrans(), 1);
  EXPECT_EQ(db_.BeginTrans(), 0);  // no nesting
  ASSERT_TRUE(AppendRow(db_, "暂存", "a"));
  ASSERT_TRUE(db_.RollbackTrans());
  EXPECT_TRUE(ColumnTexts(db_, "暂存").empty());

  ASSERT_EQ(db_.BeginTrans(), 1);
  ASSERT_TRUE(AppendRow(db_, "暂存", "b"));
  ASSERT_TRUE(db_.CommitTrans());
  EXPECT_EQ(ColumnTexts(db_, "暂存"), std::vector<std::string>{"b"});

  // With no transaction open, both commit and rollback fail and leave the engine text.
  EXPECT_FALSE(db_.CommitTrans());
  EXPECT_FALSE(db_.RollbackTrans());
  EXPECT_EQ(db_.LastError(), kEngineErrorText);
}

// Another thread's write waits for the transaction instead of joining it,
// so a rollback never takes away what that thread was told it saved.
TEST_F(DatabaseTest, ATransactionKeepsOtherThreadsOut) {
  ASSERT_EQ(db_.BeginTrans(), 1);
  ASSERT_TRUE(AppendRow(db_, "特杀头数", "mine"));

  std::atomic<bool> saved = false;
  std::thread other([&] {
    EXPECT_TRUE(AppendRow(db_, "特杀头数", "theirs"));
    saved = true;
  });
  // The 100 ms pause gives the other thread time to try its write. Since saved is still false,
  // that write is waiting, and after the rollback only its own row is left.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(saved);
  ASSERT_TRUE(db_.RollbackTrans());
  other.join();
  EXPECT_EQ(ColumnTexts(db_, "特杀头数"), std::vector<std::string>{"theirs"});
}

TEST_F(DatabaseTest, ThreadsShareTheConnection) {
  // 8 threads each append 40 rows and open a record set after every append. That makes 320 rows at
  // the end, and for each thread the second column must run 0 to 39 in order.
  constexpr int kThreads = 8, kRows = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(AppendRow(db_, "特杀尾数", std::to_string(t), std::to_string(i)));
        AdoRecordset rs;
        EXPECT_TRUE(rs.OpenTable("特杀尾数", db_));
        EXPECT_GT(rs.RecordCount(), 0);
      }
    });
  }
  for (auto& thread : threads) thread.join();

  // Each thread's rows arrive in its own order.
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("特杀尾数", db_));
  ASSERT_EQ(rs.RecordCount(), kThreads * kRows);
  std::vector<int> next(kThreads, 0);
  for (int i = 0; i < kThreads * kRows; ++i, rs.MoveNext()) {
    const int t = std::stoi(rs.GetField("方案类型一").ToText());
    EXPECT_EQ(rs.GetField("方案类型二").ToText(), std::to_string(next[t]++));
  }
}

TEST_F(DatabaseTest, DestroyingAnOpenConnectionClosesIt) {
  AppendRow(db_, "暂存", "kept");
  {
    // This connection is destroyed while still open. The compaction below returns 0 only once both
    // this one and db_ have let go of the file.
    AdoConnection second;
    ASSERT_TRUE(second.OpenAccess(file_));
  }
  EXPECT_EQ(ColumnTexts(db_, "暂存"), std::vector<std::string>{"kept"});
  ASSERT_TRUE(db_.Close());
  EXPECT_EQ(CompactDatabaseFile(file_), 0);  // no connection left holding the file
}

}  // namespace
}  // namespace morvane::testing
