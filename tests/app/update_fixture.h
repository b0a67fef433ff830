// What the self-update's tests share, whichever host shows the windows: a
// local HTTPS server in the maker's place with the version and notes pages,
// a new program signed by a throwaway key, a program folder of the test's
// own and a main window whose closing is seen.
#ifndef MORVANE_TESTS_APP_UPDATE_FIXTURE_H
#define MORVANE_TESTS_APP_UPDATE_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/self_update.h"
#include "core/globals.h"
#include "platform/files/file_bytes.h"
#include "platform/files/scratch_folder.h"
#include "platform/http/curl_setup.h"
#include "platform/http/local_https_server.h"
#include "platform/signing/signature.h"
#include "platform/text/encoding.h"

namespace morvane::testing {

inline constexpr const char* kVersionPage = "/cert/dsadasd/et888ede/dsadas/zheng.php";
inline constexpr const char* kNotesPage = "/cert/dsadasd/et888ede/dsadas/zhengzheng.php";

class UpdateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGlobals();
    SetCertificateAuthorityFile(server_.certificate());
    standIn_ = ReadFileBytes(MORVANE_UPDATE_STAND_IN).value();
    ServeNotes();
    AnnounceDownload(server_.url("/new/Morvane"));
    Publish("/new/Morvane", {.body = standIn_, .chunkBytes = 16384});
    main_->onDestroying = [this] { mainClosed_ = true; };
  }
  void TearDown() override {
    FreeGlobals();
    SetCertificateAuthorityFile({});
  }

  // The pages, answered after delayMs.
  void ServeNotes(int delayMs = 0) {
    server_.setRoute(kNotesPage, {.body = Utf8ToGbk("更新说明：修正了若干错误").value(), .delayMs = delayMs});
  }
  void AnnounceDownload(const std::string& address, int delayMs = 0) {
    server_.setRoute(kVersionPage,
                     {.body = "<p>最新版本/V9.9//</p><p>下载地址/" + address + "》</p>", .delayMs = delayMs});
  }

  // The file at path with its signature beside it, made with the maker's key
  // for the bytes given (the file's own when none).
  void Publish(const std::string& path, HttpsRoute file, std::optional<std::string> signedBytes = std::nullopt) {
    server_.setRoute(path + ".sig", {.body = maker_.sign(signedBytes.value_or(file.body))});
    server_.setRoute(path, std::move(file));
  }

  UpdateEnvironment Environment(std::vector<std::string> arguments, const std::string& runningName) {
    return {.host = server_.host(),
            .programDirectory = folder_,
            .runningProgram = folder_ / runningName,
            .arguments = std::move(arguments),
            .mainWindow = main_.get(),
            .endProgram = [this](int code) { ended_.push_back(code); },
            .publicKey = HexOf(maker_.publicKey()),
            .carryOn = [this] { ++carriedOn_; }};
  }

  // A fresh program folder holding the old program, for the next case.
  void Restart() {
    folder_.clear();
    ASSERT_TRUE(WriteFileAtomically(folder_ / "Morvane", "old program"));
    ended_.clear();
    carriedOn_ = 0;
    mainClosed_ = false;
  }

  // What the stand-in programs started by the update wrote, once they have.
  std::string Started(std::chrono::milliseconds wait = std::chrono::seconds(10)) const {
    for (const auto until = std::chrono::steady_clock::now() + wait; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(std::chrono::milliseconds(10)))
      if (auto text = ReadFileBytes(folder_ / "started.txt"); text && !text->empty() && text->back() == '\n')
        return *text;
    return "";
  }

  // Whether the server was asked for path after its first `earlier` requests.
  bool Requested(const std::string& path, std::size_t earlier = 0) const {
    const std::vector<std::string> requests = server_.requests();
    for (std::size_t i = earlier; i < requests.size(); ++i)
      if (requests[i].rfind("GET " + path + " ", 0) == 0) return true;
    return false;
  }

  LocalHttpsServer server_;
  const SigningKey maker_ = SigningKey::Generate();  // a throwaway key in the maker's place
  const ScratchFolder folder_{"morvane_update"};
  std::string standIn_;  // a program for this machine
  std::shared_ptr<ui::Window> main_ = std::make_shared<ui::Window>("Morvane", 968, 682);
  bool mainClosed_ = false;
  std::vector<int> ended_;
  int carriedOn_ = 0;
};

}  // namespace morvane::testing

#endif
