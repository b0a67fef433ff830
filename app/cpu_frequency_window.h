// cpu_frequency_window.h: the window in which the user sets the formula
// search's worker count, shown as a CPU frequency from 1 to 68 and kept in
// the settings file.
#ifndef MORVANE_APP_CPU_FREQUENCY_WINDOW_H
#define MORVANE_APP_CPU_FREQUENCY_WINDOW_H

#include "app/main_window.h"
#include "platform/ui/window.h"

namespace morvane {

struct CpuFrequencyWindow : ui::Window {
  CpuFrequencyWindow();

  ui::ComboBox& workerCountBox;      // 组合框一天: item i is the count i + 1
  ui::Label& countCaption;           // 透明标签2 "CPU频率设置："
  ui::Label& usageHint;              // 透明标签1
  ui::Label& targetHint;             // 透明标签3
  ui::Label& speedHint;              // 透明标签4
  ui::Label& headroomHint;           // 透明标签5
  ui::PictureButton& saveButton;     // 按钮1
  ui::PictureButton& closeButton;    // 图形按钮3
};

// Opens the window (or brings the open one to the front), showing the
// stored worker count.
void OpenCpuFrequencyWindow();

// The main window's 按钮13 opens it.
void ConnectCpuFrequencyWindow(MainWindow& window);

}  // namespace morvane

#endif
