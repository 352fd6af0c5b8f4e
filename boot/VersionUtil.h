#pragma once

namespace gloomward {

class VersionUtil {
 public:
  // This build's version: year, month and day, zero-padded, separated by points.
  static constexpr const char* VERION = "2020.03.14";
};

}  // namespace gloomward
