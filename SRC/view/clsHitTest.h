// clsHitTest.h -- what lies under the mouse pointer in a view.
//
// Stand-in: the pick pass's frame. StartHitTest enters the GL selection
// mode (so the pass draws nothing into the frame) with the view's own
// projection, EndHitTest leaves it and keeps the names of the hit records
// in the order GL returned them. The pick box around the pointer and the
// pass's own small buffer come with the full unit, which replaces this one.
//
// GUI thread only, with a GL context current.
#pragma once

#include <GL/gl.h>

#include <vector>

class MainGLCanvas_cls;
class PositionAndDirection_cls;

class HitTest_cls {
public:
    void Initialize() { mbInitialized = true; }
    // a, b: pointer position as fractions of the view's width and height
    // from the top left; c: width / height.
    void StartHitTest(float a, float b, float c, MainGLCanvas_cls* view,
                      PositionAndDirection_cls* camera, bool selectMode);
    void EndHitTest();
    // The first and second name of the first hit record; -1 without one.
    int GetFirstObject() const;
    int GetFirstObjectSub() const;

    GLuint mABuffer[100] = {};
    std::vector<std::vector<int>> mVVHits;
    bool mbInitialized = false;
    bool mbSelectMode = true;
};
