// clsMoveItem.h -- moving the selected scene object with the mouse.
//
// Stand-in: the object that mouse drags in the views move, shared by all
// views. The full manipulation replaces this unit.
#pragma once

class SceneObj_cls;

class MoveItem_cls {
public:
    // Makes the object (null: none) the one that mouse drags move.
    static void SetSelection(SceneObj_cls* object) { mspCSelected = object; }
    static SceneObj_cls* GetSelection() { return mspCSelected; }

    static SceneObj_cls* mspCSelected;
};
