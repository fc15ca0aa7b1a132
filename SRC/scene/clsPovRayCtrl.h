// clsPovRayCtrl.h -- the POV-Ray exporter and renderer controller and its
// "Pov-Ray Rendering Configure" tool dialog.
//
// Stand-in: the two settings parts, each with one integer item -- the
// machine-wide "StandInPovRayConfigure=" and the project part's
// "StandInPovRayProject=", both default 0 -- and the start, stop and queue
// protocol of an animation export as flags and counters; nothing is
// written and no renderer runs. The dialog holds one form panel and is
// built on first use. The full POV-Ray controller replaces this unit.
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

class PovRayCtrl_cls : public DialogControl_cls {
public:
    PovRayCtrl_cls(FrameMain_cls* frameMain, wxString artId);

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

    FrameMain_cls* mpCFrameMain;
    wxString mArtID;
    wxWeakRef<PovRayGUI_cls> mpCPovRayGUI;
    std::atomic<bool> mbPovRayIdle{true};
    bool mbExportingAnim = false;
    bool mbRenderingAnim = false;
    ConfItemList_cls mCConfListConfigure;
    ConfItemINT_cls mCStandInConfigure;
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
