// program_style.h: the look of the program's windows: Qt's Fusion style,
// with check boxes as compact as the windows were laid out for.
#ifndef MORVANE_PLATFORM_QT_PROGRAM_STYLE_H
#define MORVANE_PLATFORM_QT_PROGRAM_STYLE_H

#include <QProxyStyle>

namespace morvane::qt {

class ProgramStyle : public QProxyStyle {
 public:
  ProgramStyle();
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

}  // namespace morvane::qt

#endif
