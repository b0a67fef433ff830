/*
 * Builds the https addresses of the maker's version and notes pages from the host, turns a fetched
 * page into text and takes the announced version and the download address from between markers.
 * FetchAnnouncedVersion chains these for start-up, and IsUpToDate decides whether an update
 * starts.
 */
#include "version_check.h"

#include "platform/http/fetch_page.h"
#include "platform/http/texts_between.h"
#include "platform/text/encoding.h"

namespace morvane {

std::string_view UpdateHost() { return MORVANE_UPDATE_HOST; }

std::string_view UpdateCertificateAuthorityFile() { return MORVANE_UPDATE_CA_FILE; }

std::string VersionPageUrl(std::string_view host) {
  return "https://" + std::string(host) + std::string(kVersionPagePath);
}

std::string NotesPageUrl(std::string_view host) {
  return "https://" + std::string(host) + std::string(kNotesPagePath);
}

// A page that cannot be decoded becomes empty text, so neither marker is found in it.
std::string PageText(std::string_view page) { return DecodeExchangeText(page).value_or(std::string()); }

std::string AnnouncedVersion(std::string_view page) { return TextsBetween(PageText(page), "最新版本/", "//"); }

std::string DownloadAddress(std::string_view page) { return TextsBetween(PageText(page), "下载地址/", "》"); }

std::string FetchAnnouncedVersion(std::string_view host, const std::function<void()>& processEvents,
                                  int timeoutSeconds) {
  if (host.empty()) return {};
  FetchRequest request;
  request.url = VersionPageUrl(host);
  request.method = "GET";
  request.timeoutSeconds = timeoutSeconds;
  return AnnouncedVersion(FetchPage(request, processEvents));
}

// An empty announcement, as from no host or a page without the marker, counts as up to date, so it
// never starts an update.
bool IsUpToDate(std::string_view announced) { return announced.empty() || announced == VersionText(); }

}  // namespace morvane
