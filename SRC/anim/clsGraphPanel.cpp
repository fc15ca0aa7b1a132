// clsGraphPanel.cpp -- the curve graph panel.
#include "anim/clsGraphPanel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/pen.h>

#include "anim/clsParamGroup.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "gui/clsFileDialogEX.h"

namespace {

// Half-width of a press's key search on both axes (in axis units).
constexpr double kPickTolerance = 0.03;
// Pixels around the cursor line in which a press drags the line.
constexpr int kCursorGrab = 5;
// Key-matching resolution of inserted keys: one step of an 8-bit colour.
constexpr double kInsertResolution = 1.0 / 255.0;
// Key-axis resolution of a move.
constexpr double kMoveResolution = 0.01;

double Clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

}  // namespace

const unsigned char GraphPanel_cls::msColorRGBA[4][3] = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

wxBEGIN_EVENT_TABLE(GraphPanel_cls, wxPanel)
    EVT_PAINT(GraphPanel_cls::OnPaint)
    EVT_KEY_DOWN(GraphPanel_cls::OnKeyDown)
    EVT_MOUSE_EVENTS(GraphPanel_cls::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(GraphPanel_cls::OnCaptureLost)
    EVT_MENU(GraphPanel_cls::ID_INSERT_KEY, GraphPanel_cls::OnInsertKey)
    EVT_MENU(GraphPanel_cls::ID_DELETE_KEY, GraphPanel_cls::OnDeleteKey)
    EVT_MENU(GraphPanel_cls::ID_SELECT_COLOR, GraphPanel_cls::OnColor)
wxEND_EVENT_TABLE()

GraphPanel_cls::GraphPanel_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                               bool withColorItem)
    : mpCMenu(new wxMenu()) {
    // The panel paints every pixel itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
    const wxSize client = GetClientSize();
    mWidth = client.GetWidth();
    mHeight = client.GetHeight();
    mCursorX = GetCoordX(0.0);
    mpCMenu->Append(ID_INSERT_KEY, _("Insert Key"));
    mpCMenu->Append(ID_DELETE_KEY, _("Delete Key"));
    if (withColorItem) mpCMenu->Append(ID_SELECT_COLOR, _("Select Color"));
}

GraphPanel_cls::~GraphPanel_cls() { delete mpCMenu; }

void GraphPanel_cls::SetParamGroup(ParamGroup_cls* group) { mpCParamGroup = group; }

void GraphPanel_cls::SetXViewRange(double min, double max) {
    mXViewMin = min;
    mXViewMax = max;
}

void GraphPanel_cls::SetYViewRange(double min, double max) {
    mYViewMin = min;
    mYViewMax = max;
}

int GraphPanel_cls::ComponentCount() const {
    if (mpCParamGroup == nullptr) return 0;
    return std::min<int>({mpCParamGroup->GetDimension(), static_cast<int>(mpCParamGroup->mVCParam.size()), 4});
}

// ---------------------------------------------------------------- geometry

int GraphPanel_cls::GetCoordX(double x) const {
    const double span = mXViewMax - mXViewMin;
    if (span == 0.0) return 1;
    return static_cast<int>((x - mXViewMin) / span * (mWidth - 2) + 1);
}

int GraphPanel_cls::GetCoordY(double y) const {
    const double span = mYViewMax - mYViewMin;
    if (span == 0.0) return 1;
    return static_cast<int>((mHeight - 2) - (mHeight - 2) * (y - mYViewMin) / span + 1);
}

double GraphPanel_cls::GetDoubleX(int px) const {
    const double pixels = mWidth - 2 > 0 ? mWidth - 2 : 1;
    return Clamp(mXViewMin + (mXViewMax - mXViewMin) * (px - 1) / pixels, mXLimitMin, mXLimitMax);
}

double GraphPanel_cls::GetDoubleY(int py) const {
    const double pixels = mHeight - 2 > 0 ? mHeight - 2 : 1;
    return Clamp(mYViewMin + (mYViewMax - mYViewMin) * (1.0 - (py - 1) / pixels), mYLimitMin,
                 mYLimitMax);
}

// ---------------------------------------------------------------- key edits

void GraphPanel_cls::GetCurrentColor(float* rgb) {
    for (int k = 0; k < 3; ++k) rgb[k] = 0.0f;
    const double x = GetDoubleX(mCursorX);
    for (int k = 0; k < std::min(3, ComponentCount()); ++k)
        rgb[k] = static_cast<float>(mpCParamGroup->GetPCParam(k)->CalcValue(x, 0.0, false));
}

void GraphPanel_cls::InsertKey() {
    if (mpCParamGroup == nullptr) return;
    const double x = GetDoubleX(mCursorX);
    mpCParamGroup->InsertKey(-1, x, -9999, kInsertResolution);
    mpCParamGroup->DeselectAll();
    mpCParamGroup->SelectKeyFrameRegion(x - 0.001, x + 0.001, 0, 0, true);
    Refresh(false);
}

void GraphPanel_cls::DeleteKey() {
    if (mpCParamGroup == nullptr) return;
    mpCParamGroup->DeleteSelectedKey();
    Refresh(false);
}

void GraphPanel_cls::SetKeyColor() {
    if (mpCParamGroup == nullptr || GpCClrDialog == nullptr) return;
    float rgb[3];
    GetCurrentColor(rgb);
    const double x = GetDoubleX(mCursorX);
    GpCClrDialog->SetColourFloat(rgb);
    Freeze();
    if (GpCClrDialog->ShowModal() == wxID_OK) {
        const float* chosen = GpCClrDialog->GetPColorFloat();
        std::vector<double> values(std::max(4, mpCParamGroup->GetDimension()), 1.0);
        for (int k = 0; k < 3; ++k) values[static_cast<size_t>(k)] = chosen[k];
        mpCParamGroup->SetKeyFrame(values.data(), true, x);
    }
    Thaw();
    Refresh(false);
}

int GraphPanel_cls::SetMode(int component) {
    if (mpCParamGroup == nullptr) return -1;
    int& selected = mpCParamGroup->mSelectedComponent;
    selected = selected == component ? -1 : component;
    return selected;
}

void GraphPanel_cls::ShowMenu() {
    // A left drag under way ends here: releasing the capture ourselves sends
    // no capture-lost event, and the left release goes to the menu.
    if (HasCapture()) {
        ReleaseMouse();
        EndDrag();
    }
    FrameMain_cls::PopupMenuOn(this, mpCMenu);
}

void GraphPanel_cls::OnInsertKey(wxCommandEvent&) { InsertKey(); }

void GraphPanel_cls::OnDeleteKey(wxCommandEvent&) { DeleteKey(); }

void GraphPanel_cls::OnColor(wxCommandEvent&) { SetKeyColor(); }

// ---------------------------------------------------------------- keyboard

void GraphPanel_cls::OnKeyDown(wxKeyEvent& event) {
    event.Skip();
    if (mpCParamGroup == nullptr) return;
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_NONE) {
        const char* const letters = "RGBA";
        const char* found = key > 0 && key < 128 ? std::strchr(letters, key) : nullptr;
        if (found != nullptr && *found != '\0') {
            SetMode(static_cast<int>(found - letters));
        } else {
            mpCParamGroup->mSelectedComponent = -1;
            if (key == WXK_DELETE) mpCParamGroup->DeleteSelectedKey();
        }
        SendMenuEvent(GetParent(), ID_REFRESH_COLOR_CURVE_BUTTONS);
        Refresh(false);
    } else if (modifiers == wxMOD_CONTROL && (key == 'Y' || key == 'Z')) {
        if (FrameMain_cls* main = GpCMainFrameCLS.load()) SendKeyEventToTop(main, event);
    }
}

// ---------------------------------------------------------------- mouse

void GraphPanel_cls::GetSnippedDelta(int& dx, int& dy) const {
    dx = mMouseX - mPressX;
    dy = mMouseY - mPressY;
    const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / 3.14159;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    if (adx <= 50) {
        const bool horizontal = (angle > -15.0 && angle < 15.0) || angle > 165.0 || angle < -165.0;
        const bool vertical = (angle > 75.0 && angle < 105.0) || (angle > -105.0 && angle < -75.0);
        if (horizontal)
            dy = 0;
        else if (ady <= 50 && vertical)
            dx = 0;
        else if (ady > 50 && adx <= 24)
            dx = 0;
    } else if (ady <= 24) {
        dy = 0;
    }
}

void GraphPanel_cls::SelectionCheck(bool add) {
    ParamGroup_cls& group = *mpCParamGroup;
    const double t = kPickTolerance;
    if (!group.SelectSelectedKeyByXY(mValueX, t, mValueY, t) && !add) group.DeselectAll();
    if (group.SelectKeyByXY(mValueX, t, mValueY, t, true)) return;
    if (mMouseX < mCursorX - kCursorGrab || mMouseX > mCursorX + kCursorGrab)
        mbBoxSelecting = true;
    else
        mbCursorDragging = true;
}

void GraphPanel_cls::OnMouse(wxMouseEvent& event) {
    event.Skip();
    if (mpCParamGroup == nullptr) return;
    const bool cursorWasDragged = mbCursorDragging;
    if (mbCursorDragging) mCursorX = mMouseX;
    const int x = event.GetX();
    const int y = event.GetY();
    const bool moved = x != mMouseX || y != mMouseY;
    if (moved) {
        mMouseX = x;
        mMouseY = y;
    }
    mValueX = GetDoubleX(x);
    mValueY = GetDoubleY(y);

    bool released = false;
    if (event.LeftDown()) {
        SelectionCheck(event.ShiftDown());
        mPressX = x;
        mPressY = y;
        mPressValueX = mValueX;
        mPressValueY = mValueY;
        if (!HasCapture()) CaptureMouse();
        SetFocus();
    } else if (event.RightDown()) {
        ShowMenu();
    } else if (event.LeftUp() && HasCapture()) {
        ReleaseMouse();
        released = true;
        if (mbCursorDragging) {
            mbCursorDragging = false;
            mCursorX = std::min(std::max(mCursorX, GetCoordX(mXLimitMin)), GetCoordX(mXLimitMax));
        } else if (mbBoxSelecting) {
            mbBoxSelecting = false;
            mpCParamGroup->SelectKeyFrameRegion(mPressValueX, mValueX, mPressValueY, mValueY, true);
        } else {
            int dx = 0;
            int dy = 0;
            GetSnippedDelta(dx, dy);
            const double nx = GetDoubleX(mPressX + dx);
            const double ny = GetDoubleY(mPressY + dy);
            // A click without a move records nothing.
            if (nx != mPressValueX || ny != mPressValueY)
                mpCParamGroup->MoveSelectedKeyByXY(nx - mPressValueX, ny - mPressValueY, kMoveResolution,
                                                   0, 1, mYLimitMin, mYLimitMax);
        }
    }
    if (moved || released) Refresh(false);
    if (cursorWasDragged) SendMenuEvent(GetParent(), ID_REFRESH_COLOR_CURVE_BUTTONS);
}

void GraphPanel_cls::EndDrag() {
    // The drag ends where it is: nothing is moved or selected, and a dragged
    // cursor line stays within the limits.
    if (mbCursorDragging)
        mCursorX = std::min(std::max(mCursorX, GetCoordX(mXLimitMin)), GetCoordX(mXLimitMax));
    mbCursorDragging = false;
    mbBoxSelecting = false;
    Refresh(false);
}

void GraphPanel_cls::OnCaptureLost(wxMouseCaptureLostEvent&) { EndDrag(); }

// ---------------------------------------------------------------- painting

void GraphPanel_cls::SetPenColor(wxPaintDC& dc, int component) {
    const unsigned char* c = msColorRGBA[component & 3];
    const bool edited = mpCParamGroup != nullptr && mpCParamGroup->mSelectedComponent == component;
    dc.SetPen(wxPen(wxColour(c[0], c[1], c[2]), edited ? 2 : 1, wxPENSTYLE_SOLID));
}

void GraphPanel_cls::SetBrushColor(wxPaintDC& dc, int component) {
    const unsigned char* c = msColorRGBA[component & 3];
    dc.SetBrush(wxBrush(wxColour(c[0], c[1], c[2]), wxBRUSHSTYLE_SOLID));
}

void GraphPanel_cls::DrawSelectionBox(wxPaintDC& dc) {
    dc.DrawRectangle(wxRect(wxPoint(mPressX, mPressY), wxPoint(mMouseX, mMouseY)));
}

void GraphPanel_cls::DrawGraphOfParamGroup(wxPaintDC& dc) {
    const int n = ComponentCount();
    if (n == 0) return;
    const int step = mWidth <= 320 ? 1 : (mWidth <= 640 ? 2 : 4);
    std::vector<std::vector<wxPoint>> curves(static_cast<size_t>(n));
    for (int px = 0; px < mWidth; px += step) {
        const double t = GetDoubleX(px);
        for (int i = 0; i < n; ++i) {
            const double value = mpCParamGroup->GetPCParam(i)->CalcValue(t, 0.0, false);
            curves[static_cast<size_t>(i)].emplace_back(GetCoordX(t), GetCoordY(value));
        }
    }
    const bool grabbed = HasCapture() && !mbBoxSelecting && !mbCursorDragging;
    int dx = 0;
    int dy = 0;
    if (grabbed) GetSnippedDelta(dx, dy);
    for (int i = 0; i < n; ++i) {
        SetPenColor(dc, i);
        const std::vector<wxPoint>& points = curves[static_cast<size_t>(i)];
        if (points.size() >= 2) dc.DrawLines(static_cast<int>(points.size()), points.data());
        const Parameters_cls& param = *mpCParamGroup->GetPCParam(i);
        for (int k = 0; k < param.GetKeyNumber(); ++k) {
            const KeyFrame_cls& key = param.mVCKeyFrame[static_cast<size_t>(k)];
            const wxRect square(GetCoordX(key.mPosition) - 3, GetCoordY(key.mValue) - 3, 7, 7);
            if (key.mbSelected)
                SetBrushColor(dc, i);
            else
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(square);
            if (key.mbSelected && grabbed) dc.DrawRectangle(square.GetX() + dx, square.GetY() + dy, 7, 7);
        }
    }
}

void GraphPanel_cls::DrawTicsBox(wxPaintDC& dc) {
    static const wxDash kDashes[2] = {2, 3};
    wxPen pen(wxColour(128, 128, 128), 1, wxPENSTYLE_USER_DASH);
    pen.SetDashes(2, kDashes);
    dc.SetPen(pen);
    for (double v : mXGrid) dc.DrawLine(GetCoordX(v), 0, GetCoordX(v), mHeight);
    for (double v : mYGrid) dc.DrawLine(0, GetCoordY(v), mWidth, GetCoordY(v));
}

void GraphPanel_cls::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    mWidth = client.GetWidth();
    mHeight = client.GetHeight();
    if (!mbInitialized) {
        mCursorX = GetCoordX(0.0);
        mbInitialized = true;
    }
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(192, 192, 192), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, mWidth, mHeight);
    dc.SetPen(*wxGREY_PEN);
    if (mbBoxSelecting) DrawSelectionBox(dc);
    if (mpCParamGroup != nullptr) DrawGraphOfParamGroup(dc);
    DrawTicsBox(dc);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(mCursorX, 0, mCursorX, mHeight);
}
