/*
 * Reads the picture table line by line and gathers the problems of all rows in one list, so a
 * single run reports them together. The first non-blank line is taken as the header; each later
 * one is split at its commas, trimmed and checked field by field. throwIfAny comes after the loop
 * and stands between the collected rows and the caller.
 */
#include "PictureTable.h"

#include <cctype>
#include <fstream>
#include <map>

#include "BuildError.h"

namespace picture_builder {
namespace {

constexpr const char* kHeaderExpected = "expected the header \"picture,icon,tint\" or \"picture,icon,tint,background\"";

std::string trimmed(std::string_view text) {
  // The carriage return is among the trimmed characters so that a table with CRLF line ends yields
  // the same fields.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const auto comma = line.find(',', start);
    // For the last field comma is npos, and the huge count it leaves makes substr stop at the end
    // of the line. There is no quoting, and "a,b," gives three fields with an empty last one.
    fields.push_back(trimmed(std::string_view(line).substr(start, comma - start)));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

bool isColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    // isxdigit is undefined for negative values, which a plain char may hold for bytes above 127.
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; }

// Parts of letters, digits, "_", "-", "." joined by "/", none empty or starting with "." or
// "-": the name cannot leave the output folder nor read as an option of rsvg-convert.
bool isSafePictureName(const std::string& name) {
  std::size_t start = 0;
  while (true) {
    const auto slash = name.find('/', start);
    const std::string_view part = std::string_view(name).substr(start, slash - start);
    // A leading, trailing or doubled slash gives an empty part; "Images/../x" fails at its second
    // part.
    if (part.empty() || part.front() == '.' || part.front() == '-') return false;
    for (char c : part) {
      if (!isNameChar(c)) return false;
    }
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

std::vector<PictureRow> readPictureTable(const std::filesystem::path& table) {
  std::ifstream in(table);
  if (!in) throw BuildError("cannot read the picture table " + table.string());

  const std::string where = table.string() + ":";
  std::vector<PictureRow> rows;
  std::vector<std::string> problems;
  std::map<std::string, int> lineOfPicture;
  bool headerSeen = false;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    // Skipped lines still advance the count, so messages match the line numbers of an editor.
    if (trimmed(text).empty()) continue;
    const std::vector<std::string> fields = splitFields(text);
    const std::string at = where + std::to_string(line) + ": ";
    if (!headerSeen) {
      // Set even when the header is wrong, so a bad header is one problem and the lines after it
      // are still checked as rows.
      headerSeen = true;
      const bool columnsKnown = fields.size() == 3 || (fields.size() == 4 && fields[3] == "background");
      if (!columnsKnown || fields[0] != "picture" || fields[1] != "icon" || fields[2] != "tint") {
        problems.push_back(at + kHeaderExpected + ", found \"" + trimmed(text) + "\"");
      }
      continue;
    }
    if (fields.size() != 3 && fields.size() != 4) {
      problems.push_back(at + "expected 3 or 4 columns (picture,icon,tint[,background]), found " +
                         std::to_string(fields.size()));
      continue;
    }
    PictureRow row{line, fields[0], fields[1], fields[2], fields.size() == 4 ? fields[3] : ""};
    if (!isSafePictureName(row.picture)) {
      problems.push_back(at + "picture name \"" + row.picture +
                         "\" must be a relative resource path like \"Images/ui/gold\" (letters, "
                         "digits, \"_\", \"-\", \".\" in parts joined by \"/\")");
    }
    if (row.icon.empty()) problems.push_back(at + "the icon column is empty");
    if (!isColour(row.tint)) {
      problems.push_back(at + "tint \"" + row.tint + "\" is not a colour written #RRGGBB");
    }
    if (!row.background.empty() && !isColour(row.background)) {
      problems.push_back(at + "background \"" + row.background +
                         "\" is not a colour written #RRGGBB (leave it empty for none)");
    }
    const auto [earlier, inserted] = lineOfPicture.emplace(row.picture, line);
    if (!inserted) {
      problems.push_back(at + "picture \"" + row.picture + "\" is already defined on line " +
                         std::to_string(earlier->second));
    }
    rows.push_back(std::move(row));
  }
  if (!headerSeen) problems.push_back(where + "1: the table is empty; " + kHeaderExpected);
  throwIfAny(problems);
  return rows;
}

}  // namespace picture_builder
