#include "favourites/plan_store.h"

#include <array>
#include <chrono>

#include "core/db/ado_recordset.h"
#include "core/db/database_schema.h"
#include "core/db/transaction.h"
#include "core/kill_type_catalog.h"
#include "favourites/saved_formulas.h"
#include "plans/formula_bytes.h"

namespace morvane {

namespace {

// 方案类型一 to 方案类型五, in the order of PlanRecord's members.
constexpr std::array<std::string_view, 5> kPlanColumns = {
    kDatabaseColumns[1], kDatabaseColumns[2], kDatabaseColumns[3], kDatabaseColumns[4], kDatabaseColumns[5],
};

// How long one batch of a bulk save holds the database.
constexpr auto kBatchTime = std::chrono::milliseconds(100);

// The record's fields in column order, to read or to fill.
template <class Plan>
auto Fields(Plan& plan) {
  return std::array{&plan.schemeCode, &plan.kindName, &plan.countLabel, &plan.killType, &plan.countIndex};
}

// A record set of the table that holds none of its rows, only to append to.
bool OpenForAppending(AdoRecordset& appender, AdoConnection& db, std::string_view table) {
  return IsPlanTable(table) && appender.OpenFiltered(db, table, "0");
}

// AddNew, the five fields in column order (stopping at the first that
// fails), Update.
bool Append(AdoRecordset& appender, const PlanRecord& plan) {
  if (!appender.AddNew()) return false;
  const auto fields = Fields(plan);
  for (std::size_t i = 0; i < kPlanColumns.size(); ++i)
    if (!appender.SetField(kPlanColumns[i], *fields[i])) return false;
  return appender.Update();
}

bool HoldsSeparator(const PlanRecord& plan) { return plan.schemeCode.find(kExchangeFieldEnd) != std::string::npos; }

// The length of the formulas a bulk save may store.
std::size_t PlannedBytes(const std::vector<std::optional<PlanRecord>>& plans) {
  std::size_t bytes = 0;
  for (const std::optional<PlanRecord>& plan : plans)
    if (plan && FormulaFits(plan->schemeCode)) bytes += plan->schemeCode.size();
  return bytes;
}

// The duplicate test of a bulk save. Its first plans ask the database, as
// a single save does; the later ones the index of the table, which costs
// about as much to build as those questions, so that a save of a few rows
// into a large table stays as quick as it was.
class BulkDuplicateTest {
 public:
  BulkDuplicateTest(std::string_view table, std::size_t plannedBytes)
      : table_(table), saved_(table, plannedBytes) {}

  // Inside a batch's transaction; nullopt when the table cannot be read.
  std::optional<bool> Holds(AdoConnection& db, const std::string& formula) {
    if (!IsPlanTable(table_)) return std::nullopt;
    if (asked_ < kAskedFirst) {
      ++asked_;
      std::string error;
      return HoldsFormula(db, table_, formula, error);
    }
    if (!caughtUp_) {
      caughtUp_ = saved_.CatchUp(db);
      if (!caughtUp_) return std::nullopt;
    }
    return saved_.Holds(formula);
  }
  void Stored(const std::string& formula) {
    if (caughtUp_) saved_.Stored(formula);
  }
  // The batch ends inside its transaction (committed or not: Forget says).
  void EndBatch(AdoConnection& db) {
    if (caughtUp_) saved_.EndBatch(db);
    caughtUp_ = false;
  }
  void Forget() { saved_.Forget(); }

 private:
  static constexpr int kAskedFirst = 8;

  std::string table_;
  SavedFormulas saved_;
  int asked_ = 0;
  bool caughtUp_ = false;  // the index is up to the table in this batch
};

// One plan of a bulk save, inside its batch's transaction.
bool SaveInBatch(AdoRecordset& appender, AdoConnection& db, std::string_view table, BulkDuplicateTest& duplicates,
                 const PlanRecord& plan) {
  if (plan.schemeCode.empty() || !FormulaFits(plan.schemeCode)) return false;
  const std::optional<bool> holds = duplicates.Holds(db, plan.schemeCode);
  if (!holds || *holds) return false;
  if (!appender.IsOpen() && !OpenForAppending(appender, db, table)) return false;
  if (Append(appender, plan)) {
    duplicates.Stored(plan.schemeCode);
    return true;
  }
  appender.Close();  // discards the record left half written
  return false;
}

std::string SelectColumns() {
  std::string names;
  for (std::string_view column : kPlanColumns) names += ", " + QuotedIdentifier(column);
  return names;
}

// The record with this rowid, while its five fields are still these.
std::string SameRecordCondition() {
  std::string condition = "rowid = ?";
  for (std::string_view column : kPlanColumns) condition += " AND ifnull(" + QuotedIdentifier(column) + ", '') = ?";
  return condition;
}

}  // namespace

bool IsPlanTable(std::string_view table) { return table == kComprehensiveTable || IsKindPlanTable(table); }

bool IsKindPlanTable(std::string_view table) {
  for (const KillTypeEntry& entry : KillTypeCatalog)
    if (entry.tableName == table) return true;
  return false;
}

std::optional<bool> HoldsFormula(AdoConnection& db, std::string_view table, std::string_view formula,
                                 std::string& error) {
  if (!IsPlanTable(table)) {
    error = kEngineErrorText;
    return std::nullopt;
  }
  // Not LIKE, whose pattern the engine limits to 50,000 bytes: any formula
  // the calculator takes must be found. lower() folds ASCII letters only,
  // as LIKE does.
  AdoRecordset found;
  const std::string sql = "SELECT 1 FROM " + QuotedIdentifier(table) + " WHERE instr(lower(" +
                          QuotedIdentifier(kPlanColumns[0]) + "), lower(?)) > 0 LIMIT 1";
  if (!found.OpenQuery(db, sql, {DbValue(std::string(formula))})) {
    error = found.LastError();
    return std::nullopt;
  }
  return found.RecordCount() > 0;
}

SaveResult SavePlan(AdoConnection& db, std::string_view table, const PlanRecord& plan, std::string& error) {
  if (HoldsSeparator(plan)) return SaveResult::HoldsSeparator;
  if (!FormulaFits(plan.schemeCode)) return SaveResult::TooLong;
  SaveResult result = SaveResult::Failed;
  const bool done = InTransaction(
      db,
      [&](std::string& error) {
        const std::optional<bool> holds = HoldsFormula(db, table, plan.schemeCode, error);
        if (!holds) return false;
        if (*holds) {
          result = SaveResult::AlreadySaved;
        } else if (plan.schemeCode.empty()) {
          result = SaveResult::EmptyFormula;
        } else {
          AdoRecordset appender;
          if (!OpenForAppending(appender, db, table) || !Append(appender, plan)) {
            error = appender.LastError().empty() ? std::string(kEngineErrorText) : appender.LastError();
            return false;
          }
          result = SaveResult::Saved;
        }
        return true;
      },
      error);
  return done ? result : SaveResult::Failed;
}

std::string SaveCountsMessage(const SaveCounts& counts) {
  std::string message = "失败数∶" + std::to_string(counts.failed) + " ★ 成功数∶" + std::to_string(counts.saved);
  if (counts.holdingSeparator > 0)
    message += "\n其中" + std::to_string(counts.holdingSeparator) + "个方案公式含有“■”，不能收藏";
  return message;
}

SaveCounts SavePlans(AdoConnection& db, std::string_view table, const std::vector<std::optional<PlanRecord>>& plans,
                     const std::function<void(std::size_t done)>& progress, std::stop_token stop) {
  SaveCounts counts;
  BulkDuplicateTest duplicates(table, PlannedBytes(plans));
  std::size_t next = 0;
  while (next < plans.size() && !stop.stop_requested()) {
    const std::size_t first = next;
    SaveCounts batch;
    std::string error;
    const bool committed = InTransaction(
        db,
        [&](std::string&) {
          AdoRecordset appender;
          const auto until = std::chrono::steady_clock::now() + kBatchTime;
          do {
            if (const std::optional<PlanRecord>& plan = plans[next]) {
              if (HoldsSeparator(*plan))
                ++batch.holdingSeparator;
              else
                ++(SaveInBatch(appender, db, table, duplicates, *plan) ? batch.saved : batch.failed);
            }
            ++next;
            if (progress) progress(next);
          } while (next < plans.size() && !stop.stop_requested() && std::chrono::steady_clock::now() < until);
          duplicates.EndBatch(db);
          return true;
        },
        error);
    counts.holdingSeparator += batch.holdingSeparator;
    counts.failed += batch.holdingSeparator;
    if (committed) {
      counts.saved += batch.saved;
      counts.failed += batch.failed;
      continue;
    }
    // Nothing of this batch is stored.
    duplicates.Forget();
    counts.failed += batch.saved + batch.failed;
    if (next == first) {  // no transaction could begin: neither can the rest be saved
      for (; next < plans.size(); ++next) {
        if (plans[next]) ++counts.failed;
        if (progress) progress(next + 1);
      }
    }
  }
  return counts;
}

std::vector<StoredPlan> ReadPlanTable(AdoConnection& db, std::string_view table) {
  std::vector<StoredPlan> plans;
  if (!IsPlanTable(table)) return plans;
  AdoRecordset records;
  if (!records.OpenQuery(db, "SELECT rowid" + SelectColumns() + " FROM " + QuotedIdentifier(table) + " ORDER BY rowid"))
    return plans;
  plans.reserve(static_cast<std::size_t>(records.RecordCount()));
  for (int n = records.RecordCount(); n > 0; --n, records.MoveNext()) {
    StoredPlan plan;
    plan.rowid = records.GetFieldByIndex(0).IntegerValue();
    const auto fields = Fields(plan.record);
    for (std::size_t i = 0; i < fields.size(); ++i)
      *fields[i] = records.GetFieldByIndex(static_cast<int>(i + 1)).ToText();
    plans.push_back(std::move(plan));
  }
  return plans;
}

std::optional<int> DeleteStoredPlans(AdoConnection& db, std::string_view table, const std::vector<StoredPlan>& plans,
                                     std::string& error) {
  if (plans.empty()) return 0;
  if (!IsPlanTable(table)) {
    error = kEngineErrorText;
    return std::nullopt;
  }
  int deleted = 0;
  const std::string condition = SameRecordCondition();
  const bool done = InTransaction(
      db,
      [&](std::string& error) {
        NotePlanDeletion();
        for (const StoredPlan& plan : plans) {
          std::vector<DbValue> parameters = {DbValue(plan.rowid)};
          for (const std::string* field : Fields(plan.record)) parameters.emplace_back(*field);
          AdoRecordset record;
          if (!record.OpenFiltered(db, table, condition, parameters)) {
            error = record.LastError();
            return false;
          }
          if (record.RecordCount() == 0) continue;  // gone, or no longer the plan the list showed
          if (!record.Delete(1)) {
            error = record.LastError();
            return false;
          }
          ++deleted;
        }
        return true;
      },
      error);
  if (!done) return std::nullopt;
  return deleted;
}

bool DeleteEveryStoredPlan(AdoConnection& db, std::string_view table, std::string& error) {
  if (!IsPlanTable(table)) {
    error = kEngineErrorText;
    return false;
  }
  return InTransaction(
      db,
      [&](std::string& error) {
        NotePlanDeletion();
        if (AdoRecordset::DeleteAllRows(db, table)) return true;
        error = db.LastError();
        return false;
      },
      error);
}

}  // namespace morvane
