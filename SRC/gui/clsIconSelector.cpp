// clsIconSelector.cpp -- a strip of small icons, one of them selected.
#include "gui/clsIconSelector.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/image.h>

namespace {

const wxColour kBackground(216, 216, 216);
const wxColour kStrip(128, 128, 128);
const wxColour kSelection(255, 255, 0);

// The icon as a bitmap of the image list's size. The list cuts wider bitmaps
// into several images and refuses narrower ones, so every icon is brought to
// the list's size first, and an invalid icon becomes a transparent one: each
// icon then takes exactly one place in the list.
wxBitmap ListBitmap(const wxIcon& icon) {
    const int side = IconSelector_cls::kIconSize;
    if (!icon.IsOk()) {
        wxImage blank(side, side, true);
        blank.InitAlpha();
        std::fill_n(blank.GetAlpha(), side * side, static_cast<unsigned char>(0));
        return wxBitmap(blank);
    }
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    if (bitmap.GetWidth() == side && bitmap.GetHeight() == side) return bitmap;
    wxImage image = bitmap.ConvertToImage();
    image.Rescale(side, side, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

}  // namespace

wxBEGIN_EVENT_TABLE(IconSelector_cls, wxPanel)
    EVT_PAINT(IconSelector_cls::OnPaint)
    EVT_MOUSE_EVENTS(IconSelector_cls::OnMouse)
wxEND_EVENT_TABLE()

IconSelector_cls::IconSelector_cls(wxWindow* parent, int id, unsigned int selected,
                                   unsigned int /*count*/, std::vector<wxIcon>* icons,
                                   wxPoint pos, wxSize size)
    : wxPanel(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL) {
    SetBackgroundColour(kBackground);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    mTextHeight = 18;
    mHeight = -1;
    mSelectedIndex = static_cast<int>(selected);
    mpImageList = new wxImageList(kIconSize, kIconSize, true);
    AddIcons(icons);
    Bind(wxEVT_KEY_DOWN, &IconSelector_cls::OnKeyDown, this, GetId());
    Refresh(false);
}

IconSelector_cls::~IconSelector_cls() { delete mpImageList; }

void IconSelector_cls::AddIcons(std::vector<wxIcon>* icons) {
    mIconCount = 0;
    if (icons == nullptr) return;
    for (const wxIcon& icon : *icons) mpImageList->Add(ListBitmap(icon));
    mIconCount = static_cast<int>(icons->size());
}

void IconSelector_cls::RemakeImageList(std::vector<wxIcon>* icons) {
    mpImageList->RemoveAll();
    AddIcons(icons);
    Refresh(false);
}

void IconSelector_cls::SetValueInt(int index) {
    mSelectedIndex = index;
    Refresh(false);
}

void IconSelector_cls::SetIconCount(int count) {
    mIconCount = count;
    Refresh(false);
}

int IconSelector_cls::GetImageCount() const { return mpImageList->GetImageCount(); }

wxString IconSelector_cls::GetCountText() const {
    return wxString::Format("%u/%u", static_cast<unsigned int>(mSelectedIndex),
                            static_cast<unsigned int>(mIconCount));
}

int IconSelector_cls::IconIndexForCell(int cell) const {
    const int images = GetImageCount();
    if (images == 1) return 0;
    if (images == mIconCount) return cell;
    return -1;
}

void IconSelector_cls::Draw(wxDC& dc) {
    if (mHeight == -1) GetClientSize(&mWidth, &mHeight);
    const int y0 = (mHeight - kCellSize) / 2;

    dc.SetBackground(wxBrush(kBackground));
    dc.Clear();
    dc.SetFont(*wxNORMAL_FONT);
    dc.SetPen(*wxTRANSPARENT_PEN);

    dc.SetBrush(wxBrush(kStrip));
    dc.DrawRectangle(0, y0, kCellSize * mIconCount, kCellSize);

    dc.SetBrush(wxBrush(kSelection));
    for (int i = 0; i < mIconCount; ++i) {
        if (i == mSelectedIndex) dc.DrawRectangle(kCellSize * i, y0, kCellSize, kCellSize);
        const int icon = IconIndexForCell(i);
        if (icon >= 0)
            mpImageList->Draw(icon, dc, kCellSize * i + kIconOffset, y0 + kIconOffset,
                              wxIMAGELIST_DRAW_TRANSPARENT);
    }

    if (mIconCount != 0) {
        const int x = std::max(mWidth - 24, kCellSize * mIconCount + 4);
        dc.DrawText(GetCountText(), x, (kCellSize - mTextHeight) / 2);
    }
}

void IconSelector_cls::OnPaint(wxPaintEvent& event) {
    wxPaintDC dc(this);
    Draw(dc);
}

void IconSelector_cls::OnMouse(wxMouseEvent& event) {
    // No mouse event goes on to the toolkit.
    if (!event.LeftDown()) return;
    const int cell = event.GetX() / kCellSize;
    if (cell < 0 || cell >= mIconCount) return;
    mSelectedIndex = cell;
    wxCommandEvent selected(wxEVT_COMBOBOX, GetId());
    selected.SetEventObject(this);
    selected.SetInt(cell);
    if (wxWindow* parent = GetParent()) parent->GetEventHandler()->AddPendingEvent(selected);
    Refresh(false);
}

void IconSelector_cls::OnKeyDown(wxKeyEvent& event) {
    // Tab moves the focus (along the explicit chain if there is one); every
    // other key goes to the parent, so a key pressed here acts once, there.
    if (event.GetKeyCode() == WXK_TAB) {
        if (!OnCharTab(event))
            Navigate(IsBackwardTab(event) ? wxNavigationKeyEvent::IsBackward
                                          : wxNavigationKeyEvent::IsForward);
        return;
    }
    ProcessKeyEvent(event);
}
