/*
 * Writes the loaded scenes as indented text. dumpTree prints a heading for a scene, the persistent
 * one first, and dumpObject then recurses through its roots, giving an object one line at two
 * spaces a level.
 */
#include "engine/app/TreeDump.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

void dumpObject(const GameObject& object, int depth, std::ostream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name();
  if (!object.activeSelf()) out << " [inactive]";
  // A widget whose kind() is null adds nothing, and several widgets on one object share its line.
  for (auto& c : object.components())
    if (auto* w = dynamic_cast<const Widget*>(c.get()); w && w->kind()) {
      out << ' ' << w->kind();
      std::string text = w->describe();
      if (!text.empty()) out << "=\"" << text << '"';
    }
  out << '\n';
  for (auto& child : object.children()) dumpObject(*child, depth + 1, out);
}

}  // namespace

void dumpTree(Engine& engine, std::ostream& out) {
  auto dumpScene = [&](const Scene& scene) {
    out << "scene " << scene.name() << '\n';
    for (auto& root : scene.roots()) dumpObject(*root, 1, out);
  };
  dumpScene(engine.scenes().persistent());
  for (auto& scene : engine.scenes().scenes()) dumpScene(*scene);
}

}  // namespace engine
