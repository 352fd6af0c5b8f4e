#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace picture_builder {

// A literal written as picture("...") in a source file.
struct PictureUse {
  std::filesystem::path file;
  int line = 0;
  std::string picture;
};

// Every picture("...") literal of one source text, the name after "picture" standing alone
// (not "mypicture(" or "load_picture("); `file` is only recorded in the results.
std::vector<PictureUse> findPictureUses(const std::string& source, const std::filesystem::path& file);

// The uses, in every .h and .cpp file under `folders` (in path order), of pictures that
// `known` lacks. Throws BuildError when a folder does not exist or a file cannot be read.
std::vector<PictureUse> findMissingPictures(const std::set<std::string>& known,
                                            const std::vector<std::filesystem::path>& folders);

}  // namespace picture_builder
