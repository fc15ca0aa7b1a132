// clsIconSelector.h -- a strip of small icons, one of them selected.
//
// IconSelector_cls draws its cells (20 x 20 pixels each, the icon 2 pixels
// in from the cell's corner) side by side, marks the selected one yellow and
// writes "selected/count" beside the strip. A left click on a cell selects it
// and queues a combo-box-selected command event with the selector's window id
// to the parent window, which reads the index back with GetValueInt(). The
// selector never writes anything else.
//
// The number of cells (mIconCount) normally equals the number of icons, but an
// owner may set it differently (SetIconCount): with exactly one icon every
// cell shows it, with as many icons as cells each cell shows its own, and
// otherwise the cells stay empty.
//
// The client size is measured once, at the first paint; the strip is centred
// vertically in that height for the life of the control.
#pragma once

#include <vector>

#include <wx/dc.h>
#include <wx/icon.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/string.h>

#include "gui/clsTextCtrlEX.h"

class IconSelector_cls : public wxPanel, public WidgetEX_cls, public TabCtrl_cls {
public:
    static constexpr int kCellSize = 20;   // width and height of a cell
    static constexpr int kIconOffset = 2;  // icon inset from the cell's corner
    static constexpr int kIconSize = 16;   // side of the icons in the image list

    // parent, id, selected index, count (replaced by the number of icons),
    // the icons (may be null: no icons), position, size.
    IconSelector_cls(wxWindow* parent, int id, unsigned int selected, unsigned int count,
                     std::vector<wxIcon>* icons, wxPoint pos = wxDefaultPosition,
                     wxSize size = wxDefaultSize);
    ~IconSelector_cls() override;

    wxWindow* GetPWindow() override { return this; }

    // Replaces the icons; the number of cells becomes their number.
    void RemakeImageList(std::vector<wxIcon>* icons);

    int GetValueInt() const { return mSelectedIndex; }
    // Any index is accepted; one outside the cells marks none.
    void SetValueInt(int index);

    // Number of cells, which may differ from the number of icons.
    int GetIconCount() const { return mIconCount; }
    void SetIconCount(int count);
    // Number of icons held in the image list.
    int GetImageCount() const;

    // The text shown beside the strip: the selected index and the number of
    // cells, both unsigned, joined by "/".
    wxString GetCountText() const;

    // The icon drawn in a cell: its index in the image list, -1 for none.
    int IconIndexForCell(int cell) const;

    // Draws what a paint shows into the context, measuring the client size
    // first if no paint has done so yet.
    void Draw(wxDC& dc);

private:
    void AddIcons(std::vector<wxIcon>* icons);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    wxImageList* mpImageList = nullptr;  // the icons, owned
    int mSelectedIndex = 0;
    int mIconCount = 0;                  // number of cells
    int mTextHeight = 18;                // height allowed for the text
    int mWidth = 0;                      // client width, taken at the first paint
    int mHeight = -1;                    // client height; -1 until measured

    wxDECLARE_EVENT_TABLE();
};
