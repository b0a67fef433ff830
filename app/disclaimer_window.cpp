/*
 * Shows the fixed legal disclaimer in a modal window with a heading, the statement text and a
 * button that closes it.
 */
#include "app/disclaimer_window.h"

#include <memory>

#include "platform/ui/host.h"

namespace morvane {

namespace {

// Shown in one label; each "\n\n" pair separates two paragraphs.
constexpr const char* kStatement =
    "本软件仅供对历史开奖数据进行统计分析与学习研究之用。\n\n"
    "软件给出的任何方案、预测与统计结果均由公式按历史数据机械计算得出，不构成任何投注建议，"
    "也不保证其准确性或对未来开奖结果的参考价值。开奖结果是随机的，过去的结果不能预示未来。\n\n"
    "使用者应遵守所在地的法律法规，自行判断并承担因使用本软件及其结果而产生的一切风险与后果；"
    "软件的作者与发布者对由此造成的任何直接或间接损失不承担责任。\n\n"
    "继续使用本软件即表示您已阅读并同意以上声明。";

}  // namespace

LegalDisclaimerWindow::LegalDisclaimerWindow()
    : Window("Morvane（免责声明）", 480, 360),
      heading(add<ui::Label>("标签1", ui::Rect{20, 16, 440, 30}, "法律免责声明")),
      statement(add<ui::Label>("标签2", ui::Rect{20, 56, 440, 244}, kStatement)),
      closeButton(add<ui::Button>("按钮1", ui::Rect{200, 316, 80, 28}, "关闭")) {
  heading.setStyle({ui::kDefaultColour, 14, true});
  closeButton.onClick = [this] { close(); };
}

void OpenLegalDisclaimerWindow() {
  // Each call makes a new window, opened modal; no instance is kept for reuse.
  ui::CurrentHost().open(std::make_shared<LegalDisclaimerWindow>(), ui::Modality::Modal);
}

}  // namespace morvane
