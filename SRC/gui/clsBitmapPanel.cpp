// clsBitmapPanel.cpp -- a small clickable picture.
#include "gui/clsBitmapPanel.h"

#include <wx/artprov.h>
#include <wx/dcclient.h>

// Keeps one status index and turns it into a picture at paint time, so nothing is cached between
// paints. OnPaint goes through UpdateDisplay to CurrentBitmap, which picks a stored bitmap or has
// ArtBitmap request one at the current size. OnMouse follows press, leave and release in
// mbPressed, advances the index, and only then notifies the target window. Icons can be added at
// any time, but the first AddBitmapP switches the whole panel from art ids to bitmaps.
wxBEGIN_EVENT_TABLE(BitmapPanel_cls, wxPanel)
    EVT_PAINT(BitmapPanel_cls::OnPaint)
    EVT_MOUSE_EVENTS(BitmapPanel_cls::OnMouse)
wxEND_EVENT_TABLE()

BitmapPanel_cls::BitmapPanel_cls(wxWindow* parent, int id, wxPoint pos, wxSize size)
    : wxPanel(parent, id, pos, size, wxBORDER_NONE) {
    Bind(wxEVT_KEY_DOWN, &BitmapPanel_cls::OnKeyDown, this, GetId());
}

BitmapPanel_cls::~BitmapPanel_cls() {
    for (size_t i = 0; i < mVpBitmap.size(); ++i)
        if (mVbOwnBitmap[i]) delete mVpBitmap[i];
    if (mbOwnBitmapDisable) delete mpBitmapDisable;
}

void BitmapPanel_cls::AddBitmapStr(wxString artId) { mVStrArtID.push_back(artId); }

void BitmapPanel_cls::AddBitmapP(wxBitmap* bitmap, bool own) {
    mVpBitmap.push_back(bitmap);
    mVbOwnBitmap.push_back(own);
}

void BitmapPanel_cls::SetBitmapStrDisable(wxString artId) { mStrArtIDDisable = artId; }

BitmapPanel_cls* BitmapPanel_cls::SetBitmapPDisable(wxBitmap* bitmap, bool own) {
    // The comparison lets the caller pass the bitmap already held, for instance to change only its
    // ownership, without it being deleted while still in use.
    if (mbOwnBitmapDisable && mpBitmapDisable != bitmap) delete mpBitmapDisable;
    mpBitmapDisable = bitmap;
    mbOwnBitmapDisable = own;
    return this;
}

void BitmapPanel_cls::SetStatus(unsigned int status) {
    mStatus = status;
    Refresh(true);
}

void BitmapPanel_cls::SetBoarder(int horizontal, int vertical) {
    mBoarderX = horizontal;
    mBoarderY = vertical;
}

void BitmapPanel_cls::SetAspect(int orientation, float ratio) {
    int w = 0, h = 0;
    GetSize(&w, &h);
    // A panel 20 pixels high with wxVERTICAL and ratio 1.28 becomes 25 wide, as 25.6 is truncated.
    if (orientation == wxVERTICAL)
        w = static_cast<int>(h * ratio);
    else if (orientation == wxHORIZONTAL)
        h = static_cast<int>(w * ratio);
    else
        return;
    SetMinSize(wxSize(w, h));
    SetMaxSize(wxSize(w, h));
}

size_t BitmapPanel_cls::GetIconCount() const {
    return IsBitmapMode() ? mVpBitmap.size() : mVStrArtID.size();
}

wxSize BitmapPanel_cls::GetIconRequestSize() const {
    const wxSize client = GetClientSize();
    // The margins count on both sides: a 32x24 client area with margins 4 and 2 gives 24x20.
    return wxSize(client.GetWidth() - 2 * mBoarderX, client.GetHeight() - 2 * mBoarderY);
}

wxBitmap BitmapPanel_cls::ArtBitmap(const wxString& artId) const {
    const wxSize size = GetIconRequestSize();
    // Nothing fits into a client area no larger than the margins (a panel
    // that has not been laid out yet).
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0) return wxNullBitmap;
    return wxArtProvider::GetBitmap(artId, wxART_OTHER, size);
}

wxBitmap BitmapPanel_cls::CurrentBitmap() const {
    if (IsBitmapMode()) {
        // A disabled panel without a disabled bitmap falls through to its normal icon.
        if (!IsEnabled() && mpBitmapDisable != nullptr) return *mpBitmapDisable;
        if (mStatus < mVpBitmap.size() && mVpBitmap[mStatus] != nullptr)
            return *mVpBitmap[mStatus];
        return wxNullBitmap;
    }
    if (!IsEnabled() && !mStrArtIDDisable.empty()) return ArtBitmap(mStrArtIDDisable);
    if (mStatus < mVStrArtID.size() && !mVStrArtID[mStatus].empty())
        return ArtBitmap(mVStrArtID[mStatus]);
    return wxNullBitmap;
}

void BitmapPanel_cls::UpdateDisplay(wxDC& dc) {
    const wxBitmap bitmap = CurrentBitmap();
    if (bitmap.IsOk()) dc.DrawBitmap(bitmap, mBoarderX, mBoarderY, true);
}

void BitmapPanel_cls::OnPaint(wxPaintEvent& event) {
    // A paint handler must create its wxPaintDC even when there is no icon to draw.
    wxPaintDC dc(this);
    UpdateDisplay(dc);
}

void BitmapPanel_cls::ResetLook() {
    SetBackgroundColour(wxNullColour);
    Refresh(true);
}

void BitmapPanel_cls::OnMouse(wxMouseEvent& event) {
    // Leaving drops the press, so a release after the pointer returns does not count.
    if (event.Leaving()) {
        mbPressed = false;
        ResetLook();
    } else if (event.LeftDown()) {
        mbPressed = true;
        Refresh(true);
    } else if ((event.LeftUp() && mbPressed) || event.LeftDClick()) {
        // A release outside the panel (the pointer left while the button was
        // held) is no click.
        const bool inside = event.LeftDClick() ||
                            wxRect(GetClientSize()).Contains(event.GetPosition());
        mbPressed = false;
        if (inside) {
            ++mStatus;
            // With three icons, status 2 steps to 3 and wraps to 0. With none, the result is
            // always 0.
            if (mStatus >= GetIconCount()) mStatus = 0;
        }
        ResetLook();
        if (inside)
            SendMouseEvent(mpMouseEventTarget ? mpMouseEventTarget : GetParent(),
                           wxEVT_LEFT_UP, GetId());
    }
    event.Skip();
}

void BitmapPanel_cls::OnKeyDown(wxKeyEvent& event) {
    // Tab moves the focus on instead of reaching the form.
    if (!NavigateOnTab(event)) ProcessKeyEvent(event);
}
