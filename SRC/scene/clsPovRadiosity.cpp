// clsPovRadiosity.cpp -- the radiosity option group.
#include "scene/clsPovRadiosity.h"

#include <cstdio>

#include <wx/filename.h>
#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "app/clsSplitPath.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "scene/clsPovRayCtrl.h"

// Turns the stored radiosity settings into two pieces of POV-Ray text, the radiosity block of the
// scene and the matching lines of the renderer settings file, and offers the same settings on a
// dialog page. The page's controls are bound to the value fields registered in SetToDefault, and
// the two writers read those fields directly. GetStrPovIni lets IsRadiosityFormatOK decide whether
// the pretrace file is named at all. With type 0 both writers return empty text, whatever the
// other settings hold.
PovRadiosity_cls* PovRadiosity_cls::mspCThis = nullptr;

PovRadiosity_cls::PovRadiosity_cls(PovRayCtrl_cls* owner) : mpCPovRayCtrl(owner) {
    mspCThis = this;
    mAStrOnOff[0] = wxS("off");
    mAStrOnOff[1] = wxS("on");
    SetToDefault();
}

PovRadiosity_cls::~PovRadiosity_cls() {
    if (mspCThis == this) mspCThis = nullptr;
}

void PovRadiosity_cls::SetToDefault() {
    // Emptied first, so that a repeated call does not register the items twice. The keys tie each
    // value to its saved line: a changed key no longer matches lines saved before.
    mCConfList.Clear();
    mCConfList.Add(&mCType, "PovRadiosityType=", "0");
    mCConfList.Add(&mCReuse, "PovRadiosityReuse=", "0");
    // An empty default leaves the text item's "NONE": no pretrace file.
    mCConfList.Add(&mCPathDir, "PovRadiosityPathDir=", "");
    mCConfList.Add(&mCCount, "PovRadiosityCount=", "35");
    mCConfList.Add(&mCError, "PovRadiosityError=", "1.8");
    mCConfList.Add(&mCMinimumReuse, "PovRadiosityMinimumReuse=", "0.015");
    mCConfList.Add(&mCRecursionLimit, "PovRadiosityRecursionLimit=", "3");
    mCConfList.Add(&mCNearestCount, "PovRadiosityNearestCount=", "5");
    mCConfList.Add(&mCTraceStart, "PovRadiosityTraceStrat=", "0.08");
    mCConfList.Add(&mCTraceEnd, "PovRadiosityTraceEnd=", "0.04");
    mCConfList.Add(&mCZeroAmbient, "PovRadiosityZeroAmbient=", "1");
    mCConfList.Add(&mCMedia, "PovRadiosityMedia=", "0");
    mCConfList.Add(&mCNormal, "PovRadiosityNormal=", "1");
    mCConfList.Add(&mCHighReproduce, "PovRadHighReproduce=", "0");
    // The list choices are bounded to their entries: 0 to 2 for the three types and three reuse
    // modes, 0 to 1 for the pair in mAStrOnOff. The numeric limits must agree with the slider
    // limits in SetMNumRadiosity.
    AddRange(&mCType, 0, 2);
    AddRange(&mCReuse, 0, 2);
    AddRange(&mCCount, 35, 3200);
    AddRange(&mCError, 0.01, 2.0);
    AddRange(&mCMinimumReuse, 0.001, 0.03);
    AddRange(&mCRecursionLimit, 1, 20);
    AddRange(&mCNearestCount, 3, 20);
    AddRange(&mCHighReproduce, 0, 1);
}

void PovRadiosity_cls::SetMNumRadiosity(wxWindow* parent, wxString* unused) {
    (void)unused;
    MultiInputPanel_cls& form = *InitializePanel(parent);
    form.mLabelWidth = -1;
    form.mCtrlWidth = 180;
    const wxString types[3] = {_("No Radiosity (fast)"), _("Pretrace Only"), _("Fully Trace")};
    form.CombinePointerList(TypeList, &mCType.mValue, 3, types, _("radiosity"), true);

    form.mLabelWidth = 120;
    form.mCtrlWidth = -1;
    mRowRecursion = form.SetInputAndSlider(TypeInt, &mCRecursionLimit.mValue, wxS("recursion_limit"), -2, -2);
    form.SetRange(-5, 1, 20, 1);
    mRowCount = form.SetInputAndSlider(TypeInt, &mCCount.mValue, _("ray count"), -2, -2);
    form.SetRange(-5, 35, 3200, 1);
    mRowError = form.SetInputAndSlider(TypeFloat, &mCError.mValue, _("error bound"), -2, -2);
    // The last argument scales whole slider steps: 1 to 200 over 100 gives 0.01 to 2.0, the range
    // registered for mCError. In the same way minimum_reuse has 1 to 30 over 1000, that is 0.001
    // to 0.03.
    form.SetRange(-5, 1, 200, 100);
    mRowMinimumReuse = form.SetInputAndSlider(TypeFloat, &mCMinimumReuse.mValue, wxS("minimum_reuse"), -2, -2);
    form.SetRange(-5, 1, 30, 1000);
    mRowNearestCount = form.SetInputAndSlider(TypeInt, &mCNearestCount.mValue, wxS("nearest_count"), -2, -2);
    form.SetRange(-5, 3, 20, 1);
    mRowHighReproduce = form.CombinePointerList(TypeList, &mCHighReproduce.mValue, 2, mAStrOnOff,
                                                wxS("High Reproducibility"), true);
    // The number handed to a box row matches the controls added after it: two floats here, three
    // check boxes below. A control added to either row needs a new count.
    int two = 2;
    mRowTrace = form.CombinePointer(TypeBoxSizer, &two, _("Trace Start/End"), true);
    form.CombinePointer(TypeFloat, &mCTraceStart.mValue, wxString(), true);
    form.CombinePointer(TypeFloat, &mCTraceEnd.mValue, wxString(), true);
    int three = 3;
    mRowFlags = form.CombinePointer(TypeBoxSizer, &three, wxString(), true);
    form.CombinePointer(TypeBool, &mCZeroAmbient.mValue, wxS("ambient off"), true);
    form.CombinePointer(TypeBool, &mCMedia.mValue, wxS("media on"), true);
    form.CombinePointer(TypeBool, &mCNormal.mValue, wxS("normal on"), true);
    const wxString reuse[3] = {_("Not reuse pretrace"), _("Save Pretrace"), _("Load Pretrace")};
    mRowReuse = form.CombinePointerList(TypeList, &mCReuse.mValue, 3, reuse, _("reuse pretrace"), true);

    form.mPaddingWidth = 340;
    form.FinishSetting(nullptr);
    form.SetFuncHook(&PovRadiosity_cls::HookHideAndShow, HookComboBox, -1);
    form.UpdateValues(-3);
    HideAndShow();
}

void PovRadiosity_cls::HideAndShow() {
    MultiInputPanel_cls* page = GetPage();
    // Without a page there are no rows to switch, and the row numbers may still be -1.
    if (page == nullptr) return;
    HideAndShowBegin();
    const bool on = mCType.mValue != 0;
    // The expert rows need both conditions, so they stay hidden while radiosity is off. Hiding a
    // row leaves its value in force: GetStrPovGlobal still writes nearest_count and minimum_reuse.
    const bool tweaks = on && mpCPovRayCtrl != nullptr && mpCPovRayCtrl->mCPovTweaks.mValue == 1;
    for (int row : {mRowRecursion, mRowCount, mRowError, mRowTrace, mRowFlags, mRowReuse})
        page->ShowItem(static_cast<unsigned>(row), on);
    for (int row : {mRowMinimumReuse, mRowNearestCount, mRowHighReproduce})
        page->ShowItem(static_cast<unsigned>(row), tweaks);
    HideAndShowEnd();
}

void PovRadiosity_cls::HookHideAndShow(void* panel, void* data) {
    (void)data;
    HookHideAndShowOf<PovRadiosity_cls>(panel);
}

bool PovRadiosity_cls::IsRadiosityFormatOK() {
    // Both early exits come before the path is looked at, so a leftover bad path does not matter
    // while no pretrace file is wanted.
    if (mCType.mValue == 0) return true;
    if (mCReuse.mValue == 0) return true;
    const wxString& path = mCPathDir.mStrItem;
    if (path == wxS("NONE")) return false;
    if (!PovRayCtrl_cls::IsIniValueSafe(path)) return false;
    if (mCReuse.mValue == 1) {
        // Saving may create the file, so its folder is tested and not the file itself; an empty
        // folder part counts as a failure.
        const wxString folder = SplitPath_cls(path).GetPathStr(SplitPath_cls::PART_DIR);
        std::printf("PathCheck= %ls\n", folder.wc_str());
        std::fflush(stdout);
        return !folder.empty() && wxFileName::IsDirWritable(folder);
    }
    if (mCReuse.mValue == 2) return wxFileName::IsFileReadable(path);
    return true;
}

wxString PovRadiosity_cls::GetStrPovGlobal() const {
    if (mCType.mValue == 0) return wxString();
    wxString out = wxS("\tradiosity {\n");
    out += mCType.mValue == 2 ? wxS("\t\talways_sample on\n") : wxS("\t\talways_sample off\n");
    out += CNumber_cls::Printf("\t\tpretrace_start %f\n", static_cast<double>(mCTraceStart.mValue));
    out += CNumber_cls::Printf("\t\tpretrace_end %f\n", static_cast<double>(mCTraceEnd.mValue));
    out += CNumber_cls::Printf("\t\tcount %d\n", mCCount.mValue);
    out += CNumber_cls::Printf("\t\tnearest_count %d\n", mCNearestCount.mValue);
    out += CNumber_cls::Printf("\t\terror_bound %f\n", static_cast<double>(mCError.mValue));
    out += CNumber_cls::Printf("\t\tminimum_reuse %f\n", static_cast<double>(mCMinimumReuse.mValue));
    out += CNumber_cls::Printf("\t\trecursion_limit %d\n", mCRecursionLimit.mValue);
    if (mCMedia.mValue) out += wxS("\t\tmedia on\n");
    if (mCNormal.mValue) out += wxS("\t\tnormal on\n");
    out += wxS("\t}\n");
    // Goes after the closing brace because ambient_light belongs to the global settings, not to
    // the radiosity block.
    if (mCZeroAmbient.mValue) out += wxS("\tambient_light 0\n");
    return out;
}

wxString PovRadiosity_cls::GetStrPovIni() {
    if (mCType.mValue == 0) return wxString();
    wxString out;
    // A failed check drops the pretrace lines but not the two lines at the end. In save mode the
    // check can also print its PathCheck line.
    if (mCReuse.mValue != 0 && IsRadiosityFormatOK()) {
        // A file inside the working folder is named relative to it: the
        // renderer runs there. (Without a working folder nothing is.)
        wxString path = mCPathDir.mStrItem;
        const wxString folder = mpCPovRayCtrl != nullptr ? mpCPovRayCtrl->GetWorkingDirWithSep(true) : wxString();
        // With the working folder /w, folder is /w/ and /w/rad/a.dat becomes ./rad/a.dat. The
        // final slash keeps /w2/a.dat from matching. An unset working folder gives just /, which
        // the length test refuses because it would match every absolute path.
        if (folder.length() > 1 && path.StartsWith(folder)) path = wxS("./") + path.Mid(folder.length());
        out += wxS("Radiosity_File_Name=\"") + path + wxS("\"\n");
        if (mCReuse.mValue == 1) out += wxS("Radiosity_To_File=on\n");
        if (mCReuse.mValue == 2) out += wxS("Radiosity_From_File=on\n");
    }
    out += wxS("Radiosity_Vain_Pretrace=off\n");
    out += wxS("High_Reproducibility=") + mAStrOnOff[mCHighReproduce.mValue != 0 ? 1 : 0] + wxS("\n");
    return out;
}
