/*
 * Hands out the strings compiled in through the GW_ macros and judges whether a link has a real
 * host. isRealLink reduces the link to its host with hostOf, then compares that host with reserved
 * names, so scheme, user, port and path have no say.
 */
#include "engine/platform/build_settings.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace gw {
namespace {

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The host of "scheme://user@host:port/path", lower case; empty when there is none.
std::string hostOf(std::string_view link) {
  if (const std::size_t scheme = link.find("://"); scheme != std::string_view::npos) link.remove_prefix(scheme + 3);
  link = link.substr(0, link.find_first_of("/?#"));
  if (const std::size_t user = link.rfind('@'); user != std::string_view::npos) link.remove_prefix(user + 1);
  link = link.substr(0, link.find(':'));
  while (!link.empty() && link.back() == '.') link.remove_suffix(1);  // "example.org." is example.org
  std::string host(link);
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  return host;
}

}  // namespace

std::string_view BuildSettings::adAppId() { return GW_AD_APP_ID; }
std::string_view BuildSettings::rewardedVideoUnitId() { return GW_AD_REWARDED_UNIT_ID; }
std::string_view BuildSettings::helpLink() { return GW_HELP_LINK; }

bool BuildSettings::hasHelpLink() { return isRealLink(helpLink()); }

bool BuildSettings::isRealLink(std::string_view link) {
  const std::string host = hostOf(link);
  if (host.empty()) return false;
  for (const std::string_view example : {"example.com", "example.net", "example.org"})
    if (host == example || endsWith(host, "." + std::string(example))) return false;
  for (const std::string_view reserved : {".example", ".invalid", ".test", ".localhost"})
    if (endsWith(host, reserved)) return false;
  return host != "localhost";
}

}  // namespace gw
