/*
 * Builds the window that edits the stored worker count. Its combo box lists the counts 1 to
 * kMaxWorkerCount, and the stored value is read into it when the window is created. 保存设置 writes
 * the chosen text back to the settings file. At most one instance is kept through a weak pointer,
 * so opening again reuses a window that is still open.
 */
#include "app/cpu_frequency_window.h"

#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/ui/host.h"

namespace morvane {

namespace {

using ui::Rect;

std::vector<std::string> WorkerCounts() {
  std::vector<std::string> items;
  for (int count = 1; count <= kMaxWorkerCount; ++count) items.push_back(std::to_string(count));
  return items;
}

void LoadCpuFrequencySetting(CpuFrequencyWindow& window) {
  WriteDefaultWorkerCountIfNoSettingsFile();
  const long long count = IntegerValueOfText(IniRead(kWorkerCountSection, kWorkerCountKey));
  // A count outside 1 to 68 chooses no item.
  window.workerCountBox.setCurrentIndex(count >= 1 && count <= kMaxWorkerCount ? static_cast<int>(count) - 1 : -1);
}

void SaveCpuFrequencySetting(CpuFrequencyWindow& window) {
  ui::Host& host = ui::CurrentHost();
  std::string why;
  // On a failed write the reason is shown and the window stays open, so the user can try again; it
  // closes only after a successful save.
  if (!IniWrite(kWorkerCountSection, kWorkerCountKey, window.workerCountBox.text(), &why)) {
    host.messageBox("修改CPU频率设置失败：" + why, "失败", ui::Icon::Error);
    return;
  }
  host.messageBox("修改CPU频率设置成功", "成功", ui::Icon::Information);
  window.close();
}

// Does not own the window, so it never keeps a closed window alive by itself.
std::weak_ptr<CpuFrequencyWindow> openWindow;  // used on the UI thread only

}  // namespace

CpuFrequencyWindow::CpuFrequencyWindow()
    : Window("Morvane（CPU频率设置）", 440, 262),
      workerCountBox(add<ui::ComboBox>("组合框一天", Rect{136, 28, 120, 22}, WorkerCounts())),
      countCaption(add<ui::Label>("透明标签2", Rect{40, 30, 92, 20}, "CPU频率设置：")),
      usageHint(add<ui::Label>("透明标签1", Rect{40, 72, 380, 20}, "· CPU频率设置可以有效降低CPU使用率")),
      targetHint(add<ui::Label>("透明标签3", Rect{40, 96, 380, 20}, "· 一般设置CPU使用率达到百分之80-90之间就可以")),
      speedHint(add<ui::Label>("透明标签4", Rect{40, 120, 380, 20},
                               "· 设置CPU频率越低搜索公式越慢，设置CPU频率越高搜索公式越快")),
      headroomHint(add<ui::Label>("透明标签5", Rect{40, 144, 380, 20}, "· CPU使用率要保留出百分之10左右，预防程序卡死。")),
      saveButton(add<ui::PictureButton>("按钮1", Rect{268, 26, 88, 26}, "保存设置")),
      closeButton(add<ui::PictureButton>("图形按钮3", Rect{176, 200, 88, 28}, "关闭")) {
  onCreated = [this] { LoadCpuFrequencySetting(*this); };
  saveButton.onClick = [this] { SaveCpuFrequencySetting(*this); };
  closeButton.onClick = [this] { close(); };
}

void OpenCpuFrequencyWindow() {
  std::shared_ptr<CpuFrequencyWindow> window = openWindow.lock();
  // A window that still exists but is closed is replaced, so the fresh one reads the stored count
  // again in onCreated.
  if (!window || !window->isOpen()) {
    window = std::make_shared<CpuFrequencyWindow>();
    openWindow = window;
  }
  ui::CurrentHost().open(window);
}

void ConnectCpuFrequencyWindow(MainWindow& window) { window.cpuSettingButton.onClick = [] { OpenCpuFrequencyWindow(); }; }

}  // namespace morvane
