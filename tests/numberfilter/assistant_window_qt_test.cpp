// The assistant window in the Qt front end, offscreen: every check box's
// caption is shown whole and ends before the next box of its row begins.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>
#include <string>

#include "numberfilter/assistant_window.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/qt/offscreen_main.h"

namespace morvane {
namespace {

qt::QtHost& Host() { return static_cast<qt::QtHost&>(ui::CurrentHost()); }

// Where the box's caption ends (the first pixel after it), in its parent's
// coordinates, and the gap between the box's square and its caption.
struct Caption {
  int end, gap;
};
Caption CaptionOf(const QCheckBox& box) {
  QStyleOptionButton option;
  option.initFrom(&box);
  option.text = box.text();
  const QRect contents = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
  return {box.x() + contents.left() + box.fontMetrics().horizontalAdvance(box.text()),
          box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &box)};
}

TEST(AssistantOnScreen, EveryCaptionEndsBeforeTheNextBoxOfItsRow) {
  auto window = std::make_shared<NumberSelectionAssistantWindow>();
  Host().open(window);
  QWidget* view = Host().widgetOf(*window);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  int boxes = 0;
  for (const FilterGroupControls& group : window->groups) {
    for (std::size_t b = 0; b < group.boxes.size(); ++b) {
      auto* box = qobject_cast<QCheckBox*>(Host().widgetOf(*group.boxes[b]));
      ASSERT_NE(box, nullptr);
      ++boxes;
      const Caption caption = CaptionOf(*box);
      const std::string what = group.boxes[b]->id() + " " + group.boxes[b]->text();
      // Drawn inside the box, so not cut off.
      EXPECT_LE(caption.end, box->x() + box->width()) << what;
      if (b + 1 == group.boxes.size()) continue;
      const QWidget* next = Host().widgetOf(*group.boxes[b + 1]);
      if (next->y() != box->y() || next->x() < box->x()) continue;  // the next row
      // Nearer its own box than the next one, so it reads as its own.
      EXPECT_GE(next->x() - caption.end, caption.gap) << what;
    }
  }
  EXPECT_EQ(boxes, 139);
  Host().close(*window);
  QCoreApplication::sendPostedEvents();  // the host lets the window go here
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) { return RunOffscreenQtTests(argc, argv, "morvane-assistant-qt"); }
