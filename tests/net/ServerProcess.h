#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "Process.h"

namespace nettest {

// The real gloomward-server on 127.0.0.1 with a fresh data folder (new database, new key),
// stopped with the object.
class ServerProcess {
 public:
  ServerProcess();
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const std::string& url() const { return url_; }              // "https://127.0.0.1:<port>"
  const std::string& pinnedKey() const { return pinnedKey_; }  // as the server wrote it
  const std::filesystem::path& dataFolder() const { return data_.path(); }

  // Runs "gloomward-server --data DIR add-account EMAIL PASSWORD"; throws when it fails.
  void addAccount(const std::string& email, const std::string& password) const;

 private:
  testsupport::TempFolder data_{"gloomward-net-server"};
  pid_t pid_ = -1;
  std::string url_;
  std::string pinnedKey_;
};

}  // namespace nettest
