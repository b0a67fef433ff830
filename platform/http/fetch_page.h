// fetch_page.h: one small web page over HTTP(S), waited for without
// freezing the window.
#ifndef MORVANE_PLATFORM_HTTP_FETCH_PAGE_H
#define MORVANE_PLATFORM_HTTP_FETCH_PAGE_H

#include <functional>
#include <string>

namespace morvane {

struct FetchRequest {
  // "http://host[:port]/path?query"; https works with certificate checks,
  // and an https request follows redirects to https addresses only.
  std::string url;
  std::string method;   // "", "GET" or "POST"; anything else sends nothing
  std::string proxy;    // "host:port", or blank for a direct connection
  std::string headers;  // extra request header lines, each ended by CR LF
  std::string body;     // the body of a POST
  int timeoutSeconds = 0;  // 0 (or less): 90 seconds
};

// What a request brought.
struct FetchedBody {
  bool ok = false;       // an answer with status 200 arrived whole
  std::string body;      // its body, zero bytes included; empty when not ok
  std::string why;       // when not ok: why, in words for the user
  bool refused = false;  // the address or a redirect named a scheme the request may not use
};

// Runs the request on a worker and waits for it on the calling thread,
// calling processEvents on every pass so the window keeps responding. At
// the time-out, or once given up holds (asked on every pass), the worker is
// asked to stop and whatever it still does is never seen; the call does
// not wait for it.
FetchedBody FetchBody(const FetchRequest& request, const std::function<void()>& processEvents = {},
                      const std::function<bool()>& givenUp = {});

// The page as text: FetchBody's body up to its first zero byte.
std::string PageTextOf(const FetchedBody& fetched);

// FetchBody's page as text; an empty text when the request failed, the
// status was not 200 or the time-out passed.
std::string FetchPage(const FetchRequest& request, const std::function<void()>& processEvents = {});

}  // namespace morvane

#endif
