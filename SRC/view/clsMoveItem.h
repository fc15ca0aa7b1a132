// clsMoveItem.h -- moving the selected scene object with the mouse.
//
// Stand-in: the object that mouse drags in the views move, shared by all
// views, and the live drag position and rotation that a selected object
// being dragged shows. The full manipulation replaces this unit.
#pragma once

class SceneObj_cls;

class MoveItem_cls {
public:
    // Makes the object (null: none) the one that mouse drags move.
    static void SetSelection(SceneObj_cls* object) { mspCSelected = object; }
    static SceneObj_cls* GetSelection() { return mspCSelected; }
    // The views' paint: a new scene time ends the manipulation, each pass
    // records its matrices, and the selected object's guide is drawn
    // (stand-in: none of them does anything yet).
    static void InitializeMoveItem() {}
    static void GetGLMatrixInfo() {}
    static void DrawMouseGuide(int mode, int axis, int w, int h, int w2, int h2) {
        (void)mode, (void)axis, (void)w, (void)h, (void)w2, (void)h2;
    }

    static SceneObj_cls* mspCSelected;
    // The dragged object's live position and its accumulated drag rotation
    // (degrees, x y z as in its rotation group).
    static double msSelectedItemPos[3];
    static double msSelectedItemDRot[3];
};
