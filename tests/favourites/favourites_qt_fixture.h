// The favourites windows in the real Qt front end, offscreen: a fresh
// database, the global state and the main window with both favourites
// connected and open, a user who answers every message box, and the
// clicks a test makes on real widgets.
#ifndef MORVANE_TESTS_FAVOURITES_FAVOURITES_QT_FIXTURE_H
#define MORVANE_TESTS_FAVOURITES_FAVOURITES_QT_FIXTURE_H

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/startup.h"
#include "core/data_home.h"
#include "core/globals.h"
#include "favourites/comprehensive_saving.h"
#include "favourites/comprehensive_window.h"
#include "favourites/favourites_window.h"
#include "favourites/plan_saving.h"
#include "platform/files/file_bytes.h"
#include "platform/qt/qt_host.h"
#include "resources/embedded.h"

namespace morvane::testing {

inline qt::QtHost& Host() { return static_cast<qt::QtHost&>(ui::CurrentHost()); }

// Plays the user of every message box: reads it and presses 确定.
class MessageBoxUser {
 public:
  MessageBoxUser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.push_back(box->text().toStdString());
        box->button(QMessageBox::Ok)->click();
      }
    });
    timer_.start(20);
  }
  std::vector<std::string> texts;

 private:
  QTimer timer_;
};

class FavouritesQtFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGlobals();
    ASSERT_TRUE(WriteFileIfMissing(DatabasePath(), EmbeddedDatabaseTemplate()));
    ASSERT_TRUE(Db().OpenAccess(DatabasePath()));
    ConnectFavourites(main_->favouritesControls(), {[] {}});
    ConnectComprehensiveFavourites(main_->comprehensiveControls());
    Host().open(main_);
  }
  void TearDown() override {
    for (ui::Window* window : {static_cast<ui::Window*>(OpenedFavouritesWindow().get()),
                               static_cast<ui::Window*>(OpenedComprehensiveFavouritesWindow().get()),
                               static_cast<ui::Window*>(main_.get())})
      if (window) Host().close(*window);
    QTest::qWait(1);
    FreeGlobals();
  }
  static AdoConnection& Db() { return GetGlobals().DbConnection; }

  static void ClickWidgetOf(const ui::Control& control) {
    QWidget* widget = Host().widgetOf(control);
    ASSERT_NE(widget, nullptr) << control.id();
    QTest::mouseClick(widget, Qt::LeftButton);
  }
  static QTableView* TableOf(const ui::ListView& list) { return qobject_cast<QTableView*>(Host().widgetOf(list)); }

  // The middle of a row's first shown cell.
  static QPoint RowPoint(QTableView* table, int row) {
    int column = 0;
    while (table->isColumnHidden(column)) ++column;
    return table->visualRect(table->model()->index(row, column)).center();
  }

  std::shared_ptr<MainWindow> main_ = std::make_shared<MainWindow>();
  DataHome home_;
  MessageBoxUser user_;
};

// The main of such a test program: offscreen, also when CTest lists the
// tests, with a data directory of its own.
inline int RunFavouritesQtTests(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  DataHome home;
  qt::QtHost host(argc, argv, home.path());
  return RUN_ALL_TESTS();
}

}  // namespace morvane::testing

#endif
