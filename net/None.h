#pragma once

namespace gloomward {

// The record of an answer that is not read.
struct None {};

template <typename BasicJsonType>
void to_json(BasicJsonType& json, const None&) {
  json = BasicJsonType::object();
}

template <typename BasicJsonType>
void from_json(const BasicJsonType&, None&) {}

}  // namespace gloomward
