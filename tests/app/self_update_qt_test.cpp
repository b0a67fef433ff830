// The self-update in the real Qt front end, offscreen: the update window
// opens from the main window's created event, as at a start, and the user
// presses its close button while a page or the signature loads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/self_update.h"
#include "app/update_fixture.h"
#include "core/globals.h"
#include "platform/qt/qt_host.h"
#include "tests/platform/qt/offscreen_main.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::kNotesPage;
using testing::kVersionPage;

qt::QtHost& Host() { return static_cast<qt::QtHost&>(ui::CurrentHost()); }

using SelfUpdateOnScreen = testing::UpdateFixture;

// The close ends the update at once: nothing further is fetched, copied,
// started or downloaded, and the main window's closing ends the program.
TEST_F(SelfUpdateOnScreen, AClosePressedWhileAFileLoadsEndsTheUpdate) {
  constexpr int kSlowMs = 2000;  // the answer's delay: the press comes long before it
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    const char* running;
    const char* loading;  // the path being fetched when the close is pressed
  } cases[] = {
      {"the first start, the version page", {}, "Morvane", kVersionPage},
      {"the first start, the notes page", {}, "Morvane", kNotesPage},
      {"the copy's start, the version page", {"-g"}, "tessel.dat", kVersionPage},
      {"the copy's start, the notes page", {"-g"}, "tessel.dat", kNotesPage},
      {"the copy's start, the signature", {"-g"}, "tessel.dat", "/new/Morvane.sig"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const std::string loading = c.loading;
    const auto delay = [&](const std::string& path) { return path == loading ? kSlowMs : 0; };
    ServeNotes(delay(kNotesPage));
    AnnounceDownload(server_.url("/new/Morvane"), delay(kVersionPage));
    server_.setRoute("/new/Morvane.sig", {.body = maker_.sign(standIn_), .delayMs = delay("/new/Morvane.sig")});

    const auto update = std::make_shared<SelfUpdateWindow>(Environment(c.arguments, c.running));
    main_->onCreated = [&] { Host().open(update, ui::Modality::Modal); };
    const std::size_t earlier = server_.requests().size();
    bool pressed = false, closedByTheTest = false;
    QTimer rescue;  // a close that was lost would leave the modal loop waiting for ever
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
      closedByTheTest = update->isOpen();
      if (closedByTheTest) Host().close(*update);
    });
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      QWidget* view = Host().widgetOf(*update);
      if (pressed || !view || !view->isVisible() || !Requested(loading, earlier)) return;
      QCloseEvent close;  // as the window manager's close button sends it
      QApplication::sendEvent(view, &close);
      pressed = true;
      rescue.start(3 * kSlowMs);
    });
    user.start(5);
    Host().open(main_);

    EXPECT_TRUE(pressed);
    EXPECT_FALSE(closedByTheTest);
    EXPECT_FALSE(update->isOpen());
    EXPECT_TRUE(mainClosed_);  // which compacts the database and ends the program
    EXPECT_FALSE(fs::exists(folder_ / "tessel.dat"));
    EXPECT_FALSE(fs::exists(folder_ / "tessel.temp"));
    EXPECT_FALSE(Requested("/new/Morvane", earlier));
    EXPECT_EQ(DownloadTaskBytesDone(GetGlobals().UpdateDownload), 0);
    EXPECT_TRUE(ReadFileBytes(folder_ / "Morvane") == "old program") << "the program was replaced";
    EXPECT_TRUE(ended_.empty());
    EXPECT_EQ(Started(100ms), "");
    if (loading == kVersionPage) {
      EXPECT_FALSE(Requested(kNotesPage, earlier));
    }
    if (main_->isOpen()) Host().close(*main_);
  }
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) { return RunOffscreenQtTests(argc, argv, "morvane-self-update-qt-test"); }
