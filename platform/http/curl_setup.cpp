#include "curl_setup.h"

#include <mutex>
#include <string>

namespace morvane {

namespace {

std::mutex authorityMutex;
std::string authorityFile;  // guarded by authorityMutex

}  // namespace

void SetCertificateAuthorityFile(std::filesystem::path file) {
  std::lock_guard lock(authorityMutex);
  authorityFile = file.string();
}

void ApplyPeerChecks(CURL* curl) {
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  std::lock_guard lock(authorityMutex);
  // libcurl copies the text.
  if (!authorityFile.empty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, authorityFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  }
}

void SetTransferCallbacks(CURL* curl, curl_write_callback write, curl_xferinfo_callback progress, void* user) {
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, user);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, user);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

}  // namespace morvane
