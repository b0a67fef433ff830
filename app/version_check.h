// version_check.h: the program's version and the maker's version page.
#ifndef MORVANE_APP_VERSION_CHECK_H
#define MORVANE_APP_VERSION_CHECK_H

#include <functional>
#include <string>
#include <string_view>

#include "core/version.h"

namespace morvane {

// The maker's web host is a build setting; with no host set no request is
// made.
std::string_view UpdateHost();
// A file of certificate authorities that the host's certificate is checked
// against in place of the system's (a build setting for a host of one's
// own); empty: the system's.
std::string_view UpdateCertificateAuthorityFile();

inline constexpr std::string_view kVersionPagePath = "/cert/dsadasd/et888ede/dsadas/zheng.php";
inline constexpr std::string_view kNotesPagePath = "/cert/dsadasd/et888ede/dsadas/zhengzheng.php";

// The pages come over HTTPS, the host's certificate checked: the version
// page names the program that an update downloads and runs.
// "https://" + host + the version page's path.
std::string VersionPageUrl(std::string_view host);
// "https://" + host + the release notes page's path.
std::string NotesPageUrl(std::string_view host);

// The page as text; a page in GBK is read as such.
std::string PageText(std::string_view page);

// The version the page announces: the text between "最新版本/" and the
// first "//" after it; empty when the page is empty or a marker is missing.
std::string AnnouncedVersion(std::string_view page);

// The new program's address on the version page: the text between
// "下载地址/" and the first "》" after it; empty when a marker is missing.
std::string DownloadAddress(std::string_view page);

// Fetches the version page from host (GET, 90 seconds at most, the window
// kept responsive through processEvents) and returns the announced version;
// an empty host makes no request and announces nothing.
std::string FetchAnnouncedVersion(std::string_view host, const std::function<void()>& processEvents,
                                  int timeoutSeconds = 0);

// The start goes on normally when nothing is announced or exactly this
// program's version text is.
bool IsUpToDate(std::string_view announced);

}  // namespace morvane

#endif
