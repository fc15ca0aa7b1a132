// clsDrawOption.cpp -- the drawing options.
#include "render/clsDrawOption.h"

#include "render/clsDrawOptionGUI.h"

// Registers the four drawing settings with their keys and default texts in one list, which both
// reading and writing of project lines go through.
DrawOption_cls::DrawOption_cls() {
    mCConfList.Add(&mCDownSizing, "DownSizing=", "1");
    mCConfList.Add(&mCSortOrder, "SortOrder=", "0");
    mCConfList.Add(&mCClassify, "Classify=", "1");
    mCConfList.Add(&mCShadow, "Shadow=", "0");
}

DrawOption_cls::~DrawOption_cls() { delete mpCGUI; }

bool DrawOption_cls::ReadStrLine(wxString line) {
    if (!mCConfList.ReadStrLineAll(line)) return false;
    // The drawer steps through the particles by this value.
    if (mCDownSizing.mValue < 1) mCDownSizing.mValue = 1;
    return true;
}

void DrawOption_cls::InstantiateGUI(wxWindow* parent) {
    // A repeated call replaces the page; on the first call the pointer is null and the delete does
    // nothing.
    delete mpCGUI;
    mpCGUI = new DrawOptionGUI_cls(this, parent);
}
