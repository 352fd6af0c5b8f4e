#pragma once

// The interface widgets, each a component on its own object:
//   Canvas        marks a root the renderer draws (its object carries the tag "Canvas")
//   Image         a colour or a picture, with fill amount
//   Label         text
//   Button        a pressable button; clicks call its listeners
//   InputField    a one-line text field
//   Toggle        an on/off switch
//   ScrollList    a vertical list of its children that scrolls and clips
//   VerticalLayout stacks its children top to bottom
//   FillBar       a progress bar
//   DragSource / DropTarget  what can be dragged and where it can be dropped
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragDrop.h"
#include "engine/ui/FillBar.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Lists.h"
#include "engine/ui/Toggle.h"
