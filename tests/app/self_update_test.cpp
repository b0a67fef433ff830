/*
 * Tests the self-update as a chain of starts run through a test host. A first start copies the
 * running program to tessel.dat and starts it with -g. That start downloads, checks and installs
 * the new program, keeping Morvane.bak, then starts Morvane -d. That start reports completion and
 * starts Morvane again. UpdateFixture supplies the served pages (server_), the program folder
 * (folder_), the launches (Started) and the exit codes (ended_); looped cases call Restart so each
 * begins from the old program. ExpectRefused checks every failure: one message, an unchanged
 * program and a main window that carries on.
 */
#include "app/self_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "app/draw_loading.h"
#include "app/startup.h"
#include "app/stored_draws.h"
#include "app/update_fixture.h"
#include "core/data_home.h"
#include "core/globals.h"
#include "platform/files/file_bytes.h"
#include "platform/files/scratch_folder.h"
#include "platform/signing/signature.h"
#include "platform/ui/test_host.h"
#include "resources/embedded.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using morvane::testing::kNotesPage;
using morvane::testing::kVersionPage;

// Every test here shares one TestHost, so messages, open windows and message-box hooks carry from
// case to case unless Restart or the test clears them.
class SelfUpdateTest : public testing::UpdateFixture {
 protected:
  void SetUp() override {
    UpdateFixture::SetUp();
    // The main window is open before any update window, because refusals are checked against its
    // title and its closing.
    host_.open(main_, ui::Modality::Modeless);
  }

  // The update ended without a change: it said why once, left nothing of
  // the download, Morvane is what it was, and the program went on as it is.
  void ExpectRefused(const SelfUpdateWindow& window, const std::string& reason) {
    // Exactly one message is required, so a refusal reported twice, or a second failure after the
    // first, fails the check.
    const std::vector<ui::TestHost::Message> messages = host_.messages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string& message = messages[0].text;
    EXPECT_NE(message.find(reason), std::string::npos) << message;
    // rfind with position 0 only matches at the start, so the failure prefix must open the message
    // rather than appear anywhere in it.
    EXPECT_EQ(message.rfind("更新失败：", 0), 0u) << message;
    EXPECT_NE(message.find("继续使用现在的版本"), std::string::npos) << message;
    EXPECT_EQ(ReadFileBytes(folder_ / "Morvane"), "old program");
    EXPECT_FALSE(fs::exists(folder_ / "Morvane.bak"));
    EXPECT_FALSE(fs::exists(folder_ / "tessel.temp"));
    EXPECT_TRUE(ended_.empty());
    // An interval of 0 means the progress timer was stopped, so no later tick can rewrite the main
    // window's caption.
    EXPECT_EQ(window.progressTimer.interval(), 0);
    EXPECT_FALSE(window.isOpen());
    EXPECT_FALSE(mainClosed_);
    EXPECT_EQ(main_->title(), "Morvane");
    // carryOn must have run exactly once, which is how the startup goes on after a refusal.
    EXPECT_EQ(carriedOn_, 1);
    EXPECT_EQ(Started(100ms), "");
  }

  // A fresh program folder holding the old program, for the next case.
  void Restart() {
    UpdateFixture::Restart();
    // Messages are cleared along with the folder, otherwise ExpectRefused would count the previous
    // case's message.
    host_.clearMessages();
  }

  // Closes the update window when it is open still.
  void CloseUpdate(SelfUpdateWindow& window) {
    // A refused update has already closed itself, so only a window still open, as after a success,
    // is closed here.
    if (!window.isOpen()) return;
    host_.close(window);
    // Closing the modal update window closes the main window too; the flag is reset and the main
    // window reopened so the next case starts as SetUp left it.
    EXPECT_TRUE(mainClosed_);
    mainClosed_ = false;
    host_.open(main_, ui::Modality::Modeless);
  }

  // At the first start and at the download start alike, the update (its
  // environment changed by `change`) stops before anything is downloaded.
  void ExpectStoppedBeforeTheDownload(const char* message,
                                      const std::function<void(UpdateEnvironment&)>& change = nullptr) {
    // The empty argument list is the first start, running as Morvane; -g is the copy's start,
    // running as tessel.dat.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"-g"}}) {
      SCOPED_TRACE(arguments.empty() ? "first start" : "download start");
      Restart();
      UpdateEnvironment environment = Environment(arguments, arguments.empty() ? "Morvane" : "tessel.dat");
      if (change) change(environment);
      const auto window = Open(std::move(environment));
      host_.runUiTasks();
      ExpectRefused(*window, message);
      // tessel.dat must be absent in both starts, so the first start must also stop before making
      // its copy.
      EXPECT_FALSE(fs::exists(folder_ / "tessel.dat"));
    }
  }

  // Opened as OpenSelfUpdateWindow opens it, and kept for the test also
  // once it has closed.
  std::shared_ptr<SelfUpdateWindow> Open(UpdateEnvironment environment) {
    // The shared_ptr keeps the window alive after the host closes it, so its fields can still be
    // inspected.
    auto window = std::make_shared<SelfUpdateWindow>(std::move(environment));
    host_.open(window, ui::Modality::Modal);
    return window;
  }

  ui::TestHost host_;
};

TEST_F(SelfUpdateTest, TheFirstStartHandsTheDownloadToACopyOfItself) {
  // The running program need not be called Morvane.
  ASSERT_TRUE(WriteFileAtomically(folder_ / "Other", standIn_));
  OpenSelfUpdateWindow(Environment({}, "Other"));
  // The window just opened by OpenSelfUpdateWindow is the last one in the host's list.
  auto& window = dynamic_cast<SelfUpdateWindow&>(*host_.openWindows().back());

  EXPECT_EQ(window.title(), "Velkaro更新系统");
  EXPECT_EQ(window.notice.text(), "Velkaro正在升级*请不要关闭！！！");
  EXPECT_EQ(window.modality(), ui::Modality::Modal);
  EXPECT_EQ(window.notesBox.text(), "更新说明：修正了若干错误");
  EXPECT_EQ(ReadFileBytes(folder_ / "tessel.dat"), standIn_);
  // The copy must be executable (0755), since the next step starts it directly.
  EXPECT_EQ(fs::status(folder_ / "tessel.dat").permissions(), fs::perms(0755));
  EXPECT_EQ(Started(), "tessel.dat -g\n");
  // The first start ends with exit code 0 once it has launched the copy.
  EXPECT_EQ(ended_, std::vector<int>{0});
  EXPECT_TRUE(host_.messages().empty());
}

// The start deleted the copy's name; whatever has taken it since is neither
// followed nor written into, and the update says so at once.
TEST_F(SelfUpdateTest, ACopyNameTakenMeanwhileIsNeitherFollowedNorWrittenInto) {
  // The planted names point into a folder outside the program folder, so a write through them
  // would show up there.
  const testing::ScratchFolder outside{"morvane_update_outside"};
  const fs::path copy = folder_ / "tessel.dat", outsideFile = outside / "program";
  const struct {
    const char* name;
    std::function<int()> plant;  // 0 once planted
  } cases[] = {
      {"a symbolic link to a file outside", [&] { return symlink(outsideFile.c_str(), copy.c_str()); }},
      {"a hard link to a file outside", [&] { return link(outsideFile.c_str(), copy.c_str()); }},
      {"a FIFO", [&] { return mkfifo(copy.c_str(), 0644); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    ASSERT_TRUE(WriteFileAtomically(outsideFile, "outside"));
    // Each planting call returns 0 on success, so a planting that failed stops the case rather
    // than testing nothing.
    ASSERT_EQ(c.plant(), 0);
    const auto window = Open(Environment({}, "Morvane"));
    host_.runUiTasks();
    ExpectRefused(*window, "无法复制 " + (folder_ / "Morvane").string() + " 到 " + copy.string() + "（该名称已被占用）");
    // Both the content and the mode (0644) of the outside file are checked, so neither a copy
    // through the link nor the copy's 0755 reached it.
    EXPECT_EQ(ReadFileBytes(outsideFile), "outside");
    EXPECT_EQ(fs::status(outsideFile).permissions(), fs::perms(0644));
  }
}

TEST_F(SelfUpdateTest, OnlyAWholeProgramSignedByTheMakerReplacesTheProgram) {
  std::string otherMachine = standIn_;
  otherMachine[18] = static_cast<char>(otherMachine[18] ^ 0x5A);
  const std::string truncated = standIn_.substr(0, standIn_.size() / 2);
  const std::string library = ReadFileBytes(MORVANE_SHARED_LIBRARY).value();
  std::string headerOnly = standIn_.substr(0, 64);
  headerOnly.resize(standIn_.size(), '\0');
  const std::string script = "#!/bin/sh\nrm -rf \"$HOME\"\n";
  // A freshly generated key stands for a signer other than the maker.
  const SigningKey stranger = SigningKey::Generate();

  // The server announces 1000 more bytes than it sends, which the case list expects to end as a
  // download failure.
  Publish("/cut/Morvane", {.body = standIn_, .announcedLength = standIn_.size() + 1000});
  // The truncated body is published with standIn_ as the third argument and is expected to fail
  // its signature check. The next one, published without it, is expected to be refused as
  // incomplete.
  Publish("/truncated/Morvane", {.body = truncated}, standIn_);
  Publish("/truncated-signed/Morvane", {.body = truncated});
  Publish("/short/Morvane", {.body = standIn_, .announcedLength = 8000}, standIn_);
  Publish("/library/Morvane", {.body = library});
  Publish("/header/Morvane", {.body = headerOnly});
  Publish("/text/Morvane", {.body = script});
  Publish("/other/Morvane", {.body = otherMachine});
  Publish("/another/Morvane", {.body = standIn_}, otherMachine);
  server_.setRoute("/unsigned/Morvane", {.body = standIn_});
  server_.setRoute("/half-sig/Morvane", {.body = standIn_});
  server_.setRoute("/half-sig/Morvane.sig", {.body = maker_.sign(standIn_).substr(0, 32)});
  server_.setRoute("/stranger/Morvane", {.body = standIn_});
  server_.setRoute("/stranger/Morvane.sig", {.body = stranger.sign(standIn_)});
  // /missing itself has no route; its case expects an HTTP 404 message.
  server_.setRoute("/missing.sig", {.body = maker_.sign("")});
  // A file of mode 0666 is left at the download's name before the update. Its case expects
  // success, so such a leftover must not block the update or survive it.
  const auto writableByAll = [this] {
    ASSERT_TRUE(WriteFileAtomically(folder_ / "tessel.temp", "left by someone"));
    ASSERT_EQ(chmod((folder_ / "tessel.temp").c_str(), 0666), 0);
  };

  const struct {
    const char* name;
    std::string address;
    // Tested as *c.message: a first character of '\0' selects the success branch.
    const char* message;  // a part of the failure's message; empty: the update succeeds
    std::function<void()> before = nullptr;
  } cases[] = {
      {"a signed, whole program", server_.url("/new/Morvane"), ""},
      {"cut off", server_.url("/cut/Morvane"), "下载失败"},
      {"a truncated file", server_.url("/truncated/Morvane"), "签名不符"},
      {"a truncated file the maker signed", server_.url("/truncated-signed/Morvane"), "不完整"},
      {"a shorter announced size", server_.url("/short/Morvane"), "签名不符"},
      {"a shared library", server_.url("/library/Morvane"), "是共享库"},
      {"a header-only program", server_.url("/header/Morvane"), "没有可以执行的代码"},
      {"not a program", server_.url("/text/Morvane"), "不是可执行程序"},
      {"a program for another machine", server_.url("/other/Morvane"), "不是本机可以运行的程序"},
      {"an unsigned file", server_.url("/unsigned/Morvane"), "无法取得新程序的签名"},
      {"a short signature", server_.url("/half-sig/Morvane"), "应为64字节，收到32字节"},
      {"a wrongly signed file", server_.url("/stranger/Morvane"), "签名不符"},
      {"a signature made for another file", server_.url("/another/Morvane"), "签名不符"},
      {"a file left at the download's name that others may write", server_.url("/new/Morvane"), "", writableByAll},
      {"an error page", server_.url("/missing"), "HTTP 404"},
      {"an http address", "http://" + server_.host() + "/new/Morvane", "https"},
      {"no address", "", "没有给出下载地址"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    if (c.before) c.before();
    // With no address, the version page is served without a download link, which should be refused
    // before any fetch.
    if (c.address.empty())
      server_.setRoute(kVersionPage, {.body = "最新版本/V9.9//"});
    else
      AnnounceDownload(c.address);

    const auto window = Open(Environment({"-g"}, "tessel.dat"));
    // Either a message (refusal) or an exit (the success path's launch of Morvane -d) ends the
    // wait; 15 seconds bounds a hung case.
    ASSERT_TRUE(host_.runUntil([&] { return !host_.messages().empty() || !ended_.empty(); }, 15s));
    if (*c.message) {
      ExpectRefused(*window, c.message);
    } else {
      EXPECT_TRUE(host_.messages().empty());
      EXPECT_EQ(ReadFileBytes(folder_ / "Morvane"), standIn_);
      // On success the old program is kept as Morvane.bak and the new one takes its name with mode
      // 0755.
      EXPECT_EQ(ReadFileBytes(folder_ / "Morvane.bak"), "old program");
      EXPECT_EQ(fs::status(folder_ / "Morvane").permissions(), fs::perms(0755));
      EXPECT_EQ(Started(), "Morvane -d\n");
      EXPECT_EQ(ended_, std::vector<int>{0});
    }
    // Success leaves the update window open, so it is closed here before the next case restarts.
    CloseUpdate(*window);
  }
}

TEST_F(SelfUpdateTest, ADownloadBeyondItsBoundsIsRefusedAndLeavesNothing) {
  // 1 << 20 = 1048576, the figure the endless-body message expects.
  constexpr std::int64_t kMaxBytes = 1 << 20;
  const std::string zeros(64 * 1024, '\0');
  // 700 << 20 = 734003200, the announced size quoted in the expected refusal, far above the 1 MiB
  // bound.
  Publish("/huge/Morvane", {.body = standIn_, .announcedLength = std::int64_t{700} << 20}, standIn_);
  // A length of -1 announces no size, and the 64 KiB of zeros repeat without end, so only the
  // running count can hit the bound.
  Publish("/endless/Morvane", {.body = zeros, .announcedLength = -1, .endless = true}, standIn_);
  Publish("/longer/Morvane",
          {.body = standIn_ + std::string(kMaxBytes, '\0'),
           .announcedLength = static_cast<std::int64_t>(standIn_.size()),
           .chunkBytes = 16384,
           .chunked = true},
          standIn_);
  // One byte every 300 ms is about 3 bytes a second, far below the 2000 bytes a second required
  // over 1 second.
  Publish("/drip/Morvane", {.body = standIn_, .chunkBytes = 1, .pauseMs = 300});

  const struct {
    const char* name;
    const char* path;
    std::string reason;
  } cases[] = {
      {"a size announced beyond the bound", "/huge/Morvane", "文件太大：服务器告知734003200字节"},
      {"an endless body without a length", "/endless/Morvane", "文件太大：收到的数据超过了最多可以下载的1048576字节"},
      {"a body longer than its length", "/longer/Morvane",
       "服务器发送的数据多于它告知的" + std::to_string(standIn_.size()) + "字节"},
      {"a drip", "/drip/Morvane", "服务器发送得太慢（连续1秒每秒不到2000字节）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    AnnounceDownload(server_.url(c.path));
    UpdateEnvironment environment = Environment({"-g"}, "tessel.dat");
    environment.downloadBounds = {.maxBytes = kMaxBytes, .lowSpeedBytesPerSecond = 2000, .lowSpeedSeconds = 1};
    const auto window = Open(std::move(environment));
    ASSERT_TRUE(host_.runUntil([&] { return !host_.messages().empty(); }, 15s));
    ExpectRefused(*window, c.reason);
    // Even the endless body must stop at or below the bound rather than keep counting.
    EXPECT_LE(DownloadTaskBytesDone(GetGlobals().UpdateDownload), kMaxBytes);
  }
}

// A build whose update cannot be installed, or an update refused, leaves a
// working program: the start goes on, the draws load, the main window stays.
TEST_F(SelfUpdateTest, AfterARefusedUpdateTheProgramStartsWithItsDraws) {
  // This route is published without the third argument; the first case is refused for its missing
  // key before the download matters.
  Publish("/huge/Morvane", {.body = standIn_, .announcedLength = std::int64_t{700} << 20});
  AnnounceDownload(server_.url("/huge/Morvane"));
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string key;
    const char* reason;
  } cases[] = {
      {"a build without the maker's key", {}, "", "没有设置开发者的签名公钥"},
      {"a download beyond the bound", {"-g"}, HexOf(maker_.publicKey()), "文件太大"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Each case gets its own data home, so the database template is written fresh and the two
    // stored draws are the only ones.
    testing::DataHome home;
    AdoConnection& db = GetGlobals().DbConnection;
    ASSERT_TRUE(WriteFileIfMissing(DatabasePath(), EmbeddedDatabaseTemplate()));
    ASSERT_TRUE(db.OpenAccess(DatabasePath()));
    testing::StoreDrawRecords({"20141108-112/01,02,03,04,05,06,07", "20141111-113/08,09,10,11,12,13,14"});
    const auto main = std::make_shared<MainWindow>();
    bool closed = false;
    main->onDestroying = [&closed] { closed = true; };
    SetCurrentMainWindow(main);
    host_.open(main, ui::Modality::Modeless);
    // The update check receives carryOn and passes it into the environment, so a refusal can let
    // StartupAndUpdateCheck go on to load the draws.
    SetUpdateCheck({server_.host(), [&](std::function<void()> carryOn) {
                      UpdateEnvironment environment =
                          Environment(c.arguments, c.arguments.empty() ? "Morvane" : "tessel.dat");
                      environment.mainWindow = main.get();
                      environment.publicKey = c.key;
                      environment.carryOn = std::move(carryOn);
                      OpenSelfUpdateWindow(std::move(environment));
                    }});

    StartupAndUpdateCheck(*main);
    // Two rows mean the startup went on and loaded both stored draws despite the refusal.
    EXPECT_TRUE(host_.runUntil([&] { return main->drawHistoryList.rowCount() == 2; }, 15s));
    // Draw loading is stopped before the checks and the teardown, so it cannot still be working
    // when the database is closed below.
    StopDrawLoading();
    const std::vector<ui::TestHost::Message> messages = host_.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("更新失败：", 0), 0u) << messages[0].text;
    EXPECT_NE(messages[0].text.find(c.reason), std::string::npos) << messages[0].text;
    // No SelfUpdateWindow may remain open after the refusal.
    for (const ui::Window* open : host_.openWindows()) EXPECT_EQ(dynamic_cast<const SelfUpdateWindow*>(open), nullptr);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(main->isOpen());
    EXPECT_TRUE(ended_.empty());

    // The update check, main window, current-main pointer and database are reset in this order so
    // the next case starts without the last case's globals.
    SetUpdateCheck({});
    host_.close(*main);
    SetCurrentMainWindow(nullptr);
    db.Close();
  }
}

// A progress tick still waits for its turn while the refusal's message box
// is up, after the refusal stopped the timer and gave the main window its
// caption back: the caption stays.
TEST_F(SelfUpdateTest, ARefusedDownloadLeavesTheMainWindowItsCaption) {
  const SigningKey stranger = SigningKey::Generate();
  server_.setRoute("/stranger/Morvane", {.body = standIn_});
  server_.setRoute("/stranger/Morvane.sig", {.body = stranger.sign(standIn_)});
  AnnounceDownload(server_.url("/stranger/Morvane"));
  Restart();
  const auto window = Open(Environment({"-g"}, "tessel.dat"));
  // An interval of 10 shows the -g start began its progress timer at open.
  ASSERT_EQ(window->progressTimer.interval(), 10);
  int ticksPending = 0;
  // While the refusal's message box is up, a tick is delivered to the window as input, as a tick
  // queued before the box would arrive.
  host_.whileMessageBoxUp([&] {
    host_.runAsInput(window.get(), [&] { window->progressTimer.tick(); });
    ++ticksPending;
  });
  ASSERT_TRUE(host_.runUntil([&] { return !host_.messages().empty(); }, 15s));
  host_.runUiTasks();
  // One tick means the box was shown once; ExpectRefused then checks that this late tick left the
  // caption as Morvane.
  EXPECT_EQ(ticksPending, 1);
  ExpectRefused(*window, "签名不符");  // the main window's title among the rest
  // The hook is cleared so later message boxes in the shared host run no tick.
  host_.whileMessageBoxUp(nullptr);
}

// Between the download's end and its check on the window's thread, someone
// who may write the program's folder tampers with what the name holds.
TEST_F(SelfUpdateTest, ADownloadTamperedWithBeforeItsCheckIsNotInstalled) {
  const fs::path download = folder_ / "tessel.temp";
  const struct {
    const char* name;
    std::function<void()> tamper;
    const char* reason;
    // ExpectRefused requires tessel.temp to be gone, so the test removes a folder it put there
    // itself, after checking the update left it.
    bool folderPut = false;  // a folder the update did not make, so must leave
  } cases[] = {
      {"another program put under its name",
       [&] {
         ASSERT_TRUE(WriteFileAtomically(download, "#!/bin/sh\necho planted >started.txt\n"));
         ASSERT_EQ(chmod(download.c_str(), 0755), 0);
       },
       "被换成了另一个文件"},
      {"made writable by others", [&] { ASSERT_EQ(chmod(download.c_str(), 0666), 0); }, "别的用户也可以改写"},
      {"a folder put under its name",
       [&] {
         ASSERT_TRUE(fs::remove(download));
         ASSERT_TRUE(fs::create_directory(download));
       },
       "tessel.temp 在检查之后被换成了一个文件夹", true},
      {"deleted", [&] { ASSERT_TRUE(fs::remove(download)); }, "tessel.temp 在检查之后被删除了"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const auto window = Open(Environment({"-g"}, "tessel.dat"));
    // The download ends on its own thread; its result waits for the window's thread.
    const auto size = static_cast<std::int64_t>(standIn_.size());
    // The test thread sleeps and polls without running UI tasks, so the finished download's result
    // stays queued until the tampering is done.
    for (const auto until = std::chrono::steady_clock::now() + 15s;
         DownloadTaskBytesDone(GetGlobals().UpdateDownload) < size && std::chrono::steady_clock::now() < until;)
      std::this_thread::sleep_for(5ms);
    // The full size must be reached; a timeout here would mean the tampering raced the transfer
    // rather than the check.
    ASSERT_EQ(DownloadTaskBytesDone(GetGlobals().UpdateDownload), size);
    c.tamper();

    ASSERT_TRUE(host_.runUntil([&] { return !host_.messages().empty() || !ended_.empty(); }, 15s));
    if (c.folderPut) {
      EXPECT_TRUE(fs::is_directory(download));
      fs::remove(download);
    }
    ExpectRefused(*window, c.reason);
  }
}

TEST_F(SelfUpdateTest, WithoutTheMakersKeyNothingIsDownloaded) {
  const struct {
    const char* name;
    std::string key;
    const char* message;
  } keys[] = {
      {"no key", "", "没有设置开发者的签名公钥"},
      {"a key that is no key", "not a key", "签名公钥无效"},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    ExpectStoppedBeforeTheDownload(k.message, [&](UpdateEnvironment& environment) { environment.publicKey = k.key; });
  }
  // Across both keys, no request for the new program was ever made.
  for (const std::string& request : server_.requests()) EXPECT_EQ(request.find("/new/Morvane"), std::string::npos);
}

TEST_F(SelfUpdateTest, PagesRedirectedToHttpAreRefused) {
  const std::string toHttp = "http://" + server_.host() + "/plain";
  const struct {
    const char* name;
    const char* page;
    const char* message;
  } pages[] = {
      {"the version page", kVersionPage, "版本页面下载失败：只从https地址下载"},
      {"the notes page", kNotesPage, "更新说明页面下载失败：只从https地址下载"},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.name);
    ServeNotes();
    AnnounceDownload(server_.url("/new/Morvane"));
    // A 302 redirect to an http address; the notes and download routes are set first so only the
    // redirected page can fail.
    server_.setRoute(p.page, {.status = 302, .location = toHttp});
    ExpectStoppedBeforeTheDownload(p.message);
  }
}

TEST_F(SelfUpdateTest, ClosingTheWindowMidDownloadLeavesTheProgramAsItWas) {
  ASSERT_TRUE(WriteFileAtomically(folder_ / "Morvane", "old program"));
  // 4096-byte chunks with 40 ms pauses make the transfer slow enough to close the window part-way.
  server_.setRoute("/new/Morvane", {.body = standIn_, .chunkBytes = 4096, .pauseMs = 40});
  const auto window = Open(Environment({"-g"}, "tessel.dat"));
  EXPECT_EQ(window->progressTimer.interval(), 10);
  ASSERT_TRUE(host_.runUntil([] { return DownloadTaskBytesDone(GetGlobals().UpdateDownload) > 0; }));
  // One manual tick computes the percent and writes it into the main window's title.
  window->progressTimer.tick();
  EXPECT_GE(window->progress.value(), 0);
  EXPECT_LT(window->progress.value(), 100);
  EXPECT_EQ(main_->title(), "正在下载更新文件：" + std::to_string(window->progress.value()) + "%");

  host_.close(*window);
  EXPECT_TRUE(mainClosed_);  // the main window's closing compacts the database and ends the program
  const std::int64_t bytes = DownloadTaskBytesDone(GetGlobals().UpdateDownload);
  // Bytes are sampled, then 300 ms pass with UI tasks run; an unchanged count shows the transfer
  // stopped on close.
  std::this_thread::sleep_for(300ms);
  host_.runUiTasks();
  EXPECT_EQ(DownloadTaskBytesDone(GetGlobals().UpdateDownload), bytes);  // the transfer has stopped
  EXPECT_LT(bytes, static_cast<std::int64_t>(standIn_.size()));
  EXPECT_FALSE(fs::exists(folder_ / "tessel.temp"));
  EXPECT_EQ(ReadFileBytes(folder_ / "Morvane"), "old program");
  EXPECT_FALSE(fs::exists(folder_ / "Morvane.bak"));
  EXPECT_TRUE(host_.messages().empty());
  EXPECT_TRUE(ended_.empty());
  EXPECT_EQ(Started(100ms), "");
}

TEST_F(SelfUpdateTest, TheFinishingStartReportsAndStartsTheProgramAgain) {
  // The finishing start expects the new program already installed, executable, under Morvane.
  ASSERT_TRUE(WriteFileAtomically(folder_ / "Morvane", standIn_));
  ASSERT_EQ(chmod((folder_ / "Morvane").c_str(), 0755), 0);
  const auto window = Open(Environment({"-d"}, "Morvane"));
  EXPECT_EQ(main_->title(), "更新完成");
  EXPECT_EQ(window->progress.value(), 100);
  EXPECT_EQ(host_.messages(), (std::vector<ui::TestHost::Message>{{"更新完成", "提示"}}));
  // The -d start launches Morvane with no arguments and exits with code 0.
  EXPECT_EQ(Started(), "Morvane\n");
  EXPECT_EQ(ended_, std::vector<int>{0});
  EXPECT_EQ(ReadFileBytes(folder_ / "Morvane"), standIn_);
}

// An unknown argument neither downloads nor starts anything; the progress timer stays at 0.
TEST_F(SelfUpdateTest, AnotherArgumentOnlyShowsTheNotes) {
  const auto window = Open(Environment({"-x"}, "Morvane"));
  EXPECT_EQ(window->notesBox.text(), "更新说明：修正了若干错误");
  EXPECT_TRUE(host_.messages().empty());
  EXPECT_TRUE(ended_.empty());
  EXPECT_EQ(window->progressTimer.interval(), 0);
  EXPECT_EQ(Started(100ms), "");
}

TEST(DownloadPercent, IsTheWholePercentOnceTheTotalIsKnown) {
  const struct {
    std::int64_t done;
    double total;
    int percent;
  } cases[] = {
      {1234567, 2469134, 50}, {0, 0, 0},  {500, 0, 0},    {1, 3, 33},
      {1, 200, 1},            {2, 3, 67}, {2469134, 2469134, 100},
  };
  // The cases show rounding to the nearest whole percent: 1/3 gives 33, 2/3 gives 67, 1/200 = 0.5
  // rounds up to 1, and any total of 0 gives 0.
  for (const auto& c : cases) EXPECT_EQ(DownloadPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

}  // namespace
}  // namespace morvane
