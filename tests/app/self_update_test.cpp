#include "app/self_update.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/globals.h"
#include "platform/files/file_bytes.h"
#include "platform/http/curl_setup.h"
#include "platform/http/local_https_server.h"
#include "platform/text/encoding.h"
#include "platform/ui/test_host.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using morvane::testing::HttpsRoute;
using morvane::testing::LocalHttpsServer;

constexpr const char* kVersionPage = "/cert/dsadasd/et888ede/dsadas/zheng.php";
constexpr const char* kNotesPage = "/cert/dsadasd/et888ede/dsadas/zhengzheng.php";

class SelfUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("morvane_update_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    InitGlobals();
    SetCertificateAuthorityFile(server_.certificate());
    standIn_ = ReadFileBytes(MORVANE_UPDATE_STAND_IN).value();
    server_.setRoute(kNotesPage, {.body = Utf8ToGbk("更新说明：修正了若干错误").value()});
    AnnounceDownload(server_.url("/new/Morvane"));
    server_.setRoute("/new/Morvane", {.body = standIn_, .chunkBytes = 16384});
    main_->onDestroying = [this] { mainClosed_ = true; };
    host_.open(main_, ui::Modality::Modeless);
  }
  void TearDown() override {
    FreeGlobals();
    SetCertificateAuthorityFile({});
    fs::remove_all(folder_);
  }

  void AnnounceDownload(const std::string& address) {
    server_.setRoute(kVersionPage, {.body = "<p>最新版本/V9.9//</p><p>下载地址/" + address + "》</p>"});
  }

  UpdateEnvironment Environment(std::vector<std::string> arguments, const std::string& runningName) {
    return {server_.host(), folder_, folder_ / runningName, std::move(arguments), main_.get(),
            [this](int code) { ended_.push_back(code); }};
  }

  SelfUpdateWindow& Open(UpdateEnvironment environment) {
    OpenSelfUpdateWindow(std::move(environment));
    return dynamic_cast<SelfUpdateWindow&>(*host_.openWindows().back());
  }

  // What the stand-in programs started by the update wrote, once they have.
  std::string Started(std::chrono::milliseconds wait = 10s) const {
    for (const auto until = std::chrono::steady_clock::now() + wait; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(10ms))
      if (auto text = ReadFileBytes(folder_ / "started.txt"); text && !text->empty() && text->back() == '\n')
        return *text;
    return "";
  }

  LocalHttpsServer server_;
  fs::path folder_;
  std::string standIn_;  // a program for this machine
  ui::TestHost host_;
  std::shared_ptr<ui::Window> main_ = std::make_shared<ui::Window>("Morvane", 968, 682);
  bool mainClosed_ = false;
  std::vector<int> ended_;
};

TEST_F(SelfUpdateTest, TheFirstStartHandsTheDownloadToACopyOfItself) {
  // The running program need not be called Morvane.
  ASSERT_TRUE(WriteFileAtomically(folder_ / "Other", standIn_));
  SelfUpdateWindow& window = Open(Environment({}, "Other"));

  EXPECT_EQ(window.title(), "Velkaro更新系统");
  EXPECT_EQ(window.notice.text(), "Velkaro正在升级*请不要关闭！！！");
  EXPECT_EQ(window.modality(), ui::Modality::Modal);
  EXPECT_EQ(window.notesBox.text(), "更新说明：修正了若干错误");
  EXPECT_EQ(ReadFileBytes(folder_ / "tessel.dat"), standIn_);
  EXPECT_EQ(fs::status(folder_ / "tessel.dat").permissions(), fs::perms(0755));
  EXPECT_EQ(Started(), "tessel.dat -g\n");
  EXPECT_EQ(ended_, std::vector<int>{0});
  EXPECT_TRUE(host_.messages().empty());
}

TEST_F(SelfUpdateTest, TheDownloadReplacesTheProgramOnlyWithAWholeProgramForThisMachine) {
  std::string otherMachine = standIn_;
  otherMachine[18] = static_cast<char>(otherMachine[18] ^ 0x5A);
  server_.setRoute("/cut/Morvane", {.body = standIn_, .announcedLength = standIn_.size() + 1000});
  server_.setRoute("/text/Morvane", {.body = "#!/bin/sh\nrm -rf \"$HOME\"\n"});
  server_.setRoute("/other/Morvane", {.body = otherMachine});

  const struct {
    const char* name;
    std::string address;
    const char* message;  // a part of the failure's message; empty: the update succeeds
  } cases[] = {
      {"a whole program", server_.url("/new/Morvane"), ""},
      {"cut off", server_.url("/cut/Morvane"), "下载失败"},
      {"not a program", server_.url("/text/Morvane"), "不是可执行程序"},
      {"a program for another machine", server_.url("/other/Morvane"), "不是本机可以运行的程序"},
      {"an error page", server_.url("/missing"), "HTTP 404"},
      {"an http address", "http://" + server_.host() + "/new/Morvane", "https"},
      {"no address", "", "没有给出下载地址"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ASSERT_TRUE(WriteFileAtomically(folder_ / "Morvane", "old program"));
    if (c.address.empty())
      server_.setRoute(kVersionPage, {.body = "最新版本/V9.9//"});
    else
      AnnounceDownload(c.address);
    host_.clearMessages();
    ended_.clear();

    SelfUpdateWindow& window = Open(Environment({"-g"}, "tessel.dat"));
    ASSERT_TRUE(host_.runUntil([&] { return !host_.messages().empty() || !ended_.empty(); }, 15s));
    if (*c.message) {
      ASSERT_EQ(host_.messages().size(), 1u);
      EXPECT_NE(host_.messages()[0].text.find(c.message), std::string::npos) << host_.messages()[0].text;
      EXPECT_EQ(host_.messages()[0].text.rfind("更新失败：", 0), 0u);
      EXPECT_EQ(ReadFileBytes(folder_ / "Morvane"), "old program");
      EXPECT_FALSE(fs::exists(folder_ / "Morvane.bak"));
      EXPECT_TRUE(ended_.empty());
      EXPECT_EQ(window.progressTimer.interval(), 0);
      EXPECT_EQ(Started(100ms), "");
    } else {
      EXPECT_TRUE(host_.messages().empty());
      EXPECT_EQ(ReadFileBytes(folder_ / "Morvane"), standIn_);
      EXPECT_EQ(ReadFileBytes(folder_ / "Morvane.bak"), "old program");
      EXPECT_EQ(fs::status(folder_ / "Morvane").permissions(), fs::perms(0755));
      EXPECT_EQ(Started(), "Morvane -d\n");
      EXPECT_EQ(ended_, std::vector<int>{0});
    }
    host_.close(window);
    EXPECT_TRUE(mainClosed_);
    mainClosed_ = false;
    host_.open(main_, ui::Modality::Modeless);
  }
}

TEST_F(SelfUpdateTest, ClosingTheWindowMidDownloadLeavesTheProgramAsItWas) {
  ASSERT_TRUE(WriteFileAtomically(folder_ / "Morvane", "old program"));
  server_.setRoute("/new/Morvane", {.body = standIn_, .chunkBytes = 4096, .pauseMs = 40});
  SelfUpdateWindow& window = Open(Environment({"-g"}, "tessel.dat"));
  EXPECT_EQ(window.progressTimer.interval(), 10);
  ASSERT_TRUE(host_.runUntil([] { return DownloadTaskBytesDone(GetGlobals().UpdateDownload) > 0; }));
  window.progressTimer.tick();
  EXPECT_GE(window.progress.value(), 0);
  EXPECT_LT(window.progress.value(), 100);
  EXPECT_EQ(main_->title(), "正在下载更新文件：" + std::to_string(window.progress.value()) + "%");

  host_.close(window);
  EXPECT_TRUE(mainClosed_);  // the main window's closing compacts the database and ends the program
  const std::int64_t bytes = DownloadTaskBytesDone(GetGlobals().UpdateDownload);
  std::this_thread::sleep_for(300ms);
  host_.runUiTasks();
  EXPECT_EQ(DownloadTaskBytesDone(GetGlobals().UpdateDownload), bytes);  // the transfer has stopped
  EXPECT_LT(bytes, static_cast<std::int64_t>(standIn_.size()));
  EXPECT_EQ(ReadFileBytes(folder_ / "Morvane"), "old program");
  EXPECT_FALSE(fs::exists(folder_ / "Morvane.bak"));
  EXPECT_TRUE(host_.messages().empty());
  EXPECT_TRUE(ended_.empty());
  EXPECT_EQ(Started(100ms), "");
}

TEST_F(SelfUpdateTest, TheFinishingStartReportsAndStartsTheProgramAgain) {
  ASSERT_TRUE(WriteFileAtomically(folder_ / "Morvane", standIn_));
  ASSERT_EQ(chmod((folder_ / "Morvane").c_str(), 0755), 0);
  SelfUpdateWindow& window = Open(Environment({"-d"}, "Morvane"));
  EXPECT_EQ(main_->title(), "更新完成");
  EXPECT_EQ(window.progress.value(), 100);
  EXPECT_EQ(host_.messages(), (std::vector<ui::TestHost::Message>{{"更新完成", "提示"}}));
  EXPECT_EQ(Started(), "Morvane\n");
  EXPECT_EQ(ended_, std::vector<int>{0});
  EXPECT_EQ(ReadFileBytes(folder_ / "Morvane"), standIn_);
}

TEST_F(SelfUpdateTest, AnotherArgumentOnlyShowsTheNotes) {
  SelfUpdateWindow& window = Open(Environment({"-x"}, "Morvane"));
  EXPECT_EQ(window.notesBox.text(), "更新说明：修正了若干错误");
  EXPECT_TRUE(host_.messages().empty());
  EXPECT_TRUE(ended_.empty());
  EXPECT_EQ(window.progressTimer.interval(), 0);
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
  for (const auto& c : cases) EXPECT_EQ(DownloadPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

}  // namespace
}  // namespace morvane
