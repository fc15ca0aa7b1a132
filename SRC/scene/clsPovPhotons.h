// clsPovPhotons.h -- the photon, focal-blur and advanced option groups of
// the POV-Ray controller.
//
// PovPhotons_cls: photon mapping on or off, count and trace depth; writes
// the photons block of the global settings and the per-object photons
// block ("Photons" page). PovFocalBlur_cls: the camera's depth of field;
// writes the aperture, sample and focal-point lines of the camera block
// ("Focal Blur" page). PovAdvanced_cls: the scene's maximum trace level and
// a small modal dialog that also edits the output-format group's antialias
// threshold and depth and its bounding method.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "scene/clsPovOptions.h"
#include "view/clsPositionAndDirection.h"

class PovFormat_cls;
class wxWindow;

class PovPhotons_cls : public PovOptions_cls {
public:
    PovPhotons_cls();
    ~PovPhotons_cls();

    void SetToDefault();
    // Builds the "Photons" page on the parent (the text is not used).
    void SetMNumPhotons(wxWindow* parent, wxString* unused);
    // The count and trace rows are shown only while photons are on.
    void HideAndShow();
    static void HookHideAndShow(void* panel, void* data);

    // The photons block of the global settings; empty while photons are off.
    wxString GetStrPovGlobal() const;
    // Photons add no line to the renderer settings file: always empty.
    wxString GetStrPovIni() const;
    // One object's photons block from a (refraction: off above 0.8, collect:
    // off below 0.1), b and c (reflection: off when b < 0.1 and c < 0.2) and
    // the no-target flag; empty while photons are off.
    wxString GetStrPovPhotonSetting(double a, double b, double c, bool noTarget) const;

    int mRowType = -1;
    int mRowCount = -1;
    int mRowMaxTrace = -1;

    ConfItemUINT_cls mCType;      // "PovPhotonsType=": 0 off, 1 on
    ConfItemINT_cls mCCount;      // "PovPhotonsCount=": thousands
    ConfItemINT_cls mCMaxTrace;   // "PovPhotonsMaxTrace="

    static PovPhotons_cls* mspCThis;
};

class PovFocalBlur_cls : public PovOptions_cls {
public:
    PovFocalBlur_cls();
    ~PovFocalBlur_cls();

    void SetToDefault();
    // Builds the "Focal Blur" page on the parent.
    void SetMNumFocalBlur(wxWindow* parent);
    // Off: only the list; on: scale, quality and focus type, with the
    // distance for type 3 and the location for type 4.
    void HideAndShow();
    static void HookHideAndShow(void* panel, void* data);

    // The camera's focal-blur lines from its placement, the anchor position,
    // the aperture base and the stereo focus distance; empty while off.
    wxString GetPovStrFocalBlur(PositionAndDirection_cls camera, Position_cls anchor,
                                double apertureBase, double stereoDistance) const;

    int mRowType = -1;
    int mRowScale = -1;
    int mRowQuality = -1;
    int mRowLocationType = -1;
    int mRowDistance = -1;
    int mRowLocation = -1;

    ConfItemUINT_cls mCType;              // "PovFocalBlur=": 0 off, 1 on
    ConfItemFLOAT_cls mCScale;            // "PovFocalBlurScale="
    ConfItemINT_cls mCQuality;            // "PovFocalBlurQuality=": 0 .. 5
    ConfItemUINT_cls mCLocationType;      // "PovFocusLocationType=": origin, anchor, stereo focus, distance, numeric
    ConfItemFLOAT_cls mCDistance;         // "PovFocusDistance="
    ConfItemFLOATARRAY_cls mCLocation;    // "PovFocusLocation="

    static PovFocalBlur_cls* mspCThis;
};

class PovAdvanced_cls {
public:
    explicit PovAdvanced_cls(PovFormat_cls* format);
    PovAdvanced_cls(const PovAdvanced_cls&) = delete;
    PovAdvanced_cls& operator=(const PovAdvanced_cls&) = delete;

    void SetToDefault();
    // The modal "Pov-Ray Advanced Settings" dialog: maximum trace level,
    // antialias threshold and depth, bounding method. OK keeps the edits,
    // Cancel drops them.
    void OpenDialog(wxWindow* parent);
    // "\tmax_trace_level " and the level, one line.
    wxString GetStrPovGlobal() const;
    void ReadStrLine(const wxString& line);
    wxString Serialize() const;

    PovFormat_cls* mpCFormat;
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCMaxTraceLevel;  // "PovMaxTraceLevel="
};
