// Every text a player reads on the game's screens, panels and dialogs comes from the
// localisation file in the language chosen: the game is built as the program builds it, each
// registered scene is opened and each template shown, in English and in Portuguese, and every
// label and field hint is checked against that language's translations.

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "boot/GloomwardAuth.h"
#include "boot/LocationPermission.h"
#include "components/PanelCharInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "model/Inventory.h"
#include "model/PlayerChar.h"
#include "platform/CredentialStore.h"
#include "platform/LocationPermissionService.h"
#include "repository/CharRepository.h"
#include "repository/InventoryRepository.h"
#include "scenes/GameScenes.h"
#include "ui/DialogUtil.h"
#include "ui/GameUtil.h"
#include "ui/LockUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/PanelUtil.h"

using namespace gloomward;
using Texts = MultilanguageRepository;

namespace {

std::string pathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

std::string trimmed(const std::string& text) {
  auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A translation as a pattern: its placeholders stand for any value (a number, a name, an address).
std::regex patternOf(const std::string& translation) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  static const std::regex placeholder(R"(\\\{\d+\\\})");
  std::string escaped = std::regex_replace(translation, special, R"(\$&)");
  return std::regex(std::regex_replace(escaped, placeholder, ".+"));
}

class Translations {
 public:
  explicit Translations(const std::string& language) {
    for (const std::string& value : Texts::GetValues(language)) patterns_.push_back(patternOf(trimmed(value)));
  }

  // A line passes when it is a translation (placeholders filled), a player's name, or holds no
  // letter at all (numbers, the waiting dots, a "+").
  bool accepts(const std::string& line) const {
    if (line == WholeGame::PLAYER_NAME) return true;
    if (std::none_of(line.begin(), line.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; }))
      return true;
    return std::any_of(patterns_.begin(), patterns_.end(),
                       [&](const std::regex& p) { return std::regex_match(line, p); });
  }

 private:
  std::vector<std::regex> patterns_;
};

struct Shown {
  std::string where;
  std::string text;
};

struct TextsWorld : WholeGame {
  // Every label and field of the loaded scenes, hidden ones too (a panel waiting to be shown).
  std::vector<Shown> texts() {
    std::vector<Shown> found;
    auto add = [&found](const engine::GameObject& object, const std::string& text) {
      std::string where = pathOf(object);
      // The log window shows the game's own diagnostic lines, which are not interface texts.
      if (where.find("log-dialog/panel/page/scroll/") != std::string::npos) return;
      if (!trimmed(text).empty()) found.push_back({where, text});
    };
    for (const auto& scene : engine.scenes().scenes())
      for (const auto& root : scene->roots()) {
        for (engine::Label* label : root->getComponentsInChildren<engine::Label>(true))
          add(label->gameObject(), label->describe());
        for (engine::InputField* field : root->getComponentsInChildren<engine::InputField>(true)) {
          add(field->gameObject(), field->placeholder);
          add(field->gameObject(), field->text);
        }
      }
    return found;
  }
};

// The faults of one language, each with where it was drawn.
std::string foreignTexts(const std::string& language) {
  TextsWorld world;
  Texts::SetLanguage(language);
  const Translations table(language);
  std::ostringstream faults;
  auto check = [&](const std::string& shownIn) {
    for (const Shown& shown : world.texts()) {
      std::istringstream lines(shown.text);
      for (std::string line; std::getline(lines, line);)
        if (!trimmed(line).empty() && !table.accepts(trimmed(line)))
          faults << "\n  " << shownIn << ": " << shown.where << " shows \"" << trimmed(line) << "\"";
    }
  };

  world.visitEverything(check);
  // The dialogs the landed screens show.
  const std::function<void()> dialogs[] = {
      [] { PanelUtil::ShowCharDetails(PanelCharInfo::GetDetails(Attr{})); },
      [] { DialogUtil::ShowConnectionDialog(); },
      [] { DialogUtil::ShowNewVersionAvailable(false); },
      [] { DialogUtil::ShowUpdating(); },
      [] { DialogUtil::Ok(Texts::GetValue(GloomwardAuth::EMAIL_TITLE), Texts::GetValue("invalid_email")); },
      [] {
        DialogUtil::Ok(Texts::GetValue(LocationPermission::DIALOG_TITLE),
                       Texts::GetValue(LocationPermission::DIALOG_TEXT));
      },
      [] {
        DialogUtil::ShowYesCancelDialog(Texts::GetValue("error"), Texts::GetValue("verification_code_invalid"), {});
      },
  };
  for (const auto& open : dialogs) {
    open();
    world.frames(3);
    check("a dialog");
    for (engine::GameObject* dialog : world.engine.findGameObjectsWithTag("dialog")) dialog->destroy();
    if (engine::GameObject* panel = world.engine.findObject("char-details")) panel->destroy();
    world.frames();
  }
  return faults.str();
}

class ScreenTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenTexts, everyTextShownIsATranslationOfTheChosenLanguage) {
  EXPECT_EQ(foreignTexts(GetParam()), "") << "texts not taken from the localisation file in \"" << GetParam() << "\"";
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTexts, ::testing::Values("en", "pt"));

}  // namespace
