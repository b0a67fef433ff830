#include "platform/qt/program_style.h"

namespace morvane::qt {

namespace {

// Rows of check boxes stand 40 to 44 pixels apart with captions of two
// characters; with Fusion's wider gap between the box and its caption, the
// caption would run into the next box.
constexpr int kCheckBoxCaptionGap = 3;

}  // namespace

ProgramStyle::ProgramStyle() : QProxyStyle("Fusion") {}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (metric == PM_CheckBoxLabelSpacing) return kCheckBoxCaptionGap;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace morvane::qt
