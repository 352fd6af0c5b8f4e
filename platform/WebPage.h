#pragma once

#include <functional>
#include <string>

namespace platform {

// Opens an http or https address in the desktop's browser through `xdg-open`, started
// directly (no shell) with the address as its only argument, and logs the address. Anything
// else (another scheme, an address starting with "-") is refused. Returns false when refused
// or when the browser could not be started; the reason is logged. Never blocks.
bool openWebPage(const std::string& url);

// How pages open; tests record the address instead of starting a browser. Answers whether
// the page was opened.
using WebPageOpener = std::function<bool(const std::string& url)>;
// Replaces the opener; an empty function restores the browser.
void setWebPageOpener(WebPageOpener opener);

}  // namespace platform
