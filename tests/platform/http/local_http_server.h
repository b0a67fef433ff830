// A small HTTP server on 127.0.0.1 for tests: answers every request with
// what the test's handler returns, optionally after a delay.
#ifndef MORVANE_TESTS_PLATFORM_HTTP_LOCAL_HTTP_SERVER_H
#define MORVANE_TESTS_PLATFORM_HTTP_LOCAL_HTTP_SERVER_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace morvane::testing {

// What a handler hands back; the constructor lets tests write {status, body} or add a delay and
// extra headers.
struct HttpReply {
  HttpReply(int status, std::string body, std::chrono::milliseconds delay = {}, std::string headers = {})
      : status(status), body(std::move(body)), delay(delay), headers(std::move(headers)) {}
  int status;
  std::string body;
  std::chrono::milliseconds delay;  // before anything is sent
  std::string headers;              // extra header lines, each ended by CR LF
};

// Serves one connection at a time on a single background thread. Each request is stored under
// mutex_ before the handler sees it, so requests() returns a copy in arrival order.
class LocalHttpServer {
 public:
  using Handler = std::function<HttpReply(const std::string& request)>;

  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    // Port 0 in the zeroed address lets the system choose a free port; getsockname then reads back
    // which one it chose.
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  // stop_ must be set before join: Serve only checks it between 20 ms polls and 10 ms sleeps, and
  // it drops any reply still being delayed.
  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return "http://" + host() + path; }

  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // A port on which nothing listens.
  static int ClosedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
  }

 private:
  // Polls in 20 ms slices so a stop is noticed; it returns false only once stop_ is set.
  bool WaitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (!stop_)
      if (poll(&p, 1, 20) > 0) return true;
    return false;
  }

  void Serve() {
    while (WaitReadable(listener_)) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[4096];
      while (WaitReadable(client)) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        // A closed or failed connection also ends the read, and whatever arrived is recorded.
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
        // A request is complete when the header ends and Content-Length body bytes follow: with
        // the blank line at offset 100 and Content-Length: 7, 111 bytes are needed.
        const std::size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        const std::size_t lengthAt = request.find("Content-Length: ");
        const std::size_t bodyLength = lengthAt == std::string::npos ? 0 : std::stoul(request.substr(lengthAt + 16));
        if (request.size() >= end + 4 + bodyLength) break;
      }
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      const HttpReply reply = handler_(request);
      const auto until = std::chrono::steady_clock::now() + reply.delay;
      // The delay runs in 10 ms sleeps so the destructor need not wait it out.
      while (!stop_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!stop_) {
        // Every reply closes the connection and states its length; the extra headers go right
        // before the blank line, so each must end in CR LF.
        const std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                                 std::to_string(reply.body.size()) + "\r\nConnection: close\r\n" + reply.headers + "\r\n" + reply.body;
        send(client, text.data(), text.size(), MSG_NOSIGNAL);
      }
      close(client);
    }
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  // Written by the destructor's thread and read by the serving thread.
  std::atomic<bool> stop_{false};
  // mutable so the const requests() can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace morvane::testing

#endif
