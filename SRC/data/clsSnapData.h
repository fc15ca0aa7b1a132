// clsSnapData.h -- the display snapshot: one block at one time offset, as
// the particle drawer draws it.
//
// Public names others use:
//   GbSnapDataRefresh                 -- forces one rebuild on the next use
//   SnapData_cls                      -- positions, radius, value1, RGBA at
//                                        block time + offset
//   SnapData_cls::IsBlockReferenced   -- whether the cached display snapshot
//                                        (GLDrawData_cls::mspCSnapShot)
//                                        still refers to a block
//   SnapData_cls::IsInterpolateRequired -- whether the attributes need rates
//
// Positions are x + v t (mOrder 0) or x + v t + A t^2 + J t^3 (mOrder 1, the
// block's mbAJ), radius and value1 follow their rates, and each particle's
// colour is its type's colour curve at the quantity the curve depends on,
// with alpha times AlphaDependBase^2 (AlphaType 1) or AlphaFactro. Types
// above 3 use type 0's settings. With a stepping s above 1 only indices that
// are multiples of s are computed. At offset 0 without derived quantities
// the build is a plain copy (shared out over the same threads as the
// build above 100000 particles); otherwise one to four joinable
// threads build it while the GUI thread waits for them to end.
//
// The snapshot keeps its own copy of the type bytes, so it never reads a
// block's types after the build; the derived quantities (SetPValue1 with
// modes 2 to 10) are read from the block only while it still holds the
// arrays the snapshot was built from. Built and read on the GUI thread.
#pragma once

#include <atomic>

#include <wx/thread.h>

class ColorCurve_cls;
class GLAttribute_cls;
class PDataBlock_cls;

// Set to force one rebuild of the display snapshot on its next use, which
// clears it again. False at start.
extern std::atomic<bool> GbSnapDataRefresh;

// Per-type colour settings of one build, types 0 to 3.
struct SnapColorTable_str {
    const float* mpValue[4] = {nullptr, nullptr, nullptr, nullptr};
    ColorCurve_cls* mpCCurve[4] = {nullptr, nullptr, nullptr, nullptr};
    int mAlphaType[4] = {0, 0, 0, 0};
    float mAlphaDependBase[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float mAlphaFactro[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Types whose colour does not depend on the particle (a constant colour
    // or no curve): their final RGBA, worked out once by Prepare.
    bool mbConstant[4] = {false, false, false, false};
    float mConstant[4][4] = {};

    // Fills the constant colours from the settings above.
    void Prepare();
    // Colour of particle i of type byte type into rgba.
    void ColorOf(float* rgba, int i, unsigned char type) const {
        const int k = type > 3 ? 0 : type;
        if (mbConstant[k]) {
            for (int c = 0; c < 4; ++c) rgba[c] = mConstant[k][c];
            return;
        }
        CurveColorOf(rgba, i, k);
    }

    // The colours of particles first, first + step, ... below end, with
    // their types from type, into color (4 floats per particle index).
    void ColorBlock(float* color, const unsigned char* type, int first, int end, int step) const;

private:
    void CurveColorOf(float* rgba, int i, int k) const;
    // The alpha rule of type k on a curve colour: alpha times this.
    double AlphaFactor(int k) const;
    void ApplyAlpha(float* rgba, int k) const;
};

class SnapData_cls {
public:
    SnapData_cls(PDataBlock_cls* block, GLAttribute_cls** attributes, double offset, int step);
    ~SnapData_cls();
    SnapData_cls(const SnapData_cls&) = delete;
    SnapData_cls& operator=(const SnapData_cls&) = delete;

    // Builds again for another block, offset or stepping, keeping the
    // arrays when the particle count is unchanged.
    void Rebuild(PDataBlock_cls* block, GLAttribute_cls** attributes, double offset, int step);

    // Frees the arrays ("Release Snap failed" when nothing was allocated).
    void ReleaseData();
    // mPNum = n; for n not 0 allocates the four display arrays and the types.
    void Allocate(int n);

    // The cache rule: false once after GbSnapDataRefresh was set, when the
    // block is another one or no longer holds the arrays the snapshot was
    // built from, or when block time + offset differs from mTime; then true
    // when step equals mStep or mStep is 1.
    bool IsItSameSnap(PDataBlock_cls* block, double offset, int step);

    // The value array for the attribute's colour curve (which 0) or ambient
    // curve (other which), by the curve's depend type; out stays unchanged
    // for a type outside 0 to 10.
    void SetPValue1(float** out, GLAttribute_cls* attribute, int which);
    static bool IsInterpolateRequired(GLAttribute_cls** attributes);
    void SetValue1Dash(int mode);
    float* AllocateValue1Dash();

    void InterpolateNot(PDataBlock_cls* block, GLAttribute_cls** attributes);
    void Interpolate(GLAttribute_cls** attributes, double offset);

    // Display threads for n particles: 1 up to 100000, 2 up to 1000000, 3 up
    // to 10000000, otherwise 4.
    static int CalcThreadNumber(int n);
    // True when the cached display snapshot refers to the block.
    static bool IsBlockReferenced(const PDataBlock_cls* block);
    // The bytes the snapshot's arrays hold of the machine (the derived
    // array included).
    long long GetHeldBytes() const;

    PDataBlock_cls* mpCBlock = nullptr;
    bool mbAllocated = false;
    bool mbValue1Dash = false;
    int mPNum = 0;
    double mTime = 0.0;
    int mStep = 1;
    int mOrder = 0;
    float* mpXYZ = nullptr;
    float* mpRadius = nullptr;
    float* mpValue1 = nullptr;
    float* mpValue1Dash = nullptr;
    float* mpColor = nullptr;
    unsigned char* mpType = nullptr;  // owned copy of the block's types

private:
    void Build(PDataBlock_cls* block, GLAttribute_cls** attributes, double offset, int step);
    void FreeArrays();
    void ReadColorSettings(GLAttribute_cls** attributes, SnapColorTable_str& table);
    // The value array for a depend type; null for a type outside 0 to 10.
    const float* ValueArrayFor(int mode);
    bool BlockStillHoldsSource() const;

    int mAllocatedPNum = 0;           // count of the arrays held
    float* mpValue1DashBuffer = nullptr;  // kept between builds of one count
    const float* mpSourceXYZ = nullptr;   // the block's position array at the build
};

// Display threads (joinable); each writes only its range and then sets its
// done flag. The linear kind evaluates x + v t, the cubic one adds A t^2 + J t^3.
class ThreadSnapInterpBase_cls : public wxThread {
public:
    ThreadSnapInterpBase_cls() : wxThread(wxTHREAD_JOINABLE) {}

    // The range on the calling thread (Entry runs it, then sets the flag).
    virtual void Compute() = 0;

    std::atomic<bool>* mpbDone = nullptr;
    int mPInit = 0;
    int mPFin = 0;
    int mStep = 1;
    float mT = 0.0f;
    const float* mpXYZ = nullptr;
    const float* mpV = nullptr;
    const float* mpA = nullptr;
    const float* mpJ = nullptr;
    const float* mpRadius = nullptr;
    const float* mpDRadius = nullptr;
    const float* mpValue1 = nullptr;
    const float* mpDValue1 = nullptr;
    float* mpOutXYZ = nullptr;
    float* mpOutRadius = nullptr;
    float* mpOutValue1 = nullptr;
    const unsigned char* mpType = nullptr;
    unsigned char* mpOutType = nullptr;
    float* mpColor = nullptr;
    SnapColorTable_str mCTable;

protected:
    ExitCode Entry() override;
    template <bool Cubic>
    void RunRange();
    // Coordinate c at time t: x + v t, for the cubic kind + A t^2 + J t^3.
    template <bool Cubic>
    float Moved(size_t c, double t) const {
        double x = static_cast<double>(mpXYZ[c]) + t * mpV[c];
        if (Cubic) x += t * (t * mpA[c]) + t * (t * (t * mpJ[c]));
        return static_cast<float>(x);
    }
    // A value after its rate for time t.
    static float Advanced(float value, float rate, double t) {
        return static_cast<float>(static_cast<double>(value) + t * rate);
    }
    void StoreCommon(std::atomic<bool>* done, int first, int end, int step, float t,
                     const float* xyz, const float* v, const float* radius,
                     const float* dradius, const float* value1, const float* dvalue1,
                     float* outXYZ, float* outRadius, float* outValue1,
                     const unsigned char* type, unsigned char* outType, float* color,
                     const SnapColorTable_str& table);
    // Creates the thread; failure ends the process after "Can't create thread".
    void CreateOrExit();
};

class ThreadSnapInterpLinear_cls : public ThreadSnapInterpBase_cls {
public:
    // Stores and creates the thread (failure: "Can't create thread", the
    // process ends).
    void SetParameters(std::atomic<bool>* done, int first, int end, int step, float t,
                       const float* xyz, const float* v, const float* radius,
                       const float* dradius, const float* value1, const float* dvalue1,
                       float* outXYZ, float* outRadius, float* outValue1,
                       const unsigned char* type, unsigned char* outType, float* color,
                       const SnapColorTable_str& table, bool create = true);
    void Compute() override { RunRange<false>(); }
};

class ThreadSnapInterpHermite_cls : public ThreadSnapInterpBase_cls {
public:
    void SetParameters(std::atomic<bool>* done, int first, int end, int step, float t,
                       const float* xyz, const float* v, const float* a, const float* j,
                       const float* radius, const float* dradius, const float* value1,
                       const float* dvalue1, float* outXYZ, float* outRadius, float* outValue1,
                       const unsigned char* type, unsigned char* outType, float* color,
                       const SnapColorTable_str& table, bool create = true);
    void Compute() override { RunRange<true>(); }
};
