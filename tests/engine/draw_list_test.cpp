#include <gtest/gtest.h>
#include <vector>

#include "TestScene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Fills the view with small triangles, as a city's map does.
struct ManyTriangles : Widget {
  int count = 0;
  void draw(Painter& painter) const override {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
      float x = static_cast<float>(i % 300) * 3, y = static_cast<float>(i / 300) * 3;
      points.insert(points.end(), {{x, y}, {x + 2, y}, {x, y + 2}});
    }
    painter.fillTriangles(points, {90, 140, 60, 255});
  }
};

}  // namespace

// 16-bit indices number 65,536 vertices; a longer draw list goes out in parts.
TEST(DrawLists, moreVerticesThanSixteenBitIndicesNumberAreDrawnHeadless) {
  TestEngine s;
  s.open("Map", [](Scene& scene) {
    GameObject& map = createCanvas(scene).addChild("map");
    map.rect() = RectTransform::view();
    map.addComponent<ManyTriangles>().count = 30000;
  });
  Renderer renderer;
  renderer.build(s.engine, 1.0f / 60);
  EXPECT_GE(renderer.vertexCount(), 90000);
}
