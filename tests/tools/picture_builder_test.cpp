/*
 * Tests the picture builder program from outside: a test writes a table, and icons or source
 * files, into a temporary folder, runs the program as a child process and judges it by exit code,
 * output text and the PNG files it leaves. The fixture makes the folder and icons.json before each
 * test and removes them after it. build and check write the table and then start the program;
 * buildAgain leaves the inputs untouched, which the test on file times depends on. Pixels are read
 * back through load and pixelAt.
 */
#include <SDL_image.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Icons in Iconify JSON: a disc filling most of the box, a square whose body names its own fill
// colour beside a band left unfilled, a bar twice as wide as high, and one whose body no SVG
// reader accepts.
constexpr const char* kIcons = R"json({
  "prefix": "test", "width": 512, "height": 512,
  "icons": {
    "disc": {"body": "<circle cx=\"256\" cy=\"256\" r=\"200\" fill=\"currentColor\"/>"},
    "black-square": {"body": "<rect x=\"56\" y=\"56\" width=\"400\" height=\"400\" fill=\"#000000\"/><rect width=\"512\" height=\"40\" fill=\"none\"/>"},
    "wide-bar": {"body": "<rect width=\"1024\" height=\"512\" fill=\"currentColor\"/>", "width": 1024},
    "broken": {"body": "<path d=\"M0 0"}
  }
})json";

// The -1 stays when the child cannot be started, so it matches neither the 0 nor the 1 the tests
// expect.
struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Rgba {
  Uint8 r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// GoogleTest prints values with this when a comparison fails. Uint8 is a character type, so
// without int{} a channel of 65 would show as the letter A.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "rgba(" << int{c.r} << ',' << int{c.g} << ',' << int{c.b} << ',' << int{c.a} << ')';
}

Rgba pixelAt(SDL_Surface* surface, int x, int y) {
  // The failure has to be recorded, because the transparent black returned here would satisfy a
  // check for alpha 0.
  if (x >= surface->w || y >= surface->h) {
    ADD_FAILURE() << "pixel " << x << "," << y << " lies outside the picture";
    return {};
  }
  // Zeroed first, since a format of 3 bytes per pixel fills only part of it. Rows lie pitch bytes
  // apart, which can be more than the pixels of one row take up.
  Uint32 value = 0;
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  Rgba c;
  SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

class PictureBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "picture-builder-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    write("icons.json", kIcons);
    fs::create_directories(dir_ / "src");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const fs::path& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the builder starts. Writing also renews the file's time.
    std::ofstream(dir_ / name) << text;
  }

  // Runs the builder without a shell, its output caught in a file.
  RunResult run(std::vector<std::string> args) {
    // Must come before the pointers are taken, as inserting moves the strings. args is a copy, so
    // the caller's list stays as it was.
    args.insert(args.begin(), PICTURE_BUILDER_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string outputFile = (dir_ / "output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The order matters: descriptor 1 is opened on the file first, then 2 becomes a copy of it, so
    // both streams share one write position. O_TRUNC drops the text of an earlier run in the same
    // test.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    RunResult result;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
      result.output = "cannot start " + args[0];
      return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream text;
    text << std::ifstream(outputFile).rdbuf();
    result.output = text.str();
    return result;
  }

  RunResult build(const std::string& table, int size = 64) {
    write("pictures.csv", table);
    return buildAgain(size);
  }

  // Builds from the files as they are, keeping their times.
  RunResult buildAgain(int size) {
    return run({"build", "--icons", (dir_ / "icons.json").string(), "--table", (dir_ / "pictures.csv").string(),
                "--out", (dir_ / "out").string(), "--size", std::to_string(size)});
  }

  RunResult check(const std::string& table) {
    write("pictures.csv", table);
    return run({"check", "--table", (dir_ / "pictures.csv").string(), (dir_ / "src").string()});
  }

  // Gives null when the file is missing or unreadable, so a test must assert on the result before
  // it uses the surface.
  Surface load(const std::string& picture) { return Surface(IMG_Load((dir_ / "out" / (picture + ".png")).c_str())); }

  fs::path dir_;
};

struct BadTable {
  const char* fault;
  const char* table;
  const char* expected;  // found in the output, naming the line
  // False for a fault that shows only while drawing, when earlier rows may already have produced
  // pictures.
  bool checkedBeforeDrawing = true;
};

TEST_F(PictureBuilderTest, rejectsBadRowsNamingTheirLine) {
  const BadTable cases[] = {
      {"unknown icon", "picture,icon,tint\nImages/a,disc,#112233\nImages/b,dics,#112233\n",
       "pictures.csv:3: unknown icon \"dics\" for picture \"Images/b\""},
      {"suggests similar names", "picture,icon,tint\nImages/a,red-disc,#112233\n", "(similar: disc)"},
      {"short tint", "picture,icon,tint\nImages/a,disc,#12345\n", "pictures.csv:2: tint \"#12345\""},
      {"tint not hex", "picture,icon,tint\nImages/a,disc,#12345G\n", "pictures.csv:2: tint"},
      {"bad background", "picture,icon,tint,background\nImages/a,disc,#123456,blue\n",
       "pictures.csv:2: background \"blue\""},
      {"duplicate picture", "picture,icon,tint\nImages/a,disc,#123456\n\nImages/a,wide-bar,#123456\n",
       "pictures.csv:4: picture \"Images/a\" is already defined on line 2"},
      {"name leaves the folder", "picture,icon,tint\n../outside,disc,#123456\n",
       "pictures.csv:2: picture name \"../outside\""},
      {"absolute name", "picture,icon,tint\n/tmp/x,disc,#123456\n", "pictures.csv:2: picture name"},
      {"name read as an option", "picture,icon,tint\nImages/-o,disc,#123456\n", "pictures.csv:2: picture name"},
      {"missing column", "picture,icon,tint\nImages/a,disc\n", "pictures.csv:2: expected 3 or 4"},
      {"no header", "Images/a,disc,#123456\n", "pictures.csv:1: expected the header"},
      {"drawing fails", "picture,icon,tint\nImages/a,disc,#123456\nImages/b,broken,#123456\n",
       "pictures.csv:3: cannot draw picture \"Images/b\" from icon \"broken\"", false},
  };
  for (const BadTable& bad : cases) {
    SCOPED_TRACE(bad.fault);
    // Pictures left by an earlier case would defeat the checks below that nothing was drawn.
    fs::remove_all(dir_ / "out");
    const RunResult result = build(bad.table);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(bad.expected), std::string::npos) << result.output;
    if (bad.checkedBeforeDrawing) {
      EXPECT_FALSE(fs::exists(dir_ / "out")) << "a picture was drawn from a bad table";
    }
    // A picture that failed may leave neither its final file nor a .part file.
    EXPECT_FALSE(fs::exists(dir_ / "out" / "Images" / "b.png"));
    EXPECT_FALSE(fs::exists(dir_ / "out" / "Images" / "b.png.part"));
    // This is where ../outside would land, seen from the out folder.
    EXPECT_FALSE(fs::exists(dir_ / "outside.png"));
  }
}

TEST_F(PictureBuilderTest, drawsTintedPicturesOfTheAskedSizeIntoSubfolders) {
  const RunResult result = build(
      "picture,icon,tint,background\n"
      "Images/ui/disc,disc,#C03020,\n"
      "Images/items/tile,disc,#C03020,#204060\n"
      "Images/ui/square,black-square,#30A050\n"
      "Images/ui/bar,wide-bar,#E0C040,\n",
      64);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const Rgba tint{0xC0, 0x30, 0x20, 0xFF};
  const Surface disc = load("Images/ui/disc");
  ASSERT_TRUE(disc) << IMG_GetError();
  EXPECT_EQ(disc->w, 64);
  EXPECT_EQ(disc->h, 64);
  // The disc's radius of 200 in a box of 512 becomes 25 pixels at size 64, so (32, 32) lies inside
  // it and (1, 1), about 44 pixels from the centre, outside.
  EXPECT_EQ(pixelAt(disc.get(), 32, 32), tint);
  EXPECT_EQ(pixelAt(disc.get(), 1, 1).a, 0);

  // On a tile the icon keeps clear of the edge, where the background shows.
  const Surface tile = load("Images/items/tile");
  ASSERT_TRUE(tile) << IMG_GetError();
  EXPECT_EQ(pixelAt(tile.get(), 32, 32), tint);
  EXPECT_EQ(pixelAt(tile.get(), 32, 4), (Rgba{0x20, 0x40, 0x60, 0xFF}));
  EXPECT_EQ(pixelAt(tile.get(), 0, 0).a, 0) << "the tile's corners are rounded";

  // A body's own fill colour gives way to the tint; a fill of "none" stays unfilled.
  const Surface square = load("Images/ui/square");
  ASSERT_TRUE(square) << IMG_GetError();
  EXPECT_EQ(pixelAt(square.get(), 32, 32), (Rgba{0x30, 0xA0, 0x50, 0xFF}));
  // The unfilled band is 40 of 512 units high, which is 5 pixels here, so row 2 falls within it
  // and would be opaque if the tint replaced "none" as well.
  EXPECT_EQ(pixelAt(square.get(), 32, 2).a, 0);

  // A wide icon is centred in the square picture, not stretched to fill it.
  const Surface bar = load("Images/ui/bar");
  ASSERT_TRUE(bar) << IMG_GetError();
  EXPECT_EQ(pixelAt(bar.get(), 32, 32), (Rgba{0xE0, 0xC0, 0x40, 0xFF}));
  // Twice as wide as high, the bar shrinks to 64 by 32 and covers rows 16 to 47, so rows 4 and 60
  // stay transparent. Stretched, it would cover both.
  EXPECT_EQ(pixelAt(bar.get(), 32, 4).a, 0);
  EXPECT_EQ(pixelAt(bar.get(), 32, 60).a, 0);
}

TEST_F(PictureBuilderTest, drawsAgainOnlyWhatTheInputsOrTheSizeMadeStale) {
  const std::string table = "picture,icon,tint\nImages/ui/disc,disc,#C03020\n";
  ASSERT_EQ(build(table).exitCode, 0);
  const fs::path png = dir_ / "out" / "Images" / "ui" / "disc.png";
  // Later than the table, the icon set and the builder itself.
  const auto later = fs::file_time_type::clock::now() + std::chrono::hours(1);
  // The time an hour ahead doubles as a marker: a redraw would reset it to about now.
  fs::last_write_time(png, later);
  ASSERT_EQ(buildAgain(64).exitCode, 0);
  EXPECT_EQ(fs::last_write_time(png), later) << "an up-to-date picture was drawn again";

  // The picture is still dated later than its inputs, so only the size can cause this redraw.
  ASSERT_EQ(buildAgain(32).exitCode, 0);
  const Surface resized = load("Images/ui/disc");
  ASSERT_TRUE(resized) << IMG_GetError();
  EXPECT_EQ(resized->w, 32) << "a picture of another size was kept";

  for (const char* input : {"pictures.csv", "icons.json"}) {
    SCOPED_TRACE(input);
    fs::last_write_time(png, later);
    // One minute past the picture makes just this input the newer one.
    fs::last_write_time(dir_ / input, later + std::chrono::minutes(1));
    ASSERT_EQ(buildAgain(32).exitCode, 0);
    EXPECT_NE(fs::last_write_time(png), later) << "a picture older than its inputs was kept";
    // Set back, so that the next round's redraw can come only from its own input.
    fs::last_write_time(dir_ / input, fs::file_time_type::clock::now());
  }
}

TEST_F(PictureBuilderTest, checkFailsOnAPictureTheTableLacksNamingFileAndLine) {
  write("src/screens/Home.cpp",
        "#include \"engine/core/Picture.h\"\n"
        "\n"
        "auto gold = engine::picture(\"Images/ui/gold\");\n"
        "auto none = engine::picture(\n"
        "    \"Images/none\");\n"
        "auto other = mypicture(\"Images/unchecked\");\n");
  write("src/notes.txt", "picture(\"Images/not-source\")\n");

  const RunResult missing = check("picture,icon,tint\nImages/ui/gold,disc,#C03020\n");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("Home.cpp:4: picture \"Images/none\" is not in"), std::string::npos) << missing.output;
  EXPECT_EQ(missing.output.find("Images/ui/gold"), std::string::npos) << missing.output;
  EXPECT_EQ(missing.output.find("Images/unchecked"), std::string::npos) << missing.output;
  EXPECT_EQ(missing.output.find("Images/not-source"), std::string::npos) << missing.output;

  // Only the table differs from the first run, so the added Images/none row is what turns the exit
  // code from 1 to 0.
  const RunResult present = check("picture,icon,tint\nImages/ui/gold,disc,#C03020\nImages/none,disc,#C03020\n");
  EXPECT_EQ(present.exitCode, 0) << present.output;
}

TEST_F(PictureBuilderTest, checkRefusesAFolderThatDoesNotExist) {
  // The table has its proper header, so the absent folder is left as the cause of the failure.
  write("pictures.csv", "picture,icon,tint\n");
  const RunResult result = run({"check", "--table", (dir_ / "pictures.csv").string(), (dir_ / "nowhere").string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("nowhere does not exist"), std::string::npos) << result.output;
}

}  // namespace
