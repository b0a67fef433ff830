/*
 * These tests check that SavedFormulas, an in-memory index of the formulas in one plan table,
 * gives the same answer as the database's HoldsFormula query. The index learns formulas in two
 * ways. CatchUp reads the rows already in the table, and Stored reports rows a bulk save has just
 * written. The fixture writes plans with StorePlanRecords and asks the database for comparison.
 * The tests cover fixed cases, random formulas, and sequences of CatchUp, EndBatch and Forget
 * around outside saves, deletions and a rollback.
 */
#include "favourites/saved_formulas.h"

#include <gtest/gtest.h>

#include <random>

#include "core/db/temporary_database.h"
#include "favourites/stored_plans.h"

namespace morvane::testing {
namespace {

using Texts = std::vector<std::string>;

// Every store, query and index in these tests uses this one table.
constexpr std::string_view kTable = "特杀头数";

class SavedFormulasTest : public DatabaseTest {
 protected:
  // Each formula is wrapped by HeadPlan, and all the plans are written in one call.
  void Store(const Texts& formulas) {
    std::vector<PlanRecord> plans;
    for (const std::string& formula : formulas) plans.push_back(HeadPlan(formula));
    StorePlanRecords(db_, kTable, plans);
  }
  // What the bulk save does with a formula it saves.
  void StoreAsTheSaveDoes(SavedFormulas& saved, const Texts& formulas) {
    Store(formulas);
    // The rows are written before the index is told, so the database and the index hold the same
    // formulas when both are asked.
    for (const std::string& formula : formulas) saved.Stored(formula);
  }
  bool DatabaseHolds(const std::string& formula) {
    std::string error;
    // When the query fails, the returned value is empty and the error text is reported.
    // value_or(false) lets the test go on and report the mismatch.
    const std::optional<bool> holds = HoldsFormula(db_, kTable, formula, error);
    EXPECT_TRUE(holds) << error;
    return holds.value_or(false);
  }
};

// The index gives the answers of the database's own test.
TEST_F(SavedFormulasTest, AnswersAsTheDatabaseDoes) {
  const std::string ka = "开";  // E5 BC 80
  const struct {
    const char* name;
    Texts stored;
    Texts earlier;  // saved earlier by the same bulk save
    std::string formula;
    bool saved;
  } cases[] = {
      {"a stored formula contains it", {"12k3"}, {}, "2k", true},
      {"it contains a stored formula", {"2k"}, {}, "12k3", false},
      {"equal", {"a1kb2h"}, {}, "a1kb2h", true},
      {"one byte longer", {"a1kb2h"}, {}, "a1kb2hh", false},
      {"capitals stored", {"A12KB3IC"}, {}, "12kb3", true},
      {"capitals asked", {"a12kb3ic"}, {}, "2KB3I", true},
      {"short, capitals", {"ABK3"}, {}, "bk", true},
      {"at the end", {"12k3"}, {}, "k3", true},
      {"one byte", {"12k3"}, {}, "3", true},
      {"across two formulas", {"ab12", "34cd"}, {}, "1234", false},
      {"short, across two formulas", {"ab12", "34cd"}, {}, "23", false},
      {"an earlier line of the import", {}, {"7k8h9ia"}, "k8h9", true},
      {"an earlier line, capitals", {"1k1"}, {"7K8H9IA"}, "8h9i", true},
      {"not in an earlier line", {"1k1"}, {"7k8h9ia"}, "k8h9ib", false},
      {"quotes and wildcards", {"xa'b%_y"}, {}, "a'b%_", true},
      {"a wildcard is no wildcard", {"12k3"}, {}, "1%k3", false},
      {"other letters keep their case", {ka + "Äk2"}, {}, "äk2", false},
      {"an ASCII capital beside them", {ka + "Äk2"}, {}, ka + "ÄK2", true},
      {"a character of three bytes", {"1" + ka + "2"}, {}, ka, true},
      {"a character of two bytes", {ka + "Äk2"}, {}, "Ä", true},
      {"a character of the other case", {ka + "Äk2"}, {}, "ä", false},
      {"starting inside a character", {ka + "abcd"}, {}, "\x80" "abcd", false},
      {"short, starting inside a character", {ka + "ab"}, {}, "\xBC\x80", false},
      {"starting inside a character at a formula's start", {"\x80" "abcdef"}, {}, "\x80" "abcd", true},
      {"short, at a formula's start", {"\x80" "ab"}, {}, "\x80" "a", true},
      {"long", {std::string(5000, '7') + "k"}, {}, std::string(3000, '7') + "k", true},
      {"long, not held", {std::string(5000, '7') + "k"}, {}, "k" + std::string(3000, '7'), false},
      {"nothing stored", {}, {}, "1k2", false},
  };
  // Each case starts from an empty table. The stored formulas reach the index through CatchUp, and
  // the earlier ones only through Stored, so both paths are checked against the database.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    ASSERT_TRUE(DeleteEveryStoredPlan(db_, kTable, error)) << error;
    Store(c.stored);
    SavedFormulas saved(kTable, 0);
    ASSERT_TRUE(saved.CatchUp(db_));
    StoreAsTheSaveDoes(saved, c.earlier);
    EXPECT_EQ(DatabaseHolds(c.formula), c.saved);
    EXPECT_EQ(saved.Holds(c.formula), c.saved);
  }
}

// Many formulas of few characters, so that their pieces share lists: the
// index still agrees with the database on every question.
TEST_F(SavedFormulasTest, AgreesWithTheDatabaseOnRandomFormulas) {
  // Mixing an ASCII letter in both cases with a three-byte and a two-byte UTF-8 character makes
  // pieces repeat often and lets them start inside a character.
  const std::vector<std::string> characters = {"1", "2", "k", "K", "h", "开", "Ä"};
  // The fixed seed makes every run ask the same questions.
  std::mt19937 random(31);
  const auto randomText = [&](int shortest, int longest) {
    std::string text;
    for (int n = std::uniform_int_distribution(shortest, longest)(random); n > 0; --n)
      text += characters[random() % characters.size()];
    return text;
  };
  Texts first, then;
  for (int i = 0; i < 600; ++i) first.push_back(randomText(4, 30));
  for (int i = 0; i < 400; ++i) then.push_back(randomText(4, 30));
  Store(first);
  SavedFormulas saved(kTable, 0);
  ASSERT_TRUE(saved.CatchUp(db_));
  StoreAsTheSaveDoes(saved, then);

  int held = 0;
  for (int i = 0; i < 600; ++i) {
    std::string formula;
    // Odd rounds ask random short texts, which are mostly not held. Even rounds ask pieces of
    // known formulas.
    if (i % 2) {
      formula = randomText(1, 12);
    } else {  // a piece of a stored formula, from any byte
      // When i % 4 is 2, the piece comes from the formulas read by CatchUp. When it is 0, the
      // piece comes from those reported through Stored.
      const std::string& from = (i % 4 ? first : then)[random() % (i % 4 ? first.size() : then.size())];
      const std::size_t at = random() % from.size();
      // The length runs from 1 to size - at, so the piece stays inside the formula. For example,
      // size 10 and at 7 give lengths 1 to 3.
      formula = from.substr(at, 1 + random() % (from.size() - at));
    }
    const bool expected = DatabaseHolds(formula);
    held += expected;
    ASSERT_EQ(saved.Holds(formula), expected) << formula;
  }
  // The bounds make sure the questions include many held and many unheld answers, so the agreement
  // is not trivial.
  EXPECT_GT(held, 100);
  EXPECT_LT(held, 500);
}

// Between two batches of a bulk save other saves and deletions may change
// the table; the next batch sees it as it stands.
TEST_F(SavedFormulasTest, EachBatchSeesTheTableAsItStands) {
  Store({"12k3", "9k9k9"});
  SavedFormulas saved(kTable, 0);
  ASSERT_TRUE(saved.CatchUp(db_));
  StoreAsTheSaveDoes(saved, {"ab5"});
  saved.EndBatch(db_);

  std::string error;
  ASSERT_EQ(SavePlan(db_, kTable, HeadPlan("77k1"), error), SaveResult::Saved);
  ASSERT_TRUE(saved.CatchUp(db_));
  EXPECT_TRUE(saved.Holds("7k1"));
  EXPECT_TRUE(saved.Holds("b5"));
  saved.EndBatch(db_);

  // The first row, 12k3, is deleted, so 2k is no longer held.
  ASSERT_EQ(DeleteStoredPlans(db_, kTable, {ReadPlanTable(db_, kTable).front()}, error), 1);
  ASSERT_TRUE(saved.CatchUp(db_));
  EXPECT_FALSE(saved.Holds("2k"));
  EXPECT_TRUE(saved.Holds("7k1"));
  EXPECT_TRUE(saved.Holds("b5"));
  saved.EndBatch(db_);

  // The last plan goes and a new one takes its rowid.
  const StoredPlan last = ReadPlanTable(db_, kTable).back();
  ASSERT_EQ(DeleteStoredPlans(db_, kTable, {last}, error), 1);
  ASSERT_EQ(SavePlan(db_, kTable, HeadPlan("55k5"), error), SaveResult::Saved);
  // The new plan reuses the deleted row's rowid, so the index must notice that the content changed
  // under the same rowid.
  ASSERT_EQ(ReadPlanTable(db_, kTable).back().rowid, last.rowid);
  ASSERT_TRUE(saved.CatchUp(db_));
  EXPECT_TRUE(saved.Holds("5k5"));
  EXPECT_FALSE(saved.Holds("7k1"));
  saved.EndBatch(db_);

  // A batch that is rolled back stores nothing.
  ASSERT_EQ(db_.BeginTrans(), 1);
  ASSERT_TRUE(saved.CatchUp(db_));
  ASSERT_TRUE(AppendRow(db_, kTable, "x1x1"));
  saved.Stored("x1x1");
  EXPECT_TRUE(saved.Holds("1x1"));
  ASSERT_TRUE(db_.RollbackTrans());
  // After the rollback, Forget drops what Stored added. CatchUp then reads the table as it stands,
  // so x1x1 is gone and 5k5 remains.
  saved.Forget();
  ASSERT_TRUE(saved.CatchUp(db_));
  EXPECT_FALSE(saved.Holds("1x1"));
  EXPECT_TRUE(saved.Holds("5k5"));
}

}  // namespace
}  // namespace morvane::testing
