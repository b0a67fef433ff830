/*
 * Picks the caption's font by shrinking the button's own font one pixel at a time until the
 * caption fits the style's content area, then paints the button in that font.
 */
#include "platform/qt/caption_button.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace morvane::qt {

namespace {

constexpr int kSmallestPixelSize = 9;

}  // namespace

QFont CaptionButton::captionFont() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
  QFont font = this->font();
  int size = QFontInfo(font).pixelSize();
  // The loop stops at 9 pixels, and a caption still wider than room is drawn as it is.
  while (size > kSmallestPixelSize && QFontMetrics(font).horizontalAdvance(text()) > room)
    font.setPixelSize(--size);
  return font;
}

void CaptionButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QFont font = captionFont();
  painter.setFont(font);
  option.fontMetrics = QFontMetrics(font);
  painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace morvane::qt
