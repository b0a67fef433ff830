// saved_formulas.h: what a bulk save into a plan table finds saved already.
//
// A bulk save commits in batches, and between two batches other saves and
// deletions may change its table. Each batch begins by bringing the index
// up to the table (inside the batch's transaction, so nothing changes
// meanwhile): plans saved meanwhile are appended rows, read by rowid; after
// a deletion, whose freed rowid a new row may take, or a batch that was
// rolled back, the table is read whole again.
#ifndef MORVANE_FAVOURITES_SAVED_FORMULAS_H
#define MORVANE_FAVOURITES_SAVED_FORMULAS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/db/ado_connection.h"
#include "favourites/formula_index.h"
#include "platform/text/ascii_case.h"

namespace morvane {

class SavedFormulas {
 public:
  // plannedBytes: the length of the formulas the save may store.
  SavedFormulas(std::string_view table, std::size_t plannedBytes) : table_(table), plannedBytes_(plannedBytes) {}

  // Inside a batch's transaction, before its first plan. False when the
  // table cannot be read; Holds and Stored may then not be asked.
  bool CatchUp(AdoConnection& db);

  // Whether a stored formula contains this non-empty one, as HoldsFormula
  // answers it.
  bool Holds(std::string_view formula) const { return index_->Contains(LowerAsciiLetters(formula)); }
  // The save appended a plan of this formula.
  void Stored(std::string_view formula) { index_->Add(LowerAsciiLetters(formula)); }

  // Inside the batch's transaction, after its last plan.
  void EndBatch(AdoConnection& db);
  // The batch was rolled back: what it stored is not in the table.
  void Forget() { index_.reset(); }

 private:
  std::string table_;
  std::size_t plannedBytes_;
  std::optional<FormulaIndex> index_;
  std::int64_t lastRowid_ = 0;  // the last row in the index
  std::uint64_t deletionsSeen_ = 0;
};

// Every deletion from a plan table tells it, inside its transaction.
void NotePlanDeletion();

}  // namespace morvane

#endif
