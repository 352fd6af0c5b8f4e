#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Opens an http or https address in the desktop's browser through `xdg-open`, started
// directly (no shell) with the address as its only argument, and logs the address. Anything
// else (another scheme, an address starting with "-") is refused. Returns false when refused
// or when the browser could not be started; the reason is logged. Never blocks.
bool openWebPage(const std::string& url);

// Opens a page the game ships, an HTML file on this machine, the same way, as a file:// URL
// of its absolute path (percent-encoded). Refused unless `file` is an absolute path to an
// existing regular file ending in ".html": a local file of another kind could be opened by a
// program that runs it.
bool openLocalPage(const std::filesystem::path& file);

// The file:// URL of an absolute path: every byte but letters, digits, "-._~" and "/"
// percent-encoded.
std::string fileUrl(const std::filesystem::path& absolute);

// How pages open (web and local alike); tests record the address instead of starting a
// browser. Answers whether the page was opened.
using WebPageOpener = std::function<bool(const std::string& url)>;
// Replaces the opener; an empty function restores the browser.
void setWebPageOpener(WebPageOpener opener);

}  // namespace platform
