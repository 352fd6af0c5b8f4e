#include "server/util/Log.h"

#include <iostream>
#include <mutex>

namespace gloomward::server {
namespace {

std::mutex& logMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void logInfo(std::string_view line) {
  const std::lock_guard lock(logMutex());
  std::cout << line << std::endl;
}

void logError(std::string_view line) {
  const std::lock_guard lock(logMutex());
  std::cerr << line << std::endl;
}

}  // namespace gloomward::server
