/*
 * Checks FetchPage and FetchBody against local servers started inside each test. Each test builds
 * a FetchRequest with Request, points it at a server whose handler or routes fix the answer, and
 * then checks two things: the text returned, and the raw requests the server recorded. FetchPage
 * returns empty text for a non-200 status, a refused connection, a time-out, an unsupported method
 * or a refused redirect. The https test must install the server's certificate with
 * SetCertificateAuthorityFile before it fetches, and it resets the file to an empty path when it
 * ends.
 */
#include "platform/http/fetch_page.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/http/curl_setup.h"
#include "platform/http/local_http_server.h"
#include "platform/http/local_https_server.h"

namespace morvane {
namespace {

using testing::HttpReply;
using testing::LocalHttpServer;
using testing::LocalHttpsServer;
using namespace std::chrono_literals;

// Sets only the URL and leaves every other field at its default; tests then change method, body,
// headers or timeoutSeconds as they need.
FetchRequest Request(std::string url) {
  FetchRequest request;
  request.url = std::move(url);
  return request;
}

// The zero-byte case shows that FetchPage's text ends at the first zero byte: the 7-byte body
// "abc\0def" comes back as "abc".
TEST(FetchPage, ReturnsTheBodyOfAnOkAnswerOnly) {
  const struct {
    const char* name;
    HttpReply reply;
    std::string expected;
  } cases[] = {
      {"ok", {200, "最新版本/V5.4//"}, "最新版本/V5.4//"},
      {"not found", {404, "missing"}, ""},
      {"server error", {500, "oops"}, ""},
      {"zero byte ends the text", {200, std::string("abc\0def", 7)}, "abc"},
      {"empty body", {200, ""}, ""},
  };
  for (const auto& c : cases) {
    // A new server for each case, so each case's reply and recorded requests stay apart.
    LocalHttpServer server([&](const std::string&) { return c.reply; });
    EXPECT_EQ(FetchPage(Request(server.url("/page"))), c.expected) << c.name;
  }
}

// Caller headers replace only the default Accept line; Referer, which repeats the request's own
// URL, Accept-Language and User-Agent are still sent.
TEST(FetchPage, SendsTheDefaultHeadersOnlyWhereTheCallerGaveNone) {
  LocalHttpServer server([](const std::string&) { return HttpReply{200, "x"}; });
  const std::string url = server.url("/a/b.php?x=1");
  FetchRequest request = Request(url);
  request.headers = "accept: text/plain\r\n";
  ASSERT_EQ(FetchPage(request), "x");
  const std::string sent = server.requests().at(0);
  // rfind with position 0 tests for a prefix, so the request line must open the request.
  EXPECT_EQ(sent.rfind("GET /a/b.php?x=1 HTTP/1.1\r\n", 0), 0u) << sent;
  EXPECT_NE(sent.find("accept: text/plain\r\n"), std::string::npos);
  EXPECT_EQ(sent.find("Accept: image/gif"), std::string::npos);
  EXPECT_NE(sent.find("Referer: " + url + "\r\n"), std::string::npos);
  EXPECT_NE(sent.find("Accept-Language: zh-cn\r\n"), std::string::npos);
  EXPECT_NE(sent.find("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"), std::string::npos);
}

// The PUT call reaches no server at all, which is why only two requests are recorded for three
// calls.
TEST(FetchPage, PostsItsBodyAndSendsNothingForAnUnknownMethod) {
  LocalHttpServer server([](const std::string&) { return HttpReply{200, "done"}; });
  FetchRequest post = Request(server.url("/p"));
  post.method = "POST";
  post.body = "a=1&b=2";
  EXPECT_EQ(FetchPage(post), "done");
  post.body.clear();
  EXPECT_EQ(FetchPage(post), "done");
  post.method = "PUT";
  EXPECT_EQ(FetchPage(post), "");

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].rfind("POST /p HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(requests[0].find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
  EXPECT_NE(requests[0].find("\r\n\r\na=1&b=2"), std::string::npos);
  // A POST with an empty body carries no form Content-Type header.
  EXPECT_EQ(requests[1].find("Content-Type:"), std::string::npos);
}

// Cookies set by one FetchPage call are sent by a later call to the same host.
TEST(FetchPage, SendsACookieThatAnEarlierPageSet) {
  LocalHttpServer server([](const std::string& request) {
    if (request.rfind("GET /first", 0) == 0) return HttpReply(200, "first", {}, "Set-Cookie: visit=abc; Path=/\r\n");
    return HttpReply{200, "second"};
  });
  EXPECT_EQ(FetchPage(Request(server.url("/first"))), "first");
  EXPECT_EQ(FetchPage(Request(server.url("/second"))), "second");
  EXPECT_NE(server.requests().at(1).find("Cookie: visit=abc\r\n"), std::string::npos) << server.requests().at(1);
}

TEST(FetchPage, GivesUpAtTheTimeOutWhileTheWindowKeepsWorking) {
  // The 5 s delay outlasts the 1 s time-out set below, so the fetch has to give up first.
  LocalHttpServer server([](const std::string&) { return HttpReply{200, "late", 5s}; });
  int passes = 0;
  const auto start = std::chrono::steady_clock::now();
  FetchRequest request = Request(server.url("/slow"));
  request.timeoutSeconds = 1;
  // The second argument is called again and again while FetchPage waits.
  EXPECT_EQ(FetchPage(request, [&] { ++passes; }), "");
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 1s);
  EXPECT_LT(waited, 3s);
  EXPECT_GT(passes, 10);  // the window was served all along
}

TEST(FetchPage, ReturnsEmptyAtOnceWhenNothingListens) {
  const auto start = std::chrono::steady_clock::now();
  // ClosedPort gives a port that was just released, so the connection is refused instead of
  // hanging.
  EXPECT_EQ(FetchPage(Request("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/")), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// The version page names the program an update downloads: once asked for
// over https, no hop of it may go over plain http.
TEST(FetchBody, AnHttpsPageFollowsRedirectsToHttpsOnly) {
  LocalHttpsServer server;
  SetCertificateAuthorityFile(server.certificate());
  const std::string page("最新版本/V9.9//\0signature bytes", 34);
  server.setRoute("/page", {.body = page});
  server.setRoute("/moved", {.status = 302, .location = server.url("/page")});
  server.setRoute("/to-http", {.status = 302, .location = "http://" + server.host() + "/page"});

  // FetchBody keeps the body byte for byte, while PageTextOf cuts it at the zero byte.
  const FetchedBody moved = FetchBody(Request(server.url("/moved")));
  EXPECT_TRUE(moved.ok) << moved.why;
  EXPECT_EQ(moved.body, page);  // the whole body, zero byte and all
  EXPECT_EQ(PageTextOf(moved), "最新版本/V9.9//");

  // The redirect drops to plain http, so FetchBody refuses it, keeps no body, and explains why in
  // why.
  const FetchedBody toHttp = FetchBody(Request(server.url("/to-http")));
  EXPECT_FALSE(toHttp.ok);
  EXPECT_TRUE(toHttp.refused);
  EXPECT_EQ(toHttp.body, "");
  EXPECT_NE(toHttp.why.find("只从https地址下载"), std::string::npos) << toHttp.why;
  EXPECT_EQ(FetchPage(Request(server.url("/to-http"))), "");
  SetCertificateAuthorityFile({});
}

}  // namespace
}  // namespace morvane
