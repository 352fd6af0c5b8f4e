// Turns icons of an Iconify JSON set into the PNG pictures the game loads by path, and checks
// that every picture the code names is in the table. See assets/README.md.
#include <charconv>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildError.h"
#include "PictureBuild.h"
#include "PictureCheck.h"
#include "PictureTable.h"

namespace {

using namespace picture_builder;

constexpr const char* kUsage =
    "usage: picture-builder build --icons ICONS.json --table pictures.csv --out DIR [--size 256]\n"
    "       picture-builder check --table pictures.csv SOURCE_DIR...\n";

// Kept apart from other errors because main answers it with the usage text and exit code 2. Its
// handler must stay ahead of the one for std::exception, which would catch it too.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options given as "--name value"; every name must be one of `known`.
struct Arguments {
  // Keyed by the name with its dashes, "--table".
  std::map<std::string, std::string> options;
  std::vector<std::string> positional;
};

Arguments parseArguments(const std::vector<std::string>& args, const std::set<std::string>& known) {
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!args[i].starts_with("--")) {
      parsed.positional.push_back(args[i]);
      continue;
    }
    if (!known.contains(args[i])) throw UsageError("unknown option " + args[i]);
    if (i + 1 == args.size()) throw UsageError("option " + args[i] + " needs a value");
    // The next argument is the value whatever it looks like, even if it starts with "--"; a
    // repeated option keeps the last value.
    parsed.options[args[i]] = args[i + 1];
    ++i;
  }
  return parsed;
}

std::string required(const Arguments& arguments, const std::string& name) {
  const auto found = arguments.options.find(name);
  if (found == arguments.options.end()) throw UsageError("missing option " + name);
  return found->second;
}

int sizeOption(const Arguments& arguments) {
  const auto found = arguments.options.find("--size");
  // The default comes from BuildOptions, not from a second constant here.
  if (found == arguments.options.end()) return BuildOptions{}.size;
  const std::string& text = found->second;
  int size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  // from_chars takes no leading space or plus sign and stops at the first character that is no
  // digit; comparing end rejects "256px", which would otherwise pass as 256. Empty and overflowing
  // text set error.
  if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > 4096) {
    throw UsageError("--size " + text + " is not a side in pixels from 1 to 4096");
  }
  return size;
}

int runBuild(const std::vector<std::string>& args) {
  const Arguments arguments = parseArguments(args, {"--icons", "--table", "--out", "--size"});
  if (!arguments.positional.empty()) {
    throw UsageError("unexpected argument " + arguments.positional.front());
  }
  // The values fill BuildOptions by position: icons, table, out, size. Reordering the struct's
  // path fields would swap the paths without a compile error.
  buildPictures({required(arguments, "--icons"), required(arguments, "--table"), required(arguments, "--out"),
                 sizeOption(arguments)});
  return 0;
}

int runCheck(const std::vector<std::string>& args) {
  const Arguments arguments = parseArguments(args, {"--table"});
  if (arguments.positional.empty()) throw UsageError("check needs at least one SOURCE_DIR");
  const std::string table = required(arguments, "--table");

  std::set<std::string> known;
  // A bad table throws here, before a source file is read, so uses are not reported against a
  // partly read list.
  for (const PictureRow& row : readPictureTable(table)) known.insert(row.picture);
  const std::vector<PictureUse> missing =
      findMissingPictures(known, {arguments.positional.begin(), arguments.positional.end()});
  for (const PictureUse& use : missing) {
    std::cerr << use.file.string() << ':' << use.line << ": picture \"" << use.picture << "\" is not in " << table
              << "; add a row \"" << use.picture << ",ICON,#RRGGBB\" to it\n";
  }
  // Missing pictures give exit code 1, the same as a BuildError; 2 is left for wrong usage.
  return missing.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // The job name is dropped before the rest is parsed, as it would otherwise count as a
    // positional argument.
    if (!args.empty() && args[0] == "build") return runBuild({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "check") return runCheck({args.begin() + 1, args.end()});
    throw UsageError(args.empty() ? "no job given" : "unknown job " + args[0]);
  } catch (const UsageError& e) {
    std::cerr << "picture-builder: " << e.what() << '\n' << kUsage;
    return 2;
  } catch (const BuildError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "picture-builder: " << e.what() << '\n';
    return 1;
  }
}
