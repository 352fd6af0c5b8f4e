/*
 * Checks three small interface helpers, each in a scene holding only the objects it needs: a bar
 * that shows a value and its maximum, a list that sizes itself by its row count, and a call that
 * hides an object's children. Scenes are built first and looked up afterwards.
 */
#include <gtest/gtest.h>

#include "../engine/TestScene.h"
#include "engine/ui/Widgets.h"
#include "ui/ProgressBar.h"
#include "ui/SizeFix.h"
#include "ui/TransformUtil.h"

using engine::GameObject;
using engine::Scene;

TEST(ProgressBar, showsTruncatedNumbersAndFillsToTheirRatio) {
  TestEngine t;
  t.open("Battle", [](Scene& s) {
    GameObject& root = s.createRoot("hp");
    auto& bar = root.addComponent<gloomward::ProgressBar>();
    bar.value = &root.addChild("value").addComponent<engine::Label>();
    bar.max = &root.addChild("max").addComponent<engine::Label>();
    bar.bar = &root.addChild("bar").addComponent<engine::FillBar>();
  });
  GameObject* root = t.engine.scenes().topScene()->findRoot("hp");
  auto* bar = root->getComponent<gloomward::ProgressBar>();

  bar->UpdateProgress(37.9f, 120.6f);
  EXPECT_EQ(bar->value->text, "37");
  EXPECT_EQ(bar->max->text, "Max: 120");
  // The ratio uses the full values, about 0.3143; the truncated numbers in the labels would give
  // 37 / 120, about 0.3083.
  EXPECT_NEAR(bar->bar->value, 37.9f / 120.6f, 1e-6);

  bar->UpdateProgress(0, 0);  // a fighter without mana
  // Zero divided by zero would give NaN, which is not equal to 0, so the empty maximum needs its
  // own case.
  EXPECT_EQ(bar->bar->value, 0);
}

TEST(SizeFix, fitsItsRowsWhenItStartsAndWhenTheCountChanges) {
  TestEngine t;
  t.open("Jeweler", [](Scene& s) {
    GameObject& list = s.createRoot("relics");
    list.rect() = engine::RectTransform::band(40, 10);
    auto& fix = list.addComponent<gloomward::SizeFix>();
    fix.offsetY = 20;
    fix.count = 3;
    fix.size = 150;
    fix.space = 10;
  });
  GameObject* list = t.engine.scenes().topScene()->findRoot("relics");
  t.frames();  // started
  // Each row takes its size plus the space, 150 + 10, so three rows give 20 + 480 + 100 = 600.
  EXPECT_FLOAT_EQ(list->rect().size().y, 20 + 3 * 160 + 100);
  EXPECT_FLOAT_EQ(list->rect().offsetMin.y, 40) << "the list grows downwards";

  list->getComponent<gloomward::SizeFix>()->SetCount(5);
  // No frame runs in between, so the new height of 920 must be set by SetCount itself.
  EXPECT_FLOAT_EQ(list->rect().size().y, 20 + 5 * 160 + 100);
}

TEST(TransformUtil, disableAllChildrenHidesEachChildButNotTheParent) {
  TestEngine t;
  t.open("Home", [](Scene& s) {
    GameObject& model = s.createRoot("model");
    for (const char* name : {"orc", "elf", "horse"}) model.addChild(name);
  });
  GameObject* model = t.engine.scenes().topScene()->findRoot("model");
  gloomward::TransformUtil::DisableAllChildren(model);
  // A null parent must be accepted and do nothing.
  gloomward::TransformUtil::DisableAllChildren(nullptr);
  EXPECT_TRUE(model->activeSelf());
  for (auto& child : model->children()) EXPECT_FALSE(child->activeSelf()) << child->name();
}
