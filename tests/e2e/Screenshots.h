#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where the end-to-end tests leave their pictures: build/test-output/screenshots/SCREEN, made
// when missing ("" for the folder itself).
std::filesystem::path screenshotFolder(const std::string& screen);

// The script line that writes the next frame as SCREEN/NAME.png.
std::string screenshotLine(const std::string& screen, const std::string& name);

// The same picture in the phone's tall shape (NAME-540x960) and in a wide window
// (NAME-1280x720), ending in the tall shape again.
std::vector<std::string> atBothShapes(const std::string& screen, const std::string& name);
