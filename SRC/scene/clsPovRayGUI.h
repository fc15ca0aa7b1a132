// clsPovRayGUI.h -- the "Pov-Ray Rendering Configure" tool dialog of the
// POV-Ray controller.
//
// The renderer path and the working folder (each with a lamp: green when the
// text names an executable file or an existing folder, red otherwise, updated
// at every keystroke), the file-name patterns of snapshot and animation
// exports and the current file number; the pages of the five option groups
// in two notebooks ("Radiosity", "Photons", "Focal Blur" and "Format",
// "RenderType"); the buttons that export and render a snapshot or an
// animation (they queue the commands 6085 to 6088 to the window that owns
// the dialog, which calls the controller), "Advanced" and "Set to Defalt".
// The fields are copied into the controller's settings whenever it forms
// file names (UpdateFromText), so what they show is what exports use.
// Command 6089 (a render has ended) refreshes the buttons.
//
// GUI thread only.
#pragma once

#include <functional>

#include <wx/string.h>

#include "gui/clsDialogControl.h"

class AtoSTextCtrl_cls;
class AtoiSpinCtrl_cls;
class PovRayCtrl_cls;
class wxButtonEX;
class wxCommandEvent;
class wxNotebook;
class wxPanel;

class PovRayGUI_cls : public wxDialogEXKey {
public:
    // Window ids.
    enum {
        ID_BUTTON_PATH_POVRAY = 6540,
        ID_BUTTON_WORKING_DIR = 6541,
        ID_BUTTON_EXPORT_SNAP = 6542,
        ID_BUTTON_EXPORT_ANIM = 6543,
        ID_BUTTON_RENDER_SNAP = 6544,
        ID_BUTTON_RENDER_ANIM = 6545,
        ID_BUTTON_ADVANCED = 6547,
        ID_BUTTON_DEFAULT = 6548,
        ID_TEXT_PATH_POVRAY = 6549,
        ID_TEXT_WORKING_DIR = 6550,
        ID_NOTEBOOK_FORMAT = 9005,
        ID_NOTEBOOK_EFFECTS = 9006,
    };

    PovRayGUI_cls(PovRayCtrl_cls* ctrl, wxWindow* parent);
    ~PovRayGUI_cls() override;

    // The format notebook (Format, RenderType) and the effects notebook
    // (Radiosity, Photons, Focal Blur) with the option groups' pages.
    void SetMNumBook1();
    void SetMNumBook2();
    // Each notebook is as tall as its tallest page plus 30 pixels.
    void RecalcSize();
    // Enables the export snapshot, export animation, render snapshot and
    // render animation buttons one by one; the fifth flag the advanced, the
    // default and both browse buttons together.
    void EnableButtons(bool exportSnap, bool exportAnim, bool renderSnap, bool renderAnim, bool others);
    // Enables or disables the Format, Radiosity, Photons and RenderType pages.
    void EnableAllOptions(bool enable);
    // Labels, colours and enabling of the buttons from the controller's
    // export, animation-render and renderer-idle states.
    void UpdateButtonLabel();
    // The fields into the controller's settings: paths, patterns and the
    // current number (first line of each text).
    void UpdateFromText();
    // The controller's settings into the fields.
    void UpdateFields();
    // Whether the renderer path field names an executable file, and whether
    // the working folder field names an existing folder; each colours its
    // lamp and sets its tooltip.
    bool CheckFileExistencePov();
    bool CheckFileExistenceWorkdir();
    // Before an export (0) or a render (1): true when the renderer path is
    // fine, otherwise asks "Path discrepancy." ... "Continue?" (title
    // "Warning") and answers whether Yes was chosen.
    bool CheckConsistency(int kind);

    void OnTextRefPov(wxCommandEvent& event);
    void OnTextRefWorkdir(wxCommandEvent& event);
    void OnButtonPathPovray(wxCommandEvent& event);
    void OnButtonWorkingDir(wxCommandEvent& event);
    void OnButtonExportSnap(wxCommandEvent& event);
    void OnButtonExportAnim(wxCommandEvent& event);
    void OnButtonRenderSnap(wxCommandEvent& event);
    void OnButtonRenderAnim(wxCommandEvent& event);
    void OnButtonDefault(wxCommandEvent& event);
    void OnButtonAdvanced(wxCommandEvent& event);
    void OnMenuPovUpdateLabel(wxCommandEvent& event);

    // The folder chooser of the browse button: parent, message and the
    // folder to start in; true with the chosen folder, false when cancelled.
    // Empty: the toolkit's folder dialog. Tests put one of their own here.
    static std::function<bool(wxWindow* parent, const wxString& message, const wxString& start,
                              wxString* chosen)>
        msFuncChooseFolder;

    PovRayCtrl_cls* mpCPovRayCtrl;
    wxPanel* mpCLampPov = nullptr;                  // renderer lamp, 10x10
    wxPanel* mpCLampWorkdir = nullptr;              // working folder lamp
    AtoSTextCtrl_cls* mpCTextPathPov = nullptr;     // "PathPovRay=", id 6549
    AtoSTextCtrl_cls* mpCTextPathWork = nullptr;    // "PathPovWork=", id 6550
    AtoSTextCtrl_cls* mpCTextFileSnap = nullptr;    // "FilePovSnap="
    AtoSTextCtrl_cls* mpCTextFileAnim = nullptr;    // "FilePovAnim="
    AtoiSpinCtrl_cls* mpCSpinNumber = nullptr;      // the current file number
    wxButtonEX* mpCButtonPathPov = nullptr;         // id 6540, "..."
    wxButtonEX* mpCButtonWorkDir = nullptr;         // id 6541, "..."
    wxButtonEX* mpCButtonExportSnap = nullptr;      // id 6542
    wxButtonEX* mpCButtonExportAnim = nullptr;      // id 6543
    wxButtonEX* mpCButtonRenderSnap = nullptr;      // id 6544
    wxButtonEX* mpCButtonRenderAnim = nullptr;      // id 6545
    wxButtonEX* mpCButtonAdvanced = nullptr;        // id 6547
    wxButtonEX* mpCButtonDefault = nullptr;         // id 6548
    wxNotebook* mpCNoteBook1 = nullptr;             // format notebook, id 9005
    wxNotebook* mpCNoteBook2 = nullptr;             // effects notebook, id 9006

    static PovRayGUI_cls* mspCThis;

private:
    // Colours the lamp and sets its tooltip; returns ok.
    static bool SetLamp(wxPanel* lamp, bool ok);
    // Queues the menu command to the window that owns the dialog.
    void SendCommand(int id);

    wxDECLARE_EVENT_TABLE();
};
