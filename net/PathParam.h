#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace gloomward {

// Path parameters from outside (ids, hashes) are encoded before they join a path, so they stay
// one segment: they cannot climb with "..", start a query with "?" or add segments with "/".

// One segment, percent-encoded: A-Z a-z 0-9 - . _ ~ stay, every other byte becomes %XX; the
// dot segments "." and ".." have their dots encoded too.
std::string pathParam(std::string_view value);

// `pattern` with "{0}", "{1}", ... replaced by the encoded parameters, in order. Throws
// std::invalid_argument when the pattern names a parameter that is not given.
std::string formatPathEncoded(std::string_view pattern, const std::vector<std::string>& encoded);

template <class P>
concept PathParameter = std::convertible_to<const P&, std::string_view> ||
    (std::integral<P> && !std::same_as<P, bool> && !std::same_as<P, char>);

// formatPath("/battle/win/{0}/{1}/{2}", hash, id, difficulty): whole numbers are written in
// the invariant form, texts are encoded with pathParam.
template <PathParameter... Params>
std::string formatPath(std::string_view pattern, const Params&... params) {
  [[maybe_unused]] auto encode = [](const auto& param) {
    if constexpr (std::integral<std::decay_t<decltype(param)>>)
      return std::to_string(param);
    else
      return pathParam(param);
  };
  return formatPathEncoded(pattern, {encode(params)...});
}

}  // namespace gloomward
