// What a player must hit and read on every scene, panel and dialog: each button at least
// 44 x 44 pixels at the phone's 540 x 960 (88 canvas units), each text at least 4.5 : 1 against
// the colours drawn beneath it.

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "components/PanelCharInfo.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Widgets.h"
#include "model/Attr.h"
#include "ui/PanelUtil.h"

namespace {

constexpr float MIN_TARGET = 88;  // canvas units: 44 pixels at 0.5 pixels a unit
constexpr double MIN_CONTRAST = 4.5;

std::string pathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Undoes the sRGB transfer curve, since luminance must be summed from linear light. The channel is
// first scaled to 0..1: 0 gives 0, 255 gives 1, and the middle grey 128 gives only about 0.216.
double linear(std::uint8_t channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(engine::Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

// The lighter colour goes on top of the fraction, so the order of the arguments does not matter.
// Equal colours give 1; white on black gives 1.05 / 0.05 = 21.
double contrast(engine::Color a, engine::Color b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends by the alpha of the top colour and treats the lower one as opaque, which is why the
// result has alpha 255. White with alpha 128 over black gives 255 * 128 / 255 = 128 in each
// channel.
engine::Color over(engine::Color top, engine::Color below) {
  auto mix = [&](std::uint8_t t, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround((t * top.a + b * (255 - top.a)) / 255.0));
  };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

// The plain colours drawn, in drawing order, with the labels among them: enough to know the
// colour under a text (pictures are left out; texts do not sit on them).
struct Painted {
  engine::Rect rect;
  engine::Color color;
  // Null for a plain colour. When it is set, the entry marks a text and its color field is left
  // unused.
  const engine::Label* label = nullptr;
};

// Appends an object's own components before its children, so a lower index in the list means
// painted earlier. An inactive object, or one about to be destroyed, drops out with everything
// below it.
void paintOrder(const engine::GameObject& object, std::vector<Painted>& out) {
  if (!object.activeSelf() || object.destroyRequested()) return;
  for (const auto& component : object.components()) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* image = dynamic_cast<const engine::Image*>(component.get()); image && image->picture.empty())
      out.push_back({object.worldRect(), image->color});
    else if (auto* button = dynamic_cast<const engine::Button*>(component.get()); button && button->drawFace)
      out.push_back({object.worldRect(), button->color});
    else if (auto* label = dynamic_cast<const engine::Label*>(component.get()); label && !label->text.empty())
      out.push_back({object.worldRect(), {}, label});
  }
  for (const auto& child : object.children()) paintOrder(*child, out);
}

struct Faults {
  std::ostringstream text;

  // Gathers the faults of whatever is loaded now and adds them to the text, with `shown` telling
  // where they were seen. One list takes in the roots of all scenes in turn, so a panel in a later
  // scene counts as painted over an earlier one.
  void look(engine::Engine& engine, const std::string& shown) {
    std::vector<Painted> painted;
    for (const auto& scene : engine.scenes().scenes())
      for (const auto& root : scene->roots()) {
        paintOrder(*root, painted);
        for (engine::Button* button : root->getComponentsInChildren<engine::Button>())
          if (engine::Rect r = button->gameObject().worldRect();
              button->interactable && (r.w < MIN_TARGET || r.h < MIN_TARGET))
            text << "\n  " << shown << ": " << pathOf(button->gameObject()) << " is " << r.w << " x " << r.h
                 << " units";
      }
    for (std::size_t i = 0; i < painted.size(); ++i) {
      const engine::Label* label = painted[i].label;
      if (!label) continue;
      // Starts from opaque black, the colour assumed where nothing has been painted.
      engine::Color background{0, 0, 0, 255};
      // Only entries before the label can lie beneath it. They are blended from the bottom up, and
      // a colour counts when it covers the centre of the label's rectangle, so that one point
      // stands for the whole text.
      for (std::size_t j = 0; j < i; ++j)
        if (!painted[j].label && painted[j].rect.contains(painted[i].rect.center()))
          background = over(painted[j].color, background);
      // Each coloured stretch is judged by itself, with the label's own colour where no tag sets
      // one. Blending the ink over the background first makes a half transparent text count as the
      // fainter colour the player sees.
      for (const engine::TextRun& run : engine::parseColorTags(label->text)) {
        engine::Color ink = over(run.color.value_or(label->style.color), background);
        if (double ratio = contrast(ink, background); ratio < MIN_CONTRAST)
          text << "\n  " << shown << ": " << pathOf(label->gameObject()) << " \"" << run.text << "\" reads at " << ratio
               << " : 1";
      }
    }
  }
};

}  // namespace

TEST(Readability, everyButtonIsLargeEnoughAndEveryTextContrastsEnough) {
  WholeGame world;
  Faults faults;
  world.visitEverything([&](const std::string& shown) { faults.look(world.engine, shown); });
  // The splash's panels one at a time, as the login shows them.
  world.engine.scenes().load("Splash", engine::LoadMode::Single);
  world.frames(3);
  const char* panels[] = {"panelLoginOrRegister", "panelLoginEmail", "panelRegister", "panelVerificationCode"};
  for (const char* name : panels) {
    // Exactly one of the four panels is active at each look; otherwise their colours would stack
    // and the wrong background would be measured.
    for (const char* other : panels)
      world.engine.scenes().topScene()->find(std::string("Canvas/") + other)->setActive(other == name);
    // An inactive button is skipped by the painting walk, so it is switched on here to have its
    // text measured.
    if (name == std::string("panelVerificationCode"))
      world.engine.scenes().topScene()->find("Canvas/panelVerificationCode/btnNewCode")->setActive(true);
    world.frames();
    faults.look(world.engine, std::string("splash ") + name);
  }
  // The settings' switches when off.
  gloomward::PanelUtil::ShowPanelSettings();
  world.frames(3);
  // Each switch gets a single press, so this shows them off only as long as they start switched
  // on.
  for (const char* name : {"btnMusic", "btnEffect", "btnAnimations"})
    world.engine.scenes()
        .topScene()
        ->find(std::string("Canvas/settings/panel/") + name)
        ->getComponent<engine::Button>()
        ->press();
  world.frames();
  faults.look(world.engine, "the settings with every switch off");
  // The settings must be gone before the next panel is examined, or their faults would be reported
  // again under its name.
  world.engine.scenes().topScene()->find("Canvas/settings")->destroy();
  world.frames();
  gloomward::PanelUtil::ShowCharDetails(gloomward::PanelCharInfo::GetDetails(gloomward::Attr{}));
  world.frames(3);
  faults.look(world.engine, "the attribute details");
  // Faults are collected and compared once at the end, so a single run lists them all with their
  // paths.
  EXPECT_EQ(faults.text.str(), "");
}
