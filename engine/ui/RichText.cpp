/*
 * Scans marked-up text once from left to right and cuts it into coloured runs. At each position it
 * tries an opening tag, then a closing tag, and otherwise takes one character as text, so no input
 * makes the parse fail. RunBuilder keeps the stack of open colours and the text gathered since the
 * last colour change. The plain form goes through the same parse, so both agree on what counts as
 * a tag.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view OPEN_TAG = "<color=";
constexpr std::string_view CLOSE_TAG = "</color>";

// The names our texts use besides hex values.
constexpr std::array<std::pair<std::string_view, Color>, 18> NAMED_COLORS{{
    {"black", {0, 0, 0, 255}},
    {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},
    {"cyan", {0, 255, 255, 255}},
    {"green", {0, 128, 0, 255}},
    {"grey", {128, 128, 128, 255}},
    {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}},
    {"maroon", {128, 0, 0, 255}},
    {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},
    {"orange", {255, 165, 0, 255}},
    {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},
    {"silver", {192, 192, 192, 255}},
    {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
}};

std::optional<Color> hexColor(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The parse stops at the first character that is no hex digit; without the end check "12zz56"
  // would pass as 0x12.
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  // Six digits get an opaque alpha, ff8000 becoming 0xff8000ff, so both lengths unpack with the
  // same shifts.
  if (digits.size() == 6) value = (value << 8) | 0xff;
  auto channel = [value](int shift) { return static_cast<std::uint8_t>((value >> shift) & 0xff); };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::optional<Color> colorValue(std::string_view value) {
  if (value.starts_with('#')) return hexColor(value.substr(1));
  for (auto& [name, color] : NAMED_COLORS)
    if (name == value) return color;
  return std::nullopt;
}

// The colour of an opening tag at the start of `text` and the tag's length.
std::optional<std::pair<Color, std::size_t>> openingTag(std::string_view text) {
  if (!text.starts_with(OPEN_TAG)) return std::nullopt;
  std::size_t close = text.find('>', OPEN_TAG.size());
  if (close == std::string_view::npos) return std::nullopt;
  auto color = colorValue(text.substr(OPEN_TAG.size(), close - OPEN_TAG.size()));
  if (!color) return std::nullopt;
  // The length counts the brackets too: in `<color=red>` the '>' is at 10, so 11 characters are
  // consumed.
  return std::pair{*color, close + 1};
}

class RunBuilder {
 public:
  void add(char c) { pending_ += c; }
  void push(Color color) {
    // Text gathered so far belongs to the colour before the change, so it must leave before the
    // stack moves.
    flush();
    colors_.push_back(color);
  }
  bool pop() {
    if (colors_.empty()) return false;
    flush();
    colors_.pop_back();
    return true;
  }
  std::vector<TextRun> finish() {
    flush();
    return std::move(runs_);
  }

 private:
  // Neighbouring runs of one colour join, so a tag that changes nothing leaves no seam.
  void flush() {
    if (pending_.empty()) return;
    std::optional<Color> color = colors_.empty() ? std::nullopt : std::optional(colors_.back());
    if (!runs_.empty() && runs_.back().color == color)
      runs_.back().text += pending_;
    else
      runs_.push_back({std::move(pending_), color});
    // A moved-from string has no specified content, so it is emptied before it gathers again.
    pending_.clear();
  }

  std::vector<TextRun> runs_;
  std::vector<Color> colors_;
  std::string pending_;
};

}  // namespace

std::vector<TextRun> parseColorTags(std::string_view text) {
  RunBuilder runs;
  std::size_t i = 0;
  while (i < text.size()) {
    std::string_view rest = text.substr(i);
    if (auto tag = openingTag(rest)) {
      runs.push(tag->first);
      i += tag->second;
    } else if (rest.starts_with(CLOSE_TAG) && runs.pop()) {
      i += CLOSE_TAG.size();
    } else {
      // A failed tag gives up only its first character here, so in `<color=<color=red>` the inner
      // tag still counts.
      runs.add(text[i++]);
    }
  }
  return runs.finish();
}

std::string withoutColorTags(std::string_view text) {
  std::string shown;
  for (auto& run : parseColorTags(text)) shown += run.text;
  return shown;
}

}  // namespace engine
