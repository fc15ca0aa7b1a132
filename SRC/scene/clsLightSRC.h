// clsLightSRC.h -- the seven lights of the scene and the "Light Source
// Editor" tool dialog.
//
// Stand-in: the light set's controller with the current light, the seven
// per-light parameter folders (null: no parameter groups are made yet) and
// the project-file section from "---AllLightSource" to
// "---AllLightSourceEnd", which holds one settings line,
// "StandInLightSRC=" (an integer, default 0). The dialog holds one form
// panel and counts the main window's requests; it is built on first use.
// For the views' scene order the set answers with two active lights that
// neither cast shadows nor light anything (every GL light stays off), and
// draws no symbols. The full lights, light set and light editor replace
// this unit.
//
// GUI thread only.
#pragma once

#include <istream>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsDialogControl.h"

class FrameMain_cls;
class LightSRCCtrl_cls;
class MultiInputPanel_cls;
class ParamGroup_cls;
class SceneObj_cls;

class LightSRCGUI_cls : public wxDialogEXKey {
public:
    LightSRCGUI_cls(LightSRCCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                    const wxSize& size);

    // Rebinds the rows to the current light.
    void ReconnectParam();
    // Rebuilds the light icons and selects one (-2 keeps the selection).
    void RemakeIconList(int select);
    // Shows only the rows the current light needs.
    void HideAndShowAll();

    LightSRCCtrl_cls* mpCCtrl;
    MultiInputPanel_cls* mpCMInputPanel = nullptr;
    // Requests so far, and the last RemakeIconList argument (-2 before any).
    int mNumReconnectParam = 0;
    int mNumRemakeIconList = 0;
    int mNumHideAndShowAll = 0;
    int mLastIconSelect = -2;

private:
    wxString mStrNote;
};

class LightSRCCtrl_cls : public DialogControl_cls {
public:
    static constexpr int LIGHT_COUNT = 7;

    LightSRCCtrl_cls(FrameMain_cls* frameMain, wxString artId);
    ~LightSRCCtrl_cls() override;

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // When the dialog exists: refreshes its form.
    void UpdateItems(bool flag) override;

    // When the line equals "---AllLightSource" exactly: reads the following
    // lines up to "---AllLightSourceEnd" (or the end of the stream) into the
    // settings and returns true; otherwise reads nothing and returns false.
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    // The section: start line, settings lines, end line.
    wxString Serialize() const;

    // Shows the timeline rows of the lights in use (stand-in: counts calls).
    void UpdateTLShown();
    // Makes light 0 to 6 the current one and rebinds the dialog when it
    // exists; other indices are ignored.
    void SelectLight(int index);

    // --- What the views' scene order uses -------------------------------------
    // Every active light placed at t.
    void UpdateCurrentObj(double t);
    // Light vector (direction of a parallel light, else position; in the
    // frame object's coordinates when one is given) and azimuth, elevation
    // in degrees of light index at t.
    void GetLightInfo(double t, float* vector, float* angles, int index, bool flag,
                      SceneObj_cls* frame);
    // The one test of a light throwing a shadow: active, visible, casting.
    bool IsLightCastingShadow(int index) const;
    int GetFirstShadowedLight() const;
    int GetNumberLightWithShadow() const;
    void SetNonShadowLight(double t);
    void SetBasicLight(double t, int mode);
    void GLSetSingleDiffuse(int index, double t);
    void GLDisableAllLight();
    // The symbols of the active lights (under pick names 10 + index).
    void GLDraw(bool pick);

    ConfItemINT_cls LightNumber;  // active lights (2; not a setting yet)

    FrameMain_cls* mpCFrameMain;
    wxString mArtID;
    wxWeakRef<LightSRCGUI_cls> mpCDialog;
    int mCurrentLight = 0;
    ConfItemList_cls mCConfList;
    ConfItemINT_cls mCStandIn;
    ParamGroup_cls* mApCRootGroup[LIGHT_COUNT] = {};  // owned folders "LightSRC0".."LightSRC6"
    int mNumUpdateTLShown = 0;
};
