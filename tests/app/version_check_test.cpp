/*
 * Tests how the start-up's version check reads the version page and decides whether the start goes
 * on. FetchAnnouncedVersion gives the text between the markers of the page it is served, or ""
 * when the host is empty, unverified, plain HTTP, too slow, closed, or answers with an error
 * status. IsUpToDate then treats "" and the program's own VersionText as up to date. Each fixture
 * test makes the local server's certificate the authority before it runs and clears it afterwards.
 */
#include "app/version_check.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/http/curl_setup.h"
#include "platform/http/local_http_server.h"
#include "platform/http/local_https_server.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using morvane::testing::HttpsRoute;
using morvane::testing::LocalHttpServer;
using morvane::testing::LocalHttpsServer;

constexpr const char* kVersionPage = "/cert/dsadasd/et888ede/dsadas/zheng.php";

class VersionCheck : public ::testing::Test {
 protected:
  // Without this the local server's certificate would fail verification and every fetch would give
  // ""; TearDown clears it so later tests do not trust this server.
  void SetUp() override { SetCertificateAuthorityFile(server_.certificate()); }
  void TearDown() override { SetCertificateAuthorityFile({}); }
  LocalHttpsServer server_;
};

TEST(VersionText, TheProgramIsV54) { EXPECT_EQ(VersionText(), "V5.4"); }

TEST_F(VersionCheck, AnnouncedVersionDecidesWhetherTheStartGoesOn) {
  const struct {
    const char* name;
    HttpsRoute reply;
    std::string announced;
    bool upToDate;
  } cases[] = {
      {"same version", {200, "<b>最新版本/V5.4//</b>"}, "V5.4", true},
      {"newer version", {200, "最新版本/V5.5//下载地址/x》"}, "V5.5", false},
      {"older version", {200, "最新版本/V5.3//"}, "V5.3", false},
      {"other letter case", {200, "最新版本/v5.4//"}, "v5.4", false},
      {"page in GBK", {200, "\xD7\xEE\xD0\xC2\xB0\xE6\xB1\xBE/V5.5//"}, "V5.5", false},
      {"missing start marker", {200, "版本/V5.5//"}, "", true},
      {"missing end marker", {200, "最新版本/V5.5"}, "", true},
      {"empty page", {200, ""}, "", true},
      {"error page", {404, "最新版本/V5.5//"}, "", true},
  };
  // Only an exact match with "V5.4" is up to date, so "v5.4" is not. A page lacking either marker,
  // an empty page and a 404 all give "", which lets the start go on.
  for (const auto& c : cases) {
    server_.setRoute(kVersionPage, c.reply);
    const std::string announced = FetchAnnouncedVersion(server_.host(), {});
    EXPECT_EQ(announced, c.announced) << c.name;
    EXPECT_EQ(IsUpToDate(announced), c.upToDate) << c.name;
  }
  // Each case leads to exactly one request, always a GET of the version page, so the check neither
  // retries nor asks for other paths.
  const std::vector<std::string> requests = server_.requests();
  EXPECT_EQ(requests.size(), std::size(cases));
  for (const std::string& request : requests)
    EXPECT_EQ(request, "GET /cert/dsadasd/et888ede/dsadas/zheng.php HTTP/1.1");
}

TEST(DownloadAddress, IsBetweenItsMarkers) {
  // The address runs from just after "下载地址/" to the first "》" after it, so the later "》" is
  // ignored; if either marker is missing the result is "".
  EXPECT_EQ(DownloadAddress("最新版本/V5.5//下载地址/https://h/Morvane》 》"), "https://h/Morvane");
  EXPECT_EQ(DownloadAddress("下载地址/https://h/Morvane"), "");
  EXPECT_EQ(DownloadAddress("https://h/Morvane》"), "");
  EXPECT_EQ(DownloadAddress(""), "");
}

TEST_F(VersionCheck, AnUncheckedSlowOrMissingServerAnnouncesNothing) {
  // Only a host whose certificate checks out is believed.
  server_.setRoute(kVersionPage, {200, "最新版本/V5.5//"});
  // With no authority file the same server fails verification, so even a valid page announces
  // nothing.
  SetCertificateAuthorityFile({});
  EXPECT_EQ(FetchAnnouncedVersion(server_.host(), {}), "");
  SetCertificateAuthorityFile(server_.certificate());

  // A plain-HTTP server on the host is not believed either.
  LocalHttpServer plain([](const std::string&) { return testing::HttpReply(200, "最新版本/V5.5//"); });
  // The plain server answers the right text on any request, yet the result is still "".
  EXPECT_EQ(FetchAnnouncedVersion(plain.host(), {}, 2), "");

  server_.setRoute(kVersionPage, {.status = 200, .body = "最新版本/V5.5//", .delayMs = 5000});
  const auto start = std::chrono::steady_clock::now();
  // The reply is held back 5 s, but the call must return "" in under 3 s.
  EXPECT_EQ(FetchAnnouncedVersion(server_.host(), {}, 1), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);

  // A port with nothing listening gives "" rather than an error.
  EXPECT_EQ(FetchAnnouncedVersion("127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()), {}), "");
}

TEST(VersionCheckWithoutHost, MakesNoRequest) {
  int passes = 0;
  // With an empty host the callback is never called and "" comes back; IsUpToDate("") is true, so
  // the start goes on.
  EXPECT_EQ(FetchAnnouncedVersion("", [&] { ++passes; }), "");
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(IsUpToDate(""));
}

}  // namespace
}  // namespace morvane
