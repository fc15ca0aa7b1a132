// clsPovPhotons.cpp -- the photon, focal-blur and advanced option groups.
#include "scene/clsPovPhotons.h"

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovSerialize.h"

namespace {

// The start every page shares: its first row is a list.
MultiInputPanel_cls& StartPage(MultiInputPanel_cls& form) {
    // These widths serve the first list row only; the page builders set other ones before they add
    // the slider rows.
    form.mLabelWidth = -1;
    form.mCtrlWidth = 180;
    return form;
}

// Its end: the trailing spacer, the build and the list hook.
void FinishPage(MultiInputPanel_cls& form, FuncPointerVoidVoid hook) {
    form.mPaddingWidth = 340;
    form.FinishSetting(nullptr);
    // The hook goes in after the callers have stored their row numbers, so a show/hide step it
    // starts never works with numbers that are still -1.
    form.SetFuncHook(hook, HookComboBox, -1);
    form.UpdateValues(-3);
}

// One pair of bounds serves the dialog's spin control, the clamp after OK and the clamp after
// reading, so the three cannot drift apart.
constexpr int kMaxTraceLevelMin = 1;
constexpr int kMaxTraceLevelMax = 256;

}  // namespace

// ------------------------------------------------------------------ photons

PovPhotons_cls* PovPhotons_cls::mspCThis = nullptr;

PovPhotons_cls::PovPhotons_cls() {
    // The static form hook has no object of its own and finds the group through this pointer; the
    // instance built last is the one it serves.
    mspCThis = this;
    SetToDefault();
}

PovPhotons_cls::~PovPhotons_cls() {
    // Cleared only while it still points here, so destroying an older instance does not cut off a
    // newer one.
    if (mspCThis == this) mspCThis = nullptr;
}

void PovPhotons_cls::SetToDefault() {
    // Emptied first, so that a repeated call does not list the same items twice.
    mCConfList.Clear();
    mCConfList.Add(&mCType, "PovPhotonsType=", "0");
    mCConfList.Add(&mCCount, "PovPhotonsCount=", "20");
    mCConfList.Add(&mCMaxTrace, "PovPhotonsMaxTrace=", "5");
    AddRange(&mCType, 0, 1);
    AddRange(&mCCount, 2, 2500);
    AddRange(&mCMaxTrace, 2, 10);
}

void PovPhotons_cls::SetMNumPhotons(wxWindow* parent, wxString* unused) {
    (void)unused;
    MultiInputPanel_cls& form = StartPage(*InitializePanel(parent));
    const wxString types[2] = {_("No Photons"), _("Use Photons")};
    // The form gets the address of the value itself, so an edit on the page changes what
    // HideAndShow and the text writers read.
    mRowType = form.CombinePointerList(TypeList, &mCType.mValue, 2, types, _("Photon Mapping"), true);
    form.mLabelWidth = 120;
    form.mCtrlWidth = -1;
    mRowCount = form.SetInputAndSlider(TypeInt, &mCCount.mValue, _("photon (x1000)"), -2, -2);
    form.SetRange(-5, 2, 2500, 1);
    mRowMaxTrace = form.SetInputAndSlider(TypeInt, &mCMaxTrace.mValue, wxS("max_trace_level"), -2, -2);
    form.SetRange(-5, 2, 10, 1);
    FinishPage(form, &PovPhotons_cls::HookHideAndShow);
    // Brings the rows in line with the current type without waiting for a list change. It acts
    // only if the dialog link is already set, because GetPage answers null before that.
    HideAndShow();
}

void PovPhotons_cls::HideAndShow() {
    MultiInputPanel_cls* page = GetPage();
    // This return also covers the time before the page is built, when the row numbers are still -1
    // and the casts below would turn them into huge indices.
    if (page == nullptr) return;
    HideAndShowBegin();
    const bool on = mCType.mValue != 0;
    page->ShowItem(static_cast<unsigned>(mRowCount), on);
    page->ShowItem(static_cast<unsigned>(mRowMaxTrace), on);
    HideAndShowEnd();
}

void PovPhotons_cls::HookHideAndShow(void* panel, void* data) {
    (void)data;
    HookHideAndShowOf<PovPhotons_cls>(panel);
}

wxString PovPhotons_cls::GetStrPovGlobal() const {
    // The count is stored in thousands and multiplied on output: the default 20 is written as
    // 20000, and the top of the range, 2500, as 2500000, which fits an int. Autostop and jitter
    // are fixed and have no setting.
    if (mCType.mValue == 0) return wxString();
    // The four inner entries share one line, each after its own tabs.
    return CNumber_cls::Printf("\tphotons {\n\t\tcount %d\t\tautostop %d\t\tjitter %g\t\tmax_trace_level %d\t}\n",
                               mCCount.mValue * 1000, 0, 0.4, mCMaxTrace.mValue);
}

wxString PovPhotons_cls::GetStrPovIni() const { return wxString(); }

wxString PovPhotons_cls::GetStrPovPhotonSetting(double a, double b, double c, bool noTarget) const {
    if (mCType.mValue == 0) return wxString();
    // The limits themselves count as on, since only values beyond them switch a word off: a = 0.8
    // still gives refraction on. With a = 0.9, b = 0.05 and c = 0.1, refraction and reflection are
    // both off, so target is off even without the no-target flag, while collect stays on. With a =
    // 0.05, refraction is on and collect is off.
    const bool refraction = !(a > 0.8);
    const bool reflection = !(b < 0.1 && c < 0.2);
    const bool target = !noTarget && (refraction || reflection);
    const bool collect = !(a < 0.1);
    auto word = [](bool on) { return on ? wxS("on ") : wxS("off "); };
    return wxString(wxS("\tphotons{ target ")) + word(target) + wxS("reflection ") + word(reflection) +
           wxS("refraction ") + word(refraction) + wxS("collect ") + word(collect) + wxS("}\n");
}

// --------------------------------------------------------------- focal blur

PovFocalBlur_cls* PovFocalBlur_cls::mspCThis = nullptr;

PovFocalBlur_cls::PovFocalBlur_cls() {
    mspCThis = this;
    SetToDefault();
}

PovFocalBlur_cls::~PovFocalBlur_cls() {
    if (mspCThis == this) mspCThis = nullptr;
}

void PovFocalBlur_cls::SetToDefault() {
    mCConfList.Clear();
    mCConfList.Add(&mCType, "PovFocalBlur=", "0");
    mCConfList.Add(&mCScale, "PovFocalBlurScale=", "0");
    mCConfList.Add(&mCQuality, "PovFocalBlurQuality=", "1");
    mCConfList.Add(&mCLocationType, "PovFocusLocationType=", "0");
    mCConfList.Add(&mCDistance, "PovFocusDistance=", "1");
    mCConfList.Add(&mCLocation, "PovFocusLocation=", "0 0 0");
    // The distance and the location get no range and stay as read. The location type is held to
    // 0..4, matching the five list entries and the cases in GetPovStrFocalBlur.
    AddRange(&mCType, 0, 1);
    AddRange(&mCScale, 0.0, 1.0);
    AddRange(&mCQuality, 0, 5);
    AddRange(&mCLocationType, 0, 4);
}

void PovFocalBlur_cls::SetMNumFocalBlur(wxWindow* parent) {
    MultiInputPanel_cls& form = StartPage(*InitializePanel(parent));
    const wxString types[2] = {_("No Focal Blur"), _("Use Focal Blur")};
    mRowType = form.CombinePointerList(TypeList, &mCType.mValue, 2, types, _("Focal Blur"), true);
    form.mLabelWidth = 120;
    form.mCtrlWidth = -1;
    mRowScale = form.SetInputAndSlider(TypeFloat, &mCScale.mValue, _("scale"), -2, -2);
    form.SetRange(-5, 0, 1000, 1000);
    mRowQuality = form.SetInputAndSlider(TypeIntSpin, &mCQuality.mValue, _("Quality"), -2, -2);
    form.SetRange(-5, 0, 5, 1);
    const wxString locations[5] = {_("Origin"), _("Anchor Pos"), _("Stereo Focus"), _("Distance"), _("Numeric")};
    mRowLocationType =
        form.CombinePointerList(TypeList, &mCLocationType.mValue, 5, locations, _("Focus location"), true);
    // The distance's text field takes any value; only its slider has a range.
    mRowDistance = form.SetInputAndSlider(TypeFloat, &mCDistance.mValue, _("Distance"), -2, -2);
    form.SetRange(-1, 0, 1000, 100);
    int three = 3;
    // Only the box row's number is kept, as HideAndShow switches the location through it; the
    // three coordinate fields are added right after it.
    mRowLocation = form.CombinePointer(TypeBoxSizer, &three, wxS("location"), true);
    for (int i = 0; i < 3; ++i) form.CombinePointer(TypeFloat, &mCLocation.mValue[i], wxString(), true);
    FinishPage(form, &PovFocalBlur_cls::HookHideAndShow);
    HideAndShow();
}

void PovFocalBlur_cls::HideAndShow() {
    MultiInputPanel_cls* page = GetPage();
    if (page == nullptr) return;
    HideAndShowBegin();
    const bool on = mCType.mValue != 0;
    for (int row : {mRowScale, mRowQuality, mRowLocationType}) page->ShowItem(static_cast<unsigned>(row), on);
    // Both tests include the on state, so a stored type 3 or 4 shows no extra row while blur is
    // off. Types 0 to 2 need neither row.
    page->ShowItem(static_cast<unsigned>(mRowDistance), on && mCLocationType.mValue == 3);
    page->ShowItem(static_cast<unsigned>(mRowLocation), on && mCLocationType.mValue == 4);
    HideAndShowEnd();
}

void PovFocalBlur_cls::HookHideAndShow(void* panel, void* data) {
    (void)data;
    HookHideAndShowOf<PovFocalBlur_cls>(panel);
}

wxString PovFocalBlur_cls::GetPovStrFocalBlur(PositionAndDirection_cls camera, Position_cls anchor,
                                              double apertureBase, double stereoDistance) const {
    if (mCType.mValue == 0) return wxString();
    const int q = mCQuality.mValue;
    // Quality sets the variance divisor and the sample count: 1 gives 128 and 8, 2 gives 640 and
    // 32, 5 gives 5248 and 200. Quality 0 has its own values, 64 and 3, because the sample formula
    // would yield 0. The divisor is therefore never zero for the confidence below, which is 1 -
    // 1/64 = 0.984375 at quality 0.
    const int variance = q >= 1 ? 256 * q * (q - 1) + 128 : 64;
    const int samples = q >= 1 ? 8 * q * q : 3;
    const float confidence = 1.0f - 1.0f / static_cast<float>(variance);

    wxString out;
    // The scale is a factor on the caller's base: base 2 with scale 0.25 writes 0.5, and the
    // default scale 0 writes an aperture of 0 even with blur on.
    out += CNumber_cls::Printf("\taperture %g\n", apertureBase * static_cast<double>(mCScale.mValue));
    out += CNumber_cls::Printf("\tblur_samples %d\n", samples);
    out += CNumber_cls::Printf("\tconfidence %f\n", static_cast<double>(confidence));
    out += CNumber_cls::Printf("\tvariance 1/%d\n", variance);

    // Starts at the origin, which is what type 0 writes through the default case.
    double point[3] = {0.0, 0.0, 0.0};
    const double* position = camera.mCPosition.mAPos;
    const double* front = camera.mCDirection.mAFront;
    switch (mCLocationType.mValue) {
        case 1:
            for (int i = 0; i < 3; ++i) point[i] = anchor.mAPos[i];
            break;
        case 2:
            // Walks from the camera along its front vector: position (0, 0, 10), front (0, 0, -1)
            // and distance 4 give (0, 0, 6). The distance is exact only if front has length one.
            // Type 3 does the same with the user's own distance.
            for (int i = 0; i < 3; ++i) point[i] = position[i] + stereoDistance * front[i];
            break;
        case 3:
            for (int i = 0; i < 3; ++i)
                point[i] = position[i] + static_cast<double>(mCDistance.mValue) * front[i];
            break;
        case 4:
            for (int i = 0; i < 3; ++i) point[i] = mCLocation.mValue[i];
            break;
        default:
            break;
    }
    out += PovSerialize_cls::PovOut3d(wxS("\tfocal_point "), point, 4) + wxS("\n");
    return out;
}

// ----------------------------------------------------------------- advanced

PovAdvanced_cls::PovAdvanced_cls(PovFormat_cls* format) : mpCFormat(format) { SetToDefault(); }

void PovAdvanced_cls::SetToDefault() {
    mCConfList.Clear();
    mCConfList.Add(&mCMaxTraceLevel, "PovMaxTraceLevel=", "12");
}

void PovAdvanced_cls::OpenDialog(wxWindow* parent) {
    MultiInputDialog_cls* dialog = nullptr;
    dialog = new MultiInputDialog_cls(&dialog, parent, -1, _("Pov-Ray Advanced Settings"));
    // The rows edit local copies, so Cancel needs no undo: the settings are written only in the OK
    // branch. Three of the four values belong to the format group, so mpCFormat must be valid
    // here.
    int maxTrace = mCMaxTraceLevel.mValue;
    float threshold = mpCFormat->mCAntiAliasThreshold.mValue;
    int depth = mpCFormat->mCAntiAliasDepth.mValue;
    int bounding = static_cast<int>(mpCFormat->mCBoundingMethod.mValue);

    MultiInputPanel_cls& form = *dialog->mpCMInputPanel;
    form.mLabelWidth = 100;
    form.mCtrlWidth = -1;
    form.CombinePointer(TypeIntSpin, &maxTrace, wxS("max_trace_level"), true);
    form.SetRange(-1, kMaxTraceLevelMin, kMaxTraceLevelMax, 1);
    form.SetInputAndSlider(TypeFloat, &threshold, _("AA Threshold"), -2, -2);
    form.SetRange(-1, 0, 59, 100);
    form.CombinePointer(TypeIntSpin, &depth, _("AA Depth"), true);
    form.SetRange(-1, 2, 5, 1);
    const wxString methods[2] = {wxS("default"), wxS("Binary Partitioning")};
    form.CombinePointerList(TypeList, &bounding, 2, methods, _("Bounding Method"), true);
    dialog->MakeGeometry();
    dialog->UpdateValues(-3);
    if (dialog->ShowModal() == wxID_OK) {
        mCMaxTraceLevel.mValue = maxTrace;
        mpCFormat->mCAntiAliasThreshold.mValue = threshold;
        mpCFormat->mCAntiAliasDepth.mValue = depth;
        mpCFormat->mCBoundingMethod.mValue = static_cast<uint32_t>(bounding);
        // This class has no range list of its own, so its level is clamped directly, while the
        // format group applies its own ranges to the three values it just received.
        PovClampItem(&mCMaxTraceLevel, kMaxTraceLevelMin, kMaxTraceLevelMax);
        mpCFormat->ClampToRanges();
    }
    // Runs after OK and Cancel alike, since ShowModal ends the modal loop but does not delete the
    // dialog.
    dialog->Destroy();
}

wxString PovAdvanced_cls::GetStrPovGlobal() const {
    // This is the scene-wide level; the photons block writes a separate one from
    // PovPhotons_cls::mCMaxTrace.
    return CNumber_cls::Printf("\tmax_trace_level %d\n", mCMaxTraceLevel.mValue);
}

void PovAdvanced_cls::ReadStrLine(const wxString& line) {
    // Clamps only when the list took the line, so a stored level of 1000 becomes 256 and lines
    // meant for other groups change nothing.
    if (mCConfList.ReadStrLineAll(line)) PovClampItem(&mCMaxTraceLevel, kMaxTraceLevelMin, kMaxTraceLevelMax);
}

wxString PovAdvanced_cls::Serialize() const { return mCConfList.SerializeAll(); }
