// The scene time model: current frame and interpolation step, scene length,
// work area (play range), active area (span the timeline shows), play
// settings, and the widgets that show them.
//
// Stand-in: the settings items, the fields and the operations the
// application core calls, with plain behaviour (no time remap, no motion
// blur sub-steps, no snipping tags). Frame and area changes are undoable
// value pairs on GCUndoList. The full model replaces this unit.
//
// GUI thread only.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

#include <istream>

class Main_cls;
class ParamGroup_cls;
class ParamGUICtrl_cls;
class PlayCtrlGUI_cls;
class TimeCtrlGUI_cls;
class TimeCtrlGUIAA_cls;
class TimeCtrlGUIAtoi_cls;
class TimeCtrlGUIButtons_cls;
class TimeCtrlGUIZoom_cls;
class TimeCtrlGUITics_cls;
class wxWindow;

class TimeCtrl_cls {
public:
    explicit TimeCtrl_cls(Main_cls* main);
    ~TimeCtrl_cls();
    TimeCtrl_cls(const TimeCtrl_cls&) = delete;
    TimeCtrl_cls& operator=(const TimeCtrl_cls&) = delete;

    // Widgets: the six timeline strips (children of parent) and the play panel.
    void InstantiateGUIA(wxWindow* parent);
    void InstantiateGUIB(wxWindow* parent);

    // Project-file lines.
    void ReadStrLine(std::wistream& stream, const wxString& line);
    wxString Serialize();

    // Scene length without an undo command; area ends follow.
    void SetMaxFrameNative(int maxFrame);

    // Queries (-1: the current frame / step).
    double GetRemappedIndexDouble(int frame, int step);
    int GetRemappedIndex(int frame);
    double GetDoubleIndex(int frame, double offset);
    int CalcNextFrame(int start, int steps, bool clamp, bool wrap);

    // Play loop.
    bool ProcPlaying();
    void ProcStopPlaying();
    void BeginMotionBlur();

    // Undoable commands.
    void StartPlayCommand(int direction);
    void MoveFrameCommand(int direction);
    void MoveFrameCommandLarge(int direction);
    void MoveFrameCommandSnip(int direction);
    void SetFrameCommand(int frame, int old = -1);
    void SetWAMinCommand(int value, int old);
    void SetWAMaxCommand(int value, int old);
    void ExpandAACommand(bool narrow);
    void SetAnimInterpCommand(int value, int old);

    // Repaints the strips and updates the play panel.
    void RefreshGUI();

    Main_cls* mpCMain;
    bool mbPlaying = false;
    int mPlayDirection = 1;
    int mPrefetch = 3;
    ParamGroup_cls* mpCTimeRemap = nullptr;
    TimeCtrlGUI_cls* mpCTimeCtrlGUI = nullptr;
    TimeCtrlGUIAA_cls* mpCTimeCtrlGUIAA = nullptr;
    TimeCtrlGUIAtoi_cls* mpCTimeCtrlGUIAtoi = nullptr;
    TimeCtrlGUIButtons_cls* mpCTimeCtrlGUIButtons = nullptr;
    TimeCtrlGUIZoom_cls* mpCTimeCtrlGUIZoom = nullptr;
    TimeCtrlGUITics_cls* mpCTimeCtrlGUITics = nullptr;
    PlayCtrlGUI_cls* mpCPlayCtrlGUI = nullptr;
    ParamGUICtrl_cls* mpCParamGUICtrl = nullptr;
    int mFrame = 0;
    int mInterpStep = 0;
    bool mbMotionBlurRunning = false;

    ConfItemList_cls mCConfItemList;
    ConfItemUINT_cls MaxFrame;
    ConfItemUINT_cls WAMin;
    ConfItemUINT_cls WAMax;
    ConfItemUINT_cls AAMin;
    ConfItemUINT_cls AAMax;
    ConfItemBOOL_cls UseTimeRemap;
    ConfItemBOOL_cls UseMotionBlur;
    ConfItemINT_cls AnimStep;
    ConfItemINT_cls AnimInterp;
    ConfItemBOOL_cls Repeat;
    ConfItemUINT_cls SceneLengthType;

private:
    int ClampToWorkArea(int frame) const;
    int RoundDownToStep(int frame) const;
};
