// clsCameraPathGUI.cpp -- the "View and Camera Config" tool dialog and its
// controller.
#include "scene/clsCameraPathGUI.h"

#include <algorithm>
#include <vector>

#include <wx/artprov.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsFrameMain.h"
#include "app/clsUndoManager.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurveGUI.h"
#include "scene/clsCameraPath.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsTagObject.h"

// Builds a dialog whose rows point straight at the live settings of the views, the camera and the
// anchor, and keeps it in step with them. Each view has a notebook page; two foldable sections
// below hold the shared display settings and the camera placement. An edit writes through the
// row's pointer, then static hooks adjust the layout, key changed placements and post commands to
// the main window. The hooks find the dialog through this pointer, so they serve the one built
// last. The controller creates the dialog and passes refresh requests on to it.
CameraPathGUI_cls* CameraPathGUI_cls::mspCThis = nullptr;
// The fisheye row state last applied to each page, which HideAndShowView compares with the view's
// geometry. Being static, it outlives a dialog.
bool CameraPathGUI_cls::msbAFisheyeShown[CameraPathGUI_cls::VIEW_COUNT] = {false, false, false,
                                                                         false, false};

wxBEGIN_EVENT_TABLE(CameraPathGUI_cls, wxDialogEXKey)
    EVT_NOTEBOOK_PAGE_CHANGED(CameraPathGUI_cls::ID_NOTEBOOK, CameraPathGUI_cls::OnNotebookChanged)
    EVT_BUTTON(CameraPathGUI_cls::ID_BUTTON_VIEW_DEFAULT, CameraPathGUI_cls::OnButtonViewDefault)
wxEND_EVENT_TABLE()

namespace {

// Extra height of the notebook over its tallest page (tabs and frame).
constexpr int kNotebookTabHeight = 32;

// The entries of the geometry lists of the view pages and of the camera.
void GeometryNames(wxString (&names)[MainGLCanvas_cls::GEOMETRY_COUNT]) {
    // The position in the list is the value stored as the geometry, so the order here must stay
    // that of the geometry numbers: choosing the third entry stores 2, fisheye.
    names[0] = _("Perspective");
    names[1] = wxS("Orthographic");
    names[2] = _("Fisheye");
    names[3] = _("Panoramic");
}

}  // namespace

// The controller must not be null and must already hold its art id, frame, camera and anchor,
// because the base initializer and the panel builders read them during construction.
CameraPathGUI_cls::CameraPathGUI_cls(CameraPathCtrl_cls* ctrl, wxWindow* parent,
                                     const wxPoint& pos, const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, _("View and Camera Config"), pos, size,
                    wxArtProvider::GetBitmap(ctrl->mArtID, wxS("wxART_OTHER_C")),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCCtrl(ctrl) {
    // The hooks are plain functions that get no dialog passed in, so they look here. A dialog
    // built later takes the hooks over.
    mspCThis = this;
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Has to exist before MakeViewPanel runs, which uses it as the parent of the view pages.
    mpCNotebook = new wxNotebook(this, ID_NOTEBOOK);
    auto* advanced = new wxBoxSizer(wxVERTICAL);
    auto* camera = new wxBoxSizer(wxVERTICAL);

    for (int i = 0; i < VIEW_COUNT; ++i) MakeViewPanel(i);
    MakeAdvancedPanel(advanced);
    MakeCameraPanel(camera);

    static const char* const kPageNames[VIEW_COUNT] = {"View0", "View1", "View2", "View3",
                                                        "Extra"};
    for (int i = 0; i < VIEW_COUNT; ++i)
        mpCNotebook->AddPage(mApCViewPanel[i], wxString::FromAscii(kPageNames[i]), false);

    top->Add(mpCNotebook, 0, wxEXPAND);
    top->Add(advanced, 0, wxEXPAND);
    top->Add(camera, 0, wxEXPAND);
    SetSizerAndFit(top);

    // Both sections start closed, showing only their fold buttons.
    const int padding = GetSize().GetWidth() - 8;
    // Runs after SetSizerAndFit because the padding comes from the fitted width: a dialog 360 wide
    // gives 352.
    for (MultiInputPanel_cls* panel : {mpCAdvancedPanel, mpCCameraPanel}) {
        panel->SetPaddingWidth(padding);
        panel->TogglePanelOpenStatus(1);
    }
    ResizeDialog();
}

CameraPathGUI_cls::~CameraPathGUI_cls() {
    // If a newer dialog has taken the pointer over, destroying the older one must leave it alone.
    if (mspCThis == this) mspCThis = nullptr;
}

// ---------------------------------------------------------------- building

MainGLCanvas_cls* CameraPathGUI_cls::GetPCView(int index) const {
    if (mpCCtrl == nullptr || mpCCtrl->mpCFrameMain == nullptr) return nullptr;
    if (index < 0 || index >= VIEW_COUNT) return nullptr;
    return mpCCtrl->mpCFrameMain->GetPCGLCanvas(index);
}

// The last two hooks work as a pair: FuncHookWrote notes that a row wrote its value, and
// FuncHookAssign uses up that note when it decides how to key the change.
void CameraPathGUI_cls::RegisterCommonHooks(MultiInputPanel_cls* panel) {
    panel->SetFuncHook(&FuncHookShow, HookShow, -1, false, nullptr, nullptr);
    panel->SetFuncHook(&FuncHookWrote, HookAssign, -1, false, nullptr, nullptr);
    panel->SetFuncHook(&FuncHookAssign, HookAssignItem, -1, false, nullptr, nullptr);
}

void CameraPathGUI_cls::MakeViewPanel(int index) {
    MultiInputPanel_cls::Initialize(&mApCViewPanel[index], mpCNotebook);
    MultiInputPanel_cls& form = *mApCViewPanel[index];
    form.mLabelWidth = 100;
    form.mCtrlWidth = 80;
    form.mListWidth = 150;
    form.mUpdateBit = UPDATE_BITS;
    form.mUndoMode = UndoModeValue;

    MainGLCanvas_cls* view = GetPCView(index);
    if (view == nullptr) {  // no main window: an empty page
        form.FinishSetting(nullptr);
        return;
    }

    // A box-sizer row is given the number of items that follow inside it, here the geometry list
    // and the Default button. Adding or removing an item in such a row means changing its count as
    // well.
    int two = 2;
    int three = 3;
    wxString geometries[MainGLCanvas_cls::GEOMETRY_COUNT];
    GeometryNames(geometries);
    form.CombinePointer(TypeBoxSizer, &two, _("Geometry"), true);
    form.CombinePointerList(TypeList, &view->GLGeometry.mValue, MainGLCanvas_cls::GEOMETRY_COUNT,
                            geometries, wxEmptyString, true);
    form.CombinePointerButton(ID_BUTTON_VIEW_DEFAULT, wxS("Default"), TypeButton, true);
    form.GetLastItem()->mAlign = 1;

    PositionAndDirection_cls& camera = view->mCCameraFree;
    const int rowTranslate = form.CombinePointer(TypeBoxSizer, &three, wxS("Translate"), true);
    // Taken by reference so that each row is bound to the camera's own element; a copy would leave
    // the row pointing at a loop variable that is gone.
    for (double& value : camera.mCPosition.mAPos)
        form.CombinePointer(TypeDouble, &value, wxEmptyString, true);
    const int rowRotate = form.CombinePointer(TypeBoxSizer, &three, wxS("Rotate"), true);
    Direction_cls& direction = camera.mCDirection;
    for (double* value : {&direction.mRoll, &direction.mPitch, &direction.mYaw})
        form.CombinePointer(TypeDouble, value, wxEmptyString, true);
    const int rowPivot = form.CombinePointer(TypeBoxSizer, &three, wxS("Pivot"), true);
    // The pivot is a static member shared by the views, so editing it on one page changes it for
    // the others too.
    for (double& value : MainGLCanvas_cls::msCAnchorPos.mAPos)
        form.CombinePointer(TypeDouble, &value, wxEmptyString, true);

    form.mCtrlWidth = -1;
    form.CombinePointer(TypeBoxSizer, &two, _("View Angle"), true);
    // The slider and the number field edit the same float. The range call stands directly after
    // the slider it is meant for, before the field is added.
    form.CombinePointer(TypeFloatSlider, &view->GLPersAngle.mValue, wxEmptyString, true);
    form.SetRange(-1, 1, 180, 1);
    form.CombinePointer(TypeFloat, &view->GLPersAngle.mValue, wxEmptyString, true);
    form.CombinePointer(TypeBoxSizer, &two, _("DepthMIN/MAX"), true);
    form.CombinePointer(TypeFloat, &view->GLDepthMin.mValue, wxEmptyString, true);
    form.CombinePointer(TypeFloat, &view->GLDepthMax.mValue, wxEmptyString, true);
    // One member serves all pages, which works because each page with a view adds the same rows in
    // the same order. A row added above this one for some views only would make HideAndShowView
    // switch the wrong row on the others.
    mRowFisheye = form.CombinePointer(TypeBoxSizer, &two, wxEmptyString, true);
    form.CombinePointer(TypeBool, &view->Distortion.mValue, _("Distortion"), true);
    form.CombinePointer(TypeBool, &view->FisheyeGrid.mValue, _("Fisheye Grid"), true);
    form.FinishSetting(nullptr);

    // The box row itself is numbered first, so row + 1 is its first value field, the x of the
    // three to be coloured.
    for (int row : {rowTranslate, rowRotate, rowPivot})
        form.SetColorForXYZ(static_cast<unsigned>(row + 1));
    RegisterCommonHooks(&form);
    form.SetFuncHook(&HookHideAndShowView, HookComboBox, -1, false, nullptr, nullptr);
    form.SetFuncHook(&HookSyncGLCanvasCtrl, HookComboBox, -1, false, nullptr, nullptr);

    // Set without a comparison, because the static array may still hold an earlier dialog's state.
    // HideAndShowView acts only on a difference, so the record has to match what the page shows
    // from the start.
    msbAFisheyeShown[index] = view->GLGeometry.mValue == MainGLCanvas_cls::GEOMETRY_FISHEYE;
    form.ShowItem(static_cast<unsigned>(mRowFisheye), msbAFisheyeShown[index]);
    form.Layout();
}

void CameraPathGUI_cls::MakeAdvancedPanel(wxBoxSizer* sizer) {
    MultiInputPanel_cls::Initialize(&mpCAdvancedPanel, this);
    MultiInputPanel_cls& form = *mpCAdvancedPanel;
    form.mLabelWidth = 100;
    form.mCtrlWidth = 80;
    form.mListWidth = 150;
    form.mUpdateBit = 0;
    form.mUndoMode = UndoModeValue;

    form.mCtrlWidth = -1;
    const int rowFold =
        form.CombinePointerButton(ID_FOLD_BUTTON, _("[+]View Advanced Setting"), TypeButton, true);
    form.mLabelWidth = 100;
    form.mListWidth = 120;

    int three = 3;
    form.CombinePointer(TypeBoxSizer, &three, _("Colors"), true);
    // These curves are static and shared by the views, so the swatches need no rebinding on a page
    // change, unlike the grid type below.
    for (ColorCurve_cls* curve : {MainGLCanvas_cls::mspCClrCurveBG, MainGLCanvas_cls::mspCClrCurveOut,
                                  TagObjectCtrl_cls::mspCClrCurveTag}) {
        auto* swatch = new ColorCurveBtn_cls(&form, curve, true, false, false);
        form.CombinePointer(TypeWXPanel, swatch, wxEmptyString, true);
    }

    form.mCtrlWidth = 80;
    form.mListWidth = 80;
    form.CombinePointer(TypeBoxSizer, &three, _("Grid and Width"), true);
    const wxString grids[3] = {_("Grid"), _("Grid+Circle"), _("Polar")};
    // Without a current canvas or a view 0, the grid list writes to a member of the dialog, so
    // that its pointer stays valid after this method returns. ReconnectViewAdv later points the
    // row at the selected page's view.
    MainGLCanvas_cls* view = GpCurrentGLPanel != nullptr ? GpCurrentGLPanel : GetPCView(0);
    // The list rows write an int; the unsigned settings have its size.
    void* gridType = view != nullptr ? static_cast<void*>(&view->GridType.mValue)
                                     : static_cast<void*>(&mNoViewGridType);
    mRowGridType = form.CombinePointerList(TypeList, gridType, 3, grids, wxEmptyString, true);
    form.CombinePointer(TypeFloat, &MainGLCanvas_cls::msCLineWidth.mValue, wxEmptyString, true);
    form.CombinePointer(TypeFloatSlider, &MainGLCanvas_cls::msCLineWidth.mValue, wxEmptyString,
                        true);
    form.SetRange(-1, 1, 10, 1);

    form.mCtrlWidth = -1;
    // What is stored is the index and not the size: index 2 is 1024x1024, that is 256 doubled
    // twice. The entries must stay in doubling order.
    const wxString sizes[MainGLCanvas_cls::FBO_SIZE_COUNT] = {
        wxS("256x256"),   wxS("512x512"),   wxS("1024x1024"),  wxS("2048x2048"),
        wxS("4096x4096"), wxS("8192x8192"), wxS("16384x16384")};
    form.CombinePointerList(TypeList, &MainGLCanvas_cls::msCFBOSizeIndex.mValue,
                            MainGLCanvas_cls::FBO_SIZE_COUNT, sizes, _("Buffer Size"), true);
    const wxString fonts[5] = {wxS("HELVETICA_10"), wxS("HELVETICA_12"), wxS("HELVETICA_18"),
                               wxS("TIMES_ROMAN_10"), wxS("TIMES_ROMAN_24")};
    form.CombinePointerList(TypeList, &TagObjectCtrl_cls::msCTagFontIndex.mValue, 5, fonts,
                            _("Tag Font"), true);

    form.mPaddingWidth = 320;
    form.FinishSetting(sizer);
    RegisterCommonHooks(&form);
    form.SetFuncHook(&FuncHookHideButton, HookButton, rowFold, false, nullptr, nullptr);
}

// Adds rows only for the objects the controller has: without a camera, its settings and both its
// placement rows are left out, and without an anchor, its position row. The fold button is there
// in each case.
void CameraPathGUI_cls::MakeCameraPanel(wxBoxSizer* sizer) {
    MultiInputPanel_cls::Initialize(&mpCCameraPanel, this);
    MultiInputPanel_cls& form = *mpCCameraPanel;
    form.mLabelWidth = 100;
    form.mCtrlWidth = 80;
    form.mListWidth = 150;
    form.mUpdateBit = UPDATE_BITS;
    form.mUndoMode = UndoModeValue;

    form.mCtrlWidth = -1;
    const int rowFold =
        form.CombinePointerButton(ID_FOLD_BUTTON, _("[+]Camera Setting"), TypeButton, true);
    form.mLabelWidth = 100;
    form.mCtrlWidth = 80;
    form.mListWidth = 100;

    CameraPath_cls* camera = mpCCtrl->mpCCameraPath;
    AnchorPath_cls* anchor = mpCCtrl->mpCAnchorPath;
    int two = 2;
    int three = 3;
    if (camera != nullptr) {
        wxString geometries[MainGLCanvas_cls::GEOMETRY_COUNT];
        GeometryNames(geometries);
        form.CombinePointer(TypeBoxSizer, &two, _("Camera Geom."), true);
        form.CombinePointerList(TypeList, &camera->CameraGeometry.mValue,
                                MainGLCanvas_cls::GEOMETRY_COUNT, geometries, wxEmptyString, true);
        form.mCtrlWidth = 100;
        form.CombinePointer(TypeBool, &camera->CareraLookAnchor.mValue, wxS("Look Anchor"), true);
        form.mCtrlWidth = 80;
        form.CombinePointer(TypeBoxSizer, &two, _("View Angle"), true);
        form.CombinePointer(TypeDoubleSlider, &camera->CameraVAngle.mValue, wxEmptyString, true);
        form.SetRange(-1, 1, 180, 1);
        form.CombinePointer(TypeDouble, &camera->CameraVAngle.mValue, wxEmptyString, true);
        form.CombinePointer(TypeBoxSizer, &two, _("Fisheye Offset"), true);
        form.CombinePointer(TypeFloatSlider, &camera->FishEyeOffset.mValue, wxEmptyString, true);
        form.SetRange(-1, -90, 90, 1);
        form.CombinePointer(TypeFloat, &camera->FishEyeOffset.mValue, wxEmptyString, true);
    }

    // The placement rows edit the groups' current values; the assign hook
    // keys what changed.
    std::vector<int> tinted;
    auto placement = [&](ParamGroup_cls* group, const wxString& label) {
        // Finding a third parameter is the test that the group has x, y and z; the loop below
        // dereferences all three without checking again.
        if (group == nullptr || group->GetPCParam(2) == nullptr) return;
        tinted.push_back(form.CombinePointer(TypeBoxSizer, &three, label, true) + 1);
        for (int k = 0; k < 3; ++k)
            form.CombinePointer(TypeDouble, &group->GetPCParam(k)->mCurrentValue, wxEmptyString,
                                true);
    };
    if (camera != nullptr) {
        placement(camera->mpCTrans, wxS("Translae"));
        placement(camera->mpCRot, wxS("Rotation"));
    }
    if (anchor != nullptr) placement(anchor->mpCTrans, wxS("Anchor"));

    form.FinishSetting(sizer);
    // The numbers were collected while the rows were added, because which rows exist depends on
    // the camera and anchor. They already include the + 1 that leads to the first value field.
    for (int row : tinted) form.SetColorForXYZ(static_cast<unsigned>(row));
    RegisterCommonHooks(&form);
    form.SetFuncHook(&FuncHookHideButton, HookButton, rowFold, false, nullptr, nullptr);
}

// ---------------------------------------------------------------- refreshing

void CameraPathGUI_cls::UpdatePanels() {
    for (MultiInputPanel_cls* panel : mApCViewPanel)
        if (panel != nullptr) panel->UpdateValues(-3);
    if (mpCAdvancedPanel != nullptr) mpCAdvancedPanel->UpdateValues(-3);
    if (mpCCameraPanel != nullptr) mpCCameraPanel->UpdateValues(-3);
}

// HideAndShowAll returns early when no fisheye row has to change, so the values are refreshed
// separately and in every case.
void CameraPathGUI_cls::UpdateValuesAll() {
    HideAndShowAll();
    UpdatePanels();
}

// Turns the dialog to the canvas in use. With no current canvas, or one whose index has no page,
// it falls back to page 0, and the controller's active view follows the same index.
void CameraPathGUI_cls::ReconnectView() {
    int index = GpCurrentGLPanel != nullptr ? static_cast<int>(GpCurrentGLPanel->mCanvasIndex) : 0;
    if (index < 0 || index >= VIEW_COUNT) index = 0;
    // SetSelection raises the page-change event, through which OnNotebookChanged also moves the
    // grid type row to the new view. The comparison avoids selecting a page that is already
    // showing.
    if (mpCNotebook != nullptr && mpCNotebook->GetSelection() != index)
        mpCNotebook->SetSelection(static_cast<size_t>(index));
    if (mpCCtrl != nullptr) mpCCtrl->mActiveView = index;
    HideAndShowAll();
}

// Returns true only when the fisheye row was really switched, which tells HideAndShowAll whether
// the dialog needs a new layout. Going from perspective to orthographic returns false, as the row
// stays hidden; going on to fisheye returns true.
bool CameraPathGUI_cls::HideAndShowView(int index) {
    MainGLCanvas_cls* view = GetPCView(index);
    MultiInputPanel_cls* panel = index >= 0 && index < VIEW_COUNT ? mApCViewPanel[index] : nullptr;
    if (view == nullptr || panel == nullptr || mRowFisheye < 0) return false;
    const bool fisheye = view->GLGeometry.mValue == MainGLCanvas_cls::GEOMETRY_FISHEYE;
    if (fisheye == msbAFisheyeShown[index]) return false;
    msbAFisheyeShown[index] = fisheye;
    panel->ShowItem(static_cast<unsigned>(mRowFisheye), fisheye);
    panel->Layout();
    return true;
}

void CameraPathGUI_cls::HideAndShowAll() {
    bool changed = false;
    // The call stands left of the || so that it runs for each page. The other way round, the first
    // change would stop the remaining pages from being updated.
    for (int i = 0; i < VIEW_COUNT; ++i) changed = HideAndShowView(i) || changed;
    if (!changed || mpCNotebook == nullptr) return;
    mpCNotebook->Layout();
    int height = 0;
    for (MultiInputPanel_cls* panel : mApCViewPanel)
        if (panel != nullptr && panel->GetSizer() != nullptr)
            height = std::max(height, panel->GetSizer()->CalcMin().GetHeight());
    // At least the tab allowance; more where the toolkit's tabs and frame
    // need it, so that the tallest page is never cut off.
    const int framed = mpCNotebook->CalcSizeFromPage(wxSize(1, height)).GetHeight();
    // For a tallest page of 400 and a framed height of 426 this gives max(432, 426) = 432. The -1
    // leaves the width unconstrained.
    mpCNotebook->SetMinSize(wxSize(-1, std::max(height + kNotebookTabHeight, framed)));
    if (GetSizer() != nullptr) GetSizer()->Layout();
    ResizeDialog();
}

MainGLCanvas_cls* CameraPathGUI_cls::GetPCActiveGLCanvas() const {
    if (mpCNotebook == nullptr) return nullptr;
    return GetPCView(mpCNotebook->GetSelection());
}

// The advanced section is a single panel, yet the grid type belongs to a view, so its row is
// pointed at the view of the selected page. The values are refreshed afterwards because the
// control still shows the previous view's choice. Without a view, the row keeps the pointer it
// had.
void CameraPathGUI_cls::ReconnectViewAdv() {
    if (mpCAdvancedPanel == nullptr) return;
    InputItem_cls* row = mpCAdvancedPanel->GetPCItem(mRowGridType);
    MainGLCanvas_cls* view = GetPCActiveGLCanvas();
    if (row != nullptr && view != nullptr)
        row->CombinePointer(TypeList, &view->GridType.mValue, wxEmptyString, true);
    mpCAdvancedPanel->UpdateValues(-3);
}

void CameraPathGUI_cls::OnNotebookChanged(wxNotebookEvent& event) {
    // Lets the notebook's default handling of the page change go on after this handler.
    event.Skip();
    ReconnectViewAdv();
}

void CameraPathGUI_cls::OnButtonViewDefault(wxCommandEvent& event) {
    (void)event;
    const int index = mpCCtrl != nullptr ? mpCCtrl->mActiveView : 0;
    if (MainGLCanvas_cls* view = GetPCView(index)) {
        // Only a view in free mode has its camera reset. In other modes the button still refreshes
        // the panels and asks for a redraw.
        if (view->DisplayMode.mValue == MainGLCanvas_cls::MODE_FREE) {
            view->SetCameraToDefaultPos();
            view->mCCameraFree.mCDirection.UpdateYPR(true);
        }
    }
    HideAndShowAll();
    UpdatePanels();
    SendToMainWindow(ID_REFRESH_GL);
}

void CameraPathGUI_cls::SendToMainWindow(int id) {
    // Page 0 serves as the sender because the constructor makes it even when there is no view to
    // show, then as an empty page.
    SendEventToTopParent(mApCViewPanel[0], wxEVT_MENU, id);
}

// ---------------------------------------------------------------- hooks

void CameraPathGUI_cls::FuncHookShow(void* owner, void* argument) {
    (void)owner;
    (void)argument;
    if (mspCThis != nullptr) mspCThis->ResizeDialog();
}

namespace {

// The groups the camera section keys, in keying order.
std::vector<ParamGroup_cls*> KeyedGroups(CameraPathCtrl_cls* ctrl) {
    std::vector<ParamGroup_cls*> groups;
    CameraPath_cls* camera = ctrl->mpCCameraPath;
    AnchorPath_cls* anchor = ctrl->mpCAnchorPath;
    // These are the groups that MakeCameraPanel gives placement rows. A group given rows there
    // must be listed here too, or FuncHookAssign will not key its edits.
    for (ParamGroup_cls* group : {camera != nullptr ? camera->mpCTrans : nullptr,
                                  camera != nullptr ? camera->mpCRot : nullptr,
                                  anchor != nullptr ? anchor->mpCTrans : nullptr})
        if (group != nullptr) groups.push_back(group);
    return groups;
}

// Compares addresses, not numbers: a view angle of 45 does not match a rotation of 45, because
// only the parameter's own storage counts.
bool IsKeyedValue(const std::vector<ParamGroup_cls*>& groups, const void* value) {
    for (ParamGroup_cls* group : groups)
        for (int i = 0; i < group->GetDimension(); ++i)
            if (Parameters_cls* p = group->GetPCParam(i); p != nullptr && &p->mCurrentValue == value)
                return true;
    return false;
}

}  // namespace

// Only raises the flag. It has to run before FuncHookAssign for the same edit, since that hook
// reads the flag to tell a written value from other assignments.
void CameraPathGUI_cls::FuncHookWrote(void* owner, void* argument) {
    (void)owner;
    (void)argument;
    if (mspCThis != nullptr) mspCThis->mbRowWrote = true;
}

// Keys placement values that changed, then asks for a redraw. A value written into a placement row
// has its key joined to the value's undo step; other edits go straight to the keying call. Typing
// a new view angle, for example, sets the flag, but its address belongs to no keyed group, so
// nothing is joined.
void CameraPathGUI_cls::FuncHookAssign(void* owner, void* argument) {
    (void)owner;
    CameraPathGUI_cls* dialog = mspCThis;
    if (dialog == nullptr || dialog->mpCCtrl == nullptr) return;
    const bool wrote = dialog->mbRowWrote;
    // Cleared before anything else happens, so that a later assignment without a write of its own
    // is not taken for a written one.
    dialog->mbRowWrote = false;
    const std::vector<ParamGroup_cls*> groups = KeyedGroups(dialog->mpCCtrl);
    auto* row = static_cast<InputItem_cls*>(argument);
    // A typed camera or anchor value was recorded as a value step of its
    // own; its key joins that step, so that one undo takes back both.
    const bool joined =
        wrote && row != nullptr && ParamGroup_cls::AnyValueChanged(groups) &&
        IsKeyedValue(groups, row->mpValue) &&
        RedoLastValueStepWith(static_cast<double*>(row->mpValue),
                              [&groups] { ParamGroup_cls::SetKeyFramesIfChanged(groups); });
    // Also reached when the last undo step could not be joined, so the changed placement is keyed
    // in that case too.
    if (!joined) ParamGroup_cls::SetKeyFramesIfChanged(groups);
    dialog->SendToMainWindow(ID_REFRESH_GL);
}

void CameraPathGUI_cls::HookHideAndShowView(void* owner, void* argument) {
    (void)owner;
    (void)argument;
    // The arguments are not used to find the list that changed, so all pages are checked; those
    // already in the right state return at once.
    if (mspCThis != nullptr) mspCThis->HideAndShowAll();
}

void CameraPathGUI_cls::HookSyncGLCanvasCtrl(void* owner, void* argument) {
    (void)owner;
    (void)argument;
    if (mspCThis != nullptr) mspCThis->SendToMainWindow(ID_SYNC_GLCTRL);
}

void CameraPathGUI_cls::FuncHookHideButton(void* owner, void* argument) {
    (void)argument;
    // Registered without an owner of its own: the hook receives the form.
    auto* panel = static_cast<MultiInputPanel_cls*>(owner);
    if (panel == nullptr) return;
    // Each press flips the state. The constructor's own toggle closed the section, so the first
    // press opens it.
    panel->TogglePanelOpenStatus(1);
    // The dialog that holds the section is the one to fit (the last one
    // built when the form is not in one).
    auto* dialog = dynamic_cast<CameraPathGUI_cls*>(wxGetTopLevelParent(panel));
    if (dialog == nullptr) dialog = mspCThis;
    if (dialog != nullptr) dialog->ResizeDialog();
}

// ---------------------------------------------------------------- controller

CameraPathCtrl_cls::CameraPathCtrl_cls(FrameMain_cls* frameMain, StereoGram_cls* stereo,
                                       CameraPath_cls* camera, AnchorPath_cls* anchor,
                                       wxString artId)
    : mpCFrameMain(frameMain), mArtID(artId), mpCAnchorPath(anchor), mpCCameraPath(camera) {
    (void)stereo;
    // Done in the body, when the members above are set, because the dialog's constructor reads
    // them back through this controller. Without a main window no dialog is made here, and InitGUI
    // can be called later with a parent.
    if (mpCFrameMain != nullptr) InitGUI(mpCFrameMain);
}

DialogControl_cls* CameraPathCtrl_cls::InitGUI(wxWindow* parent) {
    // The pointer is set only once the dialog is completely built, so UpdateItems does not reach a
    // half-built one through it.
    mpCDialog = new CameraPathGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
    return SetPDialog(mpCDialog);
}

void CameraPathCtrl_cls::UpdateItems(bool flag) {
    (void)flag;
    // Before InitGUI has run there is no dialog, and the request is dropped. Nothing is lost by
    // that, as the panels bind to the current values when they are built.
    if (mpCDialog) mpCDialog->UpdateValuesAll();
}
