// plan_store.h: saved plans in the sixteen plan tables, one per kill type,
// and in the comprehensive favourites' table, which holds every kind.
//
// A plan table has no key: a plan's place is its position in the table's
// natural (rowid) order, which the favourites list shows. A list captures
// each record's rowid and fields when it loads them, and a deletion of
// chosen rows goes by both, so it removes exactly the records the user saw,
// whatever happened to the table meanwhile. Deleting all empties the table.
//
// Whether a plan is saved already is a containment test: a stored formula
// that holds the new one anywhere counts, so "2k" is refused while "12k3"
// is stored. The formula is matched as the literal text it is, and the test
// and the append that follows it are one transaction, so two saves running
// side by side never store one formula twice.
#ifndef MORVANE_FAVOURITES_PLAN_STORE_H
#define MORVANE_FAVOURITES_PLAN_STORE_H

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/ado_connection.h"

namespace morvane {

// A saved plan: the five columns of its record, all texts.
struct PlanRecord {
  std::string schemeCode;  // 方案类型一
  std::string kindName;    // 方案类型二, the kind's display name "(特)杀头数"
  std::string countLabel;  // 方案类型三, "杀3头"; empty for the kinds without a count
  std::string killType;    // 方案类型四, "0" to "15"
  std::string countIndex;  // 方案类型五, "0" for the first label, "-1" for none
  bool operator==(const PlanRecord&) const = default;
};

// A record as a list loaded it: its identity and its fields.
struct StoredPlan {
  std::int64_t rowid = 0;
  PlanRecord record;
  bool operator==(const StoredPlan&) const = default;
};

// What ends every field of a line of the favourites exchange file; a
// formula holding it could not come back whole, so none is saved.
inline constexpr std::string_view kExchangeFieldEnd = "■";

// The comprehensive favourites' table, which holds plans of every kind.
inline constexpr std::string_view kComprehensiveTable = "综合收藏";

// The sixteen kinds' tables and 综合收藏, the only ones plans are read from
// and go into.
bool IsPlanTable(std::string_view table);
// One of the sixteen kinds' tables.
bool IsKindPlanTable(std::string_view table);

// Whether the table holds a plan whose formula contains `formula` (ASCII
// letters matched without regard to case). nullopt, with `error` set, when
// the table cannot be searched.
std::optional<bool> HoldsFormula(AdoConnection& db, std::string_view table, std::string_view formula,
                                 std::string& error);

enum class SaveResult {
  Saved,
  AlreadySaved,    // a stored formula contains it
  EmptyFormula,    // nothing stored: the formula is empty
  TooLong,         // nothing stored: the formula box would not take the formula (FormulaFits)
  HoldsSeparator,  // nothing stored: the formula holds kExchangeFieldEnd
  Failed,          // `error` says why; nothing stored
};

// Saves one plan: the separator and length tests, then the duplicate test,
// the empty test and the append as one transaction.
SaveResult SavePlan(AdoConnection& db, std::string_view table, const PlanRecord& plan, std::string& error);

struct SaveCounts {
  int failed = 0;
  int saved = 0;
  int holdingSeparator = 0;  // of the failed: formulas holding kExchangeFieldEnd
};

// What a bulk save or an import reports: "失败数∶" failed " ★ 成功数∶" saved,
// and on a line of its own how many formulas held "■".
std::string SaveCountsMessage(const SaveCounts& counts);

// Saves many plans in order; a plan whose formula is empty, longer than
// the formula box takes or holds kExchangeFieldEnd, or the table holds
// already (also one saved earlier in this call), or that cannot be written
// counts as failed, the others as
// saved. Entries without a plan are passed over uncounted. The duplicate
// test is HoldsFormula's; from the ninth plan on it is answered from an
// index of the table built once (FormulaIndex), so the time grows with the
// plans and the table's text, not with their product. The work is
// committed in batches of about a tenth of a second, so other users of the
// database wait little; after entry i, progress(i + 1) runs. A stop
// request ends the work after the current entry, keeping what was saved.
SaveCounts SavePlans(AdoConnection& db, std::string_view table, const std::vector<std::optional<PlanRecord>>& plans,
                     const std::function<void(std::size_t done)>& progress = {}, std::stop_token stop = {});

// Every record of the table in its natural order; empty when the table
// cannot be read.
std::vector<StoredPlan> ReadPlanTable(AdoConnection& db, std::string_view table);

// Deletes the records in one transaction, each only while the table still
// holds it as it was loaded (the same rowid and the same five fields); the
// others are passed over. The number deleted, or nullopt with `error` set
// when nothing could be deleted.
std::optional<int> DeleteStoredPlans(AdoConnection& db, std::string_view table, const std::vector<StoredPlan>& plans,
                                     std::string& error);

// Deletes every record of the table in one transaction, whatever list
// showed them: plans imported or saved since a list was loaded go too.
// False, with `error` set, when nothing was deleted.
bool DeleteEveryStoredPlan(AdoConnection& db, std::string_view table, std::string& error);

}  // namespace morvane

#endif
