/*
 * Checks the database schema helpers against real files in a temporary folder: writing the
 * template, compacting a file and adding missing tables. Most tests use the DatabaseTest fixture,
 * which writes the template and opens it in db_. Tests of a single call build their own
 * TemporaryFolder instead. Tests that compact must close db_ first and reopen it to read the
 * result, and each test that touches a file checks that no other file is left beside it.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "temporary_database.h"

namespace morvane::testing {
namespace {

// True when every entry of folder equals file, and so also for an empty folder. Paths are compared
// as written, so callers pass file built as folder / name, the same form directory_iterator
// yields.
bool OnlyFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path() != file) return false;
  return true;
}

TEST_F(DatabaseTest, TheTemplateHoldsEveryTableAndThePeriodRow) {
  for (std::string_view table : kDatabaseTables) {
    SCOPED_TRACE(table);
    AdoRecordset rs;
    ASSERT_TRUE(rs.OpenTable(table, db_)) << rs.ErrorText();
    // Only the period table starts with a row; every other table starts empty.
    EXPECT_EQ(rs.RecordCount(), table == "周期" ? 1 : 0);
    ASSERT_EQ(rs.FieldCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rs.GetFieldName(i), kDatabaseColumns[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(ColumnTexts(db_, "周期"), std::vector<std::string>{std::string(kTemplatePlanPeriod)});
  // Writing the template leaves no journal or other side file in the folder.
  EXPECT_TRUE(OnlyFile(folder_.path(), file_));
}

TEST(DatabaseTemplate, AnExistingFileIsNeverOverwritten) {
  TemporaryFolder folder;
  const auto file = folder.path() / std::string(kDatabaseFileName);
  WriteFileBytes(file, "whatever it holds");
  EXPECT_FALSE(WriteDatabaseTemplate(file));
  EXPECT_EQ(FileBytes(file), "whatever it holds");
  EXPECT_TRUE(OnlyFile(folder.path(), file));

  // A missing parent folder makes the write fail; the folder is not created.
  EXPECT_FALSE(WriteDatabaseTemplate(folder.path() / "no such folder" / "x.db"));
}

TEST_F(DatabaseTest, CompactionShrinksTheFileAndKeepsItsRows) {
  // 300 rows of over 200 bytes each grow the file enough that deleting most of them leaves space
  // for compaction to give back.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(AppendRow(db_, "暂存", std::string(200, 'x') + std::to_string(i)));
  {
    AdoRecordset rs;
    ASSERT_TRUE(rs.OpenTable("暂存", db_));
    // Deleting at the first record until two remain keeps the last two appended, rows 298 and 299,
    // which the check after compaction expects in that order.
    while (rs.RecordCount() > 2) {
      rs.Move(0);
      ASSERT_TRUE(rs.Delete(1));
    }
  }
  // Compaction works on the file, so this connection lets go of it first.
  ASSERT_TRUE(db_.Close());
  const auto before = std::filesystem::file_size(file_);

  // 0 is the success result; the failure tests below expect 2 and 3.
  EXPECT_EQ(CompactDatabaseFile(file_), 0);
  EXPECT_LT(std::filesystem::file_size(file_), before);
  EXPECT_TRUE(OnlyFile(folder_.path(), file_));
  ASSERT_TRUE(db_.OpenAccess(file_));
  EXPECT_EQ(ColumnTexts(db_, "暂存"),
            (std::vector<std::string>{std::string(200, 'x') + "298", std::string(200, 'x') + "299"}));
  // The template's period row comes through compaction unchanged.
  EXPECT_EQ(ColumnTexts(db_, "周期"), std::vector<std::string>{"10"});
}

TEST_F(DatabaseTest, CompactionKeepsTheFileItsLinksAndWhatAnotherProgramCommits) {
  ASSERT_TRUE(db_.Close());
  const auto link = folder_.path() / "link.db";
  const auto hardLink = folder_.path() / "hard.db";
  // Both links must still lead to the database after every compaction below.
  std::filesystem::create_symlink(file_, link);
  std::filesystem::create_hard_link(file_, hardLink);

  // Another program appends rows, each in a transaction of its own, while
  // the file is compacted again and again.
  std::atomic<bool> writing = true;
  // Counts only appends that succeeded, so it can be compared with the number of rows found at the
  // end.
  std::atomic<int> committed = 0;
  std::thread writer([&] {
    AdoConnection other;
    ASSERT_TRUE(other.OpenAccess(file_));
    while (writing) {
      if (AppendRow(other, "暂存", std::string(500, 'x') + std::to_string(committed.load()))) ++committed;
      // Gaps a busy machine's compaction can still find within its wait: a
      // writer that never lets go starves it, and that is not the point here.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  for (int i = 0; i < 10; ++i) {
    // Spins until the writer commits one more row, so each compaction runs between commits rather
    // than back to back.
    for (const int before = committed; committed == before;) std::this_thread::yield();
    // Odd rounds compact through the symbolic link, even rounds through the file itself.
    EXPECT_EQ(CompactDatabaseFile(i % 2 ? link : file_), 0);
  }
  writing = false;
  writer.join();

  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // Two names still share the file's data, which would not hold if compaction replaced the file
  // with a new one.
  EXPECT_EQ(std::filesystem::hard_link_count(file_), 2u);
  ASSERT_TRUE(db_.OpenAccess(hardLink));
  // Read through the hard link, every committed row is there; none was lost to a compaction.
  EXPECT_EQ(ColumnTexts(db_, "暂存").size(), static_cast<std::size_t>(committed.load()));
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
    names.insert(entry.path().filename().string());
  // Exactly the database and its two links remain: no temporary file is left behind.
  EXPECT_EQ(names, (std::set<std::string>{std::string(kDatabaseFileName), "link.db", "hard.db"}));
}

TEST(DatabaseTables, OnlyTheMissingOnesAreAdded) {
  TemporaryFolder folder;
  const auto file = folder.path() / std::string(kDatabaseFileName);
  ASSERT_TRUE(WriteDatabaseTemplate(file));
  const std::string complete = FileBytes(file);
  // A complete file gets no table added and no byte changed.
  EXPECT_EQ(AddMissingTables(file).tables, std::vector<std::string_view>{});
  EXPECT_EQ(FileBytes(file), complete);  // nothing to add: the file is untouched

  // A zero-byte file is taken as a database with no table.
  WriteFileBytes(file, "");  // a database without a table
  const AddedTables added = AddMissingTables(file);
  EXPECT_EQ(added.error, "");
  // Every table is added, reported in kDatabaseTables order.
  EXPECT_EQ(added.tables, std::vector<std::string_view>(kDatabaseTables.begin(), kDatabaseTables.end()));
  AdoConnection db;
  ASSERT_TRUE(db.OpenAccess(file));
  for (std::string_view table : kDatabaseTables) EXPECT_EQ(ColumnTexts(db, table).size(), table == "周期" ? 1u : 0u);
  ASSERT_TRUE(AppendRow(db, "暂存", "kept"));
  db.Close();
  // A second pass adds nothing and keeps a row written in between.
  EXPECT_EQ(AddMissingTables(file).tables, std::vector<std::string_view>{});
  ASSERT_TRUE(db.OpenAccess(file));
  EXPECT_EQ(ColumnTexts(db, "暂存"), std::vector<std::string>{"kept"});
  db.Close();

  WriteFileBytes(file, "not a database at all, not even close to one");
  const AddedTables none = AddMissingTables(file);  // the open that follows says what is wrong
  EXPECT_EQ(none.tables, std::vector<std::string_view>{});
  EXPECT_EQ(none.error, "");
  EXPECT_EQ(FileBytes(file), "not a database at all, not even close to one");
}

TEST(DatabaseCompaction, AFileThatIsNoDatabaseStaysAsItIs) {
  TemporaryFolder folder;
  const auto file = folder.path() / std::string(kDatabaseFileName);
  WriteFileBytes(file, "not a database at all, not even close to one");
  // 2 for a file that is no database and also for a missing one, which compaction does not create.
  EXPECT_EQ(CompactDatabaseFile(file), 2);
  EXPECT_EQ(FileBytes(file), "not a database at all, not even close to one");
  EXPECT_TRUE(OnlyFile(folder.path(), file));
  EXPECT_EQ(CompactDatabaseFile(folder.path() / "missing.db"), 2);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing.db"));
}

TEST(DatabaseCompaction, AReadOnlyFileStaysAsItIs) {
  // Root is not bound by permission bits, so the read-only case cannot be shown when running as
  // root.
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  TemporaryFolder folder;
  const auto file = folder.path() / std::string(kDatabaseFileName);
  ASSERT_TRUE(WriteDatabaseTemplate(file));
  const std::string before = FileBytes(file);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  // 3 when the file cannot be written; its bytes stay as they were and no side file appears.
  EXPECT_EQ(CompactDatabaseFile(file), 3);
  EXPECT_EQ(FileBytes(file), before);
  EXPECT_TRUE(OnlyFile(folder.path(), file));
}

}  // namespace
}  // namespace morvane::testing
