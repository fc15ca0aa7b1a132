// clsFilterFog.cpp -- the fog filter.
#include "filter/clsFilterFog.h"

#include <GL/gl.h>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"

namespace {

// The order fixes the component indices used below: Evaluate and SetMNumPanel take component 0 as
// the density and component 1 as the alpha.
const wxString kFogItems[2] = {"deinsity", "alpha"};

}  // namespace

// ---------------------------------------------------------------- FilterFogData_cls

FilterFogData_cls::FilterFogData_cls() : FilterData_cls(false, true) {
    mCFilterName.mStrItem = wxGetTranslation("Fog") + "%02d";
    mCFilterConfList.Add(&mCFogType, "FogType=", "0");
    mCFilterConfList.Add(&mCFogStart, "FogStart=", "0");
    mCFilterConfList.Add(&mCFogEnd, "FogEnd=", "1");
    mpCFogParam = new ParamGroup_cls("Filter Parameter", 2, kFogItems, 0x1006, false);
    mpCRoot->AddChild(mpCFogParam);
    // The first key and the curve's keys are part of making the filter, not
    // steps of their own.
    ParamCommandsOff_cls quiet;
    // Density 0 and alpha 1. With the default type the GL density is 0 * 1 = 0 and GetStrPovFog
    // returns empty text, while SetGLClearColor already replaces the background wholly by the fog
    // colour.
    const double initial[2] = {0.0, 1.0};
    mpCFogParam->SetKeyFrame(initial, true, -1);
    // GetPCFogColor returns the front of this vector, so the fog colour has to stay its first
    // entry.
    mVpCColorCurve.push_back(new ColorCurve_cls("FogColor", "FogColor", "0.5 0.5 0.5 1"));
}

FilterFogData_cls::~FilterFogData_cls() { delete mpCFogParam; }

void FilterFogData_cls::UpdateCurrentObj(double t) {
    SceneObj_cls::UpdateCurrentObj(t);
    mpCFogParam->GetInterpolatedValue(t, 0, false);
}

void FilterFogData_cls::CopyFilterDataFromP(FilterData_cls* src, ParamGroup_cls* T, ParamGroup_cls* R,
                                            ParamGroup_cls* S, ParamGroup_cls* extra) {
    auto* fog = dynamic_cast<FilterFogData_cls*>(src);
    // An explicit extra group wins over the source's own. The cast yields null for a source of
    // another filter type, and then only extra can supply the group.
    CopyGroupKeepingIds(mpCFogParam, extra != nullptr ? extra : (fog != nullptr ? fog->mpCFogParam : nullptr));
    // The base gets null for extra because that group has already gone into mpCFogParam above.
    FilterData_cls::CopyFilterDataFromP(src, T, R, S, nullptr);
    // Runs last so that it sees the type as the base copy left it: a 7 is stored as 0 here, where
    // GetFogType alone would only read it as 0.
    mCFogType.mValue = static_cast<uint32_t>(GetFogType());
}

int FilterFogData_cls::GetFogType() const {
    return mCFogType.mValue <= 2 ? static_cast<int>(mCFogType.mValue) : 0;
}

// ---------------------------------------------------------------- FilterFogGUI_cls

FilterFogGUI_cls::FilterFogGUI_cls(FilterFog_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterFog(owner) {
    SetMNumPanel(pane != nullptr ? pane->mpCBoxSizer : nullptr, pane, 0);
}

void FilterFogGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused) {
    (void)sizer;  // the list puts the panel into the pane's sizer
    (void)unused;
    FilterFogData_cls* data = mpCFilterFog->GetPCFogData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(parent, data->GetName());
    panel->mUpdateBit = 0x1006;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    // Width and undo mode are panel state that is reassigned between rows, so each row is combined
    // under the values last set. Moving a row means moving its settings with it.
    panel->mUndoMode = UndoModeFilter;
    const wxString types[3] = {"EXP", "EXP 2", "LINEAR"};
    // The list is bound directly to the stored number, so the order of the labels has to match the
    // cases in SetGLFog and the test for 2 in HideAndShow.
    mItemFogType = panel->CombinePointerList(TypeList, &data->mCFogType.mValue, 3, types,
                                             _("Fog Type"), true);
    int two = 2;
    panel->CombinePointer(TypeBoxSizer, &two, _("Color/alpha"), true);
    auto* swatch = new ColorCurveBtn_cls(panel, data->GetPCFogColor(), true, false, false);
    panel->CombinePointer(TypeWXPanel, swatch, "", true);
    panel->mCtrlWidth = 88;
    panel->mUndoMode = UndoModeDirect;
    // Alpha and density are bound to the group's current values, which UpdateCurrentObj refreshes,
    // and use the direct undo mode; the type, start and end are config items and use the filter
    // mode.
    panel->CombinePointer(TypeDouble, &data->mpCFogParam->GetPCParam(1)->mCurrentValue, "", true);
    panel->mCtrlWidth = -1;
    mItemDensity = panel->CombinePointer(TypeDouble, &data->mpCFogParam->GetPCParam(0)->mCurrentValue,
                                         _("Density"), true);
    panel->mCtrlWidth = 88;
    panel->mUndoMode = UndoModeFilter;
    // The index of the row that holds both fields, so HideAndShow can switch start and end
    // together.
    mItemNearFar = panel->CombinePointer(TypeBoxSizer, &two, _("Near/Far"), true);
    panel->CombinePointer(TypeFloat, &data->mCFogStart.mValue, "", true);
    panel->CombinePointer(TypeFloat, &data->mCFogEnd.mValue, "", true);
    panel->FinishSetting(nullptr);
    SetHookBasic(panel);
    panel->SetFuncHook(&FuncHookType, HookComboBox, mItemFogType, false, this, nullptr);
    // Comes after all rows are built, because the two row indices it uses are -1 until then.
    HideAndShow();
}

void FilterFogGUI_cls::HideAndShow() {
    MultiInputPanel_cls* panel = mpCMInputPanel;
    if (panel == nullptr) return;
    // Asks GetFogType and not the raw number, so an out-of-range type shows the density row, in
    // step with the EXP default in SetGLFog.
    const bool linear = mpCFilterFog->GetPCFogData()->GetFogType() == 2;
    HideAndShowBegin();
    panel->ShowItem(static_cast<unsigned>(mItemDensity), !linear);
    panel->ShowItem(static_cast<unsigned>(mItemNearFar), linear);
    HideAndShowEnd();
}

void FilterFogGUI_cls::FuncHookType(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterFogGUI_cls*>(owner)->HideAndShow();
}

// ---------------------------------------------------------------- FilterFog_cls

FilterFog_cls::FilterFog_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane) : FilterBase_cls(list) {
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", FILTER_FOG));
    // The data has to exist before the panel: the panel's constructor reads the name and binds its
    // rows to the data's fields.
    mpCFilterData = new FilterFogData_cls();
    if (pane != nullptr) mpCFilterGUI = new FilterFogGUI_cls(this, pane);
}

void FilterFog_cls::Evaluate(double t, float* color, double* density, double* alpha) {
    FilterFogData_cls* data = GetPCFogData();
    ColorCurve_cls* curve = data->GetPCFogColor();
    curve->PreCalcScaleFactor();
    curve->GetColor4fScaled(color, 0.0f);
    std::vector<double> v = data->mpCFogParam->GetInterpolatedValue(t, -1, false);
    // Pads a short result with zeros, so both reads below stay in range and a missing component
    // counts as 0.
    v.resize(2, 0.0);
    *density = v[0];
    *alpha = v[1];
}

void FilterFog_cls::SetGLClearColor(double t, const float* background) {
    if (!mpCFilterData->IsValid() || background == nullptr) return;
    float c[4];
    double d = 0.0, a = 0.0;
    Evaluate(t, c, &d, &a);
    float clear[3];
    // A plain mix per channel: with a = 0.25, background 1 and fog 0.5 the result is 0.75 * 1 +
    // 0.25 * 0.5 = 0.875.
    for (int i = 0; i < 3; ++i)
        clear[i] = static_cast<float>((1.0 - a) * background[i] + a * c[i]);
    glClearColor(clear[0], clear[1], clear[2], 1.0f);
}

void FilterFog_cls::SetGLFog(double t) {
    if (!mpCFilterData->IsValid()) return;
    float c[4];
    double d = 0.0, a = 0.0;
    Evaluate(t, c, &d, &a);
    const GLfloat color[4] = {c[0], c[1], c[2], static_cast<GLfloat>(a)};
    glFogfv(GL_FOG_COLOR, color);
    FilterFogData_cls* data = GetPCFogData();
    switch (data->GetFogType()) {
    case 1:
        glFogi(GL_FOG_MODE, GL_EXP2);
        // GL fog leaves a fragment's alpha alone, so the filter's alpha acts by thinning the
        // density instead: d = 0.2 and a = 0.5 give 0.1.
        glFogf(GL_FOG_DENSITY, static_cast<GLfloat>(d * a));
        break;
    case 2:
        glFogi(GL_FOG_MODE, GL_LINEAR);
        // The linear ramp comes from the two stored distances only; d and a do not enter it.
        glFogf(GL_FOG_START, data->mCFogStart.mValue);
        glFogf(GL_FOG_END, data->mCFogEnd.mValue);
        break;
    default:
        glFogi(GL_FOG_MODE, GL_EXP);
        glFogf(GL_FOG_DENSITY, static_cast<GLfloat>(d * a));
        break;
    }
    glEnable(GL_FOG);
}

wxString FilterFog_cls::GetStrPovFog(double t) {
    if (!mpCFilterData->IsValid()) return wxString();
    float c[4];
    double d = 0.0, a = 0.0;
    Evaluate(t, c, &d, &a);
    FilterFogData_cls* data = GetPCFogData();
    float distance = 0.0f;
    if (data->GetFogType() == 2) {
        // A linear fog ending at 10 is written with distance 5; the start distance is not used.
        distance = 0.5f * data->mCFogEnd.mValue;
    } else {
        // Guards the division below. Otherwise a density of 0.05 gives distance 20.
        if (d == 0.0) return wxString();
        distance = 1.0f / static_cast<float>(d);
    }
    // POV-Ray's fourth component is transmittance, the opposite of alpha: a = 0.75 becomes 0.25.
    const float transmit = static_cast<float>(1.0 - a);
    const float fog[4] = {c[0], c[1], c[2], transmit};
    // The background is written fully transmitting until alpha reaches 1, when it becomes opaque:
    // a = 0.75 gives 1, a = 1 gives 0.
    const float background[4] = {c[0], c[1], c[2], a < 1.0 ? 1.0f : transmit};
    wxString out = "background {" + PovOut4f("rgbt ", background, 4) + "}\n";
    out += "fog { \n";
    out += "\tdistance " + CNumber_cls::Printf("%f", static_cast<double>(distance)) + "\n";
    out += "\tcolor " + PovOut4f("rgbt ", fog, 4) + "\n";
    out += "}\n";
    return out;
}
