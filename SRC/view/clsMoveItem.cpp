// clsMoveItem.cpp -- moving the selected scene object with the mouse.
#include "view/clsMoveItem.h"

SceneObj_cls* MoveItem_cls::mspCSelected = nullptr;
double MoveItem_cls::msSelectedItemPos[3] = {0.0, 0.0, 0.0};
double MoveItem_cls::msSelectedItemDRot[3] = {0.0, 0.0, 0.0};
