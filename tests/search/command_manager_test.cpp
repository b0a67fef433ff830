// The command manager's list driven through its window, as a user would:
// adding, deleting, the parameters of each kind and the exchange text.
#include <gtest/gtest.h>

#include <algorithm>

#include "command_manager_fixture.h"
#include "platform/files/address_space_limit.h"

namespace morvane {
namespace {

TEST_F(CommandManagerTest, AddingWritesEachKindsTextAndParameters) {
  struct Case {
    int kind;
    std::vector<std::string> cells;
  } cases[] = {
      {0, {"设置→方案类型【(特)杀头数】【杀1头】", "", "0", "0"}},
      {1, {"设置并选中→准确率【≥ 80】", "", "1", "80"}},
      {2, {"设置并选中→错误数【≤ 1】", "", "1", "1"}},
      {3, {"设置并选中→当前连对【≥ 8】", "", "1", "8"}},
      {4, {"设置并选中→当前连错【≤ 1】", "", "1", "1"}},
      {5, {"设置→公式数量【9000】", "", "2", ""}},
      {6, {"控制→【开始搜索公式】", "", "", ""}},
      {7, {"获取→公式结果数量【123】", "", "123", ""}},
      {8, {"控制→【停止搜索公式】", "", "", ""}},
      {9, {"控制→【全选并且统计暂存搜索公式结果】", "", "", ""}},
      {10, {"控制→【保存统计结果】", "", "", ""}},
  };
  for (const Case& c : cases) {
    manager->commandKind.select(c.kind);
    manager->addButton.click();
    const auto row = manager->commandList.row(manager->commandList.rowCount() - 1)->cells;
    EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.end()), c.cells) << c.kind;
  }

  // A kind without a kill count, and a count chosen by the user.
  manager->commandKind.select(0);
  manager->killType.select(4);  // (特)杀大小
  manager->addButton.click();
  manager->killType.select(2);  // (特)杀尾数
  manager->killCount.select(2);
  manager->addButton.click();
  const int last = manager->commandList.rowCount() - 1;
  EXPECT_EQ(manager->commandList.cell(last - 1, kCommandTextColumn), "设置→方案类型【(特)杀大小】【】");
  EXPECT_EQ(manager->commandList.cell(last - 1, kCommandParameter2Column), "-1");
  EXPECT_EQ(manager->commandList.cell(last, kCommandTextColumn), "设置→方案类型【(特)杀尾数】【杀3尾】");
  EXPECT_EQ(manager->commandList.cell(last, kCommandParameter1Column), "2");
  EXPECT_EQ(manager->commandList.cell(last, kCommandParameter2Column), "2");
}

// Rows keep the number they were added with; the menu deletes the current
// row or every row.
TEST_F(CommandManagerTest, RowsAreNeverRenumbered) {
  manager->commandKind.select(6);
  for (int i = 0; i < 3; ++i) manager->addButton.click();
  manager->commandList.rightClick(1);
  ASSERT_EQ(host.popups().back(), &manager->menu);
  manager->menu.choose(kDeleteCommand);
  manager->addButton.click();
  std::vector<std::string> numbers;
  for (int r = 0; r < manager->commandList.rowCount(); ++r)
    numbers.push_back(manager->commandList.cell(r, kCommandNumberColumn));
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "3", "3"}));

  manager->commandList.setCurrentRow(-1);
  manager->menu.choose(kDeleteCommand);
  EXPECT_EQ(manager->commandList.rowCount(), 3);
  manager->menu.choose(kDeleteAllCommands);
  EXPECT_EQ(manager->commandList.rowCount(), 0);
}

// Each kind shows its own label and selectors on the row under the
// buttons; the others wait out of sight.
TEST_F(CommandManagerTest, EachKindShowsItsParameters) {
  CommandManagerWindow& w = *manager;
  ui::Control* all[] = {&w.killTypeLabel,     &w.killType,          &w.killCount,      &w.accuracyLabel,
                        &w.accuracyOperator,  &w.accuracyValue,     &w.wrongLabel,     &w.wrongOperator,
                        &w.wrongValue,        &w.hitStreakLabel,    &w.hitStreakOperator, &w.hitStreakValue,
                        &w.missStreakLabel,   &w.missStreakOperator, &w.missStreakValue, &w.formulaCountLabel,
                        &w.formulaCount,      &w.resultCountLabel,  &w.resultCount};
  struct Case {
    int kind;
    std::vector<std::pair<ui::Control*, ui::Rect>> shown;  // position and size
  } cases[] = {
      {0, {{&w.killTypeLabel, {43, 465, 74, 20}}, {&w.killType, {119, 464, 106, 20}}, {&w.killCount, {229, 464, 107, 20}}}},
      {3, {{&w.hitStreakLabel, {47, 464, 70, 20}}, {&w.hitStreakOperator, {119, 464, 48, 20}},
           {&w.hitStreakValue, {170, 464, 48, 20}}}},
      {5, {{&w.formulaCountLabel, {47, 464, 70, 20}}, {&w.formulaCount, {119, 464, 106, 20}}}},
      {7, {{&w.resultCountLabel, {12, 464, 105, 20}}, {&w.resultCount, {119, 464, 106, 20}}}},
      {6, {}},
      {10, {}},
  };
  // Opening shows kind 0 with the kill counts of its kind.
  EXPECT_TRUE(w.killType.visible());
  EXPECT_EQ(w.killCount.text(), "杀1头");
  for (const Case& c : cases) {
    w.commandKind.select(c.kind);
    for (ui::Control* control : all) {
      auto shown = std::find_if(c.shown.begin(), c.shown.end(), [&](const auto& s) { return s.first == control; });
      EXPECT_EQ(control->visible(), shown != c.shown.end()) << c.kind << " " << control->id();
      if (shown != c.shown.end()) {
        EXPECT_EQ(control->geometry(), shown->second) << c.kind << " " << control->id();
      }
    }
  }
}

TEST_F(CommandManagerTest, ExchangeTextGoesOutAndComesBack) {
  manager->commandKind.select(5);
  manager->addButton.click();
  manager->commandKind.select(6);
  manager->addButton.click();
  const std::string text = Export();
  EXPECT_EQ(text, "设置→公式数量【9000】〓2〓\r\n控制→【开始搜索公式】〓〓\r\n");

  // Importing replaces every row, those marked done included; an empty
  // line gives an empty row, four fields only a command.
  manager->commandList.setCell(0, kCommandStatusColumn, "完成");
  Import("设置→公式数量【9000】〓2〓\r\n\r\n控制→【开始搜索公式】〓〓\r\na〓b〓c〓d\r\n〓\r\nx〓1〓2");
  std::vector<std::vector<std::string>> rows;
  for (const ui::ListRow& row : manager->commandList.rows()) rows.push_back(row.cells);
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{
                      {"1", "设置→公式数量【9000】", "", "2"},
                      {},
                      {"3", "控制→【开始搜索公式】", "", ""},
                      {"4", "a"},
                      {"5", ""},
                      {"6", "x", "", "1", "2"},
                  }));
  // Exported again, the empty row is an empty command with both separators.
  EXPECT_EQ(Export(),
            "设置→公式数量【9000】〓2〓\r\n〓〓\r\n控制→【开始搜索公式】〓〓\r\na〓〓\r\n〓〓\r\nx〓1〓2\r\n");
}

// A text whose rows the memory cannot hold leaves the list as it was and
// says so; the program goes on.
TEST_F(CommandManagerTest, AnImportTheMemoryCannotHoldIsReported) {
  manager->commandKind.select(6);
  manager->addButton.click();
  manager->importButton.click();
  auto* window = dynamic_cast<ImportCommandsWindow*>(host.openWindows().back());
  ASSERT_NE(window, nullptr);
  std::string text;
  for (int i = 0; i < (1 << 21); ++i) text += "x〓1〓2\r\n";
  window->textBox.setText(std::move(text));
  EXPECT_EXIT(
      {
        if (!testing::LimitAddressSpaceGrowth(std::size_t{64} << 20)) std::exit(2);
        window->importButton.click();
        const bool said = host.messages().size() == 1 && host.messages()[0].text.find("内存不足") != std::string::npos;
        std::exit(said && manager->commandList.rowCount() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  window->close();
}

}  // namespace
}  // namespace morvane
