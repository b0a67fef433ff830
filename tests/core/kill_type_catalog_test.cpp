/*
 * Tests the catalog of the 16 kill types: each entry's index, word, display name and table name,
 * and the lookups between them. It also checks the count labels each type offers in three label
 * sets, and FillKillCountCombo, which refills a count combo box from the kind chosen in another.
 * The combo test drives ui::ComboBox through its selection callback, as a form would.
 */
#include "core/kill_type_catalog.h"

#include <gtest/gtest.h>

#include "core/db/database_schema.h"
#include "platform/ui/controls.h"

namespace morvane {
namespace {

TEST(KillTypeCatalog, NamesAndTables) {
  const char* const words[] = {"头数", "半头", "尾数", "合尾", "大小", "合数大小", "单双", "合数单双",
                               "半单双", "五行", "半五行", "生肖", "波色", "半波", "一码", "模七数"};
  // Entry i has type i, so the catalog can be indexed by a type's value.
  for (int i = 0; i < 16; ++i) {
    const KillTypeEntry& entry = KillTypeCatalog[static_cast<std::size_t>(i)];
    SCOPED_TRACE(words[i]);
    EXPECT_EQ(static_cast<int>(entry.type), i);
    EXPECT_EQ(entry.word, words[i]);
    EXPECT_EQ(entry.displayName, std::string("(特)杀") + words[i]);
    EXPECT_EQ(entry.tableName, std::string("特杀") + words[i]);
    // PlanTableName turns a display name into the table name, and that table is one the database
    // schema holds.
    EXPECT_EQ(PlanTableName(entry.displayName), entry.tableName);
    EXPECT_TRUE(IsDatabaseTable(entry.tableName));
    EXPECT_EQ(KillTypeFromIndex(i), entry.type);
    EXPECT_EQ(KillTypeFromDisplayName(entry.displayName), entry.type);
  }
  EXPECT_EQ(KillTypeFromIndex(-1), std::nullopt);
  EXPECT_EQ(KillTypeFromIndex(16), std::nullopt);
  // A table name is not a display name, so it finds no type.
  EXPECT_EQ(KillTypeFromDisplayName("特杀头数"), std::nullopt);
}

TEST(KillTypeCatalog, KillCountLabels) {
  using Set = KillCountLabelSet;
  // One type can have different labels in different sets: 半五行 counts in 行 on the plan page but in
  // 半 elsewhere, and 模七数 counts in 数 only in the Applied set.
  const struct {
    KillType type;
    Set set;
    std::size_t count;
    const char* first;
    const char* last;
  } cases[] = {
      {KillType::Head, Set::PlanPage, 4, "杀1头", "杀4头"},
      {KillType::HalfHead, Set::Search, 9, "杀1半", "杀9半"},
      {KillType::Tail, Set::Applied, 9, "杀1尾", "杀9尾"},
      {KillType::SumTail, Set::PlanPage, 9, "杀1合尾", "杀9合尾"},
      {KillType::SumTail, Set::Applied, 9, "杀1合尾", "杀9合尾"},
      {KillType::HalfOddEven, Set::PlanPage, 3, "杀1半", "杀3半"},
      {KillType::FiveElement, Set::Search, 4, "杀1行", "杀4行"},
      {KillType::HalfFiveElement, Set::PlanPage, 9, "杀1行", "杀9行"},
      {KillType::HalfFiveElement, Set::Search, 9, "杀1半", "杀9半"},
      {KillType::HalfFiveElement, Set::Applied, 9, "杀1半", "杀9半"},
      {KillType::Zodiac, Set::PlanPage, 11, "杀1肖", "杀11肖"},
      {KillType::Zodiac, Set::Applied, 11, "杀1肖", "杀11肖"},
      {KillType::Wave, Set::PlanPage, 2, "杀1波", "杀2波"},
      {KillType::HalfWave, Set::Search, 5, "杀1半", "杀5半"},
      {KillType::ModSeven, Set::PlanPage, 6, "杀1模", "杀6模"},
      {KillType::ModSeven, Set::Search, 6, "杀1模", "杀6模"},
      {KillType::ModSeven, Set::Applied, 6, "杀1数", "杀6数"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KillTypeInfo(c.type).word);
    const auto labels = KillCountLabels(c.type, c.set);
    ASSERT_EQ(labels.size(), c.count);
    EXPECT_EQ(labels.front(), c.first);
    EXPECT_EQ(labels.back(), c.last);
    for (std::size_t i = 0; i < labels.size(); ++i)
      EXPECT_EQ(KillCountLabel(c.type, c.set, static_cast<int>(i)), labels[i]);
    // Index i labels a count of i + 1; an index past either end gives an empty text.
    EXPECT_EQ(KillCountLabel(c.type, c.set, static_cast<int>(c.count)), "");
    EXPECT_EQ(KillCountLabel(c.type, c.set, -1), "");
  }
  // A single lookup from the Search set: index 9 of the zodiac is 杀10肖.
  EXPECT_EQ(KillCountLabel(KillType::Zodiac, Set::Search, 9), "杀10肖");

  // These five types offer no count in any set.
  for (KillType type : {KillType::BigSmall, KillType::SumBigSmall, KillType::OddEven, KillType::SumOddEven,
                        KillType::OneNumber})
    for (Set set : {Set::PlanPage, Set::Search, Set::Applied}) EXPECT_TRUE(KillCountLabels(type, set).empty());
}

TEST(FillKillCountCombo, RefillsFromTheChosenKind) {
  std::vector<std::string> kinds;
  for (const KillTypeEntry& entry : KillTypeCatalog) kinds.emplace_back(entry.displayName);
  ui::ComboBox kind("组合框1", {}, kinds, 0);
  ui::ComboBox count("组合框2", {});
  // Choosing a kind refills the count box through this callback, from the plan page labels.
  kind.onSelectionChanged = [&] { FillKillCountCombo(kind, count, KillCountLabelSet::PlanPage); };

  // Kinds with labels alternate with kinds without, so a refill must also empty a box that held
  // labels.
  const struct {
    KillType type;
    int items;
    const char* text;
  } cases[] = {
      {KillType::Zodiac, 11, "杀1肖"},   {KillType::BigSmall, 0, ""}, {KillType::SumTail, 9, "杀1合尾"},
      {KillType::SumBigSmall, 0, ""},    {KillType::OddEven, 0, ""},  {KillType::SumOddEven, 0, ""},
      {KillType::OneNumber, 0, ""},      {KillType::HalfFiveElement, 9, "杀1行"},
      {KillType::ModSeven, 6, "杀1模"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KillTypeInfo(c.type).word);
    count.setCurrentIndex(count.itemCount() - 1);  // an earlier choice is lost
    kind.select(static_cast<int>(c.type));
    EXPECT_EQ(count.itemCount(), c.items);
    // After the refill the choice is the first label, or none (-1) when the kind has no labels.
    EXPECT_EQ(count.currentIndex(), c.items ? 0 : -1);
    EXPECT_EQ(count.text(), c.text);
  }
  // The last case left the plan page labels of 模七数 in the box.
  EXPECT_EQ(count.item(5), "杀6模");

  // Applying a saved 模七数 plan with count index 2.
  FillKillCountCombo(KillType::ModSeven, count, KillCountLabelSet::Applied);
  // The overload taking a KillType fills the box without a kind combo; in the Applied set 模七数
  // counts read 数.
  count.setCurrentIndex(2);
  EXPECT_EQ(count.text(), "杀3数");

  kind.setCurrentIndex(-1);
  // With no kind chosen, the count box is left empty.
  FillKillCountCombo(kind, count, KillCountLabelSet::Search);
  EXPECT_EQ(count.itemCount(), 0);
}

}  // namespace
}  // namespace morvane
