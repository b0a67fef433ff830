// caption_button.h: a push button whose caption is never cut off: a caption
// wider than the button is drawn in a smaller font, down to a floor.
#ifndef MORVANE_PLATFORM_QT_CAPTION_BUTTON_H
#define MORVANE_PLATFORM_QT_CAPTION_BUTTON_H

#include <QFont>
#include <QPushButton>

namespace morvane::qt {

class CaptionButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  // The font the caption is drawn in: the button's own, or smaller when the
  // caption would not fit.
  QFont captionFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace morvane::qt

#endif
