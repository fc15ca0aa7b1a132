// clsBitmapPanel.h -- a small clickable picture.
//
// BitmapPanel_cls is a borderless panel that shows one of several icons,
// chosen by a status index. Each completed left click (press and release
// inside the panel, or a double click) steps the status to the next icon,
// wrapping to 0, and then queues a left-button-up mouse event carrying the
// panel's id to the mouse-event target (the parent when none is set), which
// reads the new status with GetStatus().
//
// The icons are either art ids, asked for from the toolkit's art providers
// at the size of the client area less the margins (art-id mode), or bitmaps
// handed over by the owner (bitmap mode, as soon as one bitmap is added).
// Key-down events are not acted on: they are forwarded to the parent.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/string.h>

#include "gui/clsTextCtrlEX.h"
#include "gui/clsWidgetCommon.h"

class BitmapPanel_cls : public wxPanel, public WidgetEX_cls, public WidgetCommon_cls {
public:
    // parent, id, position, size: a panel without border.
    BitmapPanel_cls(wxWindow* parent, int id, wxPoint pos = wxDefaultPosition,
                    wxSize size = wxDefaultSize);
    ~BitmapPanel_cls() override;

    wxWindow* GetPWindow() override { return this; }

    // Appends an art id (art-id mode).
    void AddBitmapStr(wxString artId);
    // Appends a bitmap (bitmap mode); with own set the panel deletes it.
    void AddBitmapP(wxBitmap* bitmap, bool own);
    // The art id shown while the panel is disabled (art-id mode).
    void SetBitmapStrDisable(wxString artId);
    // The bitmap shown while the panel is disabled (bitmap mode); with own
    // set the panel deletes it. A disabled bitmap the panel owned before is
    // deleted when replaced. Returns the panel.
    BitmapPanel_cls* SetBitmapPDisable(wxBitmap* bitmap, bool own);

    // Sets the index of the icon shown and repaints. Any index is accepted;
    // one outside the icon list shows nothing.
    void SetStatus(unsigned int status);
    unsigned int GetStatus() const { return mStatus; }

    // Horizontal and vertical margin in pixels: the icon is drawn at
    // (horizontal, vertical) and asked for that much smaller than the client
    // area on each side.
    void SetBoarder(int horizontal, int vertical);

    // Fixes the panel's size: with wxVERTICAL the width becomes the height
    // times the ratio, with wxHORIZONTAL the height becomes the width times
    // the ratio (both truncated); the result is made the minimum and the
    // maximum size. Any other orientation does nothing.
    void SetAspect(int orientation, float ratio);

    // The window told about clicks; null means the parent.
    void SetMouseEventTarget(wxWindow* target) { mpMouseEventTarget = target; }

    // Number of icons: bitmaps in bitmap mode, art ids otherwise.
    size_t GetIconCount() const;
    bool IsBitmapMode() const { return !mVpBitmap.empty(); }

    // Size the art-id icons are asked for: the client size less the margins.
    wxSize GetIconRequestSize() const;

    void OnPaint(wxPaintEvent& event);
    // Draws the current icon into the given context (what a paint shows).
    void UpdateDisplay(wxDC& dc);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

private:
    // The bitmap the panel shows now; invalid when it shows nothing.
    wxBitmap CurrentBitmap() const;
    wxBitmap ArtBitmap(const wxString& artId) const;
    void ResetLook();

    int mBoarderX = 0;                 // horizontal margin
    int mBoarderY = 0;                 // vertical margin
    bool mbOwnBitmapDisable = false;   // the panel deletes mpBitmapDisable
    bool mbPressed = false;            // a left press inside, no click completed since
    uint32_t mStatus = 0;              // index of the icon shown
    wxWindow* mpMouseEventTarget = nullptr;
    std::vector<wxBitmap*> mVpBitmap;
    std::vector<bool> mVbOwnBitmap;    // parallel to mVpBitmap
    std::vector<wxString> mVStrArtID;
    wxBitmap* mpBitmapDisable = nullptr;
    wxString mStrArtIDDisable;

    wxDECLARE_EVENT_TABLE();
};
