// clsGLDrawBillboard.cpp -- billboards of the particle drawer.
#include "render/clsGLDrawBillboard.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <wx/utils.h>

#include "app/JoinedThread.h"
#include "app/clsFrameMain.h"
#include "data/clsSnapData.h"
#include "gui/clsSizeAdjuster.h"
#include "render/clsColorCurve.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "render/clsZSort.h"

// Fill reads this array without a null check, so the order has to be in place before a path draws
// a billboard.
ArrayAndIndex_cls* GLDrawBillboard_cls::mspIndexAndZ = nullptr;
int GLDrawBillboard_cls::msDownsizedAtFBO0 = 0;
int GLDrawBillboard_cls::msThreadedAbove = 600000;
int GLDrawBillboard_cls::msBatch = GLDrawBillboard_cls::kMaxBatch;
float GLDrawBillboard_cls::msBatchTexCoordArray[kMaxBatch * 8];
float GLDrawBillboard_cls::msVertexArray[kBlock * 12];
float GLDrawBillboard_cls::msTexCoordArray[kBlock * 8];
GLuint GLDrawBillboard_cls::mspIndices[kBlock * 4];
float GLDrawBillboard_cls::msColorArray[kBlock * 16];
std::atomic<bool> ThreadCaleVertex_cls::msbNoThreads{false};

namespace {

// A progress point without the auto abort: the percentage and the status bar.
void ShowProgress(int i, int n) {
    // The product is formed in 64 bits: at 30000000 entries, 100 x i would overflow an int. An
    // empty draw counts as 100 percent.
    GDrawingPercentage = n > 0 ? static_cast<int>(100LL * i / n) : 100;
    UpdateStatusBar_cls::UpdateStatusBar();
}

void Trace(const char* text) {
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
}

}  // namespace

// ---------------------------------------------------------------- the rule

BillboardRule_str::BillboardRule_str(const float* corners, float size, bool constRadius,
                                     float alphaFactor, const GLAttribute_cls* attribute)
    : mpCorners(corners),
      mSize(size),
      mbConstRadius(constRadius),
      mAlphaFactor(alphaFactor),
      mAlphaType(attribute->mCAlphaType.mValue),
      mAlphaFactro(attribute->mCAlphaFactro.mValue),
      mAlphaMax(attribute->mCAlphaMax.mValue) {}

// Output is packed: a skipped entry leaves no gap, so the result can be drawn as one run of quads.
// Both output arrays still need room for count billboards, because all of them may be kept. The
// rule holds copies of the attribute's values but only a pointer to the corners, which must
// outlive it.
int BillboardRule_str::Fill(const ArrayAndIndex_cls* order, int first, int count,
                            const SnapData_cls* snapshot, bool skipFaint, float* corners,
                            float* colours) const {
    const float* xyz = snapshot->mpXYZ;
    const float* radius = snapshot->mpRadius;
    const float* rgba = snapshot->mpColor;
    const bool byRadius = mAlphaType == 1;
    int kept = 0;
    for (int i = first; i < first + count; ++i) {
        // The order holds particle numbers, so the snapshot arrays are read at p while the output
        // is written at kept.
        const size_t p = static_cast<size_t>(order[i].mIndex);
        const float* c = rgba + 4 * p;
        float alpha;
        if (byRadius) {
            const float sr = mSize * radius[p];
            // With size 2, radius 1, A = 1 and a snapshot alpha of 0.8 this gives 0.8 / 4 = 0.2,
            // if AlphaMax is no lower. The cap also takes the infinite result of a zero radius
            // with a positive alpha.
            alpha = std::min(mAlphaFactor * c[3] / (sr * sr), mAlphaMax);
        } else {
            alpha = c[3] * mAlphaFactor * mAlphaFactro;
        }
        // Written as a negated comparison so that a NaN alpha, as from 0 / 0 at zero radius and
        // zero alpha, is skipped too.
        if (skipFaint && !(alpha >= GLDrawBillboard_cls::kMinAlpha)) continue;
        const float r = mbConstRadius ? mSize : mSize * radius[p];
        const float* at = xyz + 3 * p;
        float* v = corners + 12 * static_cast<size_t>(kept);
        float* col = colours + 16 * static_cast<size_t>(kept);
        for (int k = 0; k < 4; ++k) {
            // The corner vectors are scaled first and moved afterwards, so the particle's position
            // is the origin of the quad's vectors.
            for (int m = 0; m < 3; ++m) v[3 * k + m] = mpCorners[3 * k + m] * r + at[m];
            col[4 * k] = c[0];
            col[4 * k + 1] = c[1];
            col[4 * k + 2] = c[2];
            col[4 * k + 3] = alpha;
        }
        ++kept;
    }
    return kept;
}

// ---------------------------------------------------------------- tables

void GLDrawBillboard_cls::InitializeTables() {
    // The corner order must match that of the corner vectors, or the sprite would appear turned or
    // mirrored.
    static const float kCorner[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    for (int b = 0; b < kBlock; ++b)
        for (int k = 0; k < 8; ++k) msTexCoordArray[8 * b + k] = kCorner[k];
    for (int b = 0; b < kMaxBatch; ++b)
        for (int k = 0; k < 8; ++k) msBatchTexCoordArray[8 * b + k] = kCorner[k];
    // The indices simply count up, because the quads already lie in drawing order in the block
    // arrays.
    for (int i = 0; i < kBlock * 4; ++i) mspIndices[i] = static_cast<GLuint>(i);
}

void GLDrawBillboard_cls::SetBlendFunc(unsigned blendType) {
    if (blendType == 0) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Additive blending keeps the full background, so the sum does not depend on the drawing order
    // as alpha blending does.
    if (blendType == 1) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void GLDrawBillboard_cls::GetViewPlaneCorners(float* corners) {
    // The view's right and up directions in the model frame: the first two
    // rows of the model-view matrix.
    float m[16];
    // The transposed read lays each row out contiguously: m[0] to m[2] is the right direction,
    // m[4] to m[6] the up direction. With an identity matrix the corners are the unit quad's own x
    // and y, with z = 0.
    glGetFloatv(GL_TRANSPOSE_MODELVIEW_MATRIX, m);
    const float* quad = GLDrawData_cls::msVertexArrayOrg;
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c) corners[3 * k + c] = quad[3 * k] * m[c] + quad[3 * k + 1] * m[4 + c];
}

GLDrawBillboard_cls::~GLDrawBillboard_cls() = default;

// ---------------------------------------------------------------- the path

void GLDrawData_cls::GLDrawBillboardAll(int pass, SnapData_cls* snapshot, GLAttribute_cls* attribute) {
    // The sort comes first because its return value sets how many entries are drawn and which path
    // draws them.
    const int n = ZSort(pass, snapshot, attribute);
    float corners[12];
    GLDrawBillboard_cls::GetViewPlaneCorners(corners);

    // The server and client state saved here is restored at the end, so the settings below do not
    // leak into later drawing.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT |
                 GL_LIGHTING_BIT | GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    SetUnlit();
    float colour[4] = {1, 1, 1, 1};
    if (attribute->mpCClrCurve != nullptr) attribute->mpCClrCurve->GetColor4fScaled(colour, 0.0f);
    colour[3] *= attribute->mCAlphaFactro.mValue;
    // This colour shows only in the block path with constant colour and AlphaType 0, where no
    // colour array is enabled.
    glColor4fv(colour);

    const int step = DownSizingOf(attribute);
    // When particles are thinned out, S goes into the billboard size and A into the alpha rule.
    const float S = GetSteppingRadiusFactor(step);
    const float A = GetSteppingAlphaFactor(step);

    glEnable(GL_TEXTURE_2D);
    GLDrawBillboard_cls::SetBlendFunc(attribute->mCBlendType.mValue);
    glEnable(GL_DEPTH_TEST);
    // Billboards are tested against the depth already drawn but write none themselves; otherwise
    // the transparent margin of one sprite would cut holes into those drawn behind it later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, attribute->mTexBillboard);
    glPushMatrix();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    const float size = attribute->GetRadiusFactor() * S;
    const bool constRadius = attribute->mCRadiusType.mValue == 1;
    const bool constColor = attribute->mpCClrCurve == nullptr || !attribute->mpCClrCurve->mCUseColorCurve.mValue;
    // Constant colour with AlphaType 0 stays in the block path whatever the count. Exactly 600000
    // billboards still go there too, as the default limit has to be exceeded.
    if (n > GLDrawBillboard_cls::msThreadedAbove && (attribute->mCAlphaType.mValue != 0 || !constColor))
        mCBillboard.GLDrawBillboardMultithead(n, corners, size, constRadius, constColor, A, snapshot,
                                              attribute, nullptr);
    else
        mCBillboard.GLDrawBillboardBlock(n, corners, size, constRadius, constColor, A, snapshot,
                                         attribute, nullptr);

    Trace("DrawBillboardEnd");
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

// ---------------------------------------------------------------- blocks

void GLDrawBillboard_cls::GLDrawBillboardBlock(int n, const float* corners, float size, bool constRadius,
                                               bool constColor, float alphaFactor, SnapData_cls* snapshot,
                                               GLAttribute_cls* attribute, float*) {
    // Both forms are multiples of kBlock, which the remainder test in the loop relies on. Up to
    // 2000000 entries there is a progress point every 19800; above that about every n / 20, for
    // example 300000 at n = 6000000.
    const int interval = n <= 2000000 ? 66 * kBlock : (n / 6000) * kBlock;
    // Rounds msBatch down to whole blocks and keeps it between 1 and 66 blocks: 1000 becomes 900,
    // and 0 becomes 300.
    const int batch = std::clamp(msBatch / kBlock, 1, kMaxBatch / kBlock) * kBlock;
    // Allocated once at the largest batch, so a later change of msBatch needs no new buffers.
    if (!mpBatchVertex) {
        mpBatchVertex.reset(new float[static_cast<size_t>(kMaxBatch) * 12]);
        mpBatchColor.reset(new float[static_cast<size_t>(kMaxBatch) * 16]);
    }
    const BillboardRule_str rule(corners, size, constRadius, alphaFactor, attribute);
    // Constant colour of AlphaType 0: the current colour serves them all.
    const bool currentColour = constColor && rule.mAlphaType == 0;
    // The pointers are set once, since every batch is gathered from the start of the same buffers.
    glTexCoordPointer(2, GL_FLOAT, 0, msBatchTexCoordArray);
    glVertexPointer(3, GL_FLOAT, 0, mpBatchVertex.get());
    if (!currentColour) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, mpBatchColor.get());
    }
    // The blocks' billboards, in order, drawn whenever a batch is full,
    // before a progress point and when the draw stops.
    int gathered = 0;
    const auto flush = [&] {
        // glDrawArrays has read the client arrays by the time it returns, so the next batch may
        // overwrite them.
        if (gathered > 0) glDrawArrays(GL_QUADS, 0, 4 * gathered);
        gathered = 0;
    };
    for (int first = 0; first < n; first += kBlock) {
        if (interval > 0 && first > 0 && first % interval == 0) {
            flush();
            ShowProgress(first, n);
        }
        // A zero size draws nothing, yet the loop still reports progress and notices an abort.
        if (size != 0.0f)
            gathered += rule.Fill(mspIndexAndZ, first, std::min(kBlock, n - first), snapshot,
                                  !currentColour && rule.mAlphaType == 1,
                                  mpBatchVertex.get() + 12 * static_cast<size_t>(gathered),
                                  mpBatchColor.get() + 16 * static_cast<size_t>(gathered));
        // Draws as soon as another full block might not fit, since Fill can write up to 300. With
        // a batch of 900, 600 gathered billboards wait and 601 are drawn.
        if (gathered + kBlock > batch) flush();
        if (GLDrawData_cls::TakeAbort()) break;
    }
    // Draws the last partial batch, and after an abort whatever had been gathered by then.
    flush();
    if (!currentColour) glDisableClientState(GL_COLOR_ARRAY);
}

// Draws a single block straight from the static arrays. They hold kBlock billboards, so count must
// not exceed 300.
void GLDrawBillboard_cls::GLDrawBillboardBlockMain(int first, int count, const float* corners, float size,
                                                   bool constRadius, bool constColor, float alphaFactor,
                                                   SnapData_cls* snapshot, GLAttribute_cls* attribute) {
    if (size == 0.0f || count <= 0) return;
    const BillboardRule_str rule(corners, size, constRadius, alphaFactor, attribute);
    glTexCoordPointer(2, GL_FLOAT, 0, msTexCoordArray);
    glVertexPointer(3, GL_FLOAT, 0, msVertexArray);
    if (constColor && rule.mAlphaType == 0) {
        // The current colour serves every billboard of the block.
        rule.Fill(mspIndexAndZ, first, count, snapshot, false, msVertexArray, msColorArray);
        // Nothing was skipped in this case, so count is also the number written; the colours are
        // filled in but not used.
        glDrawElements(GL_QUADS, 4 * count, GL_UNSIGNED_INT, mspIndices);
        return;
    }
    const int kept = rule.Fill(mspIndexAndZ, first, count, snapshot, rule.mAlphaType == 1, msVertexArray,
                               msColorArray);
    if (kept == 0) return;
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, msColorArray);
    glDrawElements(GL_QUADS, 4 * kept, GL_UNSIGNED_INT, mspIndices);
    glDisableClientState(GL_COLOR_ARRAY);
}

// ---------------------------------------------------------------- threaded

void GLDrawBillboard_cls::GLDrawBillboardMultithead(int n, const float* corners, float size, bool constRadius,
                                                    bool, float alphaFactor, SnapData_cls* snapshot,
                                                    GLAttribute_cls* attribute, float*) {
    // The two buffer pairs take about 45 MB together (28 floats for each of 200000 billboards,
    // twice) and are kept for later draws.
    if (!mpVertexA) {
        mpVertexA.reset(new float[static_cast<size_t>(kChunk) * 12]);
        mpVertexB.reset(new float[static_cast<size_t>(kChunk) * 12]);
        mpColorA.reset(new float[static_cast<size_t>(kChunk) * 16]);
        mpColorB.reset(new float[static_cast<size_t>(kChunk) * 16]);
    }
    if (n <= 0) {
        Trace("Routine Draw Fin Begin");
        Trace("Routine Draw Fin End");
        return;
    }
    const BillboardRule_str rule(corners, size, constRadius, alphaFactor, attribute);
    // Rounds up, so a remainder gets its own chunk: 600001 entries make 4 chunks, the last with
    // one entry.
    const int chunks = (n + kChunk - 1) / kChunk;
    // Progress is shown at every chunk up to just under 8000000 entries, then at every second one,
    // and so on. It is at least 1, as it divides in the loop.
    const int every = n <= 2000000 || n / 4000000 == 0 ? 1 : n / 4000000;
    float* vertices[2] = {mpVertexA.get(), mpVertexB.get()};
    float* colours[2] = {mpColorA.get(), mpColorB.get()};
    int kept[2] = {0, 0};
    int current = 0;
    bool previous = false;  // a computed chunk waits in the other pair
    for (int c = 0; c < chunks; ++c) {
        const int first = c * kChunk;
        if (c % every == 0) ShowProgress(first, n);
        std::atomic<bool> done{false};
        auto* worker = new ThreadCaleVertex_cls();
        JoinedThread thread(worker);
        // The worker writes only the current pair and its kept count, while this thread reads only
        // the other pair. The corners, the order and the snapshot must stay unchanged until the
        // thread has ended.
        const bool made = worker->SetParameters(&done, first, std::min(kChunk, n - first), vertices[current],
                                                colours[current], &kept[current], rule, mspIndexAndZ, snapshot,
                                                !ThreadCaleVertex_cls::msbNoThreads.load());
        Trace("Thead Calc Begin");
        if (!made || !thread.Run()) {
            // No worker: the chunk is worked out here (a thread made but
            // not started never runs).
            worker->Compute();
        }
        // In the first round no chunk is ready yet, so there is nothing to draw beside the
        // calculation.
        if (previous) {
            Trace("Routine Draw Begin");
            GLDrawBillboardMultitheadDraw(vertices[1 - current], colours[1 - current], kept[1 - current]);
            Trace("Routine Draw End");
        }
        // The worker's thread has ended before its chunk is drawn.
        thread.End();
        Trace("Thread Calc End");
        previous = true;
        // Swaps the pairs: the chunk just computed is drawn in the next round, while the worker
        // refills the pair just drawn.
        current = 1 - current;
        // An abort leaves the chunk just computed undrawn; its thread has already ended.
        if (GLDrawData_cls::TakeAbort()) return;
    }
    Trace("Routine Draw Fin Begin");
    // Drawing lags one chunk behind, so the last one remains: with 4 chunks the loop draws 0 to 2
    // and this call draws 3.
    GLDrawBillboardMultitheadDraw(vertices[1 - current], colours[1 - current], kept[1 - current]);
    Trace("Routine Draw Fin End");
}

void GLDrawBillboard_cls::GLDrawBillboardMultitheadDraw(const float* vertices, const float* colours,
                                                        int count) {
    // Batches share the texture-coordinate table.
    const int batch = std::clamp(msBatch / kBlock, 1, kMaxBatch / kBlock) * kBlock;
    glEnableClientState(GL_COLOR_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, msBatchTexCoordArray);
    for (int first = 0; first < count; first += batch) {
        // The array pointers move instead of the first vertex passed to glDrawArrays, because the
        // texture table covers one maximum batch and has to be read from its start. At 45000
        // billboards the default batches are 19800, 19800 and 5400.
        glVertexPointer(3, GL_FLOAT, 0, vertices + 12 * static_cast<size_t>(first));
        glColorPointer(4, GL_FLOAT, 0, colours + 16 * static_cast<size_t>(first));
        glDrawArrays(GL_QUADS, 0, 4 * std::min(batch, count - first));
    }
    glDisableClientState(GL_COLOR_ARRAY);
}

// ---------------------------------------------------------------- one billboard

void GLDrawBillboard_cls::GLDrawBillboardSequential(const float* position, float* corners, int drawType,
                                                    int previousDrawType) {
    // The state is switched only when the type changes, so a run of billboards does not repeat the
    // calls.
    if (drawType != previousDrawType) {
        glEnable(GL_TEXTURE_2D);
        GLDrawData_cls::SetUnlit();
        glDisable(GL_NORMALIZE);
    }
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        // The position is added in place, so the caller must supply fresh corner vectors, already
        // scaled, for each billboard.
        for (int m = 0; m < 3; ++m) corners[3 * k + m] += position[m];
        // Uses the first four entries of the block table, so InitializeTables must have run.
        glTexCoord2fv(msTexCoordArray + 2 * k);
        glVertex3fv(corners + 3 * k);
    }
    glEnd();
}

// ---------------------------------------------------------------- the worker

bool ThreadCaleVertex_cls::SetParameters(std::atomic<bool>* done, int first, int count, float* vertices,
                                         float* colours, int* kept, const BillboardRule_str& rule,
                                         const ArrayAndIndex_cls* order, const SnapData_cls* snapshot,
                                         bool create) {
    // Only pointers to the flag, the buffers and the count are stored, so all of them must outlive
    // the work.
    mpbDone = done;
    mFirst = first;
    mCount = count;
    mpVertices = vertices;
    mpColors = colours;
    mpKept = kept;
    mCRule = rule;
    mpOrder = order;
    mpSnapshot = snapshot;
    // The parameters are stored before this, so Compute can run whether or not a thread results.
    // Create does not start the thread; the caller still has to call Run.
    return create && Create() == wxTHREAD_NO_ERROR;
}

void ThreadCaleVertex_cls::Compute() {
    *mpKept = mCRule.Fill(mpOrder, mFirst, mCount, mpSnapshot, true, mpVertices, mpColors);
    // Stored last and with release order, so a thread that reads true with acquire order also sees
    // the finished buffers and count.
    mpbDone->store(true, std::memory_order_release);
}

// The thread's body is the same Compute that the caller falls back on, so both ways give identical
// billboards. The result travels through the kept count, not the exit code.
wxThread::ExitCode ThreadCaleVertex_cls::Entry() {
    Compute();
    return nullptr;
}
