/*
 * Keeps one process-wide certificate authority file behind a mutex. ApplyPeerChecks copies it onto
 * each handle along with the peer and host checks, so a file set later affects only handles set up
 * afterwards. The other helpers wire callbacks, test for the https scheme and turn a CURLcode into
 * user text.
 */
#include "curl_setup.h"

#include <cctype>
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
  // The value 2 requires the certificate's name to match the host; 1 would not.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  std::lock_guard lock(authorityMutex);
  // libcurl copies the text.
  if (!authorityFile.empty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, authorityFile.c_str());
    // CAPATH is cleared so that only the set file's authorities count, not a system folder as
    // well.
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

bool IsHttpsAddress(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return true;
}

std::string TransferFailure(CURLcode result, const char* errorText) {
  std::string reason;
  switch (result) {
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
      reason = "连接在文件传完之前断开";
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      reason = "无法连接服务器";
      break;
    case CURLE_OPERATION_TIMEDOUT:
      reason = "连接超时";
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
      reason = "服务器的证书没有通过检查";
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
      reason = "只从https地址下载";
      break;
    default:
      reason = "传输出错";
  }
  // libcurl's detailed error buffer is preferred; when it is null or empty, curl_easy_strerror's
  // general text for the code is used.
  return "下载失败：" + reason + "（" + (errorText && errorText[0] ? errorText : curl_easy_strerror(result)) + "）";
}

}  // namespace morvane
