#include "fetch_page.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "curl_setup.h"
#include "platform/text/ascii_case.h"

namespace morvane {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultTimeoutSeconds = 90;
// A version or notes page is a few hundred bytes; a server that keeps
// sending is not allowed to fill the memory.
constexpr std::size_t kMaxResponseBytes = 8u << 20;

// What one worker shares with the caller: only the finished flag and the
// result, which the worker writes before it sets the flag.
struct FetchJob {
  std::atomic<bool> finished{false};
  FetchedBody result;
};

// Workers given up (at a time-out, or by their caller) keep running until
// their transfer notices the stop request; they are joined here when the
// program ends instead of holding up the window.
struct AbandonedWorkers {
  struct Worker {
    std::shared_ptr<FetchJob> job;
    std::jthread thread;
  };
  std::mutex mutex;
  std::list<Worker> workers;

  void Add(std::shared_ptr<FetchJob> job, std::jthread thread) {
    std::lock_guard lock(mutex);
    // Those that have ended since are joined at once (they are past their last write).
    std::erase_if(workers, [](const Worker& w) { return w.job->finished.load(std::memory_order_acquire); });
    workers.push_back({std::move(job), std::move(thread)});
  }
};

AbandonedWorkers& Abandoned() {
  static AbandonedWorkers abandoned;
  return abandoned;
}

// One cookie store for every fetch, so a cookie a page sets goes with the
// later requests to its host.
class CookieShare {
 public:
  CookieShare() : share_(curl_share_init()) {
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &Lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &Unlock);
    curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
  }
  CookieShare(const CookieShare&) = delete;
  CookieShare& operator=(const CookieShare&) = delete;
  CURLSH* get() const { return share_; }

 private:
  static void Lock(CURL*, curl_lock_data, curl_lock_access, void* self) {
    static_cast<CookieShare*>(self)->mutex_.lock();
  }
  static void Unlock(CURL*, curl_lock_data, void* self) { static_cast<CookieShare*>(self)->mutex_.unlock(); }

  CURLSH* share_;
  std::mutex mutex_;
};

CURLSH* Cookies() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  static CookieShare* share = initialised ? new CookieShare : nullptr;  // lives until the process ends
  return share ? share->get() : nullptr;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view name) {
  return std::search(text.begin(), text.end(), name.begin(), name.end(), SameIgnoringAsciiCase) != text.end();
}

// The caller's header lines with the browser-like defaults added where the
// caller gave none of that name.
curl_slist* HeaderList(const FetchRequest& request, bool post) {
  std::string lines = request.headers;
  if (!ContainsIgnoringCase(lines, "Accept: "))
    lines += "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
             "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";
  if (!ContainsIgnoringCase(lines, "Referer: ")) lines += "Referer: " + request.url + "\r\n";
  if (!ContainsIgnoringCase(lines, "Accept-Language: ")) lines += "Accept-Language: zh-cn\r\n";
  // An empty POST goes without a content type.
  if (post && request.body.empty()) lines += "Content-Type:\r\n";

  curl_slist* list = nullptr;
  std::size_t from = 0;
  while (from < lines.size()) {
    std::size_t to = lines.find('\n', from);
    if (to == std::string::npos) to = lines.size();
    std::string line = lines.substr(from, to - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) list = curl_slist_append(list, line.c_str());
    from = to + 1;
  }
  return list;
}

struct Transfer {
  std::stop_token stop;
  std::string body;
  bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer.body.size() + bytes > kMaxResponseBytes) {
    transfer.tooLarge = true;
    return 0;  // ends the transfer with an error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

int CheckStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

FetchedBody Failed(std::string why) {
  FetchedBody failed;
  failed.why = std::move(why);
  return failed;
}

FetchedBody Perform(const FetchRequest& request, std::stop_token stop, long timeoutMs) {
  const bool post = request.method == "POST";
  if (!post && !request.method.empty() && request.method != "GET") return Failed("不支持的请求方法");

  CURL* curl = curl_easy_init();
  if (!curl) return Failed("无法开始下载");
  Transfer transfer{std::move(stop), {}, false};
  curl_slist* headers = HeaderList(request, post);

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // A page asked for over https never continues over plain http: whoever
  // could change that hop would choose what the page says.
  const char* protocols = IsHttpsAddress(request.url) ? "https" : "http,https";
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
  ApplyPeerChecks(curl);
  // A blank proxy means a direct connection, whatever the environment says.
  const bool blankProxy = std::all_of(request.proxy.begin(), request.proxy.end(), [](char c) { return c == ' '; });
  curl_easy_setopt(curl, CURLOPT_PROXY, blankProxy ? "" : request.proxy.c_str());
  if (post) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
  }
  if (CURLSH* cookies = Cookies()) {
    curl_easy_setopt(curl, CURLOPT_SHARE, cookies);
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  }
  SetTransferCallbacks(curl, &WriteBody, &CheckStop, &transfer);
  // The caller gives up at the time-out; this only makes the worker end soon after.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  char errorText[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  FetchedBody result;
  const CURLcode outcome = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (outcome != CURLE_OK) {
    result.why = transfer.tooLarge ? "页面超过8 MiB" : TransferFailure(outcome, errorText);
    result.refused = outcome == CURLE_UNSUPPORTED_PROTOCOL;
  } else if (status != 200) {
    result.why = "服务器回应 HTTP " + std::to_string(status);
  } else {
    result.body = std::move(transfer.body);
    result.ok = true;
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result;
}

}  // namespace

FetchedBody FetchBody(const FetchRequest& request, const std::function<void()>& processEvents,
                      const std::function<bool()>& givenUp) {
  const int seconds = request.timeoutSeconds > 0 ? request.timeoutSeconds : kDefaultTimeoutSeconds;
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  Cookies();  // set libcurl up before any worker runs

  auto job = std::make_shared<FetchJob>();
  std::jthread worker([job, request, seconds](std::stop_token stop) {
    job->result = Perform(request, std::move(stop), seconds * 1000L);
    job->finished.store(true, std::memory_order_release);
  });

  while (!job->finished.load(std::memory_order_acquire)) {
    if (processEvents) processEvents();
    const bool timedOut = Clock::now() >= deadline;
    if (timedOut || (givenUp && givenUp())) {
      worker.request_stop();
      Abandoned().Add(std::move(job), std::move(worker));
      if (processEvents) processEvents();
      return Failed(timedOut ? "下载失败：连接超时" : "下载已停止");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  worker.join();
  return std::move(job->result);
}

std::string PageTextOf(const FetchedBody& fetched) {
  // The page is text: it ends at its first zero byte.
  return fetched.body.substr(0, fetched.body.find('\0'));
}

std::string FetchPage(const FetchRequest& request, const std::function<void()>& processEvents) {
  return PageTextOf(FetchBody(request, processEvents));
}

}  // namespace morvane
