// clsStereoGram.h -- stereo output: the settings, the eye cameras, the two
// per-eye result buffers of every off-screen paint, their composition on
// the window, their combination for saving, and the dialog that edits them.
//
// One controller serves all views (MainGLCanvas_cls::mspCStereogramLink).
// Its buffer 0 is the only result buffer of a paint with stereo off; with
// stereo output on, a view renders two buffers (left eye into 0, right eye
// into 1) and the output type decides how they meet on the window:
//   0 "No Parallax", 1 "LEFT", 2 "RIGHT"   buffer 0 alone
//   3 "LINE BY LINE"                       buffer 1 on alternate rows (stencil)
//   4 "RED-CYAN", 5 "YELLOW-BLUE"          anaglyph channel masks, added up
//   6 "SIDE BY SIDE"                       one eye in each half of the window
//   7 "QUAD BUFFERING"                     the left and right back buffers
// With the camera setting 0 ("Monogram") every output type counts as 0.
// Eye codes: 0 centre, 1 left, 2 right.
//
// The left and right back buffers are selected through StereoBackBuffers_cls,
// which tests replace to redirect them into off-screen buffers.
//
// GUI thread only; the GL operations need a current context.
#pragma once

#include <istream>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsDialogControl.h"
#include "gui/clsWidgetCommon.h"

class FBO_cls;
class FrameMain_cls;
class MainGLCanvas_cls;
class MultiInputPanel_cls;
class PositionAndDirection_cls;
class ParamGroup_cls;
class StereoGram_cls;

// The dialog "Stereogram Configure".
class StereoGramGUI_cls : public wxDialogEXKey {
public:
    enum ButtonId_enm : int { ID_BUTTON_DEFAULT = 6537, ID_BUTTON_CLOSE = 6538 };

    StereoGramGUI_cls(StereoGram_cls* parent, wxWindow* window, wxPoint pos, wxSize size);
    // Lets go of the shared form and settings it set (a refresh after it is
    // gone then finds no form).
    ~StereoGramGUI_cls() override;

    // Builds the form into the sizer.
    void SetMNumMainParam(wxBoxSizer* sizer);
    // Shows the rows that matter for the current settings and refits.
    void HideAndShowItems();
    // Form hooks (owner: the dialog). After a row was read back: an edited
    // eye distance becomes a key at the current time, the focus follows.
    static void FuncHookAssign(void* owner, void* data);
    // A list selection that changed a value (it is the last undo step).
    static void FuncHookComboBoxChanged(void* owner, void* data);
    // After every list selection: refuses "LINE BY LINE" with "Combined"
    // (taking back only the selection just made), then brings rows,
    // timeline and views up to date.
    static void FuncHookComboBox(void* owner, void* data);

    void OnButtonDefault(wxCommandEvent& event);
    void OnButtonClose(wxCommandEvent& event);

    static MultiInputPanel_cls* mpCMInputPanel;
    static StereoGram_cls* mspCParent;

    int mRowCamera = -1;
    int mRowType = -1;
    int mRowFile = -1;
    int mRowToeIn = -1;
    int mRowFocus = -1;  // the group row of eye distance and focus
    int mRowFlip = -1;

private:
    // The undo position right after the list selection of the current event
    // wrote its value; 0 when the selection changed nothing.
    unsigned mUndoPositionOfSelection = 0;

    wxDECLARE_EVENT_TABLE();
};

// Selection of the left and right back buffers of a stereo context.
class StereoBackBuffers_cls {
public:
    virtual ~StereoBackBuffers_cls() = default;
    // The current context has left and right back buffers (GL_STEREO).
    virtual bool HasStereoBuffers() const;
    // Draw into the left (0) or the right (1) back buffer; -1 both again.
    virtual void Select(int side);
};

class StereoGram_cls : public DialogControl_cls, public WidgetCommon_cls {
public:
    enum CameraSetting_enm : unsigned { CAMERA_MONO = 0, CAMERA_OFF_AXIS = 1, CAMERA_TOE_IN = 2 };
    enum OutputType_enm : unsigned {
        OUTPUT_NO_PARALLAX = 0,
        OUTPUT_LEFT = 1,
        OUTPUT_RIGHT = 2,
        OUTPUT_LINE_BY_LINE = 3,
        OUTPUT_RED_CYAN = 4,
        OUTPUT_YELLOW_BLUE = 5,
        OUTPUT_SIDE_BY_SIDE = 6,
        OUTPUT_QUAD_BUFFERING = 7
    };
    static constexpr unsigned OUTPUT_TYPE_COUNT = 8;

    // Main window (null: no dialog, no message boxes) and the art id of the
    // dialog's icon. Registers the settings, gives the eye distance one key
    // of 0.1 at the current time, computes the focus and builds the dialog.
    StereoGram_cls(FrameMain_cls* frameMain, wxString artId);
    ~StereoGram_cls() override;
    StereoGram_cls(const StereoGram_cls&) = delete;
    StereoGram_cls& operator=(const StereoGram_cls&) = delete;

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // The eye distance at the current time, the focus from it, and the
    // dialog's rows refreshed (the flag has no effect).
    void UpdateItems(bool flag) override;
    // The five settings registered again with their defaults; the eye
    // distance keeps its keys.
    void SetToDefault();
    // Shows the eye distance on the timeline while stereo is on.
    void UpdateTLShown();

    // The "--StereoGram" section: the settings lines, then the group's
    // block. ReadStrLine acts on the section line only and reads the rest
    // of the section from the stream.
    wxString Serialize() const;
    bool ReadStrLine(std::wistream& stream, const wxString& line);

    // --- Settings as the views and the exporters see them ----------------
    bool IsStereoOn() const { return mCCameraSetting.mValue != CAMERA_MONO; }
    // The output type, 0 while stereo is off.
    unsigned GetOutputType() const { return IsStereoOn() ? mCOutputType.mValue : 0; }
    // Buffers a view renders: 2 for output types 3 to 7 with stereo on.
    int GetStereoNum() const;
    // Eye code of buffer i.
    int GetStereoEye(int buffer) const;
    // Moves and turns a camera copy to the eye (the eye distance's current
    // value; the caller evaluates the group at the paint time first).
    void ModifyByStereogram(PositionAndDirection_cls* camera, int eye) const;
    // The focus distance (0: no focus, as with a toe-in of 0).
    float GetStereoFocus() const { return static_cast<float>(mStereoFocus); }
    // The focus distance with the eye distance at t (0: no focus).
    double GetDistanceToFocus(double t);
    double GetStereogramYawAngle(int eye) const;
    double GetOffsetRight(int eye) const;
    // The crosshair at the focus ahead of the camera (toe-in stereo only).
    void DrawFocus(PositionAndDirection_cls camera, double t, double size);
    // One picture per eye when saving ("Separately" with two buffers).
    bool IsDualOutput() const;
    // A combined side-by-side picture needs the overlay in both halves.
    bool IsSideBySideForOverlayRequired() const;
    // Eye code of a combined picture: the output type (0 with stereo off).
    int GetCombinedEyeCode() const { return static_cast<int>(GetOutputType()); }

    // --- Per-eye buffers --------------------------------------------------
    // The client size of the view about to paint (the flag is not used).
    void SetInfo(int width, int height, bool flag);
    // Buffer i made mFBOSize square (created when missing).
    void PrepareStereogram(int i);
    // Clears every existing buffer.
    void ClearFBO();
    // Binds buffer i keeping its colour (bakes add up), and ends it.
    void DrawOnFBOBegin(int i);
    void DrawOnFBOEnd(int i);
    // Buffer i was given a whole image by a copy: ClearFBO leaves it, and
    // the next DrawOnFBOBegin clears it first.
    void CopiedInto(int i);
    // Colour channels written for buffer i (the anaglyph masks).
    void ColorMaskBegin(int i);
    void ColorMaskEnd();
    // The output type writes only some colour channels of each buffer.
    bool MasksChannels() const;
    // The alternate-row pattern of "LINE BY LINE" in the stencil buffer of
    // a w x h target: rows start, start + 2, ... hold 1.
    void MakeStripePatternOnStencil(int width, int height, bool start);
    void StencilMaskBegin(int width, int height);
    void StencilMaskEnd();

    // --- The window ------------------------------------------------------
    // Calls the view's member once, or into the left and then the right
    // back buffer of a stereo context.
    void DrawFunctionOnScreen(MainGLCanvas_cls* view, void (MainGLCanvas_cls::*member)());
    // The buffers over the window as the output type says: stretched
    // (warp), as high as the window (fisheye) or as wide (otherwise).
    void DrawOnScreen2D(bool warp, MainGLCanvas_cls* view);
    void DrawOnScreenSimple(int mode);
    void DrawOnScreenSimpleQuad(int mode);
    void DrawOnScreenScanLine(int mode);
    void DrawOnScreenScanLineQuad(int mode, MainGLCanvas_cls* view);
    void DrawOnScreenQuadQuad(int mode);
    void DrawOnScreenQuadNotQuad(int mode, MainGLCanvas_cls* view);
    void DrawOnScreenSideBySide(int mode);
    void DrawOnScreenSideBySideQuad(int mode);
    void DrawOnScreen2D_SideBySide_FitCorner();
    void DrawOnScreenAnaglyph(int mode);
    void DrawOnScreenAnaglyphQuad(int mode);

    // Saving a combined picture: buffer 1 merged into buffer 0 (the halves
    // of "SIDE BY SIDE", else added). Nothing unless both eyes were drawn.
    void CombineStereoBuffer();

    // Another back-buffer selection (null: the GL's own).
    void SetBackBuffers(StereoBackBuffers_cls* buffers);

    // Message lines of the compositions.
    static const char* const kMsgQuadNotSupported;
    static const char* const kMsgScanlineInQuad;

    FrameMain_cls* mpCFrameMain;
    wxString mstrArtID;
    StereoGramGUI_cls* mpCStereoGramGUI = nullptr;
    int mABufferOfLeftEye[2] = {0, 1};   // by the flip setting
    int mABufferOfRightEye[2] = {1, 0};
    bool mbQuadBuffer = false;
    int mFBOSize = 2048;
    FBO_cls* mApCFBO[2] = {nullptr, nullptr};  // owned; null until prepared
    bool mAbHoldsCopy[2] = {false, false};     // see CopiedInto
    bool mbFishEye = false;
    int mWidth = 0;
    int mHeight = 0;
    ParamGroup_cls* mpCParamGroup;  // "Stereogram": the distance of the eyes; owned
    ConfItemList_cls mCConfList;
    ConfItemUINT_cls mCCameraSetting;  // "StereogramType="
    ConfItemUINT_cls mCOutputType;     // "StereogramEye="
    ConfItemDOUBLE_cls mCToeInAngle;   // "StereoGramToeInAngle=", degrees
    ConfItemUINT_cls mCDualOutput;     // "SterogramDualOutput=": 0 combined, 1 separately
    ConfItemBOOL_cls mCFlip;           // "StereoGramFlip="
    double mStereoFocus = 0.0;

private:
    // The current value of the eye distance.
    double GetEyeDistance() const;
    // D / (2 tan(toe-in)); 0 when there is no finite focus.
    double FocusFor(double eyeDistance) const;
    // The buffer shown as the left or the right eye.
    FBO_cls* LeftEye() const;
    FBO_cls* RightEye() const;
    // A buffer that holds an image.
    static bool IsReady(const FBO_cls* buffer);
    // The composition twice, into the left and the right back buffer.
    template <class F> void IntoBothBackBuffers(F compose);

    StereoBackBuffers_cls* mpCBackBuffers;
};
