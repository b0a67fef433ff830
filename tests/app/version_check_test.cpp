#include "app/version_check.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/http/local_http_server.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using morvane::testing::HttpReply;
using morvane::testing::LocalHttpServer;

TEST(VersionCheck, TheProgramIsV54) { EXPECT_EQ(VersionText(), "V5.4"); }

TEST(VersionCheck, AnnouncedVersionDecidesWhetherTheStartGoesOn) {
  const struct {
    const char* name;
    HttpReply reply;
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
  for (const auto& c : cases) {
    LocalHttpServer server([&](const std::string&) { return c.reply; });
    const std::string announced = FetchAnnouncedVersion(server.host(), {});
    EXPECT_EQ(announced, c.announced) << c.name;
    EXPECT_EQ(IsUpToDate(announced), c.upToDate) << c.name;
    ASSERT_EQ(server.requests().size(), 1u) << c.name;
    EXPECT_EQ(server.requests()[0].rfind("GET /cert/dsadasd/et888ede/dsadas/zheng.php HTTP/1.1\r\n", 0), 0u);
  }
}

TEST(VersionCheck, ASlowOrMissingServerAnnouncesNothing) {
  LocalHttpServer slow([](const std::string&) { return HttpReply(200, "最新版本/V5.5//", 5s); });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(FetchAnnouncedVersion(slow.host(), {}, 1), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);

  EXPECT_EQ(FetchAnnouncedVersion("127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()), {}), "");
}

TEST(VersionCheck, NoHostMakesNoRequest) {
  int passes = 0;
  EXPECT_EQ(FetchAnnouncedVersion("", [&] { ++passes; }), "");
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(IsUpToDate(""));
}

}  // namespace
}  // namespace morvane
