// clsFilterStick.cpp -- the stick filter.
#include "filter/clsFilterStick.h"

#include <GL/gl.h>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "app/clsMain.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"
#include "render/clsGLAttribute.h"
#include "render/clsShaderCtrl.h"

// ---------------------------------------------------------------- FilterStickData_cls

FilterStickData_cls::FilterStickData_cls() : FilterData_cls(false, true) {
    mCFilterName.mStrItem = wxGetTranslation("Stick") + "%02d";
    // The list is given the addresses of these members, each with its key and default text, so an
    // item left out here would not be reached through the list.
    mCFilterConfList.Add(&mCStickType, "StickType=", "0");
    mCFilterConfList.Add(&mCStickRadius, "StickRadius=", "0.5");
    mCFilterConfList.Add(&mCStickWidth, "StickWidth=", "10");
    mCFilterConfList.Add(&mCCalcType, "CalcType=", "0");
    mCFilterConfList.Add(&mCStickPath, "StickPath=", "NONE");
    mCFilterConfList.Add(&mCCritType, "CritType=", "0");
    mCFilterConfList.Add(&mCCritA, "CritA=", "1");
    mCFilterConfList.Add(&mCCritB, "CritB=", "2");
    mCFilterConfList.Add(&mCSpecType, "SpecType=", "0");
    mCFilterConfList.Add(&mCSpecA, "SpecA=", "0");
    mCFilterConfList.Add(&mCSpecB, "SpecB=", "1");
    mCTexture.RegisterItems(&mCFilterConfList);
    // The order matters: the panel takes the curves by index 0, 1 and 2 and labels them Ambient,
    // Diffuse and Specular.
    mVpCColorCurve.push_back(new ColorCurve_cls("Ambient", "Ambient", "0.2 0.16 0.04 1"));
    mVpCColorCurve.push_back(new ColorCurve_cls("Diffuse", "Diffuse", "1 0.8 0.2 1"));
    mVpCColorCurve.push_back(new ColorCurve_cls("Specular", "Specular", "1 0.8 0.2 1"));
}

// Fills the stick list first, then clears the GL state, checks the list and draws it. The texture
// state changed here is not put back, so the caller has to save it, as GLDrawSticksOfList does.
void FilterStickData_cls::GLDrawSticks(SnapData_cls* snap, PeriodicBoundary_cls* boundary,
                                       int boundaryMask, int frame,
                                       const PositionAndDirection_cls& camera) {
    if (!IsValid()) return;
    // Only the value 1 calculates; any other value reads the file. The request is made on every
    // draw with the current settings, so a changed criterion or frame reaches the list without a
    // separate update call.
    if (mCCalcType.mValue == 1)
        mCSticks.CalcFromData(snap, frame, static_cast<int>(mCCritType.mValue), mCCritA.mValue,
                              mCCritB.mValue, static_cast<int>(mCSpecType.mValue), mCSpecA.mValue,
                              mCSpecB.mValue);
    else
        mCSticks.ReadListFromFile(mCStickPath.mStrItem, frame);
    // Texturing and the material's shader are switched off so that neither carries over from
    // earlier drawing into the sticks.
    glDisable(GL_TEXTURE_2D);
    if (GLAttribute_cls::mspCShaderCtrl != nullptr)
        GLAttribute_cls::mspCShaderCtrl->EndShader(mCTexture.ShaderType.mValue);
    // The check has to follow the filling and precede the drawing, because the list may come from
    // a file that was written independently of this snapshot.
    mCSticks.CheckValidity(snap);
    mCSticks.SetPPeriodicBoundary(boundary);
    mCSticks.GLDraw(snap, static_cast<int>(mCStickType.mValue), mCTexture.Alpha.mValue,
                    mCStickRadius.mValue, mCStickWidth.mValue, boundaryMask, camera, mVpCColorCurve);
}

// Passes on neither path, frame nor criteria, so this call does not itself choose a source for the
// sticks: the list has to be filled beforehand, as GLDrawSticks does.
void FilterStickData_cls::GetStrPovSticksRef(wxString& out, SnapData_cls* snap, const wxString& prefix) {
    if (IsValid()) mCSticks.GetStrPovSticksRef(out, snap, prefix);
}

// ---------------------------------------------------------------- FilterStickGUI_cls

FilterStickGUI_cls::FilterStickGUI_cls(FilterStick_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterStick(owner) {
    SetMNumPanel(pane != nullptr ? pane->mpCBoxSizer : nullptr, pane, 0);
}

// Adds the rows from top to bottom and keeps the indexes that HideAndShow needs later. Width
// settings apply to the controls added after them, which is why they are changed between rows and
// set back to -1.
void FilterStickGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused) {
    (void)sizer;  // the list puts the panel into the pane's sizer
    (void)unused;
    FilterStickData_cls* data = mpCFilterStick->GetPCStickData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(parent, data->GetName());
    panel->mUpdateBit = 0x1006;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    panel->mUndoMode = UndoModeFilter;
    // Cell counts for the box rows: each such row is followed by exactly that many controls, two
    // for a pair such as Crit A and B, three for the material swatches.
    int two = 2;
    int three = 3;
    mItemTypeCalc = panel->CombinePointer(TypeBoxSizer, &two, _("Type/Calc"), true);
    panel->mCtrlWidth = 90;
    // The position in the list is the stored value, so 0 must stay the line and 1 the cylinder;
    // HideAndShow and the drawing rely on these numbers. The same holds for the other choice lists
    // below.
    const wxString drawing[2] = {_("Line"), _("Cylinder")};
    const int stickTypeRow = panel->CombinePointerList(TypeList, &data->mCStickType.mValue, 2, drawing, "", true);
    const wxString sources[2] = {_("Load File"), _("Calculate")};
    const int calcTypeRow = panel->CombinePointerList(TypeList, &data->mCCalcType.mValue, 2, sources, "", true);
    mItemRadius = panel->SetInputAndSlider(TypeFloat, &data->mCStickRadius.mValue, _("Radius"), -2, -2);
    panel->SetRange(-1, 0, 300, 100);
    mItemLineWidth = panel->SetInputAndSlider(TypeInt, &data->mCStickWidth.mValue, _("Line Width"), -2, -2);
    panel->SetRange(-1, 1, 20, 1);
    panel->mCtrlWidth = -1;
    const wxString criteria[3] = {_("Step"), _("Ramp"), _("Step between A and B")};
    mItemCalcType = panel->CombinePointerList(TypeList, &data->mCCritType.mValue, 3, criteria,
                                              _("Calculate Type"), true);
    panel->mCtrlWidth = 88;
    mItemCrit = panel->CombinePointer(TypeBoxSizer, &two, _("Crit A/B"), true);
    panel->CombinePointer(TypeFloat, &data->mCCritA.mValue, "", true);
    // The index of this single cell is kept besides that of its row, since B alone is greyed out
    // for a plain step while A stays usable.
    mItemCritB = panel->CombinePointer(TypeFloat, &data->mCCritB.mValue, "", true);
    panel->mCtrlWidth = -1;
    const wxString connections[2] = {_("Any Type"), _("Connect between A and B")};
    mItemConnection = panel->CombinePointerList(TypeList, &data->mCSpecType.mValue, 2, connections,
                                                _("Connection"), true);
    panel->mCtrlWidth = 88;
    mItemSpec = panel->CombinePointer(TypeBoxSizer, &two, _("Spec A/B"), true);
    panel->CombinePointer(TypeInt, &data->mCSpecA.mValue, "", true);
    panel->CombinePointer(TypeInt, &data->mCSpecB.mValue, "", true);
    mItemPath = panel->CombinePointer(TypeBoxSizer, &two, "", true);
    panel->mCtrlWidth = 232;
    panel->mUndoMode = UndoModeDirect;
    panel->CombinePointer(TypeString, &data->mCStickPath.mStrItem, _("Path"), true);
    panel->mCtrlWidth = 24;
    const int button = panel->CombinePointerButton(-1, "..", TypeButton, true);
    panel->mCtrlWidth = -1;
    panel->CombinePointer(TypeBoxSizer, &three, _("Material"), true);
    const char* const names[3] = {"Ambient", "Diffuse", "Specular"};
    for (int i = 0; i < 3; ++i) {
        auto* swatch = new ColorCurveBtn_cls(panel, data->mVpCColorCurve[static_cast<size_t>(i)], true,
                                             false, false);
        panel->CombinePointer(TypeWXPanel, swatch, names[i], true);
    }
    panel->FinishSetting(nullptr);
    SetHookBasic(panel);
    // These four choices decide which rows apply, so they share one hook that works out the whole
    // visibility again.
    for (int row : {stickTypeRow, calcTypeRow, mItemCalcType, mItemConnection})
        panel->SetFuncHook(&FuncHookType, HookComboBox, row, false, this, nullptr);
    panel->SetFuncHook(&FuncHookButton, HookButton, button, false, this, nullptr);
    // Hooks answer only to later changes, so the rows are matched to the loaded settings once
    // here, after the panel is complete.
    HideAndShow();
}

// Derives every row's state afresh from the settings, so it can be called at any time and in any
// order of changes. With calculation on, a step criterion and any type, the criteria and
// connection rows show, B is disabled, and the Spec and path rows are hidden.
void FilterStickGUI_cls::HideAndShow() {
    MultiInputPanel_cls* panel = mpCMInputPanel;
    // The pane's destructor clears this pointer when the panels go with the window, while this
    // object may live on.
    if (panel == nullptr) return;
    const FilterStickData_cls* data = mpCFilterStick->GetPCStickData();
    const bool cylinders = data->mCStickType.mValue == 1;
    const bool calculate = data->mCCalcType.mValue == 1;
    HideAndShowBegin();
    panel->ShowItem(static_cast<unsigned>(mItemRadius), cylinders);
    panel->ShowItem(static_cast<unsigned>(mItemLineWidth), data->mCStickType.mValue == 0);
    panel->ShowItem(static_cast<unsigned>(mItemPath), !calculate);
    panel->ShowItem(static_cast<unsigned>(mItemCalcType), calculate);
    panel->ShowItem(static_cast<unsigned>(mItemCrit), calculate);
    panel->ShowItem(static_cast<unsigned>(mItemConnection), calculate);
    // The particle types matter only to a calculated list restricted to a pair, so both conditions
    // are needed; a stored pair setting alone does not bring up the row while a file is loaded.
    panel->ShowItem(static_cast<unsigned>(mItemSpec), calculate && data->mCSpecType.mValue == 1);
    if (calculate) panel->EnableItem(mItemCritB, data->mCCritType.mValue != 0);
    HideAndShowEnd();
}

void FilterStickGUI_cls::PathSelection() {
    ChoosePathCommand(mpCFilterStick->GetPCStickData()->mCStickPath, "Select Mesh File",
                      "StickInfo (*.txt;*.bond)|*.txt;*.bond");
}

// Hooks are plain function pointers, so the object comes back through the owner argument, which
// SetMNumPanel registered as this.
void FilterStickGUI_cls::FuncHookType(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterStickGUI_cls*>(owner)->HideAndShow();
}

void FilterStickGUI_cls::FuncHookButton(void* owner, void* argument) {
    (void)argument;
    static_cast<FilterStickGUI_cls*>(owner)->PathSelection();
}

// ---------------------------------------------------------------- FilterStick_cls

FilterStick_cls::FilterStick_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane) : FilterBase_cls(list) {
    // Type and data are set before the panel is made, because the panel's constructor reads the
    // data through this filter at once.
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", FILTER_STICK));
    mpCFilterData = new FilterStickData_cls();
    if (pane != nullptr) mpCFilterGUI = new FilterStickGUI_cls(this, pane);
}

void FilterStick_cls::GLDrawStick(SnapData_cls* snap, PeriodicBoundary_cls* boundary, int boundaryMask,
                                  int frame, const PositionAndDirection_cls& camera) {
    GetPCStickData()->GLDrawSticks(snap, boundary, boundaryMask, frame, camera);
}

void FilterStick_cls::GLDrawSticksOfList(FilterCtrl_cls* list, SnapData_cls* snap,
                                         PeriodicBoundary_cls* boundary, int boundaryMask, int frame,
                                         const PositionAndDirection_cls& camera) {
    if (list == nullptr) return;
    // The cast below is unchecked and relies on GetVpCSticks returning stick filters only.
    for (FilterBase_cls* filter : list->GetVpCSticks()) {
        // Saved and restored around each filter, not once around the loop, so that one filter's
        // settings do not leak into the next.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        static_cast<FilterStick_cls*>(filter)->GLDrawStick(snap, boundary, boundaryMask, frame, camera);
        glPopAttrib();
    }
}

// The prefix follows the current list position and changes when filters are moved, so macro,
// unions and object references of one scene must be written without reordering in between. A
// filter with no list, or not found in it, gets "Stick_".
wxString FilterStick_cls::GetStrPovPrefix() const {
    const int position = mpCFilterCtrl != nullptr ? mpCFilterCtrl->GetPosition(this) : -1;
    return position >= 0 ? CNumber_cls::Printf("Stick%d_", position) : wxString("Stick_");
}

// The macro's argument count depends on the factors in the list at this moment. The list must
// therefore not be refilled between writing this macro and writing the unions, or their calls
// could disagree with it.
wxString FilterStick_cls::GetStrPovCylinderMacro() {
    FilterStickData_cls* data = GetPCStickData();
    const SceneObjTexture_cls& m = data->mCTexture;
    const wxString radius = CNumber_cls::Printf("%f", static_cast<double>(data->mCStickRadius.mValue));
    const wxString alpha = CNumber_cls::Printf("%f", static_cast<double>(m.Alpha.mValue));
    const bool constant = data->IsConstantFactor();
    const wxString name = GetStrPovPrefix() + "CY";
    wxString out = "#macro " + name + (constant ? "(VPos0,VPos1)\n" : "(VPos0,VPos1,Factor)\n");
    out += "cylinder{ VPos0,VPos1," + radius + " open\n";
    out += "\ttexture {\n";
    // POV-Ray's fourth colour value is transmittance, hence one minus the opacity. The subtraction
    // is left to POV-Ray: an alpha of 0.8 with a factor of 0.5 becomes 1 - 0.8 * 0.5 = 0.6, so
    // weaker sticks are more transparent.
    if (constant)
        out += "\t\tpigment {rgbt <0.8,0.8,0.8,1-" + alpha + ">}\n";
    else
        out += "\t\tpigment {rgbt <1,1,1,1-" + alpha + "*Factor>}\n";
    out += "\t\tfinish { ambient <0.2,0.16,0.04> diffuse 1 specular " + wxString(constant ? "1" : "Factor") +
           " metallic roughness 0.024336" + m.GetStrPovFinishOptions() + "}\n";
    out += "\t}\n";
    out += m.GetStrPovNormal("\t");
    const wxString interior = m.GetStrPovInteriorOptions();
    // The block is left out altogether when the material has no interior options.
    if (!interior.empty()) out += "\tinterior {" + interior + "}\n";
    out += "}\n#end\n\n";
    return out;
}

// Uses the same prefix as the macro and the object references, which ties the three pieces of
// scene text together.
void FilterStick_cls::GetStrPovSticksRef(wxString& out, SnapData_cls* snap) {
    GetPCStickData()->GetStrPovSticksRef(out, snap, GetStrPovPrefix());
}

wxString FilterStick_cls::GetStrPovSticksObjects(int boundaryMask) const {
    wxString out;
    // The unions are not written for a disabled filter either, so no reference is left without its
    // declaration.
    if (!mpCFilterData->IsValid()) return out;
    // Takes the codes whose bits all lie in the mask: mask 5 gives 0, 1, 4 and 5, and mask 0 gives
    // only 0. Code 0 passes for any mask, so its sticks appear in every copy.
    for (int code = 0; code < 8; ++code)
        if ((boundaryMask & code) == code)
            out += "object { " + GetStrPovPrefix() + CNumber_cls::Printf("STICKS%d }\n", code);
    return out;
}

// Hands over the address of the filter's own material, not a copy; without a main window link
// nothing happens.
void FilterStick_cls::OnSelected() {
    if (Main_cls* main = FilterCtrl_cls::mspCParentMainLink)
        main->ConnectTextureToDialog(&GetPCStickData()->mCTexture, GetPCStickData()->GetName());
}
