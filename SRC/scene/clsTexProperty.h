// clsTexProperty.h -- the "Texture" tool dialog that edits one object
// material at a time.
//
// Stand-in: a controller whose dialog holds one form panel and shows
// "Texture::" and the label of the material it was given ("Not selected"
// without one). The dialog is built at start-up when the main window is
// given, else on first use. The full material editor replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/string.h>
#include <wx/weakref.h>

#include "gui/clsDialogControl.h"
#include "scene/clsSceneObjTexture.h"

class FrameMain_cls;
class MultiInputPanel_cls;
class TexPropertyCtrl_cls;

class TexPropertyGUI_cls : public wxDialogEXKey {
public:
    TexPropertyGUI_cls(wxWindow* parent, wxBitmap icon);

    // Edits that material (null: none) under that label; sets the title.
    void ReconnectTexture(SceneObjTexture_cls* texture, const wxString& label);

    // The material shown, or null; never dereferenced here.
    SceneObjTexture_cls* mpCTexture = nullptr;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;

private:
    wxString mStrNote;
};

class TexPropertyCtrl_cls : public DialogControl_cls {
public:
    // Main window (the dialog's parent; null: built on first use) and the
    // art id of the dialog's icon.
    TexPropertyCtrl_cls(FrameMain_cls* frameMain, wxString artId);

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: refreshes its form.
    void UpdateItems(bool flag) override;

    // Makes the editor edit that material (null: none) under that label;
    // a dialog built later starts with it.
    void ReconnectTexture(SceneObjTexture_cls* texture, wxString label);

    FrameMain_cls* mpCFrameMain;
    wxString mArtID;
    wxWeakRef<TexPropertyGUI_cls> mpCDialog;
    SceneObjTexture_cls* mpCTexture = nullptr;
    wxString mStrTextureLabel;
};
