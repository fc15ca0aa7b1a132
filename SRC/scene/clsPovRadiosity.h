// clsPovRadiosity.h -- the radiosity option group of the POV-Ray controller.
//
// Switches the renderer's radiosity on (pretrace only or fully traced) and
// holds its parameters; writes the radiosity block of the scene's global
// settings and the radiosity lines of the renderer settings file, and checks
// the pretrace file the renderer is told to save or load. Owns the
// "Radiosity" page of the POV-Ray settings dialog; the expert rows (minimum
// reuse, nearest count, high reproducibility) show only with the
// controller's "PovTweaks=" at 1.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "scene/clsPovOptions.h"

class PovRayCtrl_cls;
class wxWindow;

class PovRadiosity_cls : public PovOptions_cls {
public:
    explicit PovRadiosity_cls(PovRayCtrl_cls* owner);
    ~PovRadiosity_cls();

    // Clears the settings list and registers the 14 items.
    void SetToDefault();
    // Builds the "Radiosity" page on the parent (the text is not used).
    void SetMNumRadiosity(wxWindow* parent, wxString* unused);
    void HideAndShow();
    static void HookHideAndShow(void* panel, void* data);

    // Whether the pretrace file can be used: true without radiosity or
    // without reuse; false for the path "NONE" and for a path that the
    // renderer settings file cannot hold (a double quote or a control
    // character); saving needs a writable folder (its check is written to
    // standard output as "PathCheck= " and the folder), loading a readable
    // file.
    bool IsRadiosityFormatOK();
    // The radiosity block of the global settings; empty without radiosity.
    wxString GetStrPovGlobal() const;
    // The radiosity lines of the renderer settings file; empty without
    // radiosity. The pretrace lines appear only when the check passes.
    wxString GetStrPovIni();

    PovRayCtrl_cls* mpCPovRayCtrl;
    wxString mAStrOnOff[2];  // "off", "on"

    // Rows that the show/hide step touches.
    int mRowRecursion = -1;
    int mRowCount = -1;
    int mRowError = -1;
    int mRowMinimumReuse = -1;
    int mRowNearestCount = -1;
    int mRowHighReproduce = -1;
    int mRowTrace = -1;
    int mRowFlags = -1;
    int mRowReuse = -1;

    ConfItemUINT_cls mCType;             // "PovRadiosityType=": 0 off, 1 pretrace only, 2 fully
    ConfItemUINT_cls mCReuse;            // "PovRadiosityReuse=": 0 no, 1 save, 2 load
    ConfItemSTR_cls mCPathDir;           // "PovRadiosityPathDir=": "NONE" names no file
    ConfItemINT_cls mCCount;             // "PovRadiosityCount="
    ConfItemFLOAT_cls mCError;           // "PovRadiosityError="
    ConfItemFLOAT_cls mCMinimumReuse;    // "PovRadiosityMinimumReuse="
    ConfItemINT_cls mCRecursionLimit;    // "PovRadiosityRecursionLimit="
    ConfItemINT_cls mCNearestCount;      // "PovRadiosityNearestCount="
    ConfItemFLOAT_cls mCTraceStart;      // "PovRadiosityTraceStrat="
    ConfItemFLOAT_cls mCTraceEnd;        // "PovRadiosityTraceEnd="
    ConfItemBOOL_cls mCZeroAmbient;      // "PovRadiosityZeroAmbient="
    ConfItemBOOL_cls mCMedia;            // "PovRadiosityMedia="
    ConfItemBOOL_cls mCNormal;           // "PovRadiosityNormal="
    ConfItemUINT_cls mCHighReproduce;    // "PovRadHighReproduce=": 0 off, 1 on

    static PovRadiosity_cls* mspCThis;
};
