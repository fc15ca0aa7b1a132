// clsGLDrawData.cpp -- the particle drawer.
#include "render/clsGLDrawData.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <wx/app.h>
#include <wx/thread.h>

#include "app/clsFrameMain.h"
#include "data/clsHugeArray.h"
#include "data/clsParticleDataBlock.h"
#include "data/clsSnapData.h"
#include "filter/clsFilterCtrl.h"
#include "gui/clsAbortClickWatch.h"
#include "gui/clsSizeAdjuster.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsInformation.h"
#include "render/clsInformationGUI.h"
#include "render/clsShadowVolume.h"
#include "render/clsSphereInstances.h"
#include "view/clsSphere.h"

namespace {

// The alpha settings of the four types at the last draw.
struct AlphaSettings_str {
    float mValues[4][4] = {};
    bool mbValid = false;
};
AlphaSettings_str GCLastAlpha;

// A null array or a null entry leaves zeros, and the result is still marked valid. Two reads
// without attributes therefore compare as equal and don't force the snapshot to be rebuilt.
AlphaSettings_str ReadAlpha(GLAttribute_cls** attributes) {
    AlphaSettings_str now;
    now.mbValid = true;
    for (int k = 0; k < 4; ++k) {
        const GLAttribute_cls* a = attributes ? attributes[k] : nullptr;
        if (!a) continue;
        now.mValues[k][0] = static_cast<float>(a->mCAlphaType.mValue);
        now.mValues[k][1] = a->mCAlphaFactro.mValue;
        now.mValues[k][2] = a->mCAlphaDependBase.mValue;
        now.mValues[k][3] = a->mCAlphaMax.mValue;
    }
    return now;
}

// Equal floats (a NaN is never equal, so it always counts as a change).
bool SameAlpha(const AlphaSettings_str& a, const AlphaSettings_str& b) {
    // An unread set of settings on either side counts as a change. DeleteSnapShot relies on this:
    // it clears mbValid, so the next PrepareSnapShot cannot take its shortcut.
    if (!a.mbValid || !b.mbValid) return false;
    for (int k = 0; k < 4; ++k)
        for (int m = 0; m < 4; ++m)
            if (!(a.mValues[k][m] == b.mValues[k][m])) return false;
    return true;
}

// The drawing order's memory, kept between paints; and the staging arrays
// of the point routines.
HugeBuffer_cls<ArrayAndIndex_cls> GCOrder;
// Holds one entry per drawn particle, filled completely before the first draw call. The two float
// arrays below hold a single batch and are refilled for each.
HugeBuffer_cls<GLuint> GCPointIndex;
HugeBuffer_cls<float> GCPointXYZ;
HugeBuffer_cls<float> GCPointColor;

// The result is at least 1, also without an attribute or draw option. ZSortAtFBO0 divides by the
// step, and the stepping factors are exactly 1 at step 1.
int StepOf(const GLAttribute_cls* attribute) {
    const int s = attribute && attribute->mpCDrawOption ? attribute->mpCDrawOption->mCDownSizing.mValue : 1;
    return s < 1 ? 1 : s;
}

}  // namespace

int GLDrawData_cls::DownSizingOf(const GLAttribute_cls* attribute) { return StepOf(attribute); }

namespace {

int SortOrderOf(const GLAttribute_cls* attribute) {
    return attribute && attribute->mpCDrawOption
               ? static_cast<int>(attribute->mpCDrawOption->mCSortOrder.mValue)
               : 0;
}

// Blend function of "BlendType=" (other values leave it).
void SetBlendFunc(unsigned blendType) { GLDrawBillboard_cls::SetBlendFunc(blendType); }

// Views the flat coordinate array as rows of three, so positions[i][1] is mpXYZ[3 * i + 1]. This
// holds as long as the coordinates are packed without padding.
float (*Positions(SnapData_cls* snapshot))[3] { return reinterpret_cast<float(*)[3]>(snapshot->mpXYZ); }

// The three material curves at value 0, alpha times factor.
void SetConstantMaterial(GLAttribute_cls* attribute, float factor) {
    static const GLenum kWhich[3] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
    for (int k = 0; k < 3; ++k) {
        // A missing curve leaves this opaque black in place, and its alpha is still multiplied by
        // the factor.
        float c[4] = {0, 0, 0, 1};
        if (attribute->mpCMaterial[k]) attribute->mpCMaterial[k]->GetColor4fScaled(c, 0.0f);
        c[3] *= factor;
        glMaterialfv(GL_FRONT_AND_BACK, kWhich[k], c);
    }
}

// The three materials of one particle: the curves at value, alpha times
// factor.
void SetMaterialAt(GLAttribute_cls* attribute, float value, float factor) {
    static const GLenum kWhich[3] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
    for (int k = 0; k < 3; ++k) {
        float c[4] = {0, 0, 0, 1};
        if (attribute->mpCMaterial[k]) attribute->mpCMaterial[k]->GetColor4fScaled(c, value);
        c[3] *= factor;
        glMaterialfv(GL_FRONT_AND_BACK, kWhich[k], c);
    }
}

// The same three materials as twelve floats (ambient, diffuse, specular).
void MaterialAt(GLAttribute_cls* attribute, float value, float factor, float* out) {
    for (int k = 0; k < 3; ++k) {
        // The caller provides room for twelve floats. Each material takes four in a row, so the
        // diffuse alpha, with k = 1, lands in out[7].
        float* c = out + 4 * k;
        c[0] = c[1] = c[2] = 0;
        c[3] = 1;
        if (attribute->mpCMaterial[k]) attribute->mpCMaterial[k]->GetColor4fScaled(c, value);
        c[3] *= factor;
    }
}

void PrepareMaterials(GLAttribute_cls* attribute) {
    for (ColorCurve_cls* curve : attribute->mpCMaterial)
        if (curve) curve->PreCalcScaleFactor();
}

// The frame in progress (see OpenFrame). GUI thread, but for the abort
// mark, which TakeAbort may read on any thread.
struct Frame_str {
    bool mbOpen = false;   // a view's paint opened it
    bool mbTimed = false;  // its first draw started the clock
    unsigned mViews = 0;   // the views that painted in it, a bit each
    std::atomic<bool> mbAborted{false};
    std::chrono::steady_clock::time_point mStart{};  // the auto abort's clock
};
Frame_str GCFrame;

// The polls' waits for the renderer: the fence set at the last wait, when
// that wait ended, and how long the next ones let pass before they wait.
struct Queue_str {
    GLsync mFence = nullptr;
    std::chrono::steady_clock::time_point mLast{};
    double mInterval = 0.05;  // seconds
};
Queue_str GCQueue;

// glIsSync is asked first because a fence kept from an earlier draw need not be known to the
// context that is current now. GLDraw calls this before and after drawing, so that no draw waits
// on the fence of another.
void ForgetQueueFence() {
    if (GCQueue.mFence != nullptr && glIsSync(GCQueue.mFence)) glDeleteSync(GCQueue.mFence);
    GCQueue.mFence = nullptr;
}

// Once the interval passed since the last wait: sets a fence and waits
// until the renderer has done what was drawn up to the last one. It then
// still has the draws of one cycle (interval and wait) to work on, so it
// never runs dry, and a click finds about a cycle's work ahead of it. The
// interval adapts so that a cycle lasts about kQueueAhead.
void BoundRenderer() {
    if (!GLDrawData_cls::msbBoundQueue) return;
    const auto now = std::chrono::steady_clock::now();
    const double passed = std::chrono::duration<double>(now - GCQueue.mLast).count();
    if (passed < GCQueue.mInterval) return;
    // The new fence is set before the wait, but the wait is for the previous one. Waiting for the
    // new fence instead would drain the queue completely and leave the renderer idle. On the first
    // cycle of a draw there is no previous fence, so nothing is waited for.
    const GLsync last = GCQueue.mFence;
    GCQueue.mFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (last != nullptr && glIsSync(last)) {
        glClientWaitSync(last, GL_SYNC_FLUSH_COMMANDS_BIT, 10000000000ull);  // at most 10 s
        glDeleteSync(last);
    }
    // Taken after the wait, so the next interval measures drawing time alone. The cycle is that
    // time plus the wait.
    GCQueue.mLast = std::chrono::steady_clock::now();
    const double cycle = std::chrono::duration<double>(GCQueue.mLast - now).count() + passed;
    // The interval shrinks in proportion and grows in steps of a quarter. With an interval of 0.05
    // s, a cycle twice as long as kQueueAhead gives 0.025 s, and a cycle under three quarters of
    // it gives 0.0625 s. In between the interval stays, which keeps it from swinging. The limits
    // are 0.005 s and 1 s.
    const double ahead = std::chrono::duration<double>(GLDrawData_cls::kQueueAhead).count();
    if (cycle > ahead)
        GCQueue.mInterval = std::max(0.005, GCQueue.mInterval * ahead / cycle);
    else if (cycle < ahead * 0.75)
        GCQueue.mInterval = std::min(1.0, GCQueue.mInterval * 1.25);
}

// The state the draw routines change and glPopAttrib restores: enables, blend function, depth
// mask, point size, current colour and normal, materials and colour material. A routine that
// changes anything outside these groups must restore it itself, as the sphere code does with the
// matrix stack and the point code with the client arrays.
constexpr GLbitfield kDrawAttribBits = GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                                       GL_POINT_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT |
                                       GL_TEXTURE_BIT;

}  // namespace

SnapData_cls* GLDrawData_cls::mspCSnapShot = nullptr;
FilterCtrl_cls* GLDrawData_cls::mspCFilterCtrlBooleanLink = nullptr;
InformationGUI_cls* GLDrawData_cls::mspCInfoPanel = nullptr;
double GLDrawData_cls::msCurrentDoubleIndex = 0.0;
wxString GLDrawData_cls::msstrWarning;
bool GLDrawData_cls::msbUseAbortion = false;
// Milliseconds since the frame's clock started, not since the start of the current draw.
// ProgressPoint compares against it while msbUseAbortion is set.
int GLDrawData_cls::msAbortLimitMS = 1000;
// The corners of a square of side 2 around the origin in the plane z = 0, counterclockwise as seen
// from positive z.
const float GLDrawData_cls::msVertexArrayOrg[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
bool GLDrawData_cls::msbInitialized = false;
bool GLDrawData_cls::msbBatchOrderFree = true;
bool GLDrawData_cls::msbPointsInBatches = true;
bool GLDrawData_cls::msbOneLightPass = false;
bool GLDrawData_cls::msbBoundQueue = true;

std::atomic<bool> GbSpecial{false};
std::atomic<int> GDrawingStage{0};
std::atomic<int> GDrawingPercentage{100};

// ---------------------------------------------------------------- object and snapshot

GLDrawData_cls::GLDrawData_cls()
    : mpCShadowVolume(new ShadowVolume_cls(&GLDrawBillboard_cls::mspIndexAndZ)),
      mpCZSort(new ZSort_cls()) {
    // The tables are shared by the drawers, so the first one constructed builds them and later
    // ones find the flag set.
    if (!msbInitialized) {
        GLDrawBillboard_cls::InitializeTables();
        msbInitialized = true;
    }
}

GLDrawData_cls::~GLDrawData_cls() {
    DeleteSnapShot();
    GCOrder.Release();
    // The order's memory has just been released, so the pointer and the count are cleared
    // together. ZSort then reports 0 entries instead of an old count.
    GLDrawBillboard_cls::mspIndexAndZ = nullptr;
    GLDrawBillboard_cls::msDownsizedAtFBO0 = 0;
    delete mpCShadowVolume;
    delete mpCZSort;
}

void GLDrawData_cls::DeleteSnapShot() {
    delete mspCSnapShot;
    mspCSnapShot = nullptr;
    GCLastAlpha.mbValid = false;
}

// Returns the shared snapshot, which stays owned by the class, so callers must not delete it. A
// null block gives null and leaves the held snapshot untouched. Otherwise the snapshot is reused
// while block, offset, step and alpha settings are unchanged.
SnapData_cls* GLDrawData_cls::PrepareSnapShot(PDataBlock_cls* block, GLAttribute_cls** attributes,
                                              double offset, int step) {
    if (!block) return nullptr;
    if (step < 1) step = 1;
    const AlphaSettings_str alpha = ReadAlpha(attributes);
    // IsItSameSnap is not given the attributes, so a change of the alpha settings has to be
    // detected separately. Without the second test the snapshot would keep what it was built with
    // under the old settings.
    const bool same = mspCSnapShot && mspCSnapShot->IsItSameSnap(block, offset, step) &&
                      SameAlpha(alpha, GCLastAlpha);
    GCLastAlpha = alpha;
    if (same) return mspCSnapShot;
    if (mspCSnapShot)
        mspCSnapShot->Rebuild(block, attributes, offset, step);
    else
        mspCSnapShot = new SnapData_cls(block, attributes, offset, step);
    // Reached only after a build or rebuild, so an unchanged snapshot costs the panel no update.
    // Information type 0 describes the snapshot, other types the whole data block.
    if (mspCInfoPanel != nullptr) {
        if (mspCInfoPanel->mpCSettings != nullptr && mspCInfoPanel->mpCSettings->mCInformationType.mValue != 0)
            mspCInfoPanel->UpdateInfo(block);
        else
            mspCInfoPanel->UpdateInfo(mspCSnapShot);
    }
    return mspCSnapShot;
}

void GLDrawData_cls::SetCameraPos(const double* position) {
    for (int k = 0; k < 3; ++k) mCameraPos[k] = static_cast<float>(position[k]);
}

void GLDrawData_cls::SetCameraDir(const double* direction) {
    for (int k = 0; k < 3; ++k) mCameraDir[k] = static_cast<float>(direction[k]);
}

void GLDrawData_cls::SetLightSourceInfo(int count, const float* vector, double azimuth,
                                        double elevation) {
    mLightNumber = count;
    // A null vector sets the position to the origin, so no position from an earlier call survives.
    for (int k = 0; k < 3; ++k) mLightPos[k] = vector != nullptr ? vector[k] : 0.0;
    mLightAzimuth = azimuth;
    mLightElevation = elevation;
}

// ---------------------------------------------------------------- the draw

float GLDrawData_cls::GetSteppingAlphaFactor(int step) {
    // With only each step-th particle drawn, the ones left are made more opaque to make up for it.
    // Step 1 gives 1; step 10 gives 9 * 0.74 + 1 = 7.66. From step 100 on the share stays at 0.2,
    // so step 100 gives about 20.8.
    const float f = 0.8f - 0.006f * static_cast<float>(step);
    return static_cast<float>(step - 1) * std::max(f, 0.2f) + 1.0f;
}

float GLDrawData_cls::GetSteppingRadiusFactor(int step) {
    // The counterpart to the alpha factor: the shares of both add up to 1 at each step, for
    // example 0.74 and 0.26 at step 10. The sum under the root scales the area, so the radius
    // takes its square root: step 10 gives the root of 3.34, about 1.83.
    const float f = 0.2f + 0.006f * static_cast<float>(step);
    return std::sqrt(static_cast<float>(step - 1) * std::min(f, 0.8f) + 1.0f);
}

void GLDrawData_cls::GLDraw(int pass, PDataBlock_cls* block, GLAttribute_cls** attributes,
                            double offset) {
    // A request left over from before this draw must not stop it. An abort of the open frame is
    // kept in GCFrame instead and does carry over to the frame's later draws.
    GbAbort = false;
    if (!GCFrame.mbOpen) GCFrame.mbAborted = false;  // a frame of its own
    GDrawingPercentage = 0;
    GLAttribute_cls* first = attributes ? attributes[0] : nullptr;
    // An aborted frame draws nothing more (neither order nor snapshot).
    SnapData_cls* snapshot = first && !GCFrame.mbAborted
                                 ? PrepareSnapShot(block, attributes, offset, StepOf(first))
                                 : nullptr;
    ForgetQueueFence();
    GCQueue.mLast = std::chrono::steady_clock::now();
    // Inside an open frame the first draw starts the clock and later ones share it, so the time
    // limit covers the passes and views together. Outside a frame mbTimed stays false and each
    // draw starts its own clock. The snapshot has been prepared by then and does not count.
    if (!GCFrame.mbTimed) {
        GCFrame.mStart = GCQueue.mLast;
        GCFrame.mbTimed = GCFrame.mbOpen;
    }
    if (snapshot != nullptr) {
        if (first->mpCDrawOption != nullptr && first->mpCDrawOption->mCClassify.mValue != 0) {
            GLDrawSequential(pass, snapshot, attributes);
        } else {
            switch (first->mCDrawType.mValue) {
            case 0:
                // Points coloured by a curve need a colour each and take the batch copying
                // routine. Points of one colour are drawn directly from the snapshot's
                // coordinates.
                if (first->mpCClrCurve != nullptr && first->mpCClrCurve->mCUseColorCurve.mValue)
                    GLDrawPointAll(pass, snapshot, first);
                else
                    GLDrawPointArrayElement(pass, snapshot, first);
                break;
            case 1: GLDrawBillboardAll(pass, snapshot, first); break;
            case 2: GLDrawSphereAll(pass, snapshot, first); break;
            default: break;  // "Both" and "Hide" draw nothing here
            }
        }
    }
    ForgetQueueFence();
    GDrawingPercentage = 100;
    UpdateStatusBar_cls::UpdateStatusBar();
}

bool GLDrawData_cls::ProgressPoint(int i, int n) {
    if (GCFrame.mbAborted) return true;
    // The product is formed in 64 bits, since 100 * i no longer fits an int from about 21.5
    // million particles on. For i = 30000000 and n = 40000000 this gives 75.
    GDrawingPercentage = n > 0 ? static_cast<int>(100LL * i / n) : 100;
    UpdateStatusBar_cls::UpdateStatusBar();
    const auto took = std::chrono::steady_clock::now() - GCFrame.mStart;
    if (msbUseAbortion && took > std::chrono::milliseconds(msAbortLimitMS)) {
        msstrWarning += "Auto Aborted";
        // Marking the frame makes the test at the top return at once from now on, so the warning
        // is added once per frame and the frame's later draws are skipped as well.
        GCFrame.mbAborted = true;
        return true;
    }
    return false;
}

bool GLDrawData_cls::TakeAbort() {
    if (GCFrame.mbAborted) {
        // The frame is already stopping, so a further request is dropped here instead of reaching
        // the next frame.
        GbAbort = false;
        return true;
    }
    // Other threads may neither touch the GL context nor look into the event queue, so they just
    // consume the request. The exchange reads and clears in one step, which lets one request be
    // reported to a single caller. The frame is not marked on this path.
    if (!wxThread::IsMain()) return GbAbort.exchange(false);
    BoundRenderer();
    // The abort button's click cannot be handled while a draw holds the GUI
    // thread: the watch finds it in the event queue.
    if (AbortClickWatch_cls::Poll()) GbAbort = true;
    if (!GbAbort.exchange(false)) return false;
    msstrWarning += "Aborted";
    GCFrame.mbAborted = true;
    return true;
}

void GLDrawData_cls::OpenFrame(int view) {
    // One bit per view, with view numbers taken modulo 32. A view that paints a second time means
    // a new request, so it starts a new frame. If views 0 and 1 paint, mViews goes from 1 to 3;
    // when view 0 paints again it is back to 1 and the clock and abort mark are reset.
    const unsigned bit = 1u << (static_cast<unsigned>(view) & 31u);
    if (GCFrame.mbOpen && (GCFrame.mViews & bit) == 0) {
        GCFrame.mViews |= bit;
        return;
    }
    // Ended when the event loop goes idle: the views' paints of one request
    // come before that, back to back.
    if (!GCFrame.mbOpen && wxTheApp != nullptr) wxTheApp->CallAfter([] { EndFrame(); });
    // Must be set after the test above, which reads the old value. A frame that follows directly
    // on an open one queues no further EndFrame, as the one already pending closes it.
    GCFrame.mbOpen = true;
    GCFrame.mbTimed = false;
    GCFrame.mbAborted = false;
    GCFrame.mViews = bit;
}

void GLDrawData_cls::EndFrame() {
    GCFrame.mbOpen = false;
    GCFrame.mbTimed = false;
    GCFrame.mbAborted = false;
    GCFrame.mViews = 0;
}

// Callers push the attribute groups first, since the lighting, material and normal state changed
// here is not restored by this method.
void GLDrawData_cls::SetUnlit() {
    if (!msbOneLightPass) {
        glDisable(GL_LIGHTING);
        return;
    }
    static const GLfloat kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glDisable(GL_COLOR_MATERIAL);  // the materials below are taken as given
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kBlack);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kBlack);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kBlack);
    // Which material follows the colour is chosen before the tracking is enabled. Enabling copies
    // the current colour at once into the material selected, and with GL's default choice that
    // would overwrite the black ambient set above.
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glNormal3f(0.0f, 0.0f, 0.0f);
    // The normal has length zero and cannot be scaled to unit length, so normalizing must be off
    // for it to be used as given.
    glDisable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
}

// ---------------------------------------------------------------- drawing order

int GLDrawData_cls::ZSort(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute) {
    if (attribute->mCDrawType.mValue == 1 && attribute->mCDrawQuality.mValue != 0) mSortKeyType = 0;
    // Only pass 0 builds the order; later passes draw with the order and count it left behind.
    // Pass 0 therefore has to come first, with the same snapshot and step.
    if (pass == 0) ZSortAtFBO0(snapshot->mPNum, StepOf(attribute), Positions(snapshot), SortOrderOf(attribute));
    return GLDrawBillboard_cls::mspIndexAndZ != nullptr ? GLDrawBillboard_cls::msDownsizedAtFBO0 : 0;
}

// Fills the shared order with every step-th particle, lets the boolean filter thin it out, then
// sorts what is left. Negative counts and null positions are treated as an empty set. If the
// memory cannot be had, pointer and count are cleared and nothing is drawn.
void GLDrawData_cls::ZSortAtFBO0(int count, int step, float (*positions)[3], int sortOrder) {
    if (step < 1) step = 1;
    if (count < 0 || positions == nullptr) count = 0;
    int n = 0;
    GLDrawBillboard_cls::msDownsizedAtFBO0 = 0;
    if (!GCOrder.Resize(static_cast<size_t>(count / step) + 1)) {
        GLDrawBillboard_cls::mspIndexAndZ = nullptr;
        return;
    }
    ArrayAndIndex_cls* entries = GCOrder.Get();
    // Set again on each call, because resizing may have moved the memory.
    GLDrawBillboard_cls::mspIndexAndZ = entries;
    // The number of entries is count / step rounded up, summed in 64 bits against overflow. Ten
    // particles at step 4 give 3 entries, for particles 0, 4 and 8, and the buffer has 10 / 4 + 1
    // = 3 places. Eight give 2 entries in 3 places.
    const int m = static_cast<int>((static_cast<long long>(count) + step - 1) / step);
    // The count returned by the filter replaces the number written, and only that many entries are
    // sorted and drawn. Entries carry a weight of 1 before they get here, and the sphere routines
    // multiply their alpha by that weight.
    const auto boolean = [&](int written) {
        return mspCFilterCtrlBooleanLink != nullptr
                   ? mspCFilterCtrlBooleanLink->CheckBoolean(entries, positions, written, msCurrentDoubleIndex)
                   : written;
    };
    const auto sort = [&](int k) {
        if (k > ZSort_cls::PARALLEL_ABOVE)
            mpCZSort->ZSortParallel(entries, k);
        else
            ZSort_cls::SortSingle(entries, k);
    };
    switch (sortOrder) {
    case SORT_NONE:
        // Without sorting, the indices rise in steps, so particles are drawn in array order. The
        // key is set to 0 so that no value from an earlier sort remains.
        for (int i = 0; i < m; ++i) {
            entries[i].mIndex = static_cast<int>(static_cast<long long>(i) * step);
            entries[i].mKey = 0.0f;
            entries[i].mWeight = 1.0f;
        }
        n = boolean(m);
        break;
    case SORT_TRANSPARENCY:
        for (int i = 0; i < m; ++i) entries[i].mWeight = 1.0f;
        n = boolean(mpCZSort->ZSortPrepare(entries, count, step, positions, mCameraPos, mCameraDir,
                                           mSortKeyType == 1 ? 0 : 1));
        sort(n);
        break;
    case SORT_SOLID:
        for (int i = 0; i < m; ++i) entries[i].mWeight = 1.0f;
        n = boolean(mpCZSort->ZSortPrepare(entries, count, step, positions, mCameraPos, mCameraDir, 2));
        sort(n);
        break;
    default: break;
    }
    // The count was 0 while the entries were being written and is published once they are
    // complete. An unknown sort order leaves it at 0, so nothing is drawn.
    GLDrawBillboard_cls::msDownsizedAtFBO0 = n;
}

// ---------------------------------------------------------------- points

void GLDrawData_cls::GLDrawPointArrayElement(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute) {
    const int n = ZSort(pass, snapshot, attribute);
    const ArrayAndIndex_cls* order = GLDrawBillboard_cls::mspIndexAndZ;
    // Every particle in array order (unsorted, not stepped, none weighed
    // out): drawn straight from the array, without an index list.
    const bool inArrayOrder = SortOrderOf(attribute) == SORT_NONE && StepOf(attribute) == 1 &&
                              n == snapshot->mPNum;
    if (!inArrayOrder) {
        // Returning here is possible because no GL state has been pushed yet. With n = 0 the
        // routine carries on and its draw loop does not run.
        if (n > 0 && !GCPointIndex.Resize(static_cast<size_t>(n))) return;
        for (int i = 0; i < n; ++i) GCPointIndex[i] = static_cast<GLuint>(order[i].mIndex);
    }

    glPushAttrib(kDrawAttribBits);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    SetUnlit();
    glPointSize(static_cast<float>(attribute->mCPointSize.mValue));
    float rgba[4] = {1, 1, 1, 1};
    // One colour serves all points: the curve at value 0, or white without a curve. Its alpha is
    // raised by the stepping factor to make up for particles left out.
    if (attribute->mpCClrCurve) attribute->mpCClrCurve->GetColor4fScaled(rgba, 0.0f);
    rgba[3] *= attribute->mCAlphaFactro.mValue * GetSteppingAlphaFactor(StepOf(attribute));
    glColor4fv(rgba);
    if (rgba[3] < 1.0f || attribute->mCBlendType.mValue == 1) {
        glEnable(GL_BLEND);
        SetBlendFunc(attribute->mCBlendType.mValue);
        // With this blend type a point must not hide those behind it. Disabling the depth test
        // also stops depth writes in GL, although the depth mask is on.
        if (attribute->mCBlendType.mValue == 1) glDisable(GL_DEPTH_TEST);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, snapshot->mpXYZ);
    // A draw call per batch, an abort asked for after each and the progress
    // at every interval passed.
    const int interval = n > 2000000 ? n / 20 : 100000;
    int nextProgress = interval;
    for (int i = 0; i < n;) {
        // A batch ends at the next progress point at the latest.
        const int count = std::min({kPointBatch, n - i, nextProgress - i});
        if (inArrayOrder)
            glDrawArrays(GL_POINTS, i, count);
        else
            glDrawElements(GL_POINTS, count, GL_UNSIGNED_INT, GCPointIndex.Get() + i);
        i += count;
        if (TakeAbort()) break;
        // The equality holds because batches are cut to end exactly on a progress point. The end
        // of the array needs no report, as GLDraw sets the percentage to 100.
        if (i < n && i == nextProgress) {
            nextProgress += interval;
            if (ProgressPoint(i, n)) break;
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
    glPopClientAttrib();
    glPopAttrib();
}

void GLDrawData_cls::GLDrawPointAll(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute) {
    const int n = ZSort(pass, snapshot, attribute);
    const ArrayAndIndex_cls* order = GLDrawBillboard_cls::mspIndexAndZ;
    const int interval = n > 2000000 ? n / 20 : 100000;
    // The arrays are sized for one full batch before any GL state is pushed, so a failure can
    // return directly.
    if (n > 0 && (!GCPointXYZ.Resize(3 * static_cast<size_t>(kPointBatch)) ||
                  !GCPointColor.Resize(4 * static_cast<size_t>(kPointBatch))))
        return;

    glPushAttrib(kDrawAttribBits);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glPointSize(static_cast<float>(attribute->mCPointSize.mValue));
    glEnable(GL_BLEND);
    SetBlendFunc(attribute->mCBlendType.mValue);
    if (attribute->mCBlendType.mValue == 1) glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    SetUnlit();

    const float k = attribute->mCAlphaFactro.mValue * GetSteppingAlphaFactor(StepOf(attribute));
    const float rf = attribute->GetRadiusFactor();
    const float rf2 = rf * rf;
    const bool byRadius = attribute->mCAlphaType.mValue == 1;
    const float alphaMax = attribute->mCAlphaMax.mValue;
    ColorCurve_cls* curve = attribute->mpCClrCurve;
    float* values = snapshot->mpValue1;
    // Takes the address of the pointer and may thus redirect it to other values, so the loop must
    // read values after this call. If it is null, the curve is evaluated at 0 for each particle.
    snapshot->SetPValue1(&values, attribute, 0);
    if (curve) curve->PreCalcScaleFactor();
    const float* xyz = snapshot->mpXYZ;

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // Set once for all batches, because the arrays are refilled in place and not resized in the
    // loop. glDrawArrays has read client memory when it returns, so the next batch may overwrite
    // it.
    glVertexPointer(3, GL_FLOAT, 0, GCPointXYZ.Get());
    glColorPointer(4, GL_FLOAT, 0, GCPointColor.Get());
    int nextProgress = interval;
    for (int start = 0; start < n;) {
        // A batch ends at the next progress point at the latest.
        const int count = std::min({kPointBatch, n - start, nextProgress - start});
        float* outXYZ = GCPointXYZ.Get();
        float* outColor = GCPointColor.Get();
        for (int j = 0; j < count; ++j, outXYZ += 3, outColor += 4) {
            // Particles are copied in drawing order, so blended points reach GL sorted although
            // they come from scattered places in the snapshot.
            const int p = order[start + j].mIndex;
            float* c = outColor;
            c[0] = c[1] = c[2] = c[3] = 1.0f;
            if (curve) curve->GetColor4fScaled(c, values ? values[p] : 0.0f);
            // For this alpha type the alpha is divided by the square of the radius factor, then
            // capped, and only then scaled by k. An alpha of 0.9 with factor 3 becomes 0.1, and k
            // = 2 makes it 0.2. The cap therefore applies before the scaling and does not bound
            // the final alpha.
            if (byRadius) c[3] = std::min(c[3] / rf2, alphaMax);
            c[3] *= k;
            outXYZ[0] = xyz[3 * static_cast<size_t>(p)];
            outXYZ[1] = xyz[3 * static_cast<size_t>(p) + 1];
            outXYZ[2] = xyz[3 * static_cast<size_t>(p) + 2];
        }
        glDrawArrays(GL_POINTS, 0, count);
        start += count;
        if (TakeAbort()) break;
        if (start < n && start == nextProgress) {
            nextProgress += interval;
            if (ProgressPoint(start, n)) break;
        }
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopClientAttrib();
    glPopAttrib();
}

// ---------------------------------------------------------------- spheres

void GLDrawData_cls::GLDrawSphereAll(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute) {
    const int n = ZSort(pass, snapshot, attribute);
    const int step = StepOf(attribute);
    const float A = GetSteppingAlphaFactor(step);
    const float R = GetSteppingRadiusFactor(step);
    const float alphaFactor = attribute->mCAlphaFactro.mValue * A;

    glPushAttrib(kDrawAttribBits);
    glEnable(GL_LIGHTING);
    SetConstantMaterial(attribute, alphaFactor);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 20.0f);
    glDisable(GL_TEXTURE_2D);
    SetBlendFunc(attribute->mCBlendType.mValue);
    glDepthMask(mbShadowVolumePass ? GL_FALSE : GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The sphere size comes from glScalef, which also changes the length of the normals. Without
    // normalizing, the brightness would depend on the radius.
    glEnable(GL_NORMALIZE);

    const float v = attribute->GetRadiusFactor() * R;
    const float q = static_cast<float>(attribute->mCDrawQuality.mValue);
    const bool constRadius = attribute->mCRadiusType.mValue == 1;
    // Materials are set per sphere if the filter changes constant colours or any material curve is
    // in use. Otherwise the materials set above serve all spheres, which saves a material change
    // for each.
    bool variable = mspCFilterCtrlBooleanLink != nullptr && mspCFilterCtrlBooleanLink->IsBooleanChangeConstantColor();
    for (ColorCurve_cls* curve : attribute->mpCMaterial)
        if (curve && curve->mCUseColorCurve.mValue) variable = true;
    float* values = snapshot->mpValue1;
    snapshot->SetPValue1(&values, attribute, 1);
    float (*positions)[3] = Positions(snapshot);
    float* radii = snapshot->mpRadius;

    if (mbShadowVolumePass) {
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        const float light[3] = {static_cast<float>(mLightPos[0]), static_cast<float>(mLightPos[1]),
                                static_cast<float>(mLightPos[2])};
        // For a constant radius null is passed instead of the radii, which leaves v as the size of
        // each sphere.
        mpCShadowVolume->CheckShadow(n, positions, constRadius ? nullptr : radii, v, mCameraPos, light,
                                     mLightAzimuth, mLightElevation);
        glPushMatrix();
        if (constRadius)
            mpCShadowVolume->GLDrawCylinderConstantRadius(n, positions, radii, v);
        else
            mpCShadowVolume->GLDrawCylinderVariableRadius(n, positions, radii, v);
        glPopMatrix();
    } else {
        attribute->BeginShader(mLightNumber);
        glPushMatrix();
        if (constRadius) {
            // This scales the positions as well as the spheres, so the constant-radius routines
            // divide each position by v. With v = 2 a particle at x = 6 is translated by 3 and
            // ends up at 6 again.
            glScalef(v, v, v);
            if (variable)
                GLDrawSphereConstRadiusVariableColor(n, positions, values, v, q, alphaFactor, attribute);
            else
                GLDrawSphereConstRadiusConstantColor(n, positions, v, q);
        } else if (variable) {
            GLDrawSphereVariableRadiusVariableColor(n, positions, radii, values, v, q, alphaFactor, attribute);
        } else {
            GLDrawSphereVariableRadiusConstColor(n, positions, radii, v, q);
        }
        glPopMatrix();
        attribute->EndShader();
    }
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glPopAttrib();
}

namespace {

constexpr int kSphereProgress = 150000;

// Constant-radius spheres in batches: the batch's first sphere at its
// position / scale, each further one by the difference to the previous.
// drawOne(i, first) sets what the entry needs and draws it.
template <class DrawOne>
void DrawConstRadiusBatches(GLDrawData_cls& drawer, int n, float (*positions)[3], float scale,
                            DrawOne drawOne) {
    const ArrayAndIndex_cls* order = GLDrawBillboard_cls::mspIndexAndZ;
    for (int start = 0; start < n; start += GLDrawData_cls::kSphereBatch) {
        const int end = std::min(n, start + GLDrawData_cls::kSphereBatch);
        glPushMatrix();
        // Moving on from sphere to sphere saves a matrix push and pop for each. With scale 2,
        // spheres at x = 6 and x = 10 are translated by 3 and then by 2. Each batch starts again
        // from an absolute position, so rounding errors add up within one batch at most.
        const float* prev = positions[order[start].mIndex];
        glTranslatef(prev[0] / scale, prev[1] / scale, prev[2] / scale);
        drawOne(start, true);
        for (int i = start + 1; i < end; ++i) {
            const float* p = positions[order[i].mIndex];
            glTranslatef((p[0] - prev[0]) / scale, (p[1] - prev[1]) / scale, (p[2] - prev[2]) / scale);
            drawOne(i, false);
            prev = p;
        }
        glPopMatrix();
        if (GLDrawData_cls::TakeAbort()) return;
        // Progress is reported where the end of a batch is a multiple of kSphereProgress, and not
        // after the last batch.
        if (end < n && end % kSphereProgress == 0 && drawer.ProgressPoint(end, n)) return;
    }
}

// Cuts the quality to a whole number, adds 1 and limits the result to the range 0 to 3: quality 0
// gives level 1, and 2 or more gives 3.
int SphereLevel(float quality) { return std::clamp(static_cast<int>(quality) + 1, 0, 3); }

}  // namespace

void GLDrawData_cls::GLDrawSphereConstRadiusConstantColor(int n, float (*positions)[3], float scale,
                                                          float quality) {
    if (GpCSphere == nullptr || n <= 0) return;
    const int level = SphereLevel(quality);
    // One instanced draw per batch; the abort and progress points as
    // below.
    if (SphereInstances_cls::Draw(level, n, GLDrawBillboard_cls::mspIndexAndZ, positions, 1.0f / scale, nullptr,
                                  1.0f, kSphereBatch, [&](int end) {
                                      if (TakeAbort()) return true;
                                      return end < n && end % kSphereProgress == 0 && ProgressPoint(end, n);
                                  }))
        return;
    // Used when the instanced draw reports false. The colour is constant, so only the first sphere
    // of a batch goes through the full Draw and the rest through DrawNoTex.
    DrawConstRadiusBatches(*this, n, positions, scale, [level](int, bool first) {
        if (first)
            GpCSphere->Draw(level);
        else
            GpCSphere->DrawNoTex(level);
    });
}

void GLDrawData_cls::GLDrawSphereConstRadiusVariableColor(int n, float (*positions)[3], float values[],
                                                          float scale, float quality, float alphaFactor,
                                                          GLAttribute_cls* attribute) {
    if (GpCSphere == nullptr || n <= 0) return;
    PrepareMaterials(attribute);
    const int level = SphereLevel(quality);
    const ArrayAndIndex_cls* order = GLDrawBillboard_cls::mspIndexAndZ;
    // Here i is a place in the drawing order, not a particle number. The value is looked up
    // through mIndex, while the weight belongs to the entry itself.
    const auto material = [&](int i, float* out) {
        MaterialAt(attribute, values ? values[order[i].mIndex] : 0.0f, alphaFactor * order[i].mWeight, out);
    };
    if (SphereInstances_cls::Draw(level, n, order, positions, 1.0f / scale, nullptr, 1.0f, kSphereBatch,
                                  [&](int end) {
                                      if (TakeAbort()) return true;
                                      return end < n && end % kSphereProgress == 0 && ProgressPoint(end, n);
                                  },
                                  material))
        return;
    DrawConstRadiusBatches(*this, n, positions, scale, [&](int i, bool) {
        const ArrayAndIndex_cls& e = order[i];
        SetMaterialAt(attribute, values ? values[e.mIndex] : 0.0f, alphaFactor * e.mWeight);
        GpCSphere->Draw(level);
    });
}

void GLDrawData_cls::GLDrawSphereVariableRadiusConstColor(int n, float (*positions)[3], float radii[],
                                                          float scale, float quality) {
    if (GpCSphere == nullptr) return;
    const int level = SphereLevel(quality);
    const ArrayAndIndex_cls* order = GLDrawBillboard_cls::mspIndexAndZ;
    // Instanced draws of a batch each, the abort asked for after each.
    if (SphereInstances_cls::Draw(level, n, order, positions, 1.0f, radii, scale, kSphereBatch,
                                  [](int) { return TakeAbort(); }))
        return;
    // The fallback gives each sphere its own matrix, since the scale differs from one to the next
    // and a running translation would be distorted by it.
    for (int i = 0; i < n; ++i) {
        const int p = order[i].mIndex;
        // Without radii the scale alone is the radius. Unlike in the constant-radius routines, the
        // caller has not scaled the matrix, so positions are used undivided.
        const float r = scale * (radii ? radii[p] : 1.0f);
        glPushMatrix();
        glTranslatef(positions[p][0], positions[p][1], positions[p][2]);
        glScalef(r, r, r);
        GpCSphere->Draw(level);
        glPopMatrix();
        if (TakeAbort()) return;
    }
}

void GLDrawData_cls::GLDrawSphereVariableRadiusVariableColor(int n, float (*positions)[3], float radii[],
                                                             float values[], float scale, float quality,
                                                             float alphaFactor, GLAttribute_cls* attribute) {
    if (GpCSphere == nullptr) return;
    PrepareMaterials(attribute);
    const int level = SphereLevel(quality);
    const ArrayAndIndex_cls* order = GLDrawBillboard_cls::mspIndexAndZ;
    const auto material = [&](int i, float* out) {
        MaterialAt(attribute, values ? values[order[i].mIndex] : 0.0f, alphaFactor * order[i].mWeight, out);
    };
    if (SphereInstances_cls::Draw(level, n, order, positions, 1.0f, radii, scale, kSphereBatch,
                                  [](int) { return TakeAbort(); }, material))
        return;
    for (int i = 0; i < n; ++i) {
        const ArrayAndIndex_cls& e = order[i];
        const int p = e.mIndex;
        const float r = scale * (radii ? radii[p] : 1.0f);
        // The material must be in place before the sphere is drawn, as GL applies the state
        // current at the time of the draw. A null values array uses the curves at 0.
        SetMaterialAt(attribute, values ? values[p] : 0.0f, alphaFactor * e.mWeight);
        glPushMatrix();
        glTranslatef(positions[p][0], positions[p][1], positions[p][2]);
        glScalef(r, r, r);
        GpCSphere->Draw(level);
        glPopMatrix();
        // Asked after the matrix is popped, so that an abort leaves the matrix stack balanced for
        // the caller.
        if (TakeAbort()) return;
    }
}
