#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gloomward::bench {

struct HttpsAnswer {
  long status = 0;
  std::string contentType;  // the header's value as sent
  std::string body;
};

// One request to https://127.0.0.1:PORT PATH that trusts only `certificate` (PEM), with extra
// header lines ("jwt: ..."); a POST of the JSON `postBody` when one is given. On a connection
// of its own. Throws with curl's reason when no answer came within `limit`.
HttpsAnswer httpsRequest(int port, const std::string& path, const std::filesystem::path& certificate,
                         const std::vector<std::string>& headers = {},
                         const std::optional<std::string>& postBody = std::nullopt,
                         std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace gloomward::bench
