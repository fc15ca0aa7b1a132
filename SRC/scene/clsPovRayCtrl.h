// clsPovRayCtrl.h -- the POV-Ray exporter and renderer controller and its
// "Pov-Ray Rendering Configure" tool dialog.
//
// Stand-in: the two settings parts, each with one integer item -- the
// machine-wide "StandInPovRayConfigure=" and the project part's
// "StandInPovRayProject=", both default 0 -- and the start, stop and queue
// protocol of an animation export as flags and counters; nothing is
// written and no renderer runs. The dialog holds one form panel and is
// built on first use. The working folder "PathPovWork=" (machine-wide;
// default: the current folder and "/POV"), the file-name helpers and the
// static texture writers of the particles, grids and objects are the
// controller's own; the stand-in's texture writers always use the layered
// texture (no fast-colouring setting) and its per-object photon block is
// empty. The full POV-Ray controller replaces this unit.
//
// GUI thread only, except mbPovRayIdle, which a render thread sets.
#pragma once

#include <atomic>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsDialogControl.h"
#include "scene/clsPovSerialize.h"

class FrameMain_cls;
class GLAttribute_cls;
class MultiInputPanel_cls;
class PDataBlock_cls;
class PovRayCtrl_cls;

class PovRayGUI_cls : public wxDialogEXKey {
public:
    PovRayGUI_cls(PovRayCtrl_cls* ctrl, wxWindow* parent);

    PovRayCtrl_cls* mpCCtrl;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;

private:
    wxString mStrNote;
};

class PovRayCtrl_cls : public DialogControl_cls, public PovSerialize_cls {
public:
    // The single instance; set by the constructor, cleared by the destructor.
    static PovRayCtrl_cls* mspCThis;

    PovRayCtrl_cls(FrameMain_cls* frameMain, wxString artId);
    ~PovRayCtrl_cls();
    PovRayCtrl_cls(const PovRayCtrl_cls&) = delete;
    PovRayCtrl_cls& operator=(const PovRayCtrl_cls&) = delete;

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: refreshes its form.
    void UpdateItems(bool flag) override;

    // Offers the line to both settings parts; the line is not changed. True
    // when an item took it.
    bool ReadStrLine(wxString& line);
    // The machine-wide lines.
    wxString SerializeForConfigure() const;
    // Appends the project lines to out.
    void Serialize(wxString& out) const;

    // While an animation export (with or without rendering) runs: stops it
    // and returns false. Otherwise starts one, to be rendered when render
    // is 1, and returns true.
    bool StartExportPovAnim(int render);
    // Ends the animation export; when it was to be rendered, its (here
    // empty) render queue is worked off by the following idle steps.
    void AbortExportPovAnim();
    // Idle step: while a render queue is pending, the renderer is idle and
    // no export runs, starts the next render. The stand-in's queue is
    // always empty, so the pending rendering simply ends.
    void ProcessRenderPovAnim();
    // Appends the POV-Ray text of the block's particles, drawn with the four
    // type attributes at the time offset. Stand-in: counts the call and
    // appends nothing.
    void GetPovStringParticle(wxString& text, PDataBlock_cls* block, GLAttribute_cls** attributes,
                              double offset);
    // The scene files of one snapshot (for rendering: the renderer's
    // settings too), and the render of the files just written. Stand-in:
    // counted only.
    void ExportPovSnap(int frame, bool forRendering);
    void RenderPovSnap(int frame);

    // The working folder followed by "/" when absolute, otherwise "./".
    wxString GetWorkingDirWithSep(bool absolute) const;
    // path relative to the working folder (native format): with the folder
    // /w, /w/meshes/a.pov gives meshes/a.pov and /x/a.pov gives ../x/a.pov.
    wxString GetStrRelativePath(wxString path) const;

    // POV-Ray texture text of a material given as three RGBA colours
    // (ambient, diffuse, specular; 0..1), a roughness and extra finish text
    // put inside each finish; with filterAlpha the transmit value follows the
    // macro parameter FilterAlpha. Every line starts with indent.
    static wxString GetStrPovTextureColor(wxString indent, float colours[3][4], float roughness,
                                          wxString extra, bool filterAlpha);
    // One pigment, one finish.
    static wxString GetStrPovTextureFastColor(wxString indent, float colours[3][4],
                                              float roughness, wxString extra, bool filterAlpha);
    // Three averaged layers for the ambient, diffuse and specular terms.
    static wxString GetStrPovTextureGLColor(wxString indent, float colours[3][4], float roughness,
                                            wxString extra, bool filterAlpha);
    // The finish of layer 0 (ambient), 1 (diffuse) or 2 (specular), closed
    // by "}]".
    static wxString GetStrPovTextureFinish(int layer, float roughness, wxString extra);
    // The per-object photons block.
    static wxString GetStrPovPhotonSetting(double a, double b, double c, bool flag);

    FrameMain_cls* mpCFrameMain;
    wxString mArtID;
    wxWeakRef<PovRayGUI_cls> mpCPovRayGUI;
    std::atomic<bool> mbPovRayIdle{true};
    bool mbExportingAnim = false;
    bool mbRenderingAnim = false;
    // Set by the background filters once they have written their text in
    // the current export; every snapshot export and the start of every
    // animation export clear it (the background filters' include files are
    // then written anew).
    int mbCommonBGWritten = 0;
    ConfItemList_cls mCConfListConfigure;
    ConfItemINT_cls mCStandInConfigure;
    ConfItemSTR_cls mCPathPovWork;
    ConfItemList_cls mCConfListProject;
    ConfItemINT_cls mCStandInProject;
    // Calls so far.
    int mNumStartExportPovAnim = 0;
    int mNumAbortExportPovAnim = 0;
    int mNumProcessRenderPovAnim = 0;
    int mNumGetPovStringParticle = 0;
    int mNumExportPovSnap = 0;
    int mNumRenderPovSnap = 0;
};
