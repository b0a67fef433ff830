// The integrated-statistics window in the Qt front end, offscreen: the kind's
// name is shown whole, with the divider below it and not through it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>

#include <memory>

#include "core/globals.h"
#include "core/kill_type_catalog.h"
#include "laterbuild/integrated_statistics_window.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/qt/offscreen_main.h"

namespace morvane {
namespace {

qt::QtHost& Host() { return static_cast<qt::QtHost&>(ui::CurrentHost()); }

TEST(IntegratedStatisticsOnScreen, TheKindsNameIsWholeAndTheDividerLiesBelowIt) {
  InitGlobals();
  GetGlobals().StatisticsKindText = "(特)杀合数大小";
  auto window = std::make_shared<IntegratedStatisticsWindow>();
  Host().open(window);
  QWidget* view = Host().widgetOf(*window);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  auto* label = qobject_cast<QLabel*>(Host().widgetOf(window->kindLabel));
  auto* divider = qobject_cast<QFrame*>(Host().widgetOf(window->divider));
  QWidget* text = Host().widgetOf(window->statistics);
  ASSERT_NE(label, nullptr);
  ASSERT_NE(divider, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return label->text() == "(特)杀合数大小"; }));

  // The line is drawn across the divider's whole rectangle: it must miss the
  // label's glyphs and the text box's frame.
  EXPECT_FALSE(divider->geometry().intersects(label->geometry()))
      << "divider " << divider->geometry().y() << "+" << divider->geometry().height() << ", label "
      << label->geometry().y() << "+" << label->geometry().height();
  EXPECT_FALSE(divider->geometry().intersects(text->geometry()));
  // Every kind's name fits the label on one line, so none is cut off.
  const QFontMetrics metrics = label->fontMetrics();
  EXPECT_LE(metrics.height(), label->height());
  for (const KillTypeEntry& kind : KillTypeCatalog) {
    const QString name = QString::fromUtf8(kind.displayName.data(), static_cast<qsizetype>(kind.displayName.size()));
    EXPECT_LE(metrics.horizontalAdvance(name), label->width()) << name.toStdString();
  }
  FreeGlobals();
  Host().close(*window);
  QCoreApplication::sendPostedEvents();  // the host lets the window go here
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) { return RunOffscreenQtTests(argc, argv, "morvane-statistics-qt"); }
