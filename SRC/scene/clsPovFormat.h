// clsPovFormat.h -- the output-format and render-range option groups of the
// POV-Ray controller.
//
// PovFormat_cls: image format and size (with the output-size presets),
// antialiasing, jitter, display, pause, alpha, fast colouring, absolute
// paths and the bounding method; it writes the first lines of every
// renderer settings file. PovRender_cls: which frames an animation export
// covers and the number of its first file. Each owns one page ("Format",
// "RenderType") of the POV-Ray settings dialog; the rows are undoable value
// edits.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "render/clsImgSizeTemplate.h"
#include "scene/clsPovOptions.h"

class PovRayCtrl_cls;
class wxBoxSizer;
class wxWindow;

class PovFormat_cls : public PovOptions_cls {
public:
    static constexpr int NUM_FORMAT = 8;

    explicit PovFormat_cls(PovRayCtrl_cls* owner);
    ~PovFormat_cls();

    // Clears the settings list and registers the 14 items with their defaults.
    void SetToDefault();
    // Builds the "Format" page on the parent (the sizer is not used: the
    // dialog makes the page a notebook page).
    void SetMNumFormat(wxBoxSizer* sizer, wxWindow* parent);
    // The page's list hook: HideAndShow, then the dialog is re-fitted.
    static void HookHideAndShow(void* panel, void* data);
    // A preset other than "Custom" sets the width and height and hides the
    // custom-size line; "Custom" shows it and keeps the size.
    void HideAndShow();

    // The group's lines of the renderer settings file written at path (a
    // name ending in ".ini"): size, display, pause, version, gamma, block
    // size and pattern, bounding, antialiasing, jitter, colour depth, output
    // type and alpha, then the quoted scene and image names taken from path.
    wxString GetStrPovFormat(wxString path) const;
    // As the base, then the preset follows the width and height read.
    void ReadStrLine(const wxString& line);

    // The list entries of the format list ("PNG(3x8bit)" ...).
    static const wxString msAStrFormat[NUM_FORMAT];

    ImgSizeTemplate_cls mCImgSizeTemplate;
    PovRayCtrl_cls* mpCPovRayCtrl;
    wxString mAStrFormatLetter[NUM_FORMAT];  // the renderer's output-type letters

    ConfItemUINT_cls mCOutputFormat;         // "PovOutputFomat="
    ConfItemINT_cls mCWidth;                 // "PovCameraWidth="
    ConfItemINT_cls mCHeight;                // "PovCameraHeight="
    ConfItemBOOL_cls mCAntialias;            // "PovAntialias="
    ConfItemBOOL_cls mCDisplay;              // "PovDisplay="
    ConfItemBOOL_cls mCPauseWhenDone;        // "PovPauseWhenDone="
    ConfItemBOOL_cls mCJitter;               // "PovJitter="
    ConfItemBOOL_cls mCOutputAlpha;          // "PovOutputAlpha="
    ConfItemFLOAT_cls mCAntiAliasThreshold;  // "PovAntiAliasThreshold=" (advanced dialog)
    ConfItemINT_cls mCAntiAliasDepth;        // "PovAntiAliasDepth=" (advanced dialog)
    ConfItemFLOAT_cls mCJitterAmount;        // "PovJitterAmount="
    ConfItemBOOL_cls mCFastColoring;         // "PovFastColoring="
    ConfItemBOOL_cls mCFileAbsolute;         // "PovFileAbsolute="
    ConfItemUINT_cls mCBoundingMethod;       // "PovBoundingMethod=" (advanced dialog)

    static PovFormat_cls* mspCThis;
};

class PovRender_cls : public PovOptions_cls {
public:
    explicit PovRender_cls(PovRayCtrl_cls* owner);
    ~PovRender_cls();

    void SetToDefault();
    // Builds the "RenderType" page on the parent.
    void SetMNumFormat(wxWindow* parent);
    // Shows the custom-range line only for the custom region.
    void HideAndShow();
    static void HookHideAndShow(void* panel, void* data);
    // "Calc. Auto": the number of the first animation file, so that the
    // files of the chosen region are numbered as in a sequence counted from
    // frame 0. Written directly (no undo step), then the page is refreshed.
    void AutoCalc();
    static void HookAutoCalc(void* panel, void* data);

    PovRayCtrl_cls* mpCPovRayCtrl;
    int mRowIndexCustom = -1;  // the custom-range line

    ConfItemUINT_cls mCRenderRegion;  // "PovRenderRegion=": 0 working area, 1 all, 2 custom
    ConfItemINT_cls mCRegionMin;      // "PovRegionCustomMin="
    ConfItemINT_cls mCRegionMax;      // "PovRegionCustomMax="
    ConfItemINT_cls mCAnimNinit;      // "PovRenderAnimNinit="

    static PovRender_cls* mspCThis;
};
