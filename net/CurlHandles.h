#pragma once

#include <curl/curl.h>
#include <memory>

namespace gloomward {

// Owners of libcurl's handles: each frees its handle when it goes.
struct CurlEasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlMultiDeleter {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct CurlHeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlHeaderList = std::unique_ptr<curl_slist, CurlHeaderListDeleter>;

// New handles, after libcurl's one-time start-up. Empty when libcurl cannot make one.
CurlEasy makeCurlEasy();
CurlMulti makeCurlMulti();

}  // namespace gloomward
