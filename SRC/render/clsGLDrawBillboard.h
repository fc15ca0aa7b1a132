// clsGLDrawBillboard.h -- billboards of the particle drawer, and the drawing
// order every particle routine reads.
//
// Public names others use:
//   GLDrawBillboard_cls   -- the billboard buffers and routines of one
//                            drawer (GLDrawData_cls::GLDrawBillboardAll
//                            chooses the path), and the shared drawing order
//   ThreadCaleVertex_cls  -- the worker that computes the corners and
//                            colours of one chunk of billboards
//
// A billboard is a square of the attribute's sprite, modulated by the
// particle's colour, at the particle's position. Its corners are the corner
// vectors (twelve floats: lower left, lower right, upper right, upper left,
// texture coordinates (0, 0), (1, 0), (1, 1), (0, 1)) times r plus the
// position, r = size for a constant radius, size x the particle's radius
// otherwise. Its colour is the display snapshot's RGBA with the alpha rule
// of the attribute: "AlphaType=" 1 gives min(A alpha / (size radius)^2,
// AlphaMax) (the radius is the particle's even for a constant radius),
// other types alpha x A x AlphaFactro (A the downsizing alpha factor).
// Billboards whose alpha is below kMinAlpha are not drawn, except in the
// block path's constant-colour case with AlphaType 0 and in the block path
// with an AlphaType other than 1.
//
// Two paths: blocks of 300 billboards from static arrays (one call per
// block), and above msThreadedAbove billboards of per-particle colour a
// worker that computes chunk k + 1 of kChunk billboards into one buffer
// pair while the GUI thread draws chunk k from the other. A worker that
// cannot be created does its chunk on the calling thread.
//
// GUI thread only, with the view's context current; the worker makes no GL
// call and writes only its own buffer pair.
#pragma once

#include <atomic>
#include <memory>

#include <GL/gl.h>

#include <wx/thread.h>

class ArrayAndIndex_cls;
class GLAttribute_cls;
class SnapData_cls;

// How one chunk's (or block's) billboards are worked out.
struct BillboardRule_str {
    const float* mpCorners = nullptr;  // 12 floats
    float mSize = 0.0f;
    bool mbConstRadius = false;
    float mAlphaFactor = 1.0f;  // the downsizing factor A
    unsigned mAlphaType = 0;
    float mAlphaFactro = 1.0f;
    float mAlphaMax = 1.0f;

    BillboardRule_str() = default;
    BillboardRule_str(const float* corners, float size, bool constRadius, float alphaFactor,
                      const GLAttribute_cls* attribute);
    // Entries first to first + count of the order into corners (4 x 3
    // floats) and colours (4 x RGBA, the same for every corner), skipping
    // those under kMinAlpha when skipFaint; returns the billboards written.
    int Fill(const ArrayAndIndex_cls* order, int first, int count, const SnapData_cls* snapshot,
             bool skipFaint, float* corners, float* colours) const;
};

class GLDrawBillboard_cls {
public:
    static constexpr int kBlock = 300;
    static constexpr int kChunk = 200000;
    static constexpr float kMinAlpha = 0.0035f;

    GLDrawBillboard_cls() = default;
    // Frees the buffer pairs.
    ~GLDrawBillboard_cls();
    GLDrawBillboard_cls(const GLDrawBillboard_cls&) = delete;
    GLDrawBillboard_cls& operator=(const GLDrawBillboard_cls&) = delete;

    // The first n entries of the order in blocks of 300, gathered into
    // draws of msBatch billboards; values is not used.
    // The caller has set the current colour (constant colour, AlphaType 0),
    // the texture and the vertex and texture-coordinate arrays.
    void GLDrawBillboardBlock(int n, const float* corners, float size, bool constRadius,
                              bool constColor, float alphaFactor, SnapData_cls* snapshot,
                              GLAttribute_cls* attribute, float* values);
    void GLDrawBillboardBlockMain(int first, int count, const float* corners, float size,
                                  bool constRadius, bool constColor, float alphaFactor,
                                  SnapData_cls* snapshot, GLAttribute_cls* attribute);
    // The first n entries in chunks worked out by the worker while the
    // previous chunk is drawn (constColor is not used).
    void GLDrawBillboardMultithead(int n, const float* corners, float size, bool constRadius,
                                   bool constColor, float alphaFactor, SnapData_cls* snapshot,
                                   GLAttribute_cls* attribute, float* values);
    // count billboards from one buffer pair (those the worker kept).
    static void GLDrawBillboardMultitheadDraw(const float* vertices, const float* colours, int count);
    // One billboard of the mixed path: corners become corners + position;
    // a change of draw type first switches texturing on, lighting and
    // normal rescaling off.
    static void GLDrawBillboardSequential(const float* position, float* corners, int drawType,
                                          int previousDrawType);

    // The corner vectors of a billboard parallel to the view plane: the
    // unit quad along the view's right and up directions in the current
    // model-view frame.
    static void GetViewPlaneCorners(float* corners);
    // Fills the texture-coordinate and index tables (once per process).
    static void InitializeTables();
    // The blend function of "BlendType=" (0 alpha blend, 1 additive; other
    // values leave it).
    static void SetBlendFunc(unsigned blendType);

    // The buffer pairs of the threaded path; null until its first draw.
    std::unique_ptr<float[]> mpVertexA, mpVertexB;
    std::unique_ptr<float[]> mpColorA, mpColorB;

    // Above this many billboards of per-particle colour the threaded path
    // draws them (600000; benchmarks change it to time both paths).
    static int msThreadedAbove;
    // Billboards gathered into one draw call, a whole number of blocks
    // (19800, 66 blocks; benchmarks set one block to time draws of 300).
    static int msBatch;
    static constexpr int kMaxBatch = 66 * kBlock;
    // The gathered corners and colours, and the texture coordinates of
    // kMaxBatch billboards.
    std::unique_ptr<float[]> mpBatchVertex, mpBatchColor;
    static float msBatchTexCoordArray[kMaxBatch * 8];

    // The drawing order of the current paint, built by the drawer's pass-0
    // draw; owned by the drawer's order buffer (kept between paints).
    static ArrayAndIndex_cls* mspIndexAndZ;
    // Its number of valid entries.
    static int msDownsizedAtFBO0;
    // One block's corners, the texture coordinates of 300 billboards and
    // the indices 0 to 1199; and one block's per-corner colours.
    static float msVertexArray[kBlock * 12];
    static float msTexCoordArray[kBlock * 8];
    static GLuint mspIndices[kBlock * 4];
    static float msColorArray[kBlock * 16];
};

class ThreadCaleVertex_cls : public wxThread {
public:
    ThreadCaleVertex_cls() : wxThread(wxTHREAD_JOINABLE) {}

    // Stores the chunk and, when asked, creates the thread; false when no
    // thread was created (the object is then still the caller's, and
    // Compute does the chunk).
    bool SetParameters(std::atomic<bool>* done, int first, int count, float* vertices,
                       float* colours, int* kept, const BillboardRule_str& rule,
                       const ArrayAndIndex_cls* order, const SnapData_cls* snapshot, bool create);
    // The chunk on the calling thread: corners and colours of the entries
    // kept, their number into *kept, then the done flag.
    void Compute();

    // Set: every chunk runs on the calling thread, as when no worker can be
    // created (tests).
    static std::atomic<bool> msbNoThreads;

protected:
    ExitCode Entry() override;

private:
    std::atomic<bool>* mpbDone = nullptr;
    int mFirst = 0;
    int mCount = 0;
    float* mpVertices = nullptr;
    float* mpColors = nullptr;
    int* mpKept = nullptr;
    BillboardRule_str mCRule;
    const ArrayAndIndex_cls* mpOrder = nullptr;
    const SnapData_cls* mpSnapshot = nullptr;
};
