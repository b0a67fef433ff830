// curl_setup.h: what every transfer of the program sets on libcurl. Every
// HTTPS peer is checked against certificate authorities: the system's,
// unless a file of them was set in their place (a test's throwaway
// authority, or a build's for a server of its own).
#ifndef MORVANE_PLATFORM_HTTP_CURL_SETUP_H
#define MORVANE_PLATFORM_HTTP_CURL_SETUP_H

#include <curl/curl.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace morvane {

// An empty path goes back to the system's authorities.
void SetCertificateAuthorityFile(std::filesystem::path file);

// Sets the transfer to check the peer's certificate and host name.
void ApplyPeerChecks(CURL* curl);

// The body goes to write, and progress runs often while the transfer runs
// (a non-zero result ends it), both with user; no signals are used, so the
// transfer may run on any thread.
void SetTransferCallbacks(CURL* curl, curl_write_callback write, curl_xferinfo_callback progress, void* user);

// True for an address whose scheme is https (in any letter case).
bool IsHttpsAddress(std::string_view url);

// Why a transfer failed, in words for the user: "下载失败：" with the common
// reasons in the program's words, libcurl's own text after them.
std::string TransferFailure(CURLcode result, const char* errorText);

}  // namespace morvane

#endif
