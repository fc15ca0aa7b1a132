// clsGLCanvasCtrl.cpp -- the panel around one view.
#include "view/clsGLCanvasCtrl.h"

#include <algorithm>

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/valgen.h>

#include "CONFITEM/clsCNumber.h"
#include "app/clsPreference.h"
#include "gui/clsBitmapPanel.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFontProvider.h"
#include "view/clsMainGLCanvas.h"

namespace {

wxGLAttributes BuildAttributes(bool stereo) {
    wxGLAttributes attributes;
    // One stencil bit is enough for masks that hold 0 or 1, like those of the fisheye and panorama
    // gathers.
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Stencil(1).Depth(24);
    if (stereo) attributes.Stereo();
    attributes.EndList();
    return attributes;
}

}  // namespace

bool GLCanvasCtrl_cls::IsQuadBufferWanted(const Preference_cls* preference) {
    // A stored value of 0 means yes, and without a preference object the answer is no.
    return preference != nullptr && preference->mCUseQuadBuffer.mValue == 0;
}

wxGLAttributes GLCanvasCtrl_cls::MakeGLAttributes(bool stereo, bool* stereoGranted) {
    // A stereo visual the display does not offer gives a dead context:
    // ask first and fall back to mono.
    bool granted = false;
    if (stereo) {
        wxGLAttributes attributes = BuildAttributes(true);
        if (wxGLCanvas::IsDisplaySupported(attributes)) granted = true;
    }
    // Tells what was granted, not what was asked. The constructor keeps both, in mbStereoVisual
    // and mbStereoRequested.
    if (stereoGranted != nullptr) *stereoGranted = granted;
    return BuildAttributes(granted);
}

GLCanvasCtrl_cls::GLCanvasCtrl_cls(wxWindow* parent, FrameMain_cls* frame, long style,
                                   const wxString& name, const wxGLContext* shared,
                                   unsigned index, int displayMode, bool stereo)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, name),
      mCanvasIndex(index),
      mbStereoRequested(stereo) {
    // Set before any child exists, so the children inherit the font; a null font leaves the
    // default.
    if (wxFont* font = FontProvider_cls::GetFont(1)) SetFont(*font);

    // The view is made before the bar, since the check box's validator points into its PivotMode
    // and the two update calls below read its settings.
    const wxGLAttributes attributes = MakeGLAttributes(stereo, &mbStereoVisual);
    if (shared != nullptr)
        mpCGLCanvas = new MainGLCanvas_cls(this, frame, attributes, style, name, shared, index,
                                           displayMode);
    else
        mpCGLCanvas = new MainGLCanvas_cls(this, frame, attributes, style, name, index,
                                           displayMode);

    mpCBarPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    mpCBarSizer = new wxBoxSizer(wxHORIZONTAL);

    static const char* const kModeNames[DISPLAY_MODE_COUNT] = {
        "Free",          "From -X to +X", "From +X to -X", "From -Y to +Y", "From +Y to -Y",
        "From -Z to +Z", "From +Z to -Z", nullptr,         "Copy of View 0"};
    // The position is the display mode number, so the order must not change. A null name, as at 7,
    // becomes "Cam0".
    for (int i = 0; i < DISPLAY_MODE_COUNT; ++i)
        mAStrDisplayMode[i] = kModeNames[i] != nullptr ? wxString(kModeNames[i])
                                                       : CNumber_cls::Printf("Cam%d", 0);
    mStrCopyOfView = "Copy of View 0";

    wxArrayString views;
    // Modes 0 to 7 are offered in every view, the copy of view 0 in the extra view only. Its text
    // equals entry 8 of the mode names, so the look-up by text finds mode 8.
    for (int i = 0; i < 8; ++i) views.Add(mAStrDisplayMode[i]);
    if (index == MainGLCanvas_cls::EXTRA_VIEW_INDEX) views.Add(mStrCopyOfView);
    mpCComboView = new wxComboBox(mpCBarPanel, wxID_ANY, "Free", wxDefaultPosition,
                                  wxSize(120, -1), views, wxCB_READONLY | wxCB_DROPDOWN);
    mpCComboView->Bind(wxEVT_COMBOBOX, &GLCanvasCtrl_cls::OnComboBox, this);
    mpCComboView->SetToolTip(_("Point of View"));

    // The position is the number kept in GLGeometry. The list and the look-up use the same
    // translated strings, so no two of them may translate alike.
    mAStrGeometry[0] = _("Perspective");
    mAStrGeometry[1] = _("Orthographic");
    mAStrGeometry[2] = _("Fisheye");
    mAStrGeometry[3] = _("Panoramic");
    wxArrayString geometries;
    for (const wxString& text : mAStrGeometry) geometries.Add(text);
    mpCComboGeometry = new wxComboBox(mpCBarPanel, wxID_ANY, mAStrGeometry[0], wxDefaultPosition,
                                      wxSize(120, -1), geometries, wxCB_READONLY | wxCB_DROPDOWN);
    mpCComboGeometry->Bind(wxEVT_COMBOBOX, &GLCanvasCtrl_cls::OnComboBox, this);
    mpCComboGeometry->SetToolTip(_("Geometry"));
    // Both lists show their longest entry whole, whatever the toolkit's font.
    for (wxComboBox* combo : {mpCComboView, mpCComboGeometry}) {
        const int width = std::max(120, combo->GetBestSize().x);
        combo->SetMinSize(wxSize(width, -1));
        combo->SetSize(wxSize(width, -1));
    }

    mpCCheckPivot = new wxCheckBoxEX(mpCBarPanel, wxID_ANY, _("Pivot Follows Anchor"),
                                     wxDefaultPosition, wxDefaultSize, 0,
                                     wxGenericValidator(&mpCGLCanvas->PivotMode.mValue), "checkBox");
    // Bound here, where the click arrives after the check box's own handler
    // has written PivotMode through the validator.
    Bind(wxEVT_CHECKBOX, &GLCanvasCtrl_cls::OnCheckBox, this, mpCCheckPivot->GetId());

    const wxSize minGeometry = mpCComboGeometry->GetMinSize();
    // The minimum height can be unset (-1), as just the width is given above; then the best height
    // serves. The toggles become squares as high as the lists.
    const int side = minGeometry.y > 0 ? minGeometry.y : mpCComboGeometry->GetBestSize().y;
    mpCToggleMessage = MakeToggle(side, "wxART_MESSAGE_ON", "wxART_MESSAGE_OFF",
                                  &GLCanvasCtrl_cls::OnMouseLMessage);
    mpCToggleData =
        MakeToggle(side, "wxART_DATA_ON", "wxART_DATA_OFF", &GLCanvasCtrl_cls::OnMouseLData);
    mpCToggleItem =
        MakeToggle(side, "wxART_ITEM_ON", "wxART_ITEM_OFF", &GLCanvasCtrl_cls::OnMouseLItem);
    mpCToggleGrid =
        MakeToggle(side, "wxART_GRID_ON", "wxART_GRID_OFF", &GLCanvasCtrl_cls::OnMouseLGrid);
    mpCToggleNavigator = MakeToggle(side, "wxART_NAVIGATOR_ON", "wxART_NAVIGATOR_OFF",
                                    &GLCanvasCtrl_cls::OnMouseLNavigator);

    // Together the two calls reach both lists, the check box and the five toggles, so they wait
    // until the last one is made.
    UpdateWindow();
    UpdateToggleButtonsAndParams();

    mpCBarSizer->Add(mpCComboView, 0);
    mpCBarSizer->Add(10, 0, 0, wxEXPAND);
    mpCBarSizer->Add(mpCComboGeometry, 0);
    mpCBarSizer->AddStretchSpacer(1);
    mpCBarSizer->Add(mpCCheckPivot, 0, wxALIGN_CENTER_VERTICAL);
    mpCBarSizer->Add(mpCToggleMessage, 0);
    mpCBarSizer->Add(mpCToggleData, 0);
    mpCBarSizer->Add(mpCToggleItem, 0);
    mpCBarSizer->Add(mpCToggleGrid, 0);
    mpCBarSizer->Add(mpCToggleNavigator, 0);
    mpCBarPanel->SetSizer(mpCBarSizer);

    sizer->Add(mpCBarPanel, 0, wxEXPAND);
    sizer->Add(mpCGLCanvas, 1, wxEXPAND);
    SetSizer(sizer);

    // This is the order in which controls give way when the panel gets narrow: the check box goes
    // first, the view list last.
    mVpWAutoHide = {mpCCheckPivot,  mpCComboGeometry, mpCToggleMessage,   mpCToggleData,
                    mpCToggleItem, mpCToggleGrid,    mpCToggleNavigator, mpCComboView};
    mpCPopupMenu = new wxMenu();

    Bind(wxEVT_PAINT, &GLCanvasCtrl_cls::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &GLCanvasCtrl_cls::OnKeyDown, this);
    // The toggles and the check box hand their keys to the bar, their parent.
    mpCBarPanel->Bind(wxEVT_KEY_DOWN, &GLCanvasCtrl_cls::OnKeyDown, this);
    Bind(wxEVT_RIGHT_DOWN, &GLCanvasCtrl_cls::OnMouse, this);
    Bind(wxEVT_SIZE, &GLCanvasCtrl_cls::OnSize, this);
}

GLCanvasCtrl_cls::~GLCanvasCtrl_cls() {
    // A popup menu is no child window, so wxWidgets does not delete it with the panel as it does
    // the bar and the view.
    delete mpCPopupMenu;
    mpCPopupMenu = nullptr;
}

BitmapPanel_cls* GLCanvasCtrl_cls::MakeToggle(int side, const wxString& artOn,
                                              const wxString& artOff,
                                              void (GLCanvasCtrl_cls::*handler)(wxMouseEvent&)) {
    BitmapPanel_cls* toggle =
        new BitmapPanel_cls(mpCBarPanel, wxID_ANY, wxDefaultPosition, wxSize(side, side));
    toggle->SetMinSize(wxSize(side, side));
    toggle->SetBoarder(1, 1);
    // Bitmap 0 is the "on" picture and 1 the "off" one. UpdateToggleButtonsAndParams and
    // ApplyToggle rely on status 0 meaning on, so keep this order.
    toggle->AddBitmapStr(artOn);
    toggle->AddBitmapStr(artOff);
    // The clicks are sent to this panel, and binding by the toggle's id picks the handler
    // belonging to it.
    toggle->SetMouseEventTarget(this);
    Bind(wxEVT_LEFT_UP, handler, this, toggle->GetId());
    return toggle;
}

// --- Showing the view's settings -----------------------------------------

void GLCanvasCtrl_cls::SelectText(wxComboBox* combo, const wxString& text) {
    const int n = combo->FindString(text, true);
    // A text the list lacks leaves the selection as it is. The test for a real change matters
    // because OnPaint comes here at each paint, and setting the selection could call for another
    // one.
    if (n != wxNOT_FOUND && n != combo->GetSelection()) combo->SetSelection(n);
}

void GLCanvasCtrl_cls::ShowDisplayModeText() {
    const int mode = mpCGLCanvas->DisplayMode.mValue;
    if (mode >= 0 && mode < DISPLAY_MODE_COUNT) SelectText(mpCComboView, mAStrDisplayMode[mode]);
}

void GLCanvasCtrl_cls::UpdateWindow() {
    ++mNumUpdateWindow;
    ShowDisplayModeText();
    // Handles the geometry list; the display mode is already shown by the line above.
    SyncComboboxToDisplayMode();
    if (wxValidator* validator = mpCCheckPivot->GetValidator()) validator->TransferToWindow();
}

void GLCanvasCtrl_cls::SyncComboboxToDisplayMode() {
    // A geometry read from a project that is out of range shows nothing new.
    const int geometry = mpCGLCanvas->GLGeometry.mValue;
    if (geometry >= 0 && geometry < GEOMETRY_COUNT)
        SelectText(mpCComboGeometry, mAStrGeometry[geometry]);
}

void GLCanvasCtrl_cls::UpdateToggleButtonsAndParams() {
    ++mNumUpdateToggleButtons;
    const MainGLCanvas_cls* view = mpCGLCanvas;
    mpCToggleMessage->SetStatus(view->ShowMessage.mValue ? 0 : 1);
    mpCToggleData->SetStatus(view->ShowData.mValue ? 0 : 1);
    mpCToggleItem->SetStatus(view->ShowItems.mValue ? 0 : 1);
    mpCToggleGrid->SetStatus(view->ShowGrid.mValue ? 0 : 1);
    mpCToggleNavigator->SetStatus(view->ShowNavigator.mValue ? 0 : 1);
    // Fisheye and panoramic views count as perspective; orthographic alone clears the flag.
    mpCGLCanvas->mCPerspective.mbPerspective =
        (view->GLGeometry.mValue != MainGLCanvas_cls::GEOMETRY_ORTHOGRAPHIC);
}

void GLCanvasCtrl_cls::SyncDisplayModeToCombobox() {
    // Goes from the controls to the view, the reverse of UpdateWindow. A choice in either list
    // leads here, so picking a geometry applies the display mode again too.
    const wxString view = mpCComboView->GetValue();
    for (int i = 0; i < DISPLAY_MODE_COUNT; ++i)
        if (view == mAStrDisplayMode[i]) mpCGLCanvas->SetDisplayMode(i, false);
    // The geometry shown wins over the one the display mode chose.
    const wxString geometry = mpCComboGeometry->GetValue();
    for (int j = 0; j < GEOMETRY_COUNT; ++j)
        if (geometry == mAStrGeometry[j]) mpCGLCanvas->GLGeometry.mValue = j;
    if (view == mAStrDisplayMode[MainGLCanvas_cls::MODE_CAMERA_PATH]) mpCGLCanvas->LinkageConnect();
    mpCGLCanvas->SetThisToBeActiveGL();
    mpCGLCanvas->Refresh(false);
}

int GLCanvasCtrl_cls::GetDisplayMode() const { return mpCGLCanvas->DisplayMode.mValue; }

// --- The bar -------------------------------------------------------------

void GLCanvasCtrl_cls::ShowPanel() {
    for (wxWindow* window : mVpWAutoHide) window->Show(true);
    mbPanelShown = true;
    Layout();
}

void GLCanvasCtrl_cls::OnMenuHide(wxCommandEvent& event) {
    (void)event;
    // Hides the controls and leaves the empty bar panel in place; ShowControlPanel hides the bar
    // itself.
    for (wxWindow* window : mVpWAutoHide) window->Show(false);
    Layout();
    mbPanelShown = false;
}

void GLCanvasCtrl_cls::ShowControlPanel(bool show) {
    mpCBarPanel->Show(show);
    // While the bar is hidden its width does not count in the panel's best size, so the fit is
    // done anew once it shows.
    if (show) FitBarToWidth();
    Layout();
}

void GLCanvasCtrl_cls::FitBarToWidth() {
    for (wxWindow* window : mVpWAutoHide) {
        // Everything is shown first, so that controls hidden at a narrower width return when there
        // is room again. The second loop then hides from the front of the list as far as needed.
        window->Show(true);
        window->InvalidateBestSize();
    }
    for (wxWindow* window : mVpWAutoHide) AutoHideAndShow(window);
}

void GLCanvasCtrl_cls::AutoHideAndShow(wxWindow* window) {
    if (window == nullptr) return;
    const wxSize minSize = GetMinSize();
    int minWidth = minSize.x;
    if (minWidth <= 0) {
        // The control hidden just before has changed the needed width, and a cached size would not
        // know it: all the controls would then be hidden one after another.
        mpCBarPanel->InvalidateBestSize();
        InvalidateBestSize();
        minWidth = GetBestSize().x;
    }
    // In a panel 500 wide that needs 620, hiding a check box of 150 brings the need to 470, and
    // the later calls hide nothing more.
    if (GetSize().x < minWidth) {
        window->Show(false);
        window->InvalidateBestSize();
    }
}

bool GLCanvasCtrl_cls::ReadStrLine(const wxString& line) { return mpCGLCanvas->ReadStrLine(line); }

wxString GLCanvasCtrl_cls::Serialize() const { return mpCGLCanvas->Serialize(); }

// --- Handlers ------------------------------------------------------------

void GLCanvasCtrl_cls::OnPaint(wxPaintEvent& event) {
    event.Skip();
    // The view is left alone: GTK 3 paints the panel at every hover
    // highlight of a bar control, and the view gets exposes of its own
    // whenever it is uncovered or resized.
    ShowDisplayModeText();
}

void GLCanvasCtrl_cls::OnKeyDown(wxKeyEvent& event) { SendKeyEventToTop(this, event); }

void GLCanvasCtrl_cls::OnMouse(wxMouseEvent& event) {
    // An empty menu has nothing to offer; on GTK it would also never close.
    if (mpCPopupMenu != nullptr && mpCPopupMenu->GetMenuItemCount() > 0)
        PopupMenu(mpCPopupMenu, event.GetPosition());
}

void GLCanvasCtrl_cls::OnSize(wxSizeEvent& event) {
    // Decides which controls are visible before the default handling, which Skip lets through,
    // lays them out.
    FitBarToWidth();
    event.Skip();
}

void GLCanvasCtrl_cls::OnComboBox(wxCommandEvent& event) {
    (void)event;
    SyncDisplayModeToCombobox();
    // Gives the keyboard back to the view, or the next keys would go to the list.
    mpCGLCanvas->SetFocus();
}

void GLCanvasCtrl_cls::OnCheckBox(wxCommandEvent& event) {
    (void)event;
    mpCGLCanvas->Refresh(false);
}

void GLCanvasCtrl_cls::ApplyToggle(BitmapPanel_cls* toggle, bool& setting) {
    // setting refers to the view's own value, so this writes straight through. The toggle's status
    // is taken as it stands when the click arrives; nothing here switches it.
    setting = (toggle->GetStatus() == 0);
    mpCGLCanvas->Refresh(false);
}

// This handler and the four after it run at the release of the left button and differ only in the
// toggle and setting they pair.
void GLCanvasCtrl_cls::OnMouseLMessage(wxMouseEvent&) {
    ApplyToggle(mpCToggleMessage, mpCGLCanvas->ShowMessage.mValue);
}
void GLCanvasCtrl_cls::OnMouseLData(wxMouseEvent&) {
    ApplyToggle(mpCToggleData, mpCGLCanvas->ShowData.mValue);
}
void GLCanvasCtrl_cls::OnMouseLItem(wxMouseEvent&) {
    ApplyToggle(mpCToggleItem, mpCGLCanvas->ShowItems.mValue);
}
void GLCanvasCtrl_cls::OnMouseLGrid(wxMouseEvent&) {
    ApplyToggle(mpCToggleGrid, mpCGLCanvas->ShowGrid.mValue);
}
void GLCanvasCtrl_cls::OnMouseLNavigator(wxMouseEvent&) {
    ApplyToggle(mpCToggleNavigator, mpCGLCanvas->ShowNavigator.mValue);
}
