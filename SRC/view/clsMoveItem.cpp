// clsMoveItem.cpp -- moving the selected scene object with the mouse.
#include "view/clsMoveItem.h"

SceneObj_cls* MoveItem_cls::mspCSelected = nullptr;
