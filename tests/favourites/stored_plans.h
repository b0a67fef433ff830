// Plan records written and read straight through the record set, beside the
// code under test.
#ifndef MORVANE_TESTS_FAVOURITES_STORED_PLANS_H
#define MORVANE_TESTS_FAVOURITES_STORED_PLANS_H

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/ado_recordset.h"
#include "favourites/plan_store.h"

namespace morvane {

inline void PrintTo(const PlanRecord& plan, std::ostream* out) {
  *out << "{" << plan.schemeCode << ", " << plan.kindName << ", " << plan.countLabel << ", " << plan.killType << ", "
       << plan.countIndex << "}";
}

}  // namespace morvane

namespace morvane::testing {

inline constexpr const char* kPlanColumns[] = {"方案类型一", "方案类型二", "方案类型三", "方案类型四", "方案类型五"};

// A 头数 plan that kills three heads.
inline PlanRecord HeadPlan(std::string formula) { return {std::move(formula), "(特)杀头数", "杀3头", "0", "2"}; }

// In one transaction, so thousands take no time.
inline void StorePlanRecords(AdoConnection& db, std::string_view table, const std::vector<PlanRecord>& plans) {
  ASSERT_EQ(db.BeginTrans(), 1);
  struct Commit {
    AdoConnection& db;
    ~Commit() { db.CommitTrans(); }
  } commit{db};
  AdoRecordset rs;
  ASSERT_TRUE(rs.OpenTable(table, db)) << rs.ErrorText();
  for (const PlanRecord& plan : plans) {
    ASSERT_TRUE(rs.AddNew());
    const std::string* fields[] = {&plan.schemeCode, &plan.kindName, &plan.countLabel, &plan.killType,
                                   &plan.countIndex};
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(rs.SetField(kPlanColumns[i], *fields[i]));
    ASSERT_TRUE(rs.Update()) << rs.ErrorText();
  }
}

inline std::vector<PlanRecord> StoredPlanRecords(AdoConnection& db, std::string_view table) {
  AdoRecordset rs;
  EXPECT_TRUE(rs.OpenTable(table, db)) << rs.ErrorText();
  std::vector<PlanRecord> plans;
  for (int n = rs.RecordCount(); n > 0; --n, rs.MoveNext())
    plans.push_back({rs.GetField(kPlanColumns[0]).ToText(), rs.GetField(kPlanColumns[1]).ToText(),
                     rs.GetField(kPlanColumns[2]).ToText(), rs.GetField(kPlanColumns[3]).ToText(),
                     rs.GetField(kPlanColumns[4]).ToText()});
  return plans;
}

// Formulas just within and just beyond the formula box's limit of 100,000
// bytes as GBK holds them: a Chinese character takes two there (three in
// UTF-8), a character GBK lacks one, its "?" (four in UTF-8). No formula
// contains another, so none is refused as saved already.
struct FormulaAtTheLimit {
  std::string formula;
  bool fits;
};
inline std::vector<FormulaAtTheLimit> FormulasAtTheLimit() {
  const auto repeated = [](std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
  };
  return {
      {std::string(100'000, 'a'), true},
      {std::string(100'001, 'b'), false},
      {repeated("开", 50'000), true},
      {repeated("关", 50'001), false},
      {std::string(99'999, 'c') + "😀", true},
      {std::string(100'000, 'd') + "😀", false},
  };
}

inline std::vector<std::string> StoredFormulas(AdoConnection& db, std::string_view table) {
  std::vector<std::string> formulas;
  for (const PlanRecord& plan : StoredPlanRecords(db, table)) formulas.push_back(plan.schemeCode);
  return formulas;
}

}  // namespace morvane::testing

#endif
