// clsFilterGrid.cpp -- the grid filter.
#include "filter/clsFilterGrid.h"

#include <GL/gl.h>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"
#include "view/clsCircle.h"
#include "view/clsGrid.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsSphere.h"


// ---------------------------------------------------------------- FilterGridData_cls

FilterGridData_cls::FilterGridData_cls() : FilterData_cls(true, true) {
    // The number pattern is appended after translation, so translated words need not contain it.
    mCFilterName.mStrItem = wxGetTranslation("Grid") + "%02d";
    mCFilterConfList.Add(&mCGridType, "GridType=", "0");
    mCFilterConfList.Add(&mCGridMin, "GridMin=", "-1");
    mCFilterConfList.Add(&mCGridMax, "GridMax=", "+1");
    mCFilterConfList.Add(&mCGridLineNum, "GridLineNum=", "20");
    mCFilterConfList.Add(&mCGridCoord, "GridCoord=", "1");
    // GetColor and the panel's swatch both take the front curve, so this one has to stay first.
    mVpCColorCurve.push_back(new ColorCurve_cls("Color", "Color", "0.5 0.5 0.5 1"));
}

bool FilterGridData_cls::IsShown() const {
    // The timeline's visible switch of the filter's row is its root group's.
    return IsValid() && mCVisible.mValue && (mpCRoot == nullptr || mpCRoot->mbVisible);
}

void FilterGridData_cls::GetColor(float* rgba) const { mVpCColorCurve.front()->GetColor4fNormal(rgba, 0.0f); }

// ---------------------------------------------------------------- FilterGridGUI_cls

FilterGridGUI_cls::FilterGridGUI_cls(FilterGrid_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterGrid(owner) {
    SetMNumPanel(pane != nullptr ? pane->mpCBoxSizer : nullptr, pane, 0);
}

void FilterGridGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused) {
    (void)sizer;  // the list puts the panel into the pane's sizer
    (void)unused;
    FilterGridData_cls* data = mpCFilterGrid->GetPCGridData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(parent, data->GetName());
    panel->mUpdateBit = 0x1006;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    // The list is bound directly to the stored number, so this order has to match the cases in
    // both GLDrawRealGrid and GetStrPovRealGrid; index 3, for instance, is the cubic grid in each.
    const wxString kinds[6] = {_("Cartesian(x-y)"), _("Cartesian(y-z)"), _("Cartesian(x-z)"),
                               _("Cubic"),          _("Circle"),         _("Spherical")};
    panel->CombinePointerList(TypeList, &data->mCGridType.mValue, 6, kinds, _("Grid Type"), true);
    panel->CombinePointer(TypeBool, &data->mCGridCoord.mValue, _("Coordinate"), true);
    int three = 3;
    int one = 1;
    panel->mLabelWidth = 90;
    panel->mCtrlWidth = 55;
    // The sizer row is given a count of three, and the minimum, maximum and line number combined
    // next fill it.
    panel->CombinePointer(TypeBoxSizer, &three, _("Min/Max/Num"), true);
    panel->mUndoMode = UndoModeFilter;
    panel->CombinePointer(TypeFloat, &data->mCGridMin.mValue, "", true);
    panel->CombinePointer(TypeFloat, &data->mCGridMax.mValue, "", true);
    panel->CombinePointer(TypeInt, &data->mCGridLineNum.mValue, "", true);
    panel->mCtrlWidth = -1;
    panel->CombinePointer(TypeBoxSizer, &one, _("Color"), true);
    auto* swatch = new ColorCurveBtn_cls(panel, data->mVpCColorCurve.front(), true, false, false);
    panel->CombinePointer(TypeWXPanel, swatch, "Color", true);
    panel->FinishSetting(nullptr);
    SetHookBasic(panel);
    // No row depends on the grid type, so this panel has no counterpart to the fog panel's
    // HideAndShow and needs no owner pointer in the hook.
    panel->SetFuncHook(&FilterGUI_cls::FuncHookCheckBox, HookComboBoxChanged, -1, false, nullptr, nullptr);
}

// ---------------------------------------------------------------- FilterGrid_cls

FilterGrid_cls::FilterGrid_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane) : FilterBase_cls(list) {
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", FILTER_GRID));
    // Created before the panel, whose constructor binds its rows to these fields.
    mpCFilterData = new FilterGridData_cls();
    if (pane != nullptr) mpCFilterGUI = new FilterGridGUI_cls(this, pane);
}

void FilterGrid_cls::GLDrawRealGrid(double t, PositionAndDirection_cls camera,
                                    std::vector<TagObject_cls>* tags) {
    FilterGridData_cls* data = GetPCGridData();
    // Returns before the push, so the matrix stack stays balanced for a grid that is not shown.
    if (!data->IsShown()) return;
    glPushMatrix();
    float rgba[4];
    data->GetColor(rgba);
    // The pop at the end restores only the matrix; this colour and the normal rescaling enabled
    // below stay set after the call.
    glColor4fv(rgba);
    data->GLPlacement(t, true, true);
    glEnable(GL_RESCALE_NORMAL);
    // A null list is how the drawing calls are told to add no labels; the caller's list is then
    // left alone.
    std::vector<TagObject_cls>* shown = data->mCGridCoord.mValue ? tags : nullptr;
    const double min = data->mCGridMin.mValue;
    const double max = data->mCGridMax.mValue;
    const int count = data->mCGridLineNum.mValue;
    switch (data->mCGridType.mValue) {
    // The letter in the function name is the axis the plane is perpendicular to, at offset 0: type
    // 0, the x-y plane, uses Z.
    case 0: Grid_cls::DrawBasicGridZ(min, max, count, 0.0, shown); break;
    case 1: Grid_cls::DrawBasicGridX(min, max, count, 0.0, shown); break;
    case 2: Grid_cls::DrawBasicGridY(min, max, count, 0.0, shown); break;
    case 3: Grid_cls::DrawCubicGrid(min, max, count, camera, shown); break;
    case 4: Circle_cls::DrawCircles(min, max, count, camera, shown); break;
    case 5:
        // The sphere takes neither the range nor the line count, only the placement and colour set
        // above. The global is tested because it may be null.
        if (GpCSphere != nullptr) GpCSphere->Draw(3);
        break;
    default: break;
    }
    glPopMatrix();
}

void FilterGrid_cls::GetStrPovRealGrid(wxString& out, double t, bool copyPass, wxString indent,
                                       PositionAndDirection_cls camera) {
    FilterGridData_cls* data = GetPCGridData();
    // Leaves out untouched, so the caller gets no empty union.
    if (copyPass || !data->IsShown()) return;
    // The written line width follows the views' line width setting: a setting of 2 gives 0.004.
    const double w = static_cast<double>(0.002f * MainGLCanvas_cls::msCLineWidth.mValue);
    out << indent << "union {\n";
    // The indent is state kept in mCPovGrid between calls, so it has to be set before any of the
    // writers below runs.
    mCPovGrid.mIndent = indent + "\t";
    const double min = data->mCGridMin.mValue;
    const double max = data->mCGridMax.mValue;
    const int count = data->mCGridLineNum.mValue;
    switch (data->mCGridType.mValue) {
    case 0: mCPovGrid.GetStrPovBasicGridZ(out, min, max, count, 0.0, w); break;
    case 1: mCPovGrid.GetStrPovBasicGridX(out, min, max, count, 0.0, w); break;
    case 2: mCPovGrid.GetStrPovBasicGridY(out, min, max, count, 0.0, w); break;
    case 3: mCPovGrid.GetStrPovBasicGridCubic(out, min, max, count, w, camera); break;
    case 4: mCPovGrid.GetStrPovGridCircular(out, min, max, count, w, camera); break;
    default: break;  // the sphere and unknown kinds: only the texture
    }
    float rgba[4];
    data->GetColor(rgba);
    // Written after the objects and inside the union, so one texture covers the whole grid,
    // including for kinds that wrote no objects.
    mCPovGrid.GetStrPovTexture(out, rgba);
    // The placement the views apply (scale, rotation, translation).
    wxString placement;
    // Collected in a string of its own, so that re-indenting touches only the placement and not
    // the text already in out.
    data->GetStrPovModelView(placement, t, std::vector<double>());
    // Deepens the continuation lines by the caller's indent; with an indent of one tab, a line
    // starting with one tab ends up with two. The first line gets its indent from the output
    // below.
    placement.Replace("\n\t", "\n" + indent + "\t");
    // An empty placement is skipped, which avoids a stray indent before the closing brace.
    if (!placement.empty()) out << indent << placement;
    out << indent << "}\n";
}
