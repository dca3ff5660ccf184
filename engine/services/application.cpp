/*
 * Checks a link's prefix and characters, then records it and passes it to the opener if one is
 * set.
 */
#include "engine/services/application.hpp"

#include "engine/services/log.hpp"

namespace hd {

namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool isOpenableLink(const std::string& url) {
  if (!(startsWith(url, "https://") || startsWith(url, "http://") || startsWith(url, "market://"))) return false;
  // The cast matters where char is signed: UTF-8 bytes above 0x7f would turn negative and count as
  // control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == 0x7f) return false;
  return true;
}
}  // namespace

bool Application::openUrl(const std::string& url) {
  if (!isOpenableLink(url)) {
    log_.error("Refused to open a link that is not a web or store address");
    return false;
  }
  opened_.push_back(url);
  if (urlOpener) urlOpener(url);
  return true;
}

}  // namespace hd
