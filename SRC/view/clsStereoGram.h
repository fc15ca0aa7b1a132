// clsStereoGram.h -- the stereo output settings and their dialog.
//
// Stand-in: the key-framed "Stereogram" group (the distance of the eyes),
// one settings item of a key of its own, the project section and a dialog
// with a form panel. The full stereo output replaces this unit.
//
// GUI thread only.
#pragma once

#include <istream>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsDialogControl.h"

class FrameMain_cls;
class MultiInputPanel_cls;
class ParamGroup_cls;
class StereoGram_cls;

class StereoGramGUI_cls : public wxDialogEXKey {
public:
    StereoGramGUI_cls(StereoGram_cls* parent, wxWindow* window, wxPoint pos, wxSize size);

    // Shows the rows that fit the stereo mode.
    void HideAndShowItems();

    static MultiInputPanel_cls* mpCMInputPanel;
    static StereoGram_cls* mspCParent;
    int mNumHideAndShow = 0;
};

class StereoGram_cls : public DialogControl_cls {
public:
    // Main window (may be null: no dialog) and the art id of the icon. The
    // dialog is built here when there is a main window.
    StereoGram_cls(FrameMain_cls* frameMain, wxString artId);
    ~StereoGram_cls() override;

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    void UpdateItems(bool flag) override;

    // The settings line, and on "--StereoGram" the group's block.
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    wxString Serialize() const;
    // Shows the group's timeline rows when stereo output is on.
    void UpdateTLShown();

    FrameMain_cls* mpCFrameMain;
    wxString mArtID;
    ParamGroup_cls* mpCParamGroup;  // "Stereogram"; owned
    StereoGramGUI_cls* mpCStereoGramGUI = nullptr;
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCStandIn;
    int mNumUpdateTLShown = 0;
};
