// clsPovFormat.cpp -- the output-format and render-range option groups.
#include "scene/clsPovFormat.h"

#include <algorithm>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsTimeCtrl.h"
#include "app/clsSplitPath.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "scene/clsPovRayCtrl.h"

namespace {

// The renderer's output-type letter per format. The system format is BMP
// here: the renderer for this platform has no other "system" type and
// refuses the letter "S".
const char* const kFormatLetter[PovFormat_cls::NUM_FORMAT] = {"N", "N", "N", "B", "P", "J", "E", "H"};

wxString OnOff(bool on) { return on ? wxS("on") : wxS("off"); }

// The text without its final extension when that is ext.
wxString WithoutFinalExtension(const wxString& text, const wxString& ext) {
    // Cuts one trailing ext at most and compares case-sensitively: "shot.pov.ini" without ".ini"
    // gives "shot.pov", while "shot.INI" comes back unchanged.
    return text.EndsWith(ext) ? text.Left(text.length() - ext.length()) : text;
}

}  // namespace

// ------------------------------------------------------------ output format

const wxString PovFormat_cls::msAStrFormat[NUM_FORMAT] = {
    wxS("PNG(3x8bit)"), wxS("PNG(3x12bit)"), wxS("PNG(3x16bit)"), wxS("SYS(BMP/PICT)"),
    wxS("PPM"),         wxS("JPEG"),         wxS("EXR"),          wxS("HDR")};

PovFormat_cls* PovFormat_cls::mspCThis = nullptr;

PovFormat_cls::PovFormat_cls(PovRayCtrl_cls* owner) : mpCPovRayCtrl(owner) {
    mspCThis = this;
    SetToDefault();
    // Letter i belongs to entry i of msAStrFormat, so both tables must keep the same order and
    // length.
    for (int i = 0; i < NUM_FORMAT; ++i) mAStrFormatLetter[i] = kFormatLetter[i];
}

PovFormat_cls::~PovFormat_cls() {
    // The pointer names the instance built last. Destroying an older one must not clear it while a
    // newer one is still in use.
    if (mspCThis == this) mspCThis = nullptr;
}

void PovFormat_cls::SetToDefault() {
    // The list is emptied first because this method can run again on a live object; otherwise each
    // item would be registered twice.
    mCConfList.Clear();
    // The key text is what ties a stored line to its item, so it has to keep exactly this spelling
    // or settings stored under it would no longer be found.
    mCConfList.Add(&mCOutputFormat, "PovOutputFomat=", "0");
    mCConfList.Add(&mCWidth, "PovCameraWidth=", "640");
    mCConfList.Add(&mCHeight, "PovCameraHeight=", "480");
    mCConfList.Add(&mCAntialias, "PovAntialias=", "0");
    mCConfList.Add(&mCDisplay, "PovDisplay=", "1");
    mCConfList.Add(&mCPauseWhenDone, "PovPauseWhenDone=", "0");
    mCConfList.Add(&mCJitter, "PovJitter=", "0");
    mCConfList.Add(&mCOutputAlpha, "PovOutputAlpha=", "0");
    mCConfList.Add(&mCAntiAliasThreshold, "PovAntiAliasThreshold=", "0.15");
    mCConfList.Add(&mCAntiAliasDepth, "PovAntiAliasDepth=", "3");
    mCConfList.Add(&mCJitterAmount, "PovJitterAmount=", "1");
    mCConfList.Add(&mCFastColoring, "PovFastColoring=", "1");
    mCConfList.Add(&mCFileAbsolute, "PovFileAbsolute=", "0");
    mCConfList.Add(&mCBoundingMethod, "PovBoundingMethod=", "1");
    // The ranges of the page's and the advanced dialog's controls.
    AddRange(&mCOutputFormat, 0, NUM_FORMAT - 1);
    // The same limits are given to the spin rows in SetMNumFormat; change both places together.
    AddRange(&mCWidth, 40, 8192);
    AddRange(&mCHeight, 30, 8192);
    AddRange(&mCAntiAliasThreshold, 0.0, 0.59);
    AddRange(&mCAntiAliasDepth, 2, 5);
    AddRange(&mCBoundingMethod, 0, 1);
}

void PovFormat_cls::SetMNumFormat(wxBoxSizer* sizer, wxWindow* parent) {
    (void)sizer;
    MultiInputPanel_cls& form = *InitializePanel(parent);
    form.mLabelWidth = -1;
    form.mListWidth = 108;
    form.mCtrlWidth = 108;

    // A TypeBoxSizer row is given the number of rows that follow it on the same line: here the
    // preset list and the format list. Adding a row to a line means raising its count too.
    int shared = 2;
    form.CombinePointer(TypeBoxSizer, &shared, _("Output Format"), true);
    wxString geometry[ImgSizeTemplate_cls::NUM_ENTRIES];
    for (int i = 0; i < ImgSizeTemplate_cls::NUM_ENTRIES; ++i)
        geometry[i] = mCImgSizeTemplate.GetStrGeom(i);
    // The row number is kept because HideAndShow reads the chosen preset from this row.
    mCImgSizeTemplate.mRowIndex = form.CombinePointerList(
        TypeList, &mCImgSizeTemplate.mIndex, ImgSizeTemplate_cls::NUM_ENTRIES, geometry, wxString(), true);
    // The list position itself becomes the stored format, so reordering the entries would change
    // the meaning of saved settings and of the format numbers tested in GetStrPovFormat.
    form.CombinePointerList(TypeList, &mCOutputFormat.mValue, NUM_FORMAT, msAStrFormat, wxString(), true);

    // This is the row of the whole line, so hiding it takes both the width and the height spin
    // with it.
    mCImgSizeTemplate.mRowIndexSize = form.CombinePointer(TypeBoxSizer, &shared, _("Width,Height"), true);
    form.CombinePointer(TypeIntSpin, &mCWidth.mValue, wxString(), true);
    // No row is named here (-1); the range is meant for the spin added just before, so the call
    // has to stay directly behind it.
    form.SetRange(-1, 40, 8192, 1);
    form.CombinePointer(TypeIntSpin, &mCHeight.mValue, wxString(), true);
    form.SetRange(-1, 30, 8192, 1);

    form.mCtrlWidth = -1;
    int three = 3;
    form.CombinePointer(TypeBoxSizer, &three, wxString(), true);
    const int rowAntialias = form.CombinePointer(TypeBool, &mCAntialias.mValue, wxS("Antialias(+A)"), true);
    const int rowJitter = form.CombinePointer(TypeBool, &mCJitter.mValue, wxS("Jitter(+J)"), true);
    const int rowDisplay = form.CombinePointer(TypeBool, &mCDisplay.mValue, wxS("Display(+D)"), true);
    form.CombinePointer(TypeBoxSizer, &three, wxString(), true);
    const int rowPause = form.CombinePointer(TypeBool, &mCPauseWhenDone.mValue, wxS("Pause(+P)"), true);
    const int rowAlpha = form.CombinePointer(TypeBool, &mCOutputAlpha.mValue, wxS("Alpha(+UA)"), true);
    const int rowAbsolute = form.CombinePointer(TypeBool, &mCFileAbsolute.mValue, _("Absolute path"), true);

    form.mPaddingWidth = 340;
    form.FinishSetting(nullptr);
    const struct {
        int mRow;
        wxString mTip;
    } tips[] = {{rowAntialias, _("Antialias to decrease jaggies")},
                {rowJitter, _("Add noise to decrease jaggies")},
                {rowDisplay, _("Show rendering image on the display")},
                {rowPause, _("Pause when the rendering is finished")},
                {rowAlpha, _("Sets alpha output on")},
                {rowAbsolute, _("Use absolute file path")}};
    for (const auto& tip : tips)
        if (wxWindow* control = form.GetPCwxWindow(tip.mRow)) control->SetToolTip(tip.mTip);
    form.SetFuncHook(&PovFormat_cls::HookHideAndShow, HookComboBox, -1);
    // The preset is not a stored setting but is derived from the size. It must be set before the
    // rows are filled: HideAndShow below reads the preset row, and a stale preset there would
    // overwrite the loaded width and height.
    mCImgSizeTemplate.SetIndexFromGeometry(mCWidth.mValue, mCHeight.mValue);
    form.UpdateValues(-3);
    HideAndShow();
}

void PovFormat_cls::HookHideAndShow(void* panel, void* data) {
    (void)data;
    HookHideAndShowOf<PovFormat_cls>(panel);
}

void PovFormat_cls::HideAndShow() {
    MultiInputPanel_cls* page = GetPage();
    if (page == nullptr) return;
    HideAndShowBegin();
    // The preset is taken from the control, not from mIndex; if the row cannot be found, entry 0
    // is used.
    const InputItem_cls* presetRow = page->GetPCItem(mCImgSizeTemplate.mRowIndex);
    const int preset = presetRow != nullptr ? presetRow->GetValueInt() : 0;
    const bool custom = mCImgSizeTemplate.SetGeometry(preset, &mCWidth.mValue, &mCHeight.mValue);
    // SetGeometry may just have changed the width and height variables, so the rows are refilled
    // to show the new size.
    page->UpdateValues(-3);
    page->ShowItem(static_cast<unsigned>(mCImgSizeTemplate.mRowIndexSize), custom);
    HideAndShowEnd();
}

wxString PovFormat_cls::GetStrPovFormat(wxString path) const {
    // Keeps the index inside the letter table: a stored 12 becomes 7, the last format. The value
    // is unsigned, so no lower bound is needed.
    const unsigned format = std::min<unsigned>(mCOutputFormat.mValue, NUM_FORMAT - 1);
    wxString out;
    out += CNumber_cls::Printf("width=%d\n", mCWidth.mValue);
    out += CNumber_cls::Printf("height=%d\n", mCHeight.mValue);
    out += wxS("DISPLAY=") + OnOff(mCDisplay.mValue) + wxS("\n");
    out += wxS("Pause_When_Done=") + OnOff(mCPauseWhenDone.mValue) + wxS("\n");
    out += wxS("Version=3.7\n");
    out += wxS("Display_Gamma=1\n");
    out += wxS("File_Gamma=1\n");
    out += wxS("Render_Block_Size=48\n");
    out += wxS("Render_Pattern=3\n");
    // The stored 1 is a choice, not the renderer's own number: it is written as method 2. For 0 no
    // line is written and the renderer's default applies.
    if (mCBoundingMethod.mValue == 1) out += wxS("Bounding_Method=2\n");
    out += CNumber_cls::Printf("Antialias=%d\n", mCAntialias.mValue ? 1 : 0);
    // Threshold and depth are written only while antialiasing is on; the switch itself is written
    // in both cases.
    if (mCAntialias.mValue) {
        out += CNumber_cls::Printf("Antialias_Threshold=%f\n", static_cast<double>(mCAntiAliasThreshold.mValue));
        out += CNumber_cls::Printf("Antialias_Depth=%d\n", mCAntiAliasDepth.mValue);
    }
    out += CNumber_cls::Printf("Jitter=%d\n", mCJitter.mValue ? 1 : 0);
    if (mCJitter.mValue)
        out += CNumber_cls::Printf("Jitter_Amount=%f\n", static_cast<double>(mCJitterAmount.mValue));
    // The three PNG formats share the letter "N", so only this line tells them apart. Format 2
    // gives Bits_Per_Color=16 with type N; format 0 writes no depth line.
    if (format == 1) out += wxS("Bits_Per_Color=12\n");
    if (format == 2) out += wxS("Bits_Per_Color=16\n");
    out += wxS("Output_File_Type=") + mAStrFormatLetter[format] + wxS("\n");
    if (format == 5) out += wxS("Compression=95\n");
    out += CNumber_cls::Printf("Output_Alpha=%d\n", mCOutputAlpha.mValue ? 1 : 0);

    // Only the final extension is exchanged: a folder or name that holds
    // ".ini" or ".pov" elsewhere keeps it.
    wxString scene = mCFileAbsolute.mValue ? path : SplitPath_cls(path).GetPathStr(SplitPath_cls::PART_NAMEEXT);
    // With absolute paths off, "/work/shot.ini" has already been cut to "shot.ini"; it becomes
    // "shot.pov" here, and the image name below is "shot", without an extension. With the option
    // on, the folder stays in both names.
    if (scene.EndsWith(wxS(".ini"))) scene = WithoutFinalExtension(scene, wxS(".ini")) + wxS(".pov");
    out += wxS("Input_File_Name=\"") + scene + wxS("\"\n");
    out += wxS("Output_File_Name=\"") + WithoutFinalExtension(scene, wxS(".pov")) + wxS("\"\n");
    return out;
}

void PovFormat_cls::ReadStrLine(const wxString& line) {
    PovOptions_cls::ReadStrLine(line);
    // Runs after each line, whichever item it held, so width and height may arrive in either
    // order: the preset may be wrong between the two but is settled after the second. Without it,
    // the next HideAndShow could replace the size read with that of an old preset.
    mCImgSizeTemplate.SetIndexFromGeometry(mCWidth.mValue, mCHeight.mValue);
}

// ------------------------------------------------------------- render range

PovRender_cls* PovRender_cls::mspCThis = nullptr;

PovRender_cls::PovRender_cls(PovRayCtrl_cls* owner) : mpCPovRayCtrl(owner) {
    mspCThis = this;
    SetToDefault();
}

PovRender_cls::~PovRender_cls() {
    if (mspCThis == this) mspCThis = nullptr;
}

void PovRender_cls::SetToDefault() {
    mCConfList.Clear();
    mCConfList.Add(&mCRenderRegion, "PovRenderRegion=", "0");
    mCConfList.Add(&mCRegionMin, "PovRegionCustomMin=", "0");
    mCConfList.Add(&mCRegionMax, "PovRegionCustomMax=", "100");
    mCConfList.Add(&mCAnimNinit, "PovRenderAnimNinit=", "0");
    AddRange(&mCRenderRegion, 0, 2);
}

void PovRender_cls::SetMNumFormat(wxWindow* parent) {
    MultiInputPanel_cls& form = *InitializePanel(parent);
    form.mLabelWidth = 108;
    form.mListWidth = -1;
    form.mCtrlWidth = -1;
    // The entry order is the stored region value: HideAndShow tests for 2, and AutoCalc tests for
    // 0 and 2.
    const wxString regions[3] = {_("Render Working Area"), _("Render All Scene"), _("Custum")};
    form.CombinePointerList(TypeList, &mCRenderRegion.mValue, 3, regions, _("Region to render"), true);
    int three = 3;
    mRowIndexCustom = form.CombinePointer(TypeBoxSizer, &three, _("Custom Region"), true);
    form.CombinePointer(TypeInt, &mCRegionMin.mValue, wxString(), true);
    // Widths apply to the rows added afterwards, so the narrow one for the dash is set back to -1
    // before the maximum field is added.
    form.mCtrlWidth = 30;
    wxString dash = wxS(" - ");
    form.CombinePointer(TypeStaticText, &dash, wxString(), true);
    form.mCtrlWidth = -1;
    form.CombinePointer(TypeInt, &mCRegionMax.mValue, wxString(), true);
    int two = 2;
    form.CombinePointer(TypeBoxSizer, &two, _("Initial sequence"), true);
    form.CombinePointer(TypeIntSpin, &mCAnimNinit.mValue, wxString(), true);
    // Negative numbers are allowed because AutoCalc yields one when the custom region starts below
    // zero.
    form.SetRange(-1, -1000000000, 1000000000, 1);
    form.CombinePointerButton(6546, _("Calc. Auto"), TypeButton, true);
    form.FinishSetting(nullptr);
    form.SetFuncHook(&PovRender_cls::HookHideAndShow, HookComboBox, -1);
    form.SetFuncHook(&PovRender_cls::HookAutoCalc, HookButton, -1);
    form.UpdateValues(-3);
    HideAndShow();
}

void PovRender_cls::HideAndShow() {
    MultiInputPanel_cls* page = GetPage();
    // The row number stays -1 until the page has been built, and must not reach the unsigned cast
    // below.
    if (page == nullptr || mRowIndexCustom < 0) return;
    HideAndShowBegin();
    page->ShowItem(static_cast<unsigned>(mRowIndexCustom), mCRenderRegion.mValue == 2);
    HideAndShowEnd();
}

void PovRender_cls::HookHideAndShow(void* panel, void* data) {
    (void)data;
    HookHideAndShowOf<PovRender_cls>(panel);
}

// Works from the selected region and the time controller's step and interpolation, falling back to
// 1 for both and an offset of 0 when there is no controller. The sums use 64 bits so that the
// product cannot overflow before it is clamped.
void PovRender_cls::AutoCalc() {
    TimeCtrl_cls* time = mpCPovRayCtrl != nullptr ? mpCPovRayCtrl->GetPCTimeCtrl() : nullptr;
    // At least 1, because the custom case divides by it.
    const long long step = time != nullptr ? std::max(1, time->AnimStep.mValue) : 1;
    const long long interp = time != nullptr ? std::max(1, time->AnimInterp.mValue) : 1;
    long long first = 0;
    switch (mCRenderRegion.mValue) {
        case 0:
            first = time != nullptr ? -static_cast<long long>(time->GetOffsetForImgSeq(0, 0)) : 0;
            break;
        case 2:
            // The division comes first and drops the remainder, so only whole steps count: minimum
            // 25, step 10 and interpolation 3 give 2 * 3 = 6, whereas multiplying first would give
            // 7. A minimum of -25 gives -6.
            first = mCRegionMin.mValue / step * interp;
            break;
        default:
            break;
    }
    // Narrowing without the clamp could wrap: minimum 2000000000, step 1 and interpolation 2 give
    // 4000000000, which is stored as 2147483647.
    mCAnimNinit.mValue = static_cast<int32_t>(std::clamp<long long>(first, INT32_MIN, INT32_MAX));
    // The number is stored even when no page exists; the page is only brought up to date.
    if (MultiInputPanel_cls* page = GetPage()) page->UpdateValues(-3);
}

void PovRender_cls::HookAutoCalc(void* panel, void* data) {
    (void)panel;
    (void)data;
    // Goes to the instance built last, not to the owner of the panel, and does nothing once that
    // instance is destroyed.
    if (mspCThis != nullptr) mspCThis->AutoCalc();
}
