/*
 * Builds the item lists of the search page's selectors. Their order is what a command's item
 * number refers to, so reordering them changes what saved commands choose.
 */
#include "search/search_choices.h"

#include "core/kill_type_catalog.h"

namespace morvane {

std::vector<std::string> KillTypeNames() {
  std::vector<std::string> names;
  // Names follow the catalog's order.
  for (const KillTypeEntry& entry : KillTypeCatalog) names.emplace_back(entry.displayName);
  return names;
}

std::vector<std::string> FormulaCountItems() {
  return {"3000",      "6000",      "9000",      "30000",      "60000",      "90000",
          "300000",    "600000",    "900000",    "3000000",    "6000000",    "9000000",
          "30000000",  "60000000",  "90000000",  "300000000",  "600000000",  "900000000",
          "3000000000", "6000000000", "9000000000", "19000000000", "35000000000"};
}

std::vector<std::string> FilterValueItems() {
  std::vector<std::string> values;
  for (int v = 0; v <= 100; ++v) values.push_back(std::to_string(v));
  // The empty item sits at index 101, after "100".
  values.emplace_back();
  return values;
}

// Index 1 is "≥" here and "≤" in the other list.
std::vector<std::string> AtLeastFirstOperators() { return {"=", "≥", "≤"}; }

std::vector<std::string> AtMostFirstOperators() { return {"=", "≤", "≥"}; }

}  // namespace morvane
