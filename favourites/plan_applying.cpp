/*
 * Turns a saved plan's stored texts back into the plan page's state. The kind code is looked up by
 * its decimal text, the formula is offered to the formula box, and only then are the kind, its
 * count labels and, for kinds with a count, the stored count index set. The kind's back-test then
 * starts and the page is shown.
 */
#include "favourites/plan_applying.h"

#include <algorithm>
#include <string>

#include "core/kill_type_catalog.h"
#include "core/settings.h"
#include "plans/plan_page.h"

namespace morvane {

namespace {

// The kind whose decimal text the code is, exactly.
std::optional<KillType> KindOfCode(std::string_view code) {
  // The code must equal the kind's decimal text exactly, so for kind 3, "3" matches while "03" and
  // " 3" match nothing.
  for (const KillTypeEntry& entry : KillTypeCatalog)
    if (code == std::to_string(static_cast<int>(entry.type))) return entry.type;
  return std::nullopt;
}

// These four kinds have no count to choose, so their stored count index is ignored.
bool HasCountSelection(KillType kind) {
  return kind != KillType::BigSmall && kind != KillType::SumBigSmall && kind != KillType::OddEven &&
         kind != KillType::SumOddEven;
}

}  // namespace

void ApplyPlanToPlanPage(const PlanPageFields& page, std::string_view schemeCode, std::string_view killTypeCode,
                         std::string_view countIndex) {
  const std::optional<KillType> kind = KindOfCode(killTypeCode);
  if (!kind) return;
  const int index = static_cast<int>(*kind);
  // The formula is offered before anything is selected, so a formula the box refuses leaves the
  // page as it was.
  if (!page.formulaBox.offer(std::string(schemeCode))) return;
  page.planKillType.setCurrentIndex(index);
  // The combo is refilled for this kind first, so the index set below picks from this kind's
  // labels.
  FillKillCountCombo(*kind, page.planKillCount, KillCountLabelSet::Applied);
  if (HasCountSelection(*kind)) {
    // The stored index is clamped into -1..100, so "250" gives 100 and "-7" gives -1.
    const long long count = std::clamp(IntegerValueOfText(countIndex), -1LL, 100LL);
    page.planKillCount.setCurrentIndex(static_cast<int>(count));
  }
  StartPlanBacktest(page.window, index);
  if (page.show) page.show();
}

}  // namespace morvane
