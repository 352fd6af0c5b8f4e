#pragma once

#include <optional>
#include <string>

#include "net/JsonHelper.h"

namespace gloomward {

// A snapshot of a record as JSON text, to tell later whether the player changed it.
class JsonBkp {
 public:
  std::optional<std::string> bkp;  // the record's JSON at the snapshot; empty before the first

  JsonBkp() = default;
  template <class T>
  explicit JsonBkp(const T& record) {
    SaveObject(record);
  }

  template <class T>
  void SaveObject(const T& record) {
    bkp = JsonHelper::ToJson(record);
  }

  // True when the record's JSON differs from the snapshot, or when there is none yet.
  template <class T>
  bool IsJsonChanged(const T& record) const {
    return JsonHelper::ToJson(record) != bkp;
  }
};

}  // namespace gloomward
