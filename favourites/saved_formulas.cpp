#include "favourites/saved_formulas.h"

#include <atomic>
#include <limits>
#include <vector>

#include "core/db/ado_recordset.h"
#include "core/db/database_schema.h"

namespace morvane {

namespace {

std::atomic<std::uint64_t> planDeletions{0};

// Rows read at a time, so that reading a table takes little more room than
// its formulas.
constexpr int kSlice = 4096;

}  // namespace

void NotePlanDeletion() { ++planDeletions; }

bool SavedFormulas::CatchUp(AdoConnection& db) {
  if (const std::uint64_t deletions = planDeletions.load(); deletions != deletionsSeen_) {
    index_.reset();
    deletionsSeen_ = deletions;
  }
  const bool whole = !index_;
  if (whole) lastRowid_ = std::numeric_limits<std::int64_t>::min();
  // lower(), the very text the duplicate query searches.
  const std::string sql = "SELECT rowid, lower(" + QuotedIdentifier(kDatabaseColumns[1]) + ") FROM " +
                          QuotedIdentifier(table_) + " WHERE rowid > ? ORDER BY rowid LIMIT " + std::to_string(kSlice);
  std::vector<std::string> formulas;
  std::size_t bytes = plannedBytes_;
  for (bool more = true; more;) {
    AdoRecordset rows;
    if (!rows.OpenQuery(db, sql, {DbValue(lastRowid_)})) {
      index_.reset();
      return false;
    }
    for (int k = 0; k < rows.RecordCount(); ++k, rows.MoveNext()) {
      lastRowid_ = rows.GetFieldByIndex(0).IntegerValue();
      bytes += formulas.emplace_back(rows.GetFieldByIndex(1).ToText()).size();
    }
    more = rows.RecordCount() == kSlice;
  }
  if (whole) index_.emplace(bytes);
  for (const std::string& formula : formulas) index_->Add(formula);
  return true;
}

void SavedFormulas::EndBatch(AdoConnection& db) {
  // The batch's own rows are in the index already.
  AdoRecordset last;
  if (!last.OpenQuery(db, "SELECT max(rowid) FROM " + QuotedIdentifier(table_))) {
    index_.reset();
    return;
  }
  if (const DbValue rowid = last.GetFieldByIndex(0); !rowid.IsNull()) lastRowid_ = rowid.IntegerValue();
}

}  // namespace morvane
