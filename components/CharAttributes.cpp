/*
 * Writes a character's attributes into a set of labels. The player's own are refreshed on enabling
 * and at each equipment event, another character's only when UpdateAttributes is called with its
 * values. addAttributeRows builds the rows and returns the label references that
 * AttributeLabels::Show writes through.
 */
#include "components/CharAttributes.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "services/AttributeService.h"
#include "ui/EventManager.h"
#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

namespace {

// Starting and stopping must use the same key and owner, or the listener would not be matched.
constexpr const char* LISTENER_KEY = "attributes";

}  // namespace

void AttributeLabels::Show(const Attr& attr) const {
  GameUtil::SetText(atk.get(), attr.atk);
  GameUtil::SetText(hp.get(), attr.hp);
  GameUtil::SetText(life.get(), attr.GetLife());
  GameUtil::SetText(def.get(), attr.def);
  GameUtil::SetText(agi.get(), attr.agi);
  GameUtil::SetText(magic.get(), attr.magic);
}

void CharAttributes::onEnable() {
  // Nothing is heard while disabled, so equipment changed in that time is caught up here.
  UpdateAttributes();
  EventManager::StartListening(EventManager::NEW_ITEM_EQUIPED, this, LISTENER_KEY, [this] { UpdateAttributes(); });
}

void CharAttributes::onDisable() { EventManager::StopListening(EventManager::NEW_ITEM_EQUIPED, this, LISTENER_KEY); }

void CharAttributes::UpdateAttributes() { labels.Show(AttributeService::GetPlayerCharAttr()); }

void OtherCharAttributes::UpdateAttributes(const CharValues& c) {
  // Works on a copy, so dropping the magic label leaves the component's own reference intact.
  AttributeLabels shown = labels;
  shown.magic = nullptr;  // another character's magic is not shown
  shown.Show(AttributeService::GetOtherCharAttr(c));
}

AttributeLabels addAttributeRows(GameObject& parent, const RectTransform& rect) {
  GameObject& box = parent.addChild("attributes");
  box.rect() = rect;
  AttributeLabels labels;
  // Pairs each caption key with the member that receives its label, so the loop needs no case per
  // attribute. Table order is row order.
  const struct {
    const char* key;
    engine::Ref<engine::Label> AttributeLabels::*value;
  } rows[] = {{"attr_atk", &AttributeLabels::atk},   {"attr_hp", &AttributeLabels::hp},
              {"attr_life", &AttributeLabels::life}, {"attr_def", &AttributeLabels::def},
              {"attr_agi", &AttributeLabels::agi},   {"attr_magic", &AttributeLabels::magic}};
  // Rows split the height evenly and adapt when one is added: with six, the third (i = 2) runs
  // from 2/6 to 3/6.
  const float share = 1.0f / static_cast<float>(std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    GameObject& row = box.addChild(rows[i].key);
    row.rect() = RectTransform{{0, share * static_cast<float>(i)}, {1, share * static_cast<float>(i + 1)}, {}, {}};
    auto& caption = Theme::addLabel(row, "caption", RectTransform{{0, 0}, {0.62f, 1}, {}, {}},
                                    MultilanguageRepository::GetValue(rows[i].key), 34, Theme::TEXT_DIM);
    caption.style.horizontal = engine::Align::Start;
    auto& value = Theme::addLabel(row, "value", RectTransform{{0.62f, 0}, {1, 1}, {}, {}}, "", 36, Theme::TEXT);
    value.style.horizontal = engine::Align::End;
    value.style.bold = true;
    labels.*rows[i].value = &value;
  }
  return labels;
}

}  // namespace gloomward
