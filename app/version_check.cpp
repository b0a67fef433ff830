#include "version_check.h"

#include "platform/http/fetch_page.h"
#include "platform/http/texts_between.h"
#include "platform/text/encoding.h"

namespace morvane {

std::string_view UpdateHost() { return MORVANE_UPDATE_HOST; }

std::string VersionPageUrl(std::string_view host) {
  return "http://" + std::string(host) + std::string(kVersionPagePath);
}

std::string AnnouncedVersion(std::string_view page) {
  const std::string text = DecodeExchangeText(page).value_or(std::string());
  return TextsBetween(text, "最新版本/", "//");
}

std::string FetchAnnouncedVersion(std::string_view host, const std::function<void()>& processEvents,
                                  int timeoutSeconds) {
  if (host.empty()) return {};
  FetchRequest request;
  request.url = VersionPageUrl(host);
  request.method = "GET";
  request.timeoutSeconds = timeoutSeconds;
  return AnnouncedVersion(FetchPage(request, processEvents));
}

bool IsUpToDate(std::string_view announced) { return announced.empty() || announced == VersionText(); }

}  // namespace morvane
