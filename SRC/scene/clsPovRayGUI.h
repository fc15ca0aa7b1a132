// clsPovRayGUI.h -- the "Pov-Ray Rendering Configure" tool dialog of the
// POV-Ray controller.
//
// Stand-in: the renderer path, working folder, the two file-name patterns
// and the current file number as one form; the pages of the five option
// groups in two notebooks ("Radiosity", "Photons", "Focal Blur" and
// "Format", "RenderType"); the "Advanced" and "Set to Defalt" buttons. No
// lamps and no export or render buttons yet.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "gui/clsDialogControl.h"

class MultiInputPanel_cls;
class PovRayCtrl_cls;
class wxButtonEX;
class wxCommandEvent;
class wxNotebook;

class PovRayGUI_cls : public wxDialogEXKey {
public:
    PovRayGUI_cls(PovRayCtrl_cls* ctrl, wxWindow* parent);
    ~PovRayGUI_cls() override;

    // The format notebook (Format, RenderType) and the effects notebook
    // (Radiosity, Photons, Focal Blur) with the option groups' pages.
    void SetMNumBook1();
    void SetMNumBook2();
    // Each notebook is as tall as its tallest page plus 30 pixels.
    void RecalcSize();
    // The fields into the controller's settings: paths, patterns and the
    // current number.
    void UpdateFromText();
    // The controller's settings into the fields.
    void UpdateFields();
    // Whether the renderer path field names an executable file, and whether
    // the working folder field names an existing folder.
    bool CheckFileExistencePov();
    bool CheckFileExistenceWorkdir();

    void OnButtonAdvanced(wxCommandEvent& event);
    void OnButtonDefault(wxCommandEvent& event);

    PovRayCtrl_cls* mpCPovRayCtrl;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;  // the paths form
    wxNotebook* mpCNoteBook1 = nullptr;             // format notebook, id 9005
    wxNotebook* mpCNoteBook2 = nullptr;             // effects notebook, id 9006
    wxButtonEX* mpCButtonAdvanced = nullptr;        // id 6547
    wxButtonEX* mpCButtonDefault = nullptr;         // id 6548

    static PovRayGUI_cls* mspCThis;
};
