/*
 * Percent-encodes single path segments and fills the numbered placeholders of a path pattern. Only
 * the pattern is scanned, so braces inside an inserted value are never taken for placeholders.
 */
#include "net/PathParam.h"

#include <stdexcept>

namespace gloomward {
namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void appendEscaped(std::string& out, unsigned char c) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  out += '%';
  // The high four bits give the first digit and the low four the second: "/" is 0x2F and becomes
  // "%2F".
  out += HEX[c >> 4];
  out += HEX[c & 0x0F];
}

}  // namespace

std::string pathParam(std::string_view value) {
  // Only a value that is wholly dots counts: ".." becomes "%2E%2E", while "a.b" stays as it is.
  const bool dotSegment = value == "." || value == "..";
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c) && !dotSegment)
      out += ch;
    else
      appendEscaped(out, c);
  }
  return out;
}

std::string formatPathEncoded(std::string_view pattern, const std::vector<std::string>& encoded) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
    const std::string_view digits = close == std::string_view::npos ? "" : pattern.substr(i + 1, close - i - 1);
    // Braces that do not enclose a plain number are ordinary text: "{id}" and "{}" come out
    // unchanged.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
      out += pattern[i];
      continue;
    }
    const std::size_t index = std::stoul(std::string(digits));
    if (index >= encoded.size())
      throw std::invalid_argument("The path pattern \"" + std::string(pattern) + "\" names {" + std::string(digits) +
                                  "} but " + std::to_string(encoded.size()) + " parameters were given");
    out += encoded[index];
    // The loop's increment then steps past the closing brace.
    i = close;
  }
  return out;
}

}  // namespace gloomward
