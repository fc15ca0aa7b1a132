// clsPovRayCtrlScene.cpp -- the POV-Ray controller's scene text: the head of
// every scene file, the renderer settings file and the particle text.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <wx/strconv.h>
#include <wx/utils.h>

#include "CONFITEM/clsCNumber.h"
#include "app/MsgBox.h"
#include "app/WholeFile.h"
#include "data/clsSnapData.h"
#include "filter/clsFilterCtrl.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawBillboard.h"
#include "render/clsGLDrawData.h"
#include "render/clsZSort.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovPhotons.h"
#include "scene/clsPovRadiosity.h"
#include "scene/clsPovRayCtrl.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsPositionAndDirection.h"
#include "view/clsStereoGram.h"

namespace {

// Worker count and poll interval of the particle text.
constexpr int kWorkers = 4;
constexpr int kWaitMs = 5;
// The roughness of every particle texture.
constexpr float kRoughness = 0.024336f;

// Appends the ASCII bytes to the wide text, widened in pieces that stay in
// the cache.
void AppendAscii(wxString& text, const std::string& bytes) {
    // The piece buffer lives on the stack: 8192 wide characters take 32 KiB where wchar_t has four
    // bytes.
    constexpr size_t kPiece = 8192;
    wchar_t wide[kPiece];
    for (size_t at = 0; at < bytes.size(); at += kPiece) {
        const size_t n = std::min(kPiece, bytes.size() - at);
        const unsigned char* from = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        // Going through unsigned char keeps a byte above 127 from turning negative. One byte
        // becomes one character, so the mapping is right for ASCII but would split a UTF-8
        // sequence.
        for (size_t i = 0; i < n; ++i) wide[i] = static_cast<wchar_t>(from[i]);
        // The length is passed because the buffer has no terminating zero. For 10000 bytes the
        // pieces are 8192 and then 1808.
        text.append(wide, n);
    }
}

}  // namespace

// ------------------------------------------------------------- scene head

wxString PovRayCtrl_cls::GetStrPovGlobal() {
    // The three option objects write their lines into the same global_settings block, so what they
    // return has to be valid inside its braces.
    wxString text = "global_settings {\n";
    text += mpCAdvanced->GetStrPovGlobal();
    text += mpCRadiosity->GetStrPovGlobal();
    text += mpCPhotons->GetStrPovGlobal();
    text += GetTab(1) + "charset utf8\n";
    text += "}\n";
    // Without a background curve the scene still gets a background statement, in black.
    const ColorCurve_cls* background = MainGLCanvas_cls::mspCClrCurveBG;
    text += "background {" + (background != nullptr ? background->GetStrPov() : wxString("rgb<0.000,0.000,0.000>")) +
            "}\n";
    return text;
}

// Declares the CameraAngle that the camera block from GetStrPovCamera refers to, so this text has
// to stand before that block in the scene. The conversion is written as a formula because the
// image size is known only when POV-Ray parses the scene. An angle of 90 for a 1600 x 900 image
// gives tan(45 degrees) * 1.778, whose arc tangent is about 60.6 degrees, doubled to about 121.3.
wxString PovRayCtrl_cls::GetStrPovCameraAngle(float angle, bool fisheye) {
    const wxString value = PovOutf(angle, 6);
    wxString text = "#declare CameraAngle=\n";
    // A fisheye angle is passed on unchanged; the tangent relation holds for a flat picture plane.
    if (fisheye) {
        text += value;
    } else {
        // The view's angle is the vertical one of its picture; POV-Ray
        // wants the horizontal angle of the image it renders.
        text += "360 * atan2( tan (pi*" + value + "/360) * image_width / image_height, 1) / pi";
    }
    text += ";\n";
    text += "#if (CameraAngle < 0)\n";
    text += "#declare CameraAngle = CameraAngle+180;\n";
    text += "#end\n";
    text += "\n";
    return text;
}

wxString PovRayCtrl_cls::GetStrPovCamera(PositionAndDirection_cls placement, Position_cls anchor, float angle,
                                         bool fisheye, bool orthographic, StereoGram_cls* stereo) {
    (void)angle;
    const double d = placement.GetDistanceToAnc();
    // A camera standing on its anchor still needs a point to look at.
    const double reach = d > 0.0 ? 2.0 * d : 1.0;
    float location[3], lookAt[3], sky[3];
    for (int i = 0; i < 3; ++i) {
        location[i] = static_cast<float>(placement.mCPosition.mAPos[i]);
        lookAt[i] = static_cast<float>(placement.mCPosition.mAPos[i] + reach * placement.mCDirection.mAFront[i]);
        sky[i] = static_cast<float>(placement.mCDirection.mAUp[i]);
    }
    // The later test wins: with both flags set the camera is orthographic.
    wxString projection = "\tperspective";
    if (fisheye) projection = "\tfisheye";
    if (orthographic) projection = "\torthographic";
    projection += "\n";
    // Without a stereo object the focal blur gets a stereo focus of 0.0.
    const wxString blur = mpCFocalBlur->GetPovStrFocalBlur(placement, anchor, 1.0,
                                                           stereo != nullptr ? stereo->GetStereoFocus() : 0.0);
    wxString text = "camera {\n";
    text += projection;
    text += "\tlocation" + PovOut3f(location, 5) + "\n";
    text += "\tlook_at" + PovOut3f(lookAt, 5) + "\n";
    text += "\tsky" + PovOut3f(sky, 8) + "\n";
    // The angle parameter of this method is not used; the value comes from the text of
    // GetStrPovCameraAngle.
    text += "\tangle CameraAngle\n";
    // POV-Ray's own coordinates are left-handed. The negative right vector mirrors the picture so
    // that right-handed scene coordinates appear the right way round; the ratio keeps the pixels
    // square.
    text += "\tright -x*image_width/image_height\n";
    text += blur;
    text += "}\n";
    return text;
}

// ---------------------------------------------------- renderer settings file

wxString PovRayCtrl_cls::GetStrPovIni(wxString& out, wxString iniPath, int unused) {
    (void)unused;
    // The text is appended, so what the caller already had in out stays in front. The return value
    // is a copy of the whole.
    out += mpCFormat->GetStrPovFormat(iniPath);
    const wxString radiosity = mpCRadiosity->GetStrPovIni();
    if (!radiosity.empty()) out += radiosity;
    const wxString photons = mpCPhotons->GetStrPovIni();
    if (!photons.empty()) out += photons;
    out += "#Initial_Frame=0\n";
    out += "#Final_Frame=10\n";
    out += "#Subset_Start_Frame=0\n";
    out += "#Subset_End_Frame=9\n";
    return out;
}

bool PovRayCtrl_cls::OutputPovRayIni(wxString iniPath) {
    wxString text;
    GetStrPovIni(text, iniPath);
    // The renderer reads the names in it as the system's file names.
    const wxCharBuffer bytes = text.mb_str(*wxConvFileName);
    // A failed conversion yields an empty buffer although there was text. Stopping here leaves an
    // existing settings file as it is instead of replacing it with an empty one.
    if (bytes.data() == nullptr || (bytes.length() == 0 && !text.empty())) return false;
    return WriteWholeFileBytes(iniPath, bytes.data(), bytes.length());
}

// -------------------------------------------------------------- particle text

wxString PovRayCtrl_cls::GetPovMacroSphereConstColor(int type, float colours[3][4], bool constantRadius,
                                                     float radius, float roughness) {
    // The macro's name and parameters must match the calls that AppendLine writes. For type 2 with
    // a constant radius the head is SP2(VPos), called as SP2(<1.000,2.000,3.000>). A constant
    // radius is written into the macro body; otherwise the call supplies it as Radi.
    wxString text = "#macro SP" + CNumber_cls::FormatInt(type);
    if (constantRadius)
        text += "(VPos)\nsphere{ VPos," + PovOutf(radius, 6) + "\n";
    else
        text += "(VPos,Radi)\nsphere{ VPos, Radi\n";
    text += GetStrPovTextureColor("\t", colours, roughness, wxString(), false);
    text += "}\n#end\n";
    return text;
}

wxString PovRayCtrl_cls::GetPovMacroSphereVariousColor(int type, float colours[3][4], bool constantRadius,
                                                       float radius, float roughness) {
    // Like the constant colour macro, with FilterAlpha as an added last parameter. AppendLine
    // fills it with the particle's weight.
    wxString text = "#macro SP" + CNumber_cls::FormatInt(type);
    if (constantRadius)
        text += "(VPos,FilterAlpha)\nsphere{ VPos," + PovOutf(radius, 6) + "\n";
    else
        text += "(VPos,Radi,FilterAlpha)\nsphere{ VPos, Radi\n";
    text += GetStrPovTextureColor("\t", colours, roughness, wxString(), true);
    text += "}\n#end\n";
    return text;
}

void PovRayCtrl_cls::GetPovStringParticle(wxString& text, PDataBlock_cls* block, GLAttribute_cls** attributes,
                                          double offset) {
    (void)block;
    (void)offset;
    // What view 0 drew last: the display snapshot in its drawing order.
    const SnapData_cls* snap = GLDrawData_cls::mspCSnapShot;
    const ArrayAndIndex_cls* order = GLDrawBillboard_cls::mspIndexAndZ;
    // Nothing drawn, or a snapshot without positions or types, gives n = 0: the macros and an
    // empty union are still written. Missing radii are no obstacle, since Write then takes 1.0.
    int n = order != nullptr ? std::max(GLDrawBillboard_cls::msDownsizedAtFBO0, 0) : 0;
    if (snap == nullptr || snap->mpXYZ == nullptr || snap->mpType == nullptr) n = 0;

    const GLAttribute_cls* first = attributes != nullptr ? attributes[0] : nullptr;
    // The step is read from the first attribute set for all four types and enters only the radius
    // factor. The workers below get a step of 1 and visit every entry of their range.
    const int step = first != nullptr && first->mpCDrawOption != nullptr
                         ? std::max(first->mpCDrawOption->mCDownSizing.mValue, 1)
                         : 1;
    const float sizeFactor = GLDrawData_cls::GetSteppingRadiusFactor(step);
    const FilterCtrl_cls* boolean = GLDrawData_cls::mspCFilterCtrlBooleanLink;
    const bool booleanColour = boolean != nullptr && boolean->IsBooleanChangeConstantColor();

    int drawType[4], radiusType[4];
    float radiusScale[4];
    bool constColor[4];
    // The four arrays are indexed by particle type. A missing attribute set gets draw type 4, for
    // which neither a macro nor particles are written. A non-null attributes array must have four
    // entries.
    for (int k = 0; k < 4; ++k) {
        const GLAttribute_cls* a = attributes != nullptr ? attributes[k] : nullptr;
        drawType[k] = a != nullptr ? static_cast<int>(a->mCDrawType.mValue) : 4;
        radiusType[k] = a != nullptr ? static_cast<int>(a->mCRadiusType.mValue) : 1;
        radiusScale[k] = a != nullptr ? a->GetRadiusFactor() * sizeFactor : sizeFactor;
        bool curves = false;
        if (a != nullptr)
            for (const ColorCurve_cls* curve : a->mpCMaterial)
                curves = curves || (curve != nullptr && curve->mCUseColorCurve.mValue);
        // This flag picks both the macro's form here and the arguments in AppendLine, so both have
        // to use the same array. One material curve in use is enough to make the colour vary.
        constColor[k] = !curves && !booleanColour;
    }

    for (int k = 0; k < 4; ++k) {
        // Past this test the attribute set is not null, because a missing one was given draw type
        // 4 above.
        if (drawType[k] == 4) continue;
        const GLAttribute_cls* a = attributes[k];
        // These greys and the black stay in force for a material that has no curve.
        float colours[3][4] = {{0.2f, 0.2f, 0.2f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
        for (int c = 0; c < 3; ++c) {
            if (ColorCurve_cls* curve = a->mpCMaterial[c]) {
                if (curve->mCUseColorCurve.mValue) curve->PreCalcScaleFactor();
                curve->GetColor4fScaled(colours[c], 0.0f);
            }
            // The attribute set's alpha replaces whatever alpha the curve delivered, in all three
            // colours.
            colours[c][3] = a->mCAlphaFactro.mValue;
        }
        // A constant radius is the type's scale alone. The single particle's own radius counts
        // only in the other form, where Write multiplies it in.
        text += constColor[k] ? GetPovMacroSphereConstColor(k, colours, radiusType[k] == 1, radiusScale[k], kRoughness)
                              : GetPovMacroSphereVariousColor(k, colours, radiusType[k] == 1, radiusScale[k],
                                                              kRoughness);
    }

    text += "#declare PARTICLES=\nunion{\n";
    // The workers write here through pointers, so the buffers and flags must outlive the threads.
    // A buffer belongs to its worker until its flag is set.
    std::string buffer[kWorkers];
    std::atomic<bool> done[kWorkers];
    if (n > 0) {
        ThreadSPString_cls* workers[kWorkers];
        for (int w = 0; w < kWorkers; ++w) {
            done[w] = false;
            // Neighbouring slices share their bounds, so no entry is lost or doubled: n = 10 gives
            // 0-2, 2-5, 5-7 and 7-10, the end excluded. The product is formed in long long because
            // 4 * n would overflow an int from 536870912 on.
            const int begin = static_cast<int>(static_cast<long long>(w) * n / kWorkers);
            const int end = static_cast<int>(static_cast<long long>(w + 1) * n / kWorkers);
            workers[w] = new ThreadSPString_cls(&done[w], &buffer[w], begin, end, 1, order, snap->mPNum,
                                                snap->mpType, drawType, radiusType, radiusScale, constColor,
                                                reinterpret_cast<const float(*)[3]>(snap->mpXYZ), snap->mpRadius);
        }
        for (ThreadSPString_cls* worker : workers)
            if (worker->Run() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
        // Each buffer is appended as soon as its worker is done, while the
        // later ones still write; each worker's thread has ended before its
        // object is deleted.
        text.reserve(text.length() + static_cast<size_t>(n) * 40);
        // The buffers are taken in worker order, not in order of completion, so the text keeps the
        // drawing order.
        for (int w = 0; w < kWorkers; ++w) {
            while (!done[w].load(std::memory_order_acquire)) wxMilliSleep(kWaitMs);
            AppendAscii(text, buffer[w]);
            // Swapping with an empty string releases the memory at once, which clear() need not
            // do; the text and the buffers together can be large.
            std::string().swap(buffer[w]);
            // The flag is set shortly before the thread ends, so it does not replace this Wait. A
            // joinable wxThread has to be waited for before it is deleted.
            workers[w]->Wait();
            delete workers[w];
            workers[w] = nullptr;
        }
    }
    text += "};\n\n";
}

// ------------------------------------------------------------------ copy loop

wxString PovRayCtrl_cls::GetStrPovParticleObject(const wxString& name) const {
    // Refers to a declared object by name. The translate line is added only when mStrCopyTranslate
    // is set; without it the object stays at its own place.
    const wxString indent = GetTab(mTabDepth);
    wxString text = indent + "object {\n";
    text += indent + "\t" + name + "\n";
    if (!mStrCopyTranslate.empty()) text += indent + "\t" + mStrCopyTranslate + "\n";
    text += indent + "}\n";
    return text;
}

// ------------------------------------------------------- particle text worker

ThreadSPString_cls::ThreadSPString_cls(std::atomic<bool>* done, std::string* buffer, int begin, int end, int step,
                                       const ArrayAndIndex_cls* order, int count, const unsigned char* types,
                                       const int* drawType, const int* radiusType, const float* radiusScale,
                                       const bool* constColor, const float (*positions)[3], const float* radii)
    : wxThread(wxTHREAD_JOINABLE),
      mpbDone(done),
      mpBuffer(buffer),
      mBegin(begin),
      mEnd(end),
      mStep(step < 1 ? 1 : step),
      mpOrder(order),
      mPNum(count),
      mpType(types),
      mpDrawType(drawType),
      mpRadiusType(radiusType),
      mpRadiusScale(radiusScale),
      mpbConstColor(constColor),
      mpPosition(positions),
      mpRadius(radii) {
    // Create only prepares the thread; Entry starts with Run. The constructor stores bare
    // pointers, so the caller's arrays have to stay alive and unchanged until the thread has been
    // waited for.
    if (Create() != wxTHREAD_NO_ERROR) MsgBoxExit(nullptr, "Error!", "Can't create thread");
}

wxThread::ExitCode ThreadSPString_cls::Entry() {
    std::atomic<bool>* done = mpbDone;
    Write();
    // The release store comes after the last write to the buffer and pairs with the acquire load
    // in GetPovStringParticle, so a reader that sees true also sees the whole text.
    done->store(true, std::memory_order_release);
    return nullptr;
}

void ThreadSPString_cls::Write() {
    std::string& out = *mpBuffer;
    // The 48 bytes per particle are an estimate that avoids most regrowth. A line such as
    // SP0(<-12.345,6.789,-10.111>,0.250) takes 35 with its line end; longer ones merely make the
    // string grow.
    if (mEnd > mBegin) out.reserve(out.size() + static_cast<size_t>(mEnd - mBegin) * 48);
    for (int j = mBegin; j < mEnd; j += mStep) {
        const ArrayAndIndex_cls& entry = mpOrder[j];
        const int p = entry.mIndex;
        // The index reaches into the type, position and radius arrays, so one outside the snapshot
        // is skipped before any of them is read.
        if (p < 0 || p >= mPNum) continue;
        // Types above 3 are drawn with type 0's settings.
        const int k = mpType[p] > 3 ? 0 : mpType[p];
        // A type that is not drawn has no macro, and a call to it would stop POV-Ray's parser. A
        // weight of exactly zero leaves the particle out.
        if (mpDrawType[k] > 3 || entry.mWeight == 0.0f) continue;
        // Without a radius array the type's scale is the radius. With a scale of 0.5 and a radius
        // of 3 the result is 1.5; AppendLine drops it for types of constant radius.
        const float radius = mpRadiusScale[k] * (mpRadius != nullptr ? mpRadius[p] : 1.0f);
        AppendLine(out, k, mpPosition[p], mpRadiusType[k] == 1, mpbConstColor[k], radius, entry.mWeight);
    }
}

void ThreadSPString_cls::AppendLine(std::string& out, int type, const float* position, bool constRadius,
                                    bool constColor, float radius, float weight) {
    // The arguments follow the macros' parameter order: position, then radius, then weight. Type 1
    // with both optional ones gives SP1(<1.000,2.000,3.000>,0.500,1.000).
    out += "SP";
    // The type is written as one digit; anything outside 0 to 9 becomes 0. Write passes 0 to 3.
    out += static_cast<char>('0' + (type < 0 || type > 9 ? 0 : type));
    out += "(<";
    AppendFixed3(out, position[0]);
    out += ',';
    AppendFixed3(out, position[1]);
    out += ',';
    AppendFixed3(out, position[2]);
    out += '>';
    if (!constRadius) {
        out += ',';
        AppendFixed3(out, radius);
    }
    if (!constColor) {
        out += ',';
        AppendFixed3(out, weight);
    }
    out += ")\n";
}

void ThreadSPString_cls::AppendFixed3(std::string& out, float v) {
    // v * 1000 is exact in a double (24 + 10 significant bits), so rounding
    // it to the nearest integer, ties to even, rounds as "%.3f" does.
    const double scaled = static_cast<double>(v) * 1000.0;
    // Below this limit the rounded value has at most 16 digits, which fits a long long and, with
    // point and sign, the 24 characters of the buffer.
    if (std::isfinite(scaled) && std::fabs(scaled) < 1e15) {
        // Works on the absolute value, with the sign added at the end. For -0.0625 the scaled 62.5
        // is a tie and rounds to the even 62, written as -0.062.
        const long long whole = static_cast<long long>(std::nearbyint(std::fabs(scaled)));
        char digits[24];
        // The digits come out lowest first, so the buffer is filled from its end towards the
        // front.
        int at = sizeof(digits);
        long long rest = whole;
        // Exactly three decimals are written, leading zeros included: 7 becomes 007 and the result
        // 0.007.
        for (int i = 0; i < 3; ++i) {
            digits[--at] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        digits[--at] = '.';
        // The loop body runs at least once, which puts the zero before the point in 0.500.
        do {
            digits[--at] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        // "%.3f" keeps the sign of a negative value that rounds to zero.
        if (std::signbit(v)) digits[--at] = '-';
        out.append(digits + at, sizeof(digits) - static_cast<size_t>(at));
        return;
    }
    // Takes over for infinities, NaN and very large values. The largest float has 39 digits before
    // the point, so 64 characters are enough. to_chars ignores the locale, so the decimal
    // separator stays a point.
    char text[64];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof(text), static_cast<double>(v), std::chars_format::fixed, 3);
    if (result.ec == std::errc()) out.append(text, result.ptr);
}
