// clsTexProperty.h -- the "Texture" tool dialog that edits one object
// material at a time, and its controller.
//
// The dialog edits the material of the object or stick filter selected last
// (Main_cls::ConnectTextureToDialog): its title is "Texture::" and the
// filter's name, and every row is bound to that material. An upper form
// holds the shader, shininess, transparency and alpha rows; a notebook holds
// the pages "Bump Map" (two normal patterns with their depth and scale),
// "Mirror" (reflection) and "Interior" (index of refraction). Rows a setting
// does not use are hidden. With no material the title ends in "Not
// selected" and every row is disabled and shows values of the dialog's own.
//
// The upper form's edits are undo steps with the update mask 0x5002
// (texture, filter refresh, 3D views); the pages' edits change only the
// POV-Ray text, so their steps refresh only this dialog (0x4000).
//
// The dialog and the material it shows point to each other; whichever goes
// first (the dialog, the material, or another material connected) clears
// both links.
//
// GUI thread only.
#pragma once

#include <wx/notebook.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "gui/clsDialogControl.h"
#include "scene/clsSceneObjTexture.h"

class FrameMain_cls;
class MultiInputPanel_cls;
class TexPropertyCtrl_cls;

class TexPropertyGUI_cls : public wxDialogEXKey {
public:
    enum { ID_NOTEBOOK = 9007 };
    static constexpr int UPDATE_BIT_ROWS = 0x5002;
    static constexpr int UPDATE_BIT_PAGES = 0x4000;
    // Extra notebook height above its tallest page.
    static constexpr int NOTEBOOK_MARGIN = 30;

    TexPropertyGUI_cls(wxWindow* parent, wxBitmap icon);
    // Clears the shown material's link to the dialog.
    ~TexPropertyGUI_cls() override;

    // Edits that material (null: none) under that name; sets the title.
    void ReconnectTexture(SceneObjTexture_cls* texture, const wxString& name);
    // The notebook pages bound to the material (null: the idle values,
    // disabled), every visibility rule applied, the notebook height set.
    void ReconnectBase(SceneObjTexture_cls* texture);
    void ReconnectMirror(SceneObjTexture_cls* texture);
    void ReconnectBump(SceneObjTexture_cls* texture);
    void ReconnectInterior(SceneObjTexture_cls* texture);

    // Visibility rules: alpha while transparent; reflection minimum and
    // maximum while reflecting; depth and scale of a slot with a pattern;
    // IOR while transparent. Nothing optional shows without a material.
    void HideAndShowTexture();
    void HideAndShowMirror();
    void HideAndShowBump();
    void HideAndShowInterior();
    // Hook of the list rows (first argument: the form the list is on).
    static void HookHideAndShow(void* panel, void* argument);
    // The notebook's minimum height: its tallest page plus NOTEBOOK_MARGIN.
    void RecalcSize();
    // Every form refreshed from its variables and every visibility rule
    // applied (the refresh command after an undo or redo).
    void UpdateValuesAll();

    static TexPropertyGUI_cls* mspCThis;  // the dialog built last

    // The material shown, or null.
    SceneObjTexture_cls* mpCTexture = nullptr;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // upper form
    wxNotebook* mpCNotebook = nullptr;
    MultiInputPanel_cls* mpCBumpPanel = nullptr;
    MultiInputPanel_cls* mpCMirrorPanel = nullptr;
    MultiInputPanel_cls* mpCInteriorPanel = nullptr;
    wxString mStrTitlePrefix;

    // Upper form.
    int mRowShader = -1, mRowShininess = -1, mRowTransmit = -1, mRowAlpha = -1;
    // Mirror page.
    int mRowReflectType = -1, mRowReflectMin = -1, mRowReflectMax = -1;
    // Bump page, per slot.
    int mARowNormal[2] = {-1, -1}, mARowDegree[2] = {-1, -1}, mARowScale[2] = {-1, -1};
    // Interior page.
    int mRowIOR = -1;

    // What the rows show while no material is shown.
    int mIdleShader = 2;
    int mIdleShininess = 10;
    int mIdleTransmit = 0;
    float mIdleAlpha = 1.0f;
    int mIdleReflectType = 0;
    float mIdleReflectMin = 0.2f;
    float mIdleReflectMax = 0.5f;
    float mIdleIOR = 1.0f;
    int mIdleNormalPattern[2] = {0, 0};
    float mIdleNormalDegree[2] = {0.3f, 0.3f};
    float mIdleNormalScale[2] = {1.0f, 1.0f};

private:
    void SetMNumParam();
    void SetMNumBump();
    void SetMNumMirror();
    void SetMNumInterior();
    // The upper form's rows bound to the material or to the idle values.
    void BindUpper(SceneObjTexture_cls* texture);
    // The form laid out again and the dialog fitted.
    void Refit();
    bool IsTransparent();
};

class TexPropertyCtrl_cls : public DialogControl_cls {
public:
    // Main window (the dialog's parent; null: built on first use) and the
    // art id of the dialog's icon.
    TexPropertyCtrl_cls(FrameMain_cls* frameMain, wxString artId);

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // Nothing: the main window refreshes the dialog through its command.
    void UpdateItems(bool flag) override;

    // The dialog's ReconnectTexture, then a fit. Without a dialog nothing is
    // kept: a dialog built later starts with no material.
    void ReconnectTexture(SceneObjTexture_cls* texture, wxString name);

    FrameMain_cls* mpCFrameMain;
    wxString mArtID;
    wxWeakRef<TexPropertyGUI_cls> mpCDialog;
};
