// An HTTPS server on 127.0.0.1 for tests: https_test_server.py in a child
// process, with a throwaway certificate made for it. Routes map a path to
// what the server answers and may change while it runs.
#ifndef MORVANE_TESTS_PLATFORM_HTTP_LOCAL_HTTPS_SERVER_H
#define MORVANE_TESTS_PLATFORM_HTTP_LOCAL_HTTPS_SERVER_H

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace morvane::testing {

struct HttpsRoute {
  int status = 200;
  std::string body;
  std::optional<std::int64_t> announcedLength;  // the Content-Length sent; the body's length when none; -1: none
  std::size_t chunkBytes = 0;                   // the body goes out in pieces of this size (0: whole)
  int pauseMs = 0;                              // between the pieces
  int delayMs = 0;                              // before the answer
  std::string location;                         // a Location header
  bool endless = false;                         // the body goes out again and again, never ending
  bool chunked = false;                         // in HTTP/1.1 chunked framing, beside any Content-Length
};

class LocalHttpsServer {
 public:
  LocalHttpsServer() {
    static std::atomic<int> serial{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("morvane_https_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    writeRoutes();

    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    const std::string script = MORVANE_HTTPS_TEST_SERVER;
    const std::string folder = folder_.string();
    std::vector<char*> argv = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                               const_cast<char*>(folder.c_str()), nullptr};
    const int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    stdin_ = toChild[1];
    if (spawned != 0) throw std::runtime_error("cannot start python3");
    FILE* out = fdopen(fromChild[0], "r");
    if (!out || fscanf(out, "%d", &port_) != 1) throw std::runtime_error("the HTTPS test server did not start");
    fclose(out);
  }

  ~LocalHttpsServer() {
    close(stdin_);  // the server ends when its input closes
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  void setRoute(const std::string& path, HttpsRoute route) {
    // A new file each time: a body being sent is never rewritten.
    const std::string bodyFile = "body" + std::to_string(bodies_++);
    std::ofstream(folder_ / bodyFile, std::ios::binary) << route.body;
    routes_[path] = {std::move(route), bodyFile};
    writeRoutes();
  }

  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return "https://" + host() + path; }
  // The certificate the server shows: trust it as a certificate authority.
  std::filesystem::path certificate() const { return folder_ / "cert.pem"; }
  // The request lines received, in order ("GET /path HTTP/1.1").
  std::vector<std::string> requests() const {
    std::vector<std::string> lines;
    std::ifstream in(folder_ / "requests.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  static std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    return quoted + "\"";
  }

  void writeRoutes() {
    std::string json = "{";
    int n = 0;
    for (const auto& [path, entry] : routes_) {
      const auto& [route, bodyFile] = entry;
      json += (n++ ? "," : "") + JsonString(path) + ": {\"status\": " + std::to_string(route.status) +
              ", \"body\": " + JsonString(bodyFile) + ", \"chunk\": " + std::to_string(route.chunkBytes) +
              ", \"pause_ms\": " + std::to_string(route.pauseMs) + ", \"delay_ms\": " + std::to_string(route.delayMs);
      if (route.announcedLength) json += ", \"announce\": " + std::to_string(*route.announcedLength);
      if (!route.location.empty()) json += ", \"location\": " + JsonString(route.location);
      if (route.endless) json += ", \"endless\": true";
      if (route.chunked) json += ", \"chunked\": true";
      json += "}";
    }
    json += "}";
    const std::filesystem::path temporary = folder_ / "routes.json.new";
    std::ofstream(temporary) << json;
    std::filesystem::rename(temporary, folder_ / "routes.json");
  }

  std::filesystem::path folder_;
  std::map<std::string, std::pair<HttpsRoute, std::string>> routes_;  // with the body's file
  int bodies_ = 0;
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

}  // namespace morvane::testing

#endif
