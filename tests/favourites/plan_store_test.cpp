#include "favourites/plan_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sqlite3.h>

#include "core/db/temporary_database.h"
#include "favourites/stored_plans.h"

namespace morvane::testing {
namespace {

using Texts = std::vector<std::string>;

class PlanStoreTest : public DatabaseTest {
 protected:
  void Store(std::string_view table, const Texts& formulas) {
    std::vector<PlanRecord> plans;
    for (const std::string& formula : formulas) plans.push_back(HeadPlan(formula));
    StorePlanRecords(db_, table, plans);
  }
};

// Saved already means: a stored formula contains the new one, matched as
// the literal text it is, whatever quotes or wildcards it holds.
TEST_F(PlanStoreTest, ASavedFormulaThatContainsTheNewOneCountsAsSaved) {
  const struct {
    Texts stored;
    const char* formula;
    bool saved;
  } cases[] = {
      {{"12k3"}, "2k", true},
      {{"12k3"}, "12k3", true},
      {{"2k"}, "12k3", false},
      {{"12k3"}, "1%3", false},
      {{"12k3"}, "1_k3", false},
      {{"1%k3"}, "%", true},
      {{"1_k3"}, "_", true},
      {{"a\\b"}, "\\", true},
      {{"12k3"}, "\\", false},
      {{"xa'by"}, "a'b", true},
      {{"12k3"}, "'", false},
      {{"12k3"}, "' OR '1'='1", false},
      {{"ABK3"}, "bk", true},
      {{"12k3"}, "", true},
      {{}, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " with " + (c.stored.empty() ? "none" : c.stored[0]) + " stored");
    AdoRecordset clear;
    ASSERT_TRUE(clear.OpenTable("特杀头数", db_));
    while (clear.RecordCount() > 0) ASSERT_TRUE(clear.MoveFirst() && clear.Delete(1));
    Store("特杀头数", c.stored);
    std::string error;
    EXPECT_EQ(HoldsFormula(db_, "特杀头数", c.formula, error), std::optional<bool>(c.saved));
  }
  std::string error;
  EXPECT_EQ(HoldsFormula(db_, "暂存", "1", error), std::nullopt);
  EXPECT_EQ(error, kEngineErrorText);
}

TEST_F(PlanStoreTest, SavingAPlanTestsForDuplicatesThenForAnEmptyFormula) {
  const struct {
    const char* table;
    PlanRecord plan;
    SaveResult result;
  } steps[] = {
      {"特杀头数", HeadPlan(""), SaveResult::EmptyFormula},
      {"特杀头数", HeadPlan("12k3"), SaveResult::Saved},
      {"特杀头数", HeadPlan("12k3"), SaveResult::AlreadySaved},
      {"特杀头数", HeadPlan("2k"), SaveResult::AlreadySaved},
      {"特杀头数", HeadPlan(""), SaveResult::AlreadySaved},
      {"特杀头数", HeadPlan("a'b%"), SaveResult::Saved},
      {"特杀大小", {"ajbk", "(特)杀大小", "", "4", "-1"}, SaveResult::Saved},
      {"暂存", HeadPlan("1"), SaveResult::Failed},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.table) + " " + step.plan.schemeCode);
    std::string error;
    EXPECT_EQ(SavePlan(db_, step.table, step.plan, error), step.result);
    EXPECT_EQ(error.empty(), step.result != SaveResult::Failed) << error;
  }
  EXPECT_EQ(StoredPlanRecords(db_, "特杀头数"), (std::vector<PlanRecord>{HeadPlan("12k3"), HeadPlan("a'b%")}));
  EXPECT_EQ(StoredPlanRecords(db_, "特杀大小"), (std::vector<PlanRecord>{{"ajbk", "(特)杀大小", "", "4", "-1"}}));
  EXPECT_EQ(ColumnTexts(db_, "暂存"), Texts{});
}

TEST_F(PlanStoreTest, ABulkSaveCountsEachPlanAndReportsProgressForEveryEntry) {
  Store("特杀尾数", {"5k6"});
  std::vector<std::optional<PlanRecord>> plans = {
      HeadPlan("1k2"), std::nullopt, HeadPlan("1k2"), HeadPlan("k6"), HeadPlan("ajbkc"), std::nullopt,
  };
  std::vector<std::size_t> progress;
  const SaveCounts counts =
      SavePlans(db_, "特杀尾数", plans, [&](std::size_t done) { progress.push_back(done); });
  EXPECT_EQ(counts.saved, 2);
  EXPECT_EQ(counts.failed, 2);  // the second 1k2, and k6 within 5k6
  EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(StoredFormulas(db_, "特杀尾数"), (Texts{"5k6", "1k2", "ajbkc"}));
  EXPECT_EQ(SaveCountsMessage(counts), "失败数∶2 ★ 成功数∶2");

  // Into a table that is no plan table nothing goes, and every plan fails.
  const SaveCounts refused = SavePlans(db_, "暂存", {HeadPlan("1"), HeadPlan("2")});
  EXPECT_EQ(refused.saved, 0);
  EXPECT_EQ(refused.failed, 2);
  EXPECT_EQ(ColumnTexts(db_, "暂存"), Texts{});
}

// A long bulk save answers from an index of the table as the database does:
// containment either way, letter case, plans saved earlier by the same save.
TEST_F(PlanStoreTest, ALongBulkSaveFindsWhatTheDatabaseFinds) {
  Store("特杀尾数", {"5K6", "x12k3y"});
  Texts expected = {"5K6", "x12k3y"};
  std::vector<std::optional<PlanRecord>> plans;
  for (int i = 100; i < 140; ++i) {
    plans.push_back(HeadPlan("f" + std::to_string(i) + "q"));
    expected.push_back(plans.back()->schemeCode);
  }
  const struct {
    const char* formula;
    bool saved;
  } later[] = {
      {"k6", false},       {"12K3", false},  {"x12k3yz", true}, {"2k3y", false}, {"z9z9h", true},
      {"9Z9H", false},     {"", false},      {"开k1", true},    {"开K1", false},  {"f105", false},
      {"F105Q", false},    {"q", false},     {"9zx", true},     {"5k6", false},   {"y5k6", true},
  };
  int saved = 0;
  for (const auto& plan : later) {
    plans.push_back(HeadPlan(plan.formula));
    if (plan.saved) expected.push_back(plan.formula);
    saved += plan.saved;
  }
  const SaveCounts counts = SavePlans(db_, "特杀尾数", plans);
  EXPECT_EQ(counts.saved, 40 + saved);
  EXPECT_EQ(counts.failed, static_cast<int>(std::size(later)) - saved);
  EXPECT_EQ(StoredFormulas(db_, "特杀尾数"), expected);
}

// An empty formula is no plan: a bulk save counts it as failed, into an
// empty table as into one that holds plans.
TEST_F(PlanStoreTest, ABulkSaveRefusesAnEmptyFormula) {
  for (const Texts& stored : {Texts{}, Texts{"5k6"}}) {
    SCOPED_TRACE(stored.size());
    std::string error;
    ASSERT_TRUE(DeleteEveryStoredPlan(db_, "特杀尾数", error)) << error;
    Store("特杀尾数", stored);
    const SaveCounts counts = SavePlans(db_, "特杀尾数", {HeadPlan(""), HeadPlan("1k2"), HeadPlan("")});
    EXPECT_EQ(counts.failed, 2);
    EXPECT_EQ(counts.saved, 1);
    Texts expected = stored;
    expected.push_back("1k2");
    EXPECT_EQ(StoredFormulas(db_, "特杀尾数"), expected);
  }
}

// The exchange file separates its fields by "■": a formula holding it is
// refused, by the single save and by the bulk save, before anything else.
TEST_F(PlanStoreTest, AFormulaHoldingTheFieldSeparatorIsNotSaved) {
  std::string error;
  EXPECT_EQ(SavePlan(db_, "特杀头数", HeadPlan("1■2k3"), error), SaveResult::HoldsSeparator);
  EXPECT_EQ(SavePlan(db_, "综合收藏", HeadPlan("■"), error), SaveResult::HoldsSeparator);
  const SaveCounts counts = SavePlans(db_, "特杀头数", {HeadPlan("1k2"), HeadPlan("3k4■"), HeadPlan("5■")});
  EXPECT_EQ(counts.saved, 1);
  EXPECT_EQ(counts.failed, 2);
  EXPECT_EQ(counts.holdingSeparator, 2);
  EXPECT_EQ(SaveCountsMessage(counts), "失败数∶2 ★ 成功数∶1\n其中2个方案公式含有“■”，不能收藏");
  EXPECT_EQ(StoredFormulas(db_, "特杀头数"), Texts{"1k2"});
  EXPECT_EQ(StoredFormulas(db_, "综合收藏"), Texts{});
}

// Every formula the calculator takes can be saved and is then found: the
// containment test is no LIKE pattern, whose length the engine limits.
TEST_F(PlanStoreTest, AFormulaOfAHundredThousandBytesIsSavedAndFound) {
  std::string formula(100'000, '7');
  formula[0] = 'a';
  formula[99'999] = 'b';
  std::string error;
  EXPECT_EQ(SavePlan(db_, "特杀头数", HeadPlan(formula), error), SaveResult::Saved) << error;
  EXPECT_EQ(SavePlan(db_, "特杀头数", HeadPlan(formula), error), SaveResult::AlreadySaved) << error;
  EXPECT_EQ(HoldsFormula(db_, "特杀头数", formula.substr(1, 60'000), error), std::optional<bool>(true));
  EXPECT_EQ(HoldsFormula(db_, "特杀头数", "A7", error), std::optional<bool>(true));
  EXPECT_EQ(HoldsFormula(db_, "特杀头数", formula + "7", error), std::optional<bool>(false));
  const SaveCounts counts = SavePlans(db_, "综合收藏", {HeadPlan(formula), HeadPlan(formula.substr(2))});
  EXPECT_EQ(counts.saved, 1);
  EXPECT_EQ(counts.failed, 1);
  EXPECT_EQ(StoredFormulas(db_, "特杀头数"), Texts{formula});
}

// No save takes a formula that the formula box would refuse; a bulk save
// counts it as failed and goes on with the next plan.
TEST_F(PlanStoreTest, NoSaveTakesAFormulaLongerThanTheFormulaBoxTakes) {
  std::vector<std::optional<PlanRecord>> plans;
  Texts fitting;
  for (const FormulaAtTheLimit& c : FormulasAtTheLimit()) {
    SCOPED_TRACE(c.formula.size());
    std::string error;
    EXPECT_EQ(SavePlan(db_, "综合收藏", HeadPlan(c.formula), error), c.fits ? SaveResult::Saved : SaveResult::TooLong);
    EXPECT_EQ(error, "");
    plans.push_back(HeadPlan(c.formula));
    if (c.fits) fitting.push_back(c.formula);
  }
  EXPECT_EQ(StoredFormulas(db_, "综合收藏"), fitting);
  const SaveCounts counts = SavePlans(db_, "特杀尾数", plans);
  EXPECT_EQ(counts.saved, 3);
  EXPECT_EQ(counts.failed, 3);
  EXPECT_EQ(StoredFormulas(db_, "特杀尾数"), fitting);
}

// A plan saved from the plan page while a bulk save of the same formula
// runs is stored once, whichever comes first.
TEST_F(PlanStoreTest, ASaveRacingABulkSaveStoresTheFormulaOnce) {
  std::vector<std::optional<PlanRecord>> plans;
  for (int i = 0; i < 3000; ++i) {
    char formula[16];
    std::snprintf(formula, sizeof formula, "a%04db", i);
    plans.push_back(HeadPlan(formula));
  }
  std::atomic<bool> halfway{false};
  SaveResult single = SaveResult::Failed;
  std::thread racer([&] {
    while (!halfway) std::this_thread::yield();
    std::string error;
    single = SavePlan(db_, "特杀头数", HeadPlan("a2000b"), error);
  });
  const SaveCounts counts = SavePlans(db_, "特杀头数", plans, [&](std::size_t done) {
    if (done == 1500) halfway = true;
  });
  racer.join();

  const Texts stored = StoredFormulas(db_, "特杀头数");
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "a2000b"), 1);
  EXPECT_EQ(stored.size(), 3000u);
  EXPECT_EQ(counts.saved + (single == SaveResult::Saved ? 1 : 0), 3000);
}

TEST_F(PlanStoreTest, ReadingATableGivesEachRecordWithItsIdentityInTableOrder) {
  Store("特杀生肖", {"1k2", "3k4"});
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("特杀生肖", db_));
  ASSERT_TRUE(rs.Move(rs.RecordCount()) && rs.AddNew() && rs.SetField("方案类型一", "5k6") && rs.Update());
  rs.Close();

  const std::vector<StoredPlan> plans = ReadPlanTable(db_, "特杀生肖");
  ASSERT_EQ(plans.size(), 3u);
  EXPECT_EQ(plans[0].record, HeadPlan("1k2"));
  EXPECT_EQ(plans[2].record, (PlanRecord{"5k6", "", "", "", ""}));  // null fields read as empty texts
  EXPECT_LT(plans[0].rowid, plans[1].rowid);
  EXPECT_LT(plans[1].rowid, plans[2].rowid);
  EXPECT_TRUE(ReadPlanTable(db_, "暂存").empty());
}

TEST_F(PlanStoreTest, DeletingRemovesExactlyTheRecordsAsTheyWereLoaded) {
  Store("特杀头数", {"p1", "p2", "p3", "p4", "p5", "p6", "p7"});
  const std::vector<StoredPlan> loaded = ReadPlanTable(db_, "特杀头数");
  std::string error;
  EXPECT_EQ(DeleteStoredPlans(db_, "特杀头数", {loaded[1], loaded[4], loaded[5]}, error), 3);
  EXPECT_EQ(StoredFormulas(db_, "特杀头数"), (Texts{"p1", "p3", "p4", "p7"}));

  // Meanwhile the last record goes and a new plan takes its rowid: deleting
  // the row that showed the old one leaves the new plan alone, and a record
  // already gone is passed over.
  Store("特杀尾数", {"q1", "q2", "q3"});
  const std::vector<StoredPlan> shown = ReadPlanTable(db_, "特杀尾数");
  EXPECT_EQ(DeleteStoredPlans(db_, "特杀尾数", {shown[2]}, error), 1);
  Store("特杀尾数", {"new"});
  ASSERT_EQ(ReadPlanTable(db_, "特杀尾数").back().rowid, shown[2].rowid);
  EXPECT_EQ(DeleteStoredPlans(db_, "特杀尾数", {shown[2]}, error), 0);
  EXPECT_EQ(DeleteStoredPlans(db_, "特杀头数", {loaded[1]}, error), 0);
  EXPECT_EQ(StoredFormulas(db_, "特杀尾数"), (Texts{"q1", "q2", "new"}));

  // A record whose fields are null is found by what the list showed.
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable("特杀头数", db_));
  ASSERT_TRUE(rs.Move(rs.RecordCount()) && rs.AddNew() && rs.SetField("方案类型一", "bare") && rs.Update());
  rs.Close();
  EXPECT_EQ(DeleteStoredPlans(db_, "特杀头数", {ReadPlanTable(db_, "特杀头数").back()}, error), 1);
  EXPECT_EQ(StoredFormulas(db_, "特杀头数"), (Texts{"p1", "p3", "p4", "p7"}));

  EXPECT_EQ(DeleteStoredPlans(db_, "", {}, error), 0);
  EXPECT_EQ(DeleteStoredPlans(db_, "暂存", {loaded[0]}, error), std::nullopt);
}

// A failure part way leaves every record in place.
TEST_F(PlanStoreTest, ADeletionThatFailsDeletesNothing) {
  Store("特杀头数", {"p1", "p2", "p3"});
  const std::vector<StoredPlan> loaded = ReadPlanTable(db_, "特杀头数");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TRIGGER keep BEFORE DELETE ON \"特杀头数\" WHEN old.\"方案类型一\" = 'p3' "
                         "BEGIN SELECT RAISE(ABORT, 'kept'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  std::string error;
  EXPECT_EQ(DeleteStoredPlans(db_, "特杀头数", loaded, error), std::nullopt);
  EXPECT_EQ(error, "发现异常：数据库拒绝了这次写入");
  EXPECT_EQ(StoredFormulas(db_, "特杀头数"), (Texts{"p1", "p2", "p3"}));
}

}  // namespace
}  // namespace morvane::testing
