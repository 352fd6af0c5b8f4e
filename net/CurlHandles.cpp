#include "net/CurlHandles.h"

#include <stdexcept>

namespace gloomward {
namespace {

// libcurl's global state, set up before the first handle and released at exit.
class CurlLibrary {
 public:
  CurlLibrary() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      throw std::runtime_error("libcurl could not start (curl_global_init failed)");
  }
  ~CurlLibrary() { curl_global_cleanup(); }
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;
};

void startCurl() { static CurlLibrary library; }

}  // namespace

CurlEasy makeCurlEasy() {
  startCurl();
  return CurlEasy(curl_easy_init());
}

CurlMulti makeCurlMulti() {
  startCurl();
  return CurlMulti(curl_multi_init());
}

}  // namespace gloomward
