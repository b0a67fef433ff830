#include "plans/plan_page.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "app/calculator_library.h"
#include "app/main_window.h"
#include "core/kill_type_catalog.h"
#include "platform/ui/test_host.h"
#include "plans/calculator_digits.h"
#include "fixtures/synthetic_draws.h"
#include "plans/five_draw_plans.h"

namespace morvane {
namespace {

class PlanPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("MORVANE_HOME", home_.c_str(), 1);
    std::filesystem::create_directories(home_);
  }

  void TearDown() override {
    if (window_) window_->close();
    PublishDrawHistory(std::make_shared<const DrawHistory>());
    std::filesystem::remove_all(home_);
  }

  MainWindow& Open(std::optional<DigitSource> digits = std::nullopt) {
    window_ = std::make_shared<MainWindow>();
    ConnectPlanPage(window_->planPage(),
                    digits ? std::move(*digits) : CalculatorDigits(&morvane::QvStringReplace, &morvane::QvGetDistinct));
    host_.open(window_, ui::Modality::Modeless);
    return *window_;
  }

  // Clicks 计算公式 and waits for the plan text.
  std::string Calculate(MainWindow& window) {
    window.calculateButton.click();
    EXPECT_TRUE(host_.runUntil([&] { return !window.planText.text().empty(); }));
    return window.planText.text();
  }

  const std::filesystem::path home_ =
      std::filesystem::temp_directory_path() / ("morvane-plan-page-" + std::to_string(::getpid()));
  ui::TestHost host_;
  std::shared_ptr<MainWindow> window_;
};

// From the main window as the user works it: choose the kind and the count,
// type the formula, calculate, copy; the calculator is the library bound by
// name from the data directory.
TEST_F(PlanPageTest, PlanTextOfEveryKindThroughTheWindow) {
  const std::vector<std::string> records = testing::SyntheticDrawRecords(5);
  ASSERT_EQ(records, std::vector<std::string>(testing::kFiveDraws.begin(), testing::kFiveDraws.end()));
  PublishDrawHistory(std::make_shared<const DrawHistory>(BuildDrawHistory(records)));
  QvInit(256);
  MainWindow& window = Open();

  for (const testing::FiveDrawPlan& plan : testing::kFiveDrawPlans) {
    SCOPED_TRACE(plan.kindLabel);
    window.planKillType.select(plan.kind);
    EXPECT_EQ(window.planKillType.text(), plan.kindLabel);
    if (plan.countIndex >= 0) window.planKillCount.select(plan.countIndex);
    EXPECT_EQ(window.planKillCount.currentIndex(), plan.countIndex);
    EXPECT_EQ(window.planKillCount.text(), plan.countLabel);
    window.formulaBox.setText(std::string(plan.formula));

    EXPECT_EQ(Calculate(window), plan.text);

    host_.clearMessages();
    window.copyPlanButton.click();
    EXPECT_EQ(host_.clipboardText(), plan.text);
    window.copyFormulaButton.click();
    EXPECT_EQ(host_.clipboardText(),
              std::string(plan.kindLabel) + "→→→" + std::string(plan.countLabel) + "→→→" + std::string(plan.formula));
    EXPECT_EQ(host_.messages(), (std::vector<ui::TestHost::Message>{{"已经复制方案到剪切板", "提示"},
                                                                  {"已经复制方案公式到剪切板", "提示"}}));
  }
}

TEST_F(PlanPageTest, EmptyFormulaOrNoKindStartsNothing) {
  PublishDrawHistory(std::make_shared<const DrawHistory>(BuildDrawHistory(testing::SyntheticDrawRecords(5))));
  std::atomic<int> evaluations = 0;
  MainWindow& window = Open([&](std::string_view, const Draw&) {
    ++evaluations;
    return std::string("0123456789");
  });
  window.planText.setText("earlier plan");

  window.clearFormulaButton.click();
  EXPECT_EQ(window.formulaBox.text(), "");
  window.calculateButton.click();
  EXPECT_EQ(host_.messages(), (std::vector<ui::TestHost::Message>{{"方案编码不能空", "提示"}}));

  // Blanks are a formula; with no kind chosen nothing happens, not even a message.
  host_.clearMessages();
  window.formulaBox.setText(" ");
  window.planKillType.setCurrentIndex(-1);
  window.calculateButton.click();
  window.formulaBox.setText("");
  window.calculateButton.click();
  EXPECT_TRUE(host_.messages().empty());

  host_.runUiTasks();
  EXPECT_EQ(window.planText.text(), "earlier plan");
  EXPECT_EQ(evaluations, 0);
}

// A second click while a long back-test runs: the window answers at once,
// the first run stops and never writes, and the text is the second plan's.
TEST_F(PlanPageTest, NewCalculationSupersedesARunningOne) {
  const std::vector<std::string> records = testing::SyntheticDrawRecords(300);
  const DrawHistory history = BuildDrawHistory(records);
  PublishDrawHistory(std::make_shared<const DrawHistory>(history));
  std::atomic<int> evaluations = 0;
  const DigitSource slowDigits = [&](std::string_view, const Draw& draw) {
    ++evaluations;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return std::string(draw.numbers[6] % 2 ? "0123456789" : "9876543210");
  };
  MainWindow& window = Open(slowDigits);
  window.formulaBox.setText("a");
  window.planKillType.select(2);
  window.planKillCount.select(2);

  // The click returns while the slow run has barely begun.
  window.calculateButton.click();
  EXPECT_EQ(window.planText.text(), "");
  EXPECT_EQ(window.calculateButton.text(), "计算中…");
  while (evaluations < 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  window.planKillType.select(4);
  const std::string text = Calculate(window);
  const std::optional<PlanOutcome> expected =
      RunPlanBacktest(*PlanKillRule(4), {"a", 0, "", "(特)杀大小"}, history,
                      [](std::string_view, const Draw& draw) {
                        return std::string(draw.numbers[6] % 2 ? "0123456789" : "9876543210");
                      });
  ASSERT_TRUE(expected);
  EXPECT_EQ(text, expected->text);
  EXPECT_LT(evaluations, 2 * 299);
  EXPECT_TRUE(host_.runUntil([&] { return window.calculateButton.text() == "计算公式"; }));
}

// 一码 reads whatever is typed: what is no number counts as 0, so every row
// kills the number of the value 0; a formula that takes long to evaluate
// neither blocks the window nor its closing.
TEST_F(PlanPageTest, OneNumberWithFormulasThatAreNoPlainNumbers) {
  PublishDrawHistory(std::make_shared<const DrawHistory>(BuildDrawHistory(testing::SyntheticDrawRecords(5))));
  MainWindow& window = Open();
  window.planKillType.select(static_cast<int>(KillType::OneNumber));

  window.formulaBox.setText("1@99999999k中文h");
  EXPECT_EQ(Calculate(window),
            "\r\n003-003  『』 ★★开★★  【34】19 →对"
            "\r\n004-004  『』 ★★开★★  【34】26 →对"
            "\r\n005-005  『』 ★★开★★  【34】41 →对"
            "\r\n006-006  『』 ☆☆开☆☆  【34】?? →测\r\n\r\nMorvane V5.4\r\n\r\n");

  std::string longFormula = "9k9h";
  for (int i = 0; i < 100000; ++i) longFormula += "k99999999h";
  window.formulaBox.setText(longFormula);
  window.planText.setText("");
  // The click hands the work to a worker, and closing the window meanwhile
  // stops it; a calculation that held either would hang the test.
  window.calculateButton.click();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  window.close();
  window_.reset();
}

}  // namespace
}  // namespace morvane
