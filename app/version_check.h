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

inline constexpr std::string_view kVersionPagePath = "/cert/dsadasd/et888ede/dsadas/zheng.php";

// "http://" + host + the version page's path.
std::string VersionPageUrl(std::string_view host);

// The version the page announces: the text between "最新版本/" and the
// first "//" after it; empty when the page is empty or a marker is missing.
// A page in GBK is read as such.
std::string AnnouncedVersion(std::string_view page);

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
