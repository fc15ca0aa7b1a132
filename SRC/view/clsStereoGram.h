// clsStereoGram.h -- the stereo output settings and their dialog.
//
// Stand-in: the key-framed "Stereogram" group (the distance of the eyes),
// one settings item of a key of its own, the project section and a dialog
// with a form panel; the views' side of the paint with stereo off: one
// centre eye, its per-eye result buffer 0, and buffer 0 composed over the
// window. The full stereo output replaces this unit.
//
// GUI thread only.
#pragma once

#include <istream>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsDialogControl.h"

class FBO_cls;
class FrameMain_cls;
class MainGLCanvas_cls;
class MultiInputPanel_cls;
class PositionAndDirection_cls;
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

    // --- The views' paint ---------------------------------------------------
    // The client size of the view about to paint (the flag is not used).
    void SetInfo(int width, int height, bool flag);
    // Buffers a view renders (1: stereo off) and the eye code of buffer i
    // (0: the centre eye).
    int GetStereoNum() const { return 1; }
    int GetStereoEye(int buffer) const {
        (void)buffer;
        return 0;
    }
    // Moves a camera copy to the eye; the centre eye leaves it as it is.
    void ModifyByStereogram(PositionAndDirection_cls* camera, int eye) const;
    // The focus mark (none without stereo).
    void DrawFocus(PositionAndDirection_cls camera, double t, double size) const;
    // Buffer i made mFBOSize square (created when missing).
    void PrepareStereogram(int i);
    // Clears every existing per-eye buffer.
    void ClearFBO();
    // Binds buffer i without clearing its colour (bakes add up), and ends it.
    void DrawOnFBOBegin(int i);
    void DrawOnFBOEnd(int i);
    // Colour channels written while baking buffer i (all four with stereo off).
    void ColorMaskBegin(int i);
    void ColorMaskEnd();
    // Calls the view's member once (twice, into the left and right back
    // buffers, when the context has both).
    void DrawFunctionOnScreen(MainGLCanvas_cls* view, void (MainGLCanvas_cls::*member)());
    // Buffer 0 over the window: stretched (warp), as high as the window
    // (fisheye) or as wide as the window (otherwise).
    void DrawOnScreen2D(bool warp, MainGLCanvas_cls* view);
    // Saving: merges buffer 1 into buffer 0 (one buffer: nothing to do);
    // the overlay goes into both halves of a side-by-side pair (never); the
    // eye code of a combined picture (0: no stereo).
    void CombineStereoBuffer() {}
    bool IsSideBySideForOverlayRequired() const { return false; }
    int GetCombinedEyeCode() const { return 0; }

    bool mbQuadBuffer = false;
    int mFBOSize = 2048;
    FBO_cls* mApCFBO[2] = {nullptr, nullptr};  // owned; null until prepared
    bool mbFishEye = false;
    int mWidth = 0;
    int mHeight = 0;

    FrameMain_cls* mpCFrameMain;
    wxString mArtID;
    ParamGroup_cls* mpCParamGroup;  // "Stereogram"; owned
    StereoGramGUI_cls* mpCStereoGramGUI = nullptr;
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCStandIn;
    int mNumUpdateTLShown = 0;
};
