// clsFilterBoolean.cpp -- the Boolean region filter.
#include "filter/clsFilterBoolean.h"

#include <GL/gl.h>

#include <vector>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "filter/clsFilterPanelPain.h"
#include "filter/clsThreadBooleanCheck.h"
#include "gui/clsMultiInputPanel.h"

namespace {

// The three values of a group at t (resolution -1, no wrap).
std::vector<double> Values3(ParamGroup_cls* group, double t) {
    // Copies the group's interpolated values; resize pads missing ones with 0 and cuts any beyond
    // three, so callers may index 0 to 2 unchecked.
    std::vector<double> v = group->GetInterpolatedValue(t, -1, false);
    v.resize(3, 0.0);
    return v;
}

}  // namespace

// ---------------------------------------------------------------- FilterBooleanData_cls

FilterBooleanData_cls::FilterBooleanData_cls() : FilterData_cls(true, true) {
    // Must be set before the panel exists, because SetMNumPanel passes this name on as the form's
    // title.
    mCFilterName.mStrItem = wxGetTranslation("Boolean") + "%02d";
    mCFilterConfList.Add(&mCOperatorType, "OperatorType=", "0");
    mCFilterConfList.Add(&mCRegionType, "RegionType=", "0");
    mCFilterConfList.Add(&mCBorderFactor, "BorderFactor=", "0.01");
}

// ---------------------------------------------------------------- FilterBooleanGUI_cls

FilterBooleanGUI_cls::FilterBooleanGUI_cls(FilterBoolean_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterBoolean(owner) {
    SetMNumPanel(pane != nullptr ? pane->mpCBoxSizer : nullptr, pane, 0);
}

void FilterBooleanGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused) {
    (void)sizer;  // the list puts the panel into the pane's sizer
    (void)unused;
    // The rows below are bound to the addresses of this object's members, so the data must outlive
    // the panel.
    FilterBooleanData_cls* data = mpCFilterBoolean->GetPCBooleanData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(parent, data->GetName());
    panel->mUpdateBit = 0x1006;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    panel->mUndoMode = UndoModeFilter;
    int two = 2;
    panel->CombinePointer(TypeBoxSizer, &two, _("Operator"), true);
    // The position in the list is the stored number: "Difference" is 1. GetStage and saved
    // projects use these numbers, so entries must not be reordered.
    const wxString operators[3] = {"Intersect", "Difference", "Add"};
    panel->CombinePointerList(TypeList, &data->mCOperatorType.mValue, 3, operators, "", true);
    const wxString regions[3] = {"Box", "Plane", "Sphere"};
    panel->CombinePointerList(TypeList, &data->mCRegionType.mValue, 3, regions, "", true);
    const std::vector<int> groupRows = SetMNumBasic(panel, data, {});
    // SetMNumBasic leaves narrower widths behind, so they are set again here for the border row.
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    panel->mUndoMode = UndoModeFilter;
    panel->CombinePointer(TypeFloat, &data->mCBorderFactor.mValue, _("Border"), true);
    panel->FinishSetting(nullptr);
    SetHookBasic(panel);
    // A group's index is that of its line, so its first value row is one further on: a line at 5
    // has its values from 6.
    for (int row : groupRows) panel->SetColorForXYZ(static_cast<unsigned>(row) + 1);
}

// ---------------------------------------------------------------- FilterBoolean_cls

FilterBoolean_cls::FilterBoolean_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane)
    : FilterBase_cls(list) {
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", FILTER_BOOLEAN));
    // Data comes before the panel, whose constructor already reads and binds the data's members.
    mpCFilterData = new FilterBooleanData_cls();
    if (pane != nullptr) mpCFilterGUI = new FilterBooleanGUI_cls(this, pane);
}

// On false the caller's stage is left untouched, since every check comes before the first write.
bool FilterBoolean_cls::GetStage(BooleanStage_str* stage, double t) {
    FilterBooleanData_cls* data = GetPCBooleanData();
    // Both values are unsigned, so the single test against 2 catches everything outside the three
    // choices.
    const uint32_t op = data->mCOperatorType.mValue;
    const uint32_t region = data->mCRegionType.mValue;
    if (!data->IsValid() || op > 2 || region > 2) return false;
    *stage = BooleanStage_str();
    // Region 1 takes the box branch too, so plane and box produce the same stage.
    stage->mKind = region == 2 ? BooleanStage_str::STAGE_SPHERE : BooleanStage_str::STAGE_BOX;
    stage->mOperator = static_cast<int>(op);
    stage->mBorder = data->mCBorderFactor.mValue;
    const std::vector<double> c = Values3(data->mpCTrans, t);
    const std::vector<double> s = Values3(data->mpCScale, t);
    const std::vector<double> r = Values3(data->mpCRot, t);
    for (int a = 0; a < 3; ++a) {
        stage->mCenter[a] = static_cast<float>(c[a]);
        stage->mSize[a] = static_cast<float>(s[a]);
        stage->mHalf[a] = stage->mSize[a] / 2;
    }
    // Exact comparison with zero: a rotation of 360 still counts as turned and takes the matrix
    // path.
    stage->mbTurned = r[0] != 0.0 || r[1] != 0.0 || r[2] != 0.0;
    if (stage->mbTurned) {
        // Column a of the turn is world axis a in the region's frame.
        for (int a = 0; a < 3; ++a) {
            // CalcRelativeVector changes the vector in place. For a = 1 the axis (0, 1, 0) goes
            // in, and the result fills mTurn[0][1], mTurn[1][1] and mTurn[2][1].
            float axis[3] = {0.0f, 0.0f, 0.0f};
            axis[a] = 1.0f;
            data->CalcRelativeVector(axis, t);
            for (int row = 0; row < 3; ++row) stage->mTurn[row][a] = axis[row];
        }
    }
    return true;
}

void FilterBoolean_cls::CheckBoolean(ArrayAndIndex_cls* items, float (*positions)[3], int n,
                                     float* weights, double t) {
    // RunAll takes a list of stages, so one filter is passed as a list of one. When GetStage
    // refuses, the weights stay as they were.
    std::vector<BooleanStage_str> stages(1);
    if (positions == nullptr || weights == nullptr || !GetStage(&stages[0], t)) return;
    ThreadBooleanCheckBase_cls::RunAll(items, positions, n, weights, stages);
}

void FilterBoolean_cls::GLDraw(double t, double unused1, bool unused2) {
    (void)unused1;
    (void)unused2;
    FilterBooleanData_cls* data = GetPCBooleanData();
    // Enabled or not; hidden by the eye of its timeline row, as the other gizmos.
    if (data->mpCRoot != nullptr && !data->mpCRoot->mbVisible) return;
    if (data->mbSelected)
        glColor4f(0.8f, 0.7f, 0.3f, 1.0f);
    else
        glColor4f(0.3f, 0.8f, 0.3f, 1.0f);
    // These are the same groups at the same t as in GetStage, which keeps the drawn cube on the
    // weighted region.
    const std::vector<double> T = Values3(data->mpCTrans, t);
    const std::vector<double> R = Values3(data->mpCRot, t);
    const std::vector<double> S = Values3(data->mpCScale, t);
    // The push and pop keep this placement from reaching whatever is drawn next.
    glPushMatrix();
    glTranslated(T[0], T[1], T[2]);
    // The scene objects' turn: about x, then y, then z (fixed axes).
    glRotated(R[2], 0, 0, 1);
    glRotated(R[1], 0, 1, 0);
    glRotated(R[0], 1, 0, 0);
    // The call issued last acts on the vertices first, so the cube is stretched along its own axes
    // before it is turned and moved. With S[0] = 3 the corner at 0.5 goes to 1.5, giving an edge
    // of 3.
    glScaled(S[0], S[1], S[2]);
    GLDrawWireCube();
    glPopMatrix();
}
