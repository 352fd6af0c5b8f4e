#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

#include "LoginRoad.h"
#include "Pictures.h"
#include "Screenshots.h"

using testsupport::channelDifference;
using testsupport::GameServer;
using testsupport::loadRgba;
using testsupport::Picture;
using testsupport::pixel;

namespace {

const std::string SHOTS = "shapes";

struct Shape {
  int width;
  int height;
  std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// The phone's shape the screens are laid out for, then landscape, tall portrait and the
// smallest window the game supports.
const Shape REFERENCE{540, 960};
const Shape SHAPES[] = {REFERENCE, {1280, 720}, {720, 1280}, {320, 480}};

const std::map<std::string, std::string> GRANTED{{"GLOOMWARD_LOCATION_PERMISSION", "granted"}};

std::filesystem::path shotFile(const std::string& screen, const Shape& shape) {
  return screenshotFolder(SHOTS) / (screen + "-" + shape.name() + ".png");
}

// The same screen at every shape, the window resized between the pictures as a player
// dragging its edge would.
std::vector<std::string> shootAtEveryShape(const std::string& screen) {
  std::vector<std::string> lines;
  for (const Shape& shape : SHAPES) {
    std::filesystem::remove(shotFile(screen, shape));
    lines.push_back("resize " + std::to_string(shape.width) + " " + std::to_string(shape.height));
    lines.push_back("wait 0.2");
    lines.push_back("screenshot " + shotFile(screen, shape).string());
  }
  return lines;
}

// Where the canvas lies in a window of this shape: the reference scaled to fit, centred.
struct Placement {
  double scale;
  int left;
  int top;
  int width;
  int height;
};

Placement placeCanvas(const Shape& shape) {
  double scale = std::min(shape.width / double(REFERENCE.width), shape.height / double(REFERENCE.height));
  int width = static_cast<int>(REFERENCE.width * scale + 0.5);
  int height = static_cast<int>(REFERENCE.height * scale + 0.5);
  return {scale, (shape.width - width) / 2, (shape.height - height) / 2, width, height};
}

struct BlockMean {
  double channel[3] = {0, 0, 0};
};

BlockMean mean(const SDL_Surface& s, int x0, int y0, int x1, int y1) {
  BlockMean m;
  int n = 0;
  for (int y = y0; y < std::max(y1, y0 + 1); ++y)
    for (int x = x0; x < std::max(x1, x0 + 1); ++x, ++n)
      for (int c = 0; c < 3; ++c) m.channel[c] += (pixel(s, x, y) >> (8 * c)) & 0xFF;
  for (double& c : m.channel) c /= n;
  return m;
}

// Parts of the reference picture, in its pixels.
struct Area {
  int left, top, right, bottom;
  bool holds(int x0, int y0, int x1, int y1) const { return x0 >= left && y0 >= top && x1 <= right && y1 <= bottom; }
};

// The interface drawn over the home map: its top bar, side buttons with the compass, and menu.
// The map around them shows as much ground as the window's shape has room for, so it is
// not the same picture at every shape.
const std::vector<Area> HOME_INTERFACE{{0, 0, 540, 150},     {480, 165, 510, 235}, {480, 245, 510, 315},
                                       {480, 325, 510, 395}, {480, 415, 510, 485}, {0, 870, 540, 960}};
// The settings panel over the home map.
const std::vector<Area> SETTINGS_PANEL{{40, 130, 500, 830}};

// The picture's canvas, block by block, against the reference picture: the largest
// difference of a block's mean colour, and where it is (in reference pixels). Only blocks
// inside `areas` count, when some are named.
std::string worstBlock(const SDL_Surface& shot, const Placement& at, const SDL_Surface& reference, double* worst,
                       const std::vector<Area>& areas = {}) {
  constexpr int BLOCK = 30;  // 18 x 32 blocks
  *worst = 0;
  std::ostringstream where;
  for (int by = 0; by < REFERENCE.height; by += BLOCK)
    for (int bx = 0; bx < REFERENCE.width; bx += BLOCK) {
      const bool counted = areas.empty() || std::any_of(areas.begin(), areas.end(), [&](const Area& a) {
                             return a.holds(bx, by, bx + BLOCK, by + BLOCK);
                           });
      if (!counted) continue;
      BlockMean r = mean(reference, bx, by, bx + BLOCK, by + BLOCK);
      auto scaled = [&](int v, int origin) { return origin + static_cast<int>(v * at.scale); };
      BlockMean s =
          mean(shot, scaled(bx, at.left), scaled(by, at.top), scaled(bx + BLOCK, at.left), scaled(by + BLOCK, at.top));
      for (int c = 0; c < 3; ++c)
        if (double d = std::abs(r.channel[c] - s.channel[c]); d > *worst) {
          *worst = d;
          where.str("");
          where << "block at (" << bx << ", " << by << ")";
        }
    }
  return where.str();
}

// The margins beside the canvas show only what covers the view: one colour, the one the
// reference shows at the middle of its left edge.
std::string marginFault(const SDL_Surface& shot, const Placement& at, const SDL_Surface& reference) {
  if (at.left < 2) return "";
  std::uint32_t expected = pixel(reference, 0, REFERENCE.height / 2);
  for (int y = 0; y < shot.h; y += 8)
    for (int x : {at.left / 2, shot.w - 1 - at.left / 2})
      if (int d = channelDifference(pixel(shot, x, y), expected); d > 6) {
        std::ostringstream fault;
        fault << "the margin at (" << x << ", " << y << ") differs by " << d << " from the colour at the canvas's edge";
        return fault.str();
      }
  return "";
}

}  // namespace

// The login panels, a dialog, the home screen and the settings panel, in English and in
// Portuguese: at every window shape the whole canvas shows, scaled to fit and centred, with the
// same picture as at the phone's shape (nothing cut, moved or covered), and what covers the view
// (backgrounds, the map, backdrops) fills the margins. Over the live map only the interface is
// the same picture: the map shows more ground where the window is wider.
TEST(WindowShapes, everyScreenShowsWholeAtEveryShape) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test draws in a window: run it under xvfb-run (./test does)";
  GameServer server;
  server.addAccount("hero@example.com", "set-by-the-server-tool", testsupport::NewCharacter{"Aria", "elf", "f"});
  Device device(server);

  std::vector<std::string> script{"expect-visible Canvas/panelLoginOrRegister"};
  auto add = [&script](std::vector<std::string> lines) { script.insert(script.end(), lines.begin(), lines.end()); };
  add(shootAtEveryShape("login"));
  add({"tap Canvas/panelLoginOrRegister/btnLogin", "tap Canvas/panelLoginEmail/btnSubmit",
       "expect-text Canvas/new-dialog/dialog/title Email"});
  add(shootAtEveryShape("dialog"));
  add({"tap Canvas/new-dialog/dialog/btnGreen", "expect-hidden Canvas/new-dialog",
       "type Canvas/panelLoginEmail/emailLogin hero@example.com", "tap Canvas/panelLoginEmail/btnSubmit",
       "expect-visible Canvas/panelVerificationCode",
       "type-file Canvas/panelVerificationCode/verificationCode " + device.codeFile().string(),
       "tap Canvas/panelVerificationCode/btnSubmit", "expect-scene Home", "expect-hidden Canvas/panelLoadingScreen",
       "expect-hidden Canvas/lock"});
  add(shootAtEveryShape("home"));
  add({"tap Canvas/sideMenu/btnConfig", "expect-visible Canvas/settings/panel"});
  add(shootAtEveryShape("settings"));
  // Closing the settings in another language goes back through the splash to the home screen.
  add({"tap Canvas/settings/panel/panelPT", "tap Canvas/settings/panel/btnClose", "expect-scene Splash",
       "expect-scene Home", "expect-hidden Canvas/panelLoadingScreen", "expect-hidden Canvas/lock",
       "expect-text Canvas/menu/btnBackpack/Text Mochila"});
  add(shootAtEveryShape("home-pt"));
  add({"tap Canvas/sideMenu/btnConfig", "expect-text Canvas/settings/panel/title Configurações"});
  add(shootAtEveryShape("settings-pt"));
  // Logging out in Portuguese shows the login panels and their dialog in that language.
  add({"tap Canvas/settings/panel/btnLogout", "expect-scene Splash", "expect-visible Canvas/panelLoginOrRegister"});
  add(shootAtEveryShape("login-pt"));
  add({"tap Canvas/panelLoginOrRegister/btnLogin", "tap Canvas/panelLoginEmail/btnSubmit",
       "expect-visible Canvas/new-dialog"});
  add(shootAtEveryShape("dialog-pt"));

  auto run = device.launch(script, false, GRANTED, false, {"--size", "1280x720"});
  ASSERT_EQ(run.exitCode, 0) << run.output << server.output();

  for (const char* screen :
       {"login", "dialog", "home", "settings", "home-pt", "settings-pt", "login-pt", "dialog-pt"}) {
    Picture reference = loadRgba(shotFile(screen, REFERENCE));
    ASSERT_TRUE(reference) << screen << ": " << IMG_GetError();
    ASSERT_EQ(reference->w, REFERENCE.width);
    ASSERT_EQ(reference->h, REFERENCE.height);
    for (const Shape& shape : SHAPES) {
      SCOPED_TRACE(std::string(screen) + " at " + shape.name());
      Picture shot = loadRgba(shotFile(screen, shape));
      ASSERT_TRUE(shot) << IMG_GetError();
      ASSERT_EQ(shot->w, shape.width);
      ASSERT_EQ(shot->h, shape.height);
      Placement at = placeCanvas(shape);
      const std::string name = screen;
      const bool overMap = name.starts_with("home") || name.starts_with("settings");
      double worst = 0;
      std::string where = worstBlock(*shot, at, *reference, &worst,
                                     !overMap                   ? std::vector<Area>{}
                                     : name.starts_with("home") ? HOME_INTERFACE
                                                                : SETTINGS_PANEL);
      EXPECT_LT(worst, 40) << "the canvas differs from the reference most at the " << where;
      if (!overMap) {
        EXPECT_EQ(marginFault(*shot, at, *reference), "");
      }
    }
  }
}
