// kill_type_catalog.h: the sixteen kill types, their names, plan tables
// and kill-count labels.
#ifndef MORVANE_CORE_KILL_TYPE_CATALOG_H
#define MORVANE_CORE_KILL_TYPE_CATALOG_H

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

namespace ui {
class ComboBox;
}

// The number is the item index of every kind selector and the kind code
// stored with a saved plan.
enum class KillType {
  Head, HalfHead, Tail, SumTail, BigSmall, SumBigSmall, OddEven, SumOddEven,
  HalfOddEven, FiveElement, HalfFiveElement, Zodiac, Wave, HalfWave, OneNumber, ModSeven,
};

// Which selector a kill-count label set is for. Two kinds word their labels
// differently by place: 半五行 "杀3行" on the plan page, "杀3半" elsewhere;
// 模七数 "杀3模" in the selectors, "杀3数" when a result or plan is applied.
enum class KillCountLabelSet {
  PlanPage,  // the plan page's selector, filled when the user chooses a kind
  Search,    // the search page's and the command manager's selectors
  Applied,   // the plan page's selector when a search result or saved plan is applied
};

struct KillTypeEntry {
  KillType type;
  std::string_view word;         // 头数
  std::string_view displayName;  // "(特)杀头数", the kind selectors' item
  std::string_view tableName;    // 特杀头数, the table of the kind's saved plans
  // How many labels the kill-count selectors offer; 0 for the kinds that
  // always kill one category and leave the selector empty.
  int countChoices;
  // Label i reads "杀" + (i + 1) + the unit of its set.
  std::string_view planPageUnit, searchUnit, appliedUnit;
};

inline constexpr std::array<KillTypeEntry, 16> KillTypeCatalog = {{
    {KillType::Head, "头数", "(特)杀头数", "特杀头数", 4, "头", "头", "头"},
    {KillType::HalfHead, "半头", "(特)杀半头", "特杀半头", 9, "半", "半", "半"},
    {KillType::Tail, "尾数", "(特)杀尾数", "特杀尾数", 9, "尾", "尾", "尾"},
    {KillType::SumTail, "合尾", "(特)杀合尾", "特杀合尾", 9, "合尾", "合尾", "合尾"},
    {KillType::BigSmall, "大小", "(特)杀大小", "特杀大小", 0, "", "", ""},
    {KillType::SumBigSmall, "合数大小", "(特)杀合数大小", "特杀合数大小", 0, "", "", ""},
    {KillType::OddEven, "单双", "(特)杀单双", "特杀单双", 0, "", "", ""},
    {KillType::SumOddEven, "合数单双", "(特)杀合数单双", "特杀合数单双", 0, "", "", ""},
    {KillType::HalfOddEven, "半单双", "(特)杀半单双", "特杀半单双", 3, "半", "半", "半"},
    {KillType::FiveElement, "五行", "(特)杀五行", "特杀五行", 4, "行", "行", "行"},
    {KillType::HalfFiveElement, "半五行", "(特)杀半五行", "特杀半五行", 9, "行", "半", "半"},
    {KillType::Zodiac, "生肖", "(特)杀生肖", "特杀生肖", 11, "肖", "肖", "肖"},
    {KillType::Wave, "波色", "(特)杀波色", "特杀波色", 2, "波", "波", "波"},
    {KillType::HalfWave, "半波", "(特)杀半波", "特杀半波", 5, "半", "半", "半"},
    {KillType::OneNumber, "一码", "(特)杀一码", "特杀一码", 0, "", "", ""},
    {KillType::ModSeven, "模七数", "(特)杀模七数", "特杀模七数", 6, "模", "模", "数"},
}};

constexpr const KillTypeEntry& KillTypeInfo(KillType type) {
  return KillTypeCatalog[static_cast<std::size_t>(type)];
}

// A selector index or stored kind code 0 to 15; anything else is no kind.
std::optional<KillType> KillTypeFromIndex(int index);
std::optional<KillType> KillTypeFromDisplayName(std::string_view displayName);

// A kind's plan table is named by its display name without "(" and ")".
std::string PlanTableName(std::string_view displayName);

// The labels of one selector, item i killing i + 1 categories; empty for
// the kinds without a choice.
std::vector<std::string> KillCountLabels(KillType type, KillCountLabelSet set);
// Label `index` of the set, empty when the set has no such item.
std::string KillCountLabel(KillType type, KillCountLabelSet set, int index);

// The handler of a kind selector's change: refills the kill-count selector
// beside it with the labels of the chosen kind and selects the first, so an
// earlier choice is lost; a kind without a choice leaves it empty (-1).
void FillKillCountCombo(const ui::ComboBox& kindSelector, ui::ComboBox& countSelector, KillCountLabelSet set);
// The same for a kind set by code, such as an applied result or plan, whose
// own count the caller then selects.
void FillKillCountCombo(KillType type, ui::ComboBox& countSelector, KillCountLabelSet set);

}  // namespace morvane

#endif
