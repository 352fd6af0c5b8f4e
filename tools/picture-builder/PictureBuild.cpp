/*
 * Draws the pictures listed in a table from the icons of an icon set, skipping those already up to
 * date. Both inputs are read and all icon names checked before anything is drawn, so a misspelt
 * name stops the build with no picture changed. A picture is drawn again unless its file is newer
 * than the table, the icon set and the running program and has the wanted width. Each drawing goes
 * from an SVG in a scratch folder to a partial file beside its target, and is then renamed into
 * place.
 */
#include "PictureBuild.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "BuildError.h"
#include "IconSet.h"
#include "PictureTable.h"
#include "Rasterizer.h"
#include "SvgPicture.h"

namespace picture_builder {
namespace {

namespace fs = std::filesystem;

// A private folder for the SVG documents handed to rsvg-convert, removed with its contents.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "picture-builder-XXXXXX").string();
    // mkdtemp replaces the six X's in the string itself, so the pattern holds the real folder name
    // only after this call.
    if (mkdtemp(pattern.data()) == nullptr) {
      throw BuildError("cannot create a scratch folder under " + fs::temp_directory_path().string());
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    // A destructor must not throw, so a failed removal is passed over.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object was still using it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The width recorded in a PNG's header, or nothing when the file is not a PNG.
std::optional<std::uint32_t> pngWidth(const fs::path& png) {
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  // Covers the 8-byte signature, the first chunk's length and type, and the width and height, 4
  // bytes each. A shorter file counts as no PNG.
  std::array<unsigned char, 24> head{};
  std::ifstream in(png, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
  if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return std::nullopt;
  // PNG stores numbers with the highest byte first: the bytes 0, 0, 1, 0 give 256.
  return std::uint32_t{head[16]} << 24 | std::uint32_t{head[17]} << 16 | std::uint32_t{head[18]} << 8 |
         std::uint32_t{head[19]};
}

bool isUpToDate(const fs::path& png, fs::file_time_type inputsChanged, int size) {
  std::error_code error;
  const auto written = fs::last_write_time(png, error);
  // A missing file sets the error and ends the test there. A file exactly as old as the inputs is
  // drawn again, since the order of the two changes cannot be told.
  return !error && written > inputsChanged && pngWidth(png) == static_cast<std::uint32_t>(size);
}

std::string unknownIconMessage(const std::string& at, const PictureRow& row, const BuildOptions& options,
                               const IconSet& icons) {
  std::string message = at + "unknown icon \"" + row.icon + "\" for picture \"" + row.picture +
                        "\"; expected an icon name of " + options.icons.string();
  const std::vector<std::string> similar = icons.namesSharingAWord(row.icon, 8);
  for (std::size_t i = 0; i < similar.size(); ++i) {
    // Two names give " (similar: a, b)"; with none, the whole bracket is left out.
    message += (i == 0 ? " (similar: " : ", ") + similar[i];
  }
  if (!similar.empty()) message += ")";
  return message;
}

}  // namespace

void buildPictures(const BuildOptions& options) {
  const std::vector<PictureRow> rows = readPictureTable(options.table);
  const IconSet icons = IconSet::load(options.icons);
  // Gives the start of a message, such as "pictures.csv:12: ", so that the faulty row can be
  // found.
  const auto where = [&](const PictureRow& row) {
    return options.table.string() + ":" + std::to_string(row.line) + ": ";
  };

  // Unknown icons are gathered first and thrown together. Past this check each row has its icon,
  // which the drawing loop relies on when it dereferences the result of find.
  std::vector<std::string> problems;
  for (const PictureRow& row : rows) {
    if (icons.find(row.icon) == nullptr) {
      problems.push_back(unknownIconMessage(where(row), row, options, icons));
    }
  }
  throwIfAny(problems);

  // A newer table, icon set or builder may draw any picture differently.
  const auto inputsChanged = std::max(
      {fs::last_write_time(options.table), fs::last_write_time(options.icons), fs::last_write_time("/proc/self/exe")});
  const ScratchFolder scratch;
  int drawn = 0;
  for (const PictureRow& row : rows) {
    const fs::path png = options.out / (row.picture + ".png");
    if (isUpToDate(png, inputsChanged, options.size)) continue;

    const fs::path svg = scratch.path() / "picture.svg";
    {
      // The inner block closes the file before the rasterizer reads it.
      std::ofstream file(svg);
      file << composeSvg(*icons.find(row.icon), row.tint, row.background);
      // Flushing brings out write errors that buffering would hide, such as a full disk.
      if (!file.flush()) throw BuildError("cannot write the scratch file " + svg.string());
    }
    // A picture name may contain folders, so the parent is made for each picture and not just once
    // for the output folder.
    fs::create_directories(png.parent_path());
    // Drawn beside its place and moved in only when whole, so a failed drawing never passes
    // for an up-to-date picture on the next build.
    const fs::path partial = png.string() + ".part";
    try {
      rasterize(svg, partial, options.size);
    } catch (const BuildError& e) {
      // Removes whatever a failed drawing left behind, then throws again with the table row and
      // the picture added to the message.
      fs::remove(partial);
      throw BuildError(where(row) + "cannot draw picture \"" + row.picture + "\" from icon \"" + row.icon +
                       "\": " + e.what());
    }
    // Both names lie in the same folder, so the rename replaces an older picture in one step.
    fs::rename(partial, png);
    ++drawn;
  }
  std::cout << "picture-builder: " << drawn << " pictures drawn, " << rows.size() - drawn << " up to date, in "
            << options.out.string() << '\n';
}

}  // namespace picture_builder
