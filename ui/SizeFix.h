#pragma once

#include "engine/core/Component.h"

namespace gloomward {

// Sizes a list's container to its rows: height = offsetY + count × (size + space) + inferiorH,
// in canvas units; the width and the top edge stay.
class SizeFix : public engine::Component {
 public:
  float offsetY = 0;
  int count = 0;
  float size = 0;   // one row's height
  float space = 0;  // between rows
  float inferiorH = 100;

  void start() override { UpdateSize(); }
  void UpdateSize();
  void SetCount(int rows);
};

}  // namespace gloomward
