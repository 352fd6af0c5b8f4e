#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Label;
class Templates;
}  // namespace engine

namespace gloomward {

struct StatusType;

// One status icon: its picture, its name and the key it was added under.
class StatusComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> imageEffect;
  engine::Ref<engine::Label> effectDescription;
  std::string id;
};

// The status icons of one fighter, in a row in the order they came.
class FighterStatusPanel : public engine::Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/Battle/status";
  static constexpr float ICON_WIDTH = 150;

  // A new icon under the panel. A type with a name gives it the key, the picture and the name;
  // one without keeps the template's look and no key.
  void AddStatus(const std::string& key, const StatusType& type);
  // Removes every icon of that key; the others stay.
  void RemoveStatus(const std::string& key);
  // The icons shown, in order.
  std::vector<StatusComponent*> Shown() const;

 private:
  void Arrange();
};

// The icon template: a dark tile with an empty picture and name.
void registerStatusTemplate(engine::Templates& templates);

}  // namespace gloomward
