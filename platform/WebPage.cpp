/*
 * Checks an address or a local file, logs it and hands it to an opener: the one set by
 * setWebPageOpener or, if that is empty, xdg-open in a child process. Both public functions meet
 * in open, so their checks apply to a replaced opener as well. Started process ids stay in a
 * static list, and each later start first collects the children that have ended, so they do not
 * pile up as zombies.
 */
#include "platform/WebPage.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {
namespace {

WebPageOpener& customOpener() {
  static WebPageOpener opener;
  return opener;
}

std::vector<pid_t>& startedBrowsers() {
  static std::vector<pid_t> pids;
  return pids;
}

// xdg-open hands the page to the browser and ends; collect the ones that did, without waiting.
void reapFinishedBrowsers() {
  auto& pids = startedBrowsers();
  // waitpid gives 0 only for a child still running; its id (ended) and -1 (an error) both drop the
  // entry.
  std::erase_if(pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool isWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

bool startBrowser(const std::string& url) {
  reapFinishedBrowsers();
  std::string program = "xdg-open";
  std::string address = url;
  std::vector<char*> argv{program.data(), address.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself; success means xdg-open was launched, not that a
  // page appeared.
  int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    engine::Log::error("Cannot open the web page " + url + ": xdg-open did not start (" + std::strerror(error) +
                       "); install xdg-utils to open pages from the game.");
    return false;
  }
  startedBrowsers().push_back(pid);
  return true;
}

bool open(const std::string& url) {
  if (auto& opener = customOpener()) return opener(url);
  return startBrowser(url);
}

}  // namespace

bool openWebPage(const std::string& url) {
  if (!isWebAddress(url)) {
    engine::Log::error("Refused to open the web page \"" + url + "\": expected an http:// or https:// address.");
    return false;
  }
  engine::Log::info("Opening web page: " + url);
  return open(url);
}

bool openLocalPage(const std::filesystem::path& file) {
  std::error_code error;
  // With the error_code overload a path that cannot be examined counts as no regular file instead
  // of throwing.
  if (!file.is_absolute() || file.extension() != ".html" || !std::filesystem::is_regular_file(file, error)) {
    engine::Log::error("Refused to open the page " + file.string() +
                       ": expected the absolute path of an existing .html file.");
    return false;
  }
  const std::string url = fileUrl(file);
  engine::Log::info("Opening page: " + url);
  return open(url);
}

std::string fileUrl(const std::filesystem::path& absolute) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const unsigned char c : absolute.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // The high four bits, then the low four: a space (0x20) becomes %20.
      url += HEX[c >> 4];
      url += HEX[c & 0xF];
    }
  }
  return url;
}

void setWebPageOpener(WebPageOpener opener) { customOpener() = std::move(opener); }

}  // namespace platform
