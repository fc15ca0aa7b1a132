// clsFilterDataBox.cpp -- the data box filter.
#include "filter/clsFilterDataBox.h"

#include <GL/gl.h>

#include <wx/intl.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "app/MyVector.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsMultiInputPanel.h"

namespace {

// The order x, y, z is also the component order that Values3, GetAnchor and the panel's three
// anchor fields index as 0, 1 and 2.
const wxString kXYZ[3] = {"x", "y", "z"};

// The three values of a group at t with the resolution.
std::vector<double> Values3(ParamGroup_cls* group, double t, double resolution) {
    // The resize fixes the length at three, so callers can index 0 to 2 whatever comes back; a
    // missing component reads as 0.
    std::vector<double> v = group->GetInterpolatedValue(t, resolution, false);
    v.resize(3, 0.0);
    return v;
}

}  // namespace

// ---------------------------------------------------------------- FilterDataBoxData_cls

FilterDataBoxData_cls::FilterDataBoxData_cls() : FilterData_cls(true, true) {
    mCFilterName.mStrItem = wxGetTranslation("DataBox") + "%02d";
    mCFilterConfList.Add(&mCDataBoxInfluence, "DataBoxInfluence=", "1");
    mpCAnchor = new ParamGroup_cls("Filter Anchor", 3, kXYZ, 0x1006, false);
    // The anchor hangs under the root like the scene-object groups, but this class keeps the
    // owning pointer and its destructor deletes it before the base classes are torn down.
    mpCRoot->AddChild(mpCAnchor);
}

FilterDataBoxData_cls::~FilterDataBoxData_cls() { delete mpCAnchor; }

std::vector<double> FilterDataBoxData_cls::GetAnchor(double t) { return Values3(mpCAnchor, t, 0); }

void FilterDataBoxData_cls::UpdateCurrentObj(double t) {
    // The scene-object placement: position T (or the live drag position),
    // orientation R, scale S.
    SceneObj_cls::UpdateCurrentObj(t);
    // Position T + A - R A: the data turns about its point A.
    const std::vector<double> a = GetAnchor(t);
    // Front, side and up are the turned x, y and z axes, so R A is a[0] front + a[1] side + a[2]
    // up. For a quarter turn about z and A = (1,0,0), R A is (0,1,0) and the position gains
    // (1,-1,0); the data point (1,0,0) then lands on (1,0,0) + T, unmoved by the turn. The +=
    // below needs the base call above to have just written T, or the offset would pile up from
    // call to call.
    const Direction_cls& d = mCPosDir.mCDirection;
    double side[3];
    MyVector::GetCrossedVector(d.mAUp, d.mAFront, side);
    double* position = mCPosDir.mCPosition.mAPos;
    for (int i = 0; i < 3; ++i)
        position[i] += a[i] - (a[0] * d.mAFront[i] + a[1] * side[i] + a[2] * d.mAUp[i]);
}

void FilterDataBoxData_cls::CopyFilterDataFromP(FilterData_cls* src, ParamGroup_cls* T,
                                                ParamGroup_cls* R, ParamGroup_cls* S,
                                                ParamGroup_cls* extra) {
    auto* box = dynamic_cast<FilterDataBoxData_cls*>(src);
    // An explicit extra group wins over the source's anchor. A source of another type makes box
    // null, so without extra a null group is passed on.
    CopyGroupKeepingIds(mpCAnchor, extra != nullptr ? extra : (box != nullptr ? box->mpCAnchor : nullptr));
    FilterData_cls::CopyFilterDataFromP(src, T, R, S, nullptr);
}

void FilterDataBoxData_cls::GetStrPovModelView(wxString& out, double t, int mode) {
    // The influence setting gates mode 1 alone; the particle union gets the transform whatever its
    // value.
    if (mode == 1 && mCDataBoxInfluence.mValue == 0) return;
    SceneObj_cls::GetStrPovModelView(out, t, GetAnchor(t));
}

// ---------------------------------------------------------------- FilterDataBoxGUI_cls

FilterDataBoxGUI_cls::FilterDataBoxGUI_cls(FilterDataBox_cls* owner, FilterPanelPain_cls* pane)
    : FilterGUI_cls(owner), mpCFilterDataBox(owner) {
    SetMNumPanel(pane != nullptr ? pane->mpCBoxSizer : nullptr, pane, 0);
}

void FilterDataBoxGUI_cls::SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused) {
    (void)sizer;  // the list puts the panel into the pane's sizer
    (void)unused;
    FilterDataBoxData_cls* data = mpCFilterDataBox->GetPCDataBoxData();
    MultiInputPanel_cls* panel = InitializeMInputCommon(parent, data->GetName());
    panel->mUpdateBit = 0x1006;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    std::vector<int> groupRows = SetMNumBasic(panel, data, {});

    int three = 3;
    groupRows.push_back(panel->CombinePointer(TypeBoxSizer, &three, "A", true));
    panel->mLabelWidth = 20;
    panel->mCtrlWidth = 82;
    panel->mUndoMode = UndoModeDirect;
    panel->mUpdateBit = 0x1006;
    for (int c = 0; c < 3; ++c)
        panel->CombinePointer(TypeDouble, &data->mpCAnchor->GetPCParam(c)->mCurrentValue, "", true);

    // Panel settings such as the undo mode and the widths apply to the controls added after them,
    // so they are switched back here before the list is added.
    panel->mUndoMode = UndoModeFilter;
    panel->mLabelWidth = 80;
    panel->mCtrlWidth = -1;
    // The position in this array is the stored value: GetStrPovModelView tests for 0, the first
    // entry, so the order must stay.
    const wxString choices[2] = {_("Particle Only"), _("All")};
    panel->CombinePointerList(TypeList, &data->mCDataBoxInfluence.mValue, 2, choices, _("Influence"),
                              true);

    panel->FinishSetting(nullptr);
    for (int row : groupRows) panel->SetColorForXYZ(static_cast<unsigned>(row) + 1);
    SetHookBasic(panel);
}

// ---------------------------------------------------------------- FilterDataBox_cls

FilterDataBox_cls::FilterDataBox_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane)
    : FilterBase_cls(list) {
    mCFilterType.SetItem("FilterType=", CNumber_cls::Printf("%d", FILTER_DATABOX));
    // The data must exist before the panel, whose constructor reads its name and binds controls to
    // its fields.
    mpCFilterData = new FilterDataBoxData_cls();
    if (pane != nullptr) mpCFilterGUI = new FilterDataBoxGUI_cls(this, pane);
}

void FilterDataBox_cls::GLDraw(double t, double unused1, bool unused2) {
    (void)unused1;
    (void)unused2;
    FilterDataBoxData_cls* data = GetPCDataBoxData();
    // Leaving here, before glPushMatrix, keeps the matrix stack balanced.
    if (data->mpCRoot == nullptr || !data->mpCRoot->mbVisible || !data->IsValid()) return;
    glPushMatrix();
    if (data->mbSelected)
        glColor4f(0.8f, 0.7f, 0.3f, 1.0f);
    else
        glColor4f(0.3f, 0.8f, 0.3f, 1.0f);
    const std::vector<double> T = Values3(data->mpCTrans, t, -1);
    const std::vector<double> A = Values3(data->mpCAnchor, t, -1);
    const std::vector<double> R = Values3(data->mpCRot, t, -1);
    const std::vector<double> S = Values3(data->mpCScale, t, -1);
    // OpenGL applies the last issued call to the vertices first: scale, turns, then A and T. With
    // T = (1,0,0), A = (0,2,0), a scale of 2 and 90 degrees about z, the cross end (0.1,0,0)
    // becomes (0.2,0,0), then (0,0.2,0), then (1,2.2,0).
    glTranslated(T[0], T[1], T[2]);
    glTranslated(A[0], A[1], A[2]);
    // The data's own order: about x, then y, then z (fixed axes).
    glRotated(R[2], 0, 0, 1);
    glRotated(R[1], 0, 1, 0);
    glRotated(R[0], 1, 0, 0);
    glScaled(S[0], S[1], S[2]);

    GLDrawWireCube();
    // The cross is drawn under the same matrix as the cube, so it marks the point T + A and
    // stretches and turns with the box.
    glBegin(GL_LINES);
    glVertex3d(-0.1, 0, 0);
    glVertex3d(0.1, 0, 0);
    glVertex3d(0, -0.1, 0);
    glVertex3d(0, 0.1, 0);
    glVertex3d(0, 0, -0.1);
    glVertex3d(0, 0, 0.1);
    glEnd();
    glPopMatrix();
}
