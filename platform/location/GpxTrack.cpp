/*
 * Reads a GPX document into timed points with expat. parseGpxTrack hands the whole text to the
 * parser, whose callbacks forward to a Reader: the start of a trkpt takes its coordinates, the
 * text of its time element is collected, and the end of the trkpt checks both and appends a point.
 * What is wrong with a point is noted in the Reader and thrown only after parsing, not from inside
 * expat's callbacks. readGpxTrack loads a file and adds its name to the message.
 */
#include "platform/location/GpxTrack.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <expat.h>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

std::optional<double> parseDouble(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12.5" passes, "12.5N" does not.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "2024-05-01T10:00:00Z", with optional fraction of a second and a "+hh:mm" offset instead of Z.
std::optional<double> parseIsoTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, consumed = 0;
  double second = 0;
  // %n is not counted in the result, so 6 means all fields were read; `consumed` then marks where
  // the zone begins.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &year, &month, &day, &hour, &minute, &second, &consumed) !=
      6)
    return std::nullopt;
  // Seconds run up to just below 61 to admit a leap second.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second < 0 || second >= 61)
    return std::nullopt;
  std::string_view zone = std::string_view(text).substr(consumed);
  double offset = 0;
  if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    auto hours = parseDouble(zone.substr(1, 2));
    auto minutes = parseDouble(zone.substr(4, 2));
    if (!hours || !minutes) return std::nullopt;
    // 12:00:00+02:00 gives an offset of 7200 s, which is subtracted below to reach 10:00:00 UTC.
    offset = (zone[0] == '+' ? 1 : -1) * (*hours * 3600 + *minutes * 60);
  } else if (zone != "Z" && !zone.empty()) {
    // A missing zone counts as UTC; any other ending is refused.
    return std::nullopt;
  }
  std::tm calendar{};
  calendar.tm_year = year - 1900;
  calendar.tm_mon = month - 1;
  calendar.tm_mday = day;
  calendar.tm_hour = hour;
  calendar.tm_min = minute;
  // timegm takes the fields as UTC, so the machine's own time zone plays no part.
  return static_cast<double>(timegm(&calendar)) + second - offset;
}

struct Reader {
  std::vector<TrackPoint> points;
  // The first problem found; once set, endElement adds no more points.
  std::optional<std::string> failure;
  bool inPoint = false;
  bool inTime = false;
  std::optional<Location> at;
  std::string time;

  std::string where() const { return "track point " + std::to_string(points.size() + 1); }

  void startElement(std::string_view name, const XML_Char** attributes) {
    if (name == "trkpt") {
      inPoint = true;
      // Otherwise a point without a time would inherit the one before it.
      time.clear();
      std::optional<double> lat, lon;
      // expat lists names and values in turn and ends the list with a null pointer.
      for (int i = 0; attributes[i]; i += 2) {
        std::string_view key = attributes[i];
        if (key == "lat") lat = parseDouble(attributes[i + 1]);
        if (key == "lon") lon = parseDouble(attributes[i + 1]);
      }
      at.reset();
      if (lat && lon && isOnEarth({*lat, *lon})) at = Location{*lat, *lon};
    } else if (inPoint && name == "time") {
      // Only within a point: a time in the file's metadata is not a point's time.
      inTime = true;
    }
  }

  void endElement(std::string_view name) {
    if (name == "time") inTime = false;
    if (name != "trkpt" || failure) return;
    inPoint = false;
    if (!at) {
      failure = where() + " has no lat and lon in degrees (-90..90, -180..180)";
      return;
    }
    auto seconds = parseIsoTime(time);
    if (!seconds) {
      failure = where() + " has no <time> of the form 2024-05-01T10:00:00Z; a replay needs the recorded times";
      return;
    }
    // Equal times pass; only a step back is refused.
    if (!points.empty() && *seconds < points.back().time) {
      failure = where() + " was recorded before the point ahead of it; expected times in order";
      return;
    }
    points.push_back({*at, *seconds});
  }
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  static_cast<Reader*>(data)->startElement(name, attributes);
}
void XMLCALL onEnd(void* data, const XML_Char* name) { static_cast<Reader*>(data)->endElement(name); }
void XMLCALL onText(void* data, const XML_Char* text, int length) {
  // expat may deliver one text in several pieces, so they are appended.
  auto* reader = static_cast<Reader*>(data);
  // Text of a time element only: a hostile file cannot make the reader keep anything else.
  if (reader->inTime && reader->time.size() < 64) reader->time.append(text, static_cast<std::size_t>(length));
}

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

std::vector<TrackPoint> parseGpxTrack(std::string_view text) {
  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
  if (!parser) throw std::runtime_error("GPX: out of memory for the XML parser");
  // XML_Parse takes the length as an int, so the size is checked before the cast.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw std::runtime_error("GPX: the document is larger than 2 GB; expected a recorded walk");
  Reader reader;
  XML_SetUserData(parser.get(), &reader);
  XML_SetElementHandler(parser.get(), onStart, onEnd);
  XML_SetCharacterDataHandler(parser.get(), onText);
  // XML_TRUE marks this as the last piece, so an unfinished document is an error too.
  if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_ERROR)
    throw std::runtime_error("GPX: not well-formed XML at line " +
                             std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                             XML_ErrorString(XML_GetErrorCode(parser.get())));
  if (reader.failure) throw std::runtime_error("GPX: " + *reader.failure);
  if (reader.points.empty()) throw std::runtime_error("GPX: no <trkpt> track point; expected a recorded track");
  return reader.points;
}

std::vector<TrackPoint> readGpxTrack(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("GPX: cannot read the file " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return parseGpxTrack(text.str());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(std::string(e.what()) + " (in " + file.string() + ")");
  }
}

}  // namespace platform
