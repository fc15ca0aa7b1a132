// clsHitTest.h -- what lies under the mouse pointer in a view.
//
// A pick pass draws the scene's pickable parts once more with integer names
// on the GL name stack, in the GL selection mode, while a pick matrix limits
// the view volume to a box of 1/25 of the view around the pointer. The pass
// renders into a small off-screen buffer of its own (128 x 128), so the
// view's frame is never touched. The hit records are kept in the order GL
// returned them: the first record belongs to the part drawn first among
// those hit, whatever the depths.
//
// Use: StartHitTest, draw the named parts, EndHitTest; when EndHitTest
// returns false the selection buffer was too small for the records, has been
// made larger, and the pass must be drawn again:
//     do { picker.StartHitTest(...); DrawNamedParts(); } while (!picker.EndHitTest());
// A pass with more records than the largest buffer takes reports no hit.
//
// The passes draw with immediate-mode geometry (Mesa's selection mode
// crashes on display lists holding several primitives of several kinds).
//
// GUI thread only, with a GL context current. One picker serves all views.
#pragma once

#include <GL/gl.h>

#include <vector>

class FBO_cls;
class MainGLCanvas_cls;
class PositionAndDirection_cls;

class HitTest_cls {
public:
    // Entries of the selection buffer at first, and at most after growing.
    static constexpr int INITIAL_BUFFER_ENTRIES = 100;
    static constexpr int MAX_BUFFER_ENTRIES = 1 << 20;

    HitTest_cls();
    ~HitTest_cls();
    HitTest_cls(const HitTest_cls&) = delete;
    HitTest_cls& operator=(const HitTest_cls&) = delete;

    // Makes the 128 x 128 pick buffer, once.
    void Initialize();
    // Prepares a pick pass. a, b: the pointer as fractions of the view's
    // width and height from the top-left corner; c: width / height. The
    // projection is the view's (a default perspective without a view),
    // through the camera. With selectMode false the pass renders normally
    // and records nothing.
    void StartHitTest(float a, float b, float c, MainGLCanvas_cls* view,
                      PositionAndDirection_cls* camera, bool selectMode);
    // Collects the hits and restores the GL state. False when the records
    // did not fit: the buffer has grown and the pass is to be drawn again
    // (the hits of the last complete pass are kept meanwhile).
    bool EndHitTest();
    // Leaves selection mode and returns the names of each hit record of the
    // ending pass (empty without hits or when the buffer overflowed).
    std::vector<std::vector<int>> GetVVHittedObject();
    // The first and second name of the first hit record; -1 without.
    int GetFirstObject() const;
    int GetFirstObjectSub() const;

    std::vector<GLuint> mABuffer;
    std::vector<std::vector<int>> mVVHits;
    FBO_cls* mpCFBO = nullptr;  // owned
    bool mbInitialized = false;
    bool mbSelectMode = true;
    int mBufferSize = 128;
    float mPickX = 0.0f;
    float mPickY = 0.0f;

private:
    // The last GetVVHittedObject found the buffer too small.
    bool mbOverflowed = false;
};
