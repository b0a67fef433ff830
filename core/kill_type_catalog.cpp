/*
 * Turns the kill-type catalog into selector contents. Indices and display names map back to kinds,
 * and each kind's count choices become labels "杀" + count + the unit its label set picks, which
 * the fill functions load into a count selector.
 */
#include "kill_type_catalog.h"

#include "platform/ui/controls.h"

namespace morvane {

namespace {

// Picks the unit column of the set. Applied, and any value outside the three cases, both read
// appliedUnit, so 模七数 index 2 reads "杀3数" there.
std::string_view UnitOf(const KillTypeEntry& entry, KillCountLabelSet set) {
  switch (set) {
    case KillCountLabelSet::PlanPage:
      return entry.planPageUnit;
    case KillCountLabelSet::Search:
      return entry.searchUnit;
    case KillCountLabelSet::Applied:
      break;
  }
  return entry.appliedUnit;
}

}  // namespace

std::optional<KillType> KillTypeFromIndex(int index) {
  // The catalog order matches the enum, so index 15 gives ModSeven and 16 gives nothing.
  if (index < 0 || index >= static_cast<int>(KillTypeCatalog.size())) return std::nullopt;
  return static_cast<KillType>(index);
}

std::optional<KillType> KillTypeFromDisplayName(std::string_view displayName) {
  for (const KillTypeEntry& entry : KillTypeCatalog)
    if (entry.displayName == displayName) return entry.type;
  return std::nullopt;
}

std::string PlanTableName(std::string_view displayName) {
  std::string name;
  for (char c : displayName)
    if (c != '(' && c != ')') name += c;
  return name;
}

std::vector<std::string> KillCountLabels(KillType type, KillCountLabelSet set) {
  const KillTypeEntry& entry = KillTypeInfo(type);
  std::vector<std::string> labels;
  for (int count = 1; count <= entry.countChoices; ++count)
    labels.push_back("杀" + std::to_string(count) + std::string(UnitOf(entry, set)));
  return labels;
}

std::string KillCountLabel(KillType type, KillCountLabelSet set, int index) {
  const KillTypeEntry& entry = KillTypeInfo(type);
  // Index 0 is "杀1", and a kind with countChoices 0 rejects every index.
  if (index < 0 || index >= entry.countChoices) return {};
  return "杀" + std::to_string(index + 1) + std::string(UnitOf(entry, set));
}

void FillKillCountCombo(const ui::ComboBox& kindSelector, ui::ComboBox& countSelector, KillCountLabelSet set) {
  if (const auto type = KillTypeFromIndex(kindSelector.currentIndex())) {
    FillKillCountCombo(*type, countSelector, set);
  } else {
    countSelector.clearItems();
  }
}

void FillKillCountCombo(KillType type, ui::ComboBox& countSelector, KillCountLabelSet set) {
  std::vector<std::string> labels = KillCountLabels(type, set);
  const bool any = !labels.empty();
  countSelector.setItems(std::move(labels));
  // Selecting only when labels exist leaves an emptied selector with no selection.
  if (any) countSelector.setCurrentIndex(0);
}

}  // namespace morvane
