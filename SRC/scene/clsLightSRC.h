// clsLightSRC.h -- the seven lights of the scene, the light set that owns
// them, and the "Light Source Editor" tool dialog.
//
// A light (LightSRC_cls) is a key-framed scene object "LightSRC" + index:
// translate and rotation groups from the base, a one-component strength
// group, a type (0 point, 1 spot, 2 cylinder, 3 parallel), distance fading,
// a shadow switch and an area-light option. Its colour at time t is the grey
// (s, s, s) of the strength s. It programs one GL light, draws its gizmo,
// writes its POV-Ray light_source block and its project-file block.
//
// The light set (LightSRCCtrl_cls) always holds seven lights; the first
// "LightNumber=" of them are active: only those are lit, drawn, exported,
// saved and shown on the timeline. Inactive lights keep their settings and
// keys and come back with them. Adding and removing lights are undo steps.
// The set's lighting passes are what the views call while painting:
//   SetNonShadowLight   every active light, ambient from the first visible
//   SetBasicLight       the light inside shadows: the first visible light's
//                       ambient plus the diffuse part of lights without shadow
//   GLSetSingleDiffuse  one light's diffuse part alone, on GL_LIGHT0
//   GLDisableAllLight   every GL light off
//
// The set builds its editor (LightSRCGUI_cls) at once when it is given the
// main window, else on first use.
//
// GUI thread only; GL calls need the view's context current.
#pragma once

#include <istream>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/icon.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"
#include "gui/clsDialogControl.h"
#include "scene/clsSceneObj.h"

class FrameMain_cls;
class LightSRCCtrl_cls;
class MultiInputPanel_cls;
class ParamGroup_cls;

class LightSRC_cls : public SceneObj_cls {
public:
    enum { TYPE_POINT = 0, TYPE_SPOT = 1, TYPE_CYLINDER = 2, TYPE_PARALLEL = 3 };

    // Light index (0 to 6) and name; the start keys are set at the current
    // scene time without undo steps.
    LightSRC_cls(int index, wxString name);
    ~LightSRC_cls();

    // Undoable copy of src into this light: kind, visibility, target and
    // placement keys, type, fade mode, spot angle and strength keys. Fade
    // distance, shadow and area-light settings stay with the slot.
    void CopyFromP(LightSRC_cls* src);

    // (s, s, s, 0) of the strength s at t.
    void GetLightColor(double t, float* rgba);
    // position: the translation at t with w = 1, or when directional the
    // direction towards the light with w = 0. angles: azimuth (0 to 360) and
    // elevation in degrees of that vector, taken in the frame of relative
    // when one is given.
    void GetLightInfo(double t, float* position, float* angles, bool directional,
                      SceneObj_cls* relative);

    // GL setup of the light glLight (GL_LIGHT0 + n).
    void GLSetAttenuation(int glLight);
    void GLSetSpotEffect(int glLight, double t, float* unused);
    // Enables GL_LIGHT0 + slot with this light's placement and the chosen
    // parts; an invisible light changes nothing.
    void GLSetLightSourceComp(int slot, double t, bool withAmbient, bool withDiffuse);
    // This light on its own GL_LIGHT0 + index, diffuse and specular only;
    // switched off when enable is false or the light is invisible. The mode
    // changes nothing.
    void GLSetLightSource(double t, bool enable, int mode);
    // The gizmo at the current placement (UpdateCurrentObj first).
    void GLDraw(bool picking);

    // The light_source block at t; empty for an invisible light.
    wxString GetStrPovLight(double t);
    wxString GetStrPovAttenuation();
    wxString GetStrPovAreaLight(float parallelScale);

    // "---LightSRC " + index, the settings and the translate, rotation and
    // strength blocks.
    wxString Serialize() const;
    // Reads a block whose header line has been consumed (line is not used).
    void ReadStrLine(std::wistream& stream, const wxString& line);

    // The strength at t.
    double GetStrength(double t);

    int mLightIndex;
    int mUpdateBit = 0x106;  // lights, timeline, 3D views
    ParamGroup_cls* mpCStrength = nullptr;
    ConfItemINT_cls Type;
    ConfItemINT_cls Fade;  // 0 none, 1 linear, 2 quadratic
    ConfItemFLOAT_cls FadeDistance;
    ConfItemINT_cls SpotAngle;  // degrees
    ConfItemBOOL_cls CastShadow;
    ConfItemBOOL_cls LightArea;
    ConfItemFLOAT_cls LightAreaSize;
    ConfItemUINT_cls LightAreaQuality;

private:
    // Enables the GL light and sets its position, attenuation and cone;
    // diffuse receives the light's colour (doubled when it fades).
    void GLSetPlacement(int glLight, double t, float* diffuse);
};

// The "Light Source Editor": an upper form with one icon per active light
// (the spot icon for spot lights), "+" and "-", and a lower form with every
// setting and the current-time placement and strength of the current light.
// Every row of the lower form is an undo step with the update mask 0x112
// (lights, camera settings, 3D views); an edited position, rotation or
// strength becomes a key at the current time within that same step. With no
// active light the lower form is hidden.
class LightSRCGUI_cls : public wxDialogEXKey {
public:
    enum { ID_BUTTON_ADD = 6526, ID_BUTTON_REMOVE = 6527 };
    static constexpr int UPDATE_BIT_ROWS = 0x112;

    LightSRCGUI_cls(LightSRCCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                    const wxSize& size);
    ~LightSRCGUI_cls() override;

    // Binds the lower form to the current light and shows the rows it needs;
    // hides the form while no light is active. Nothing is rebound while it
    // shows the current light already.
    void ReconnectParam();
    // Rebuilds the icons from the active lights' types. select > 0 selects
    // that icon, -2 the current light; 0 and -1 keep the selection.
    void RemakeIconList(int select);
    void RemakeIconList();
    // Shows the area size, spot angle and fade distance rows only when the
    // current light uses them, and fits the dialog.
    void HideAndShowAll();

    void OnButtonAdd(wxCommandEvent& event);
    void OnButtonRemove(wxCommandEvent& event);
    // The strip wrote the picked index: rebind and select the light in the
    // views.
    void OnSelector(wxCommandEvent& event);

    // Lower-form hooks (owner: the dialog). After a row was read back: the
    // changed placement and strength values keyed at the current time, then
    // the views refreshed. After a type, fade or area-light change: the rows
    // shown again and the icons rebuilt.
    static void FuncHookAssign(void* owner, void* argument);
    static void FuncHookType(void* owner, void* argument);

    // The light the lower form edits, or null.
    LightSRC_cls* GetPCCurrentLight() const;

    static LightSRCGUI_cls* mspCThis;  // the dialog built last

    LightSRCCtrl_cls* mpCCtrl;
    MultiInputPanel_cls* mpCMInputPanelMain = nullptr;  // icon strip, "+", "-"
    MultiInputPanel_cls* mpCMInputPanel = nullptr;      // the current light's rows
    std::vector<wxIcon> mVIconLight;  // one per active light, shown by the strip
    std::vector<wxIcon> mVIconBase;   // [0] light, [1] spot light
    // Upper form.
    int mRowIcon = -1, mRowAdd = -1, mRowRemove = -1;
    // Lower form (group rows for the grouped settings).
    int mRowValid = -1, mRowTypeFade = -1, mRowType = -1, mRowFade = -1, mRowTarget = -1;
    int mRowTranslate = -1, mRowRotate = -1, mRowStrength = -1, mRowFadeDistance = -1;
    int mRowSpotAngle = -1, mRowCastShadow = -1, mRowArea = -1, mRowAreaSize = -1;

private:
    void SetMNumMain(wxBoxSizer* sizer);
    void SetMNumParam(wxBoxSizer* sizer);
    // Binds every row of the lower form to the light's variables.
    void BindRows(LightSRC_cls* light);
    // Lays the lower form out again and fits the dialog.
    void Relayout();
    // Set by the write-back hook when a row wrote its variable.
    static void FuncHookWrote(void* owner, void* argument);
    bool mbRowWrote = false;

    wxDECLARE_EVENT_TABLE();
};

class LightSRCCtrl_cls : public DialogControl_cls {
public:
    static constexpr int LIGHT_COUNT = 7;

    LightSRCCtrl_cls(FrameMain_cls* frameMain, wxString artId);
    ~LightSRCCtrl_cls() override;

    DialogControl_cls* InitGUI(wxWindow* parent) override;
    // Nothing: the editor is refreshed through its own command.
    void UpdateItems(bool flag) override;

    // One undo step each: a further active light (none beyond seven), or the
    // current light removed with the lights above it moved down.
    void AddLight();
    void RemoveLight();
    // Makes light 0 to 6 the current one (active or not) and rebinds the
    // editor; other indices are ignored.
    void SelectLight(int index);
    // Shows exactly the active lights' groups on the timeline.
    void UpdateTLShown();

    // Over the active lights only.
    int GetNumberLightVisible();
    // Visible, active and throwing a shadow: the one test for every shadow pass.
    bool IsLightCastingShadow(int index);
    int GetNumberLightWithShadow();
    int GetFirstShadowedLight();  // 0 when none casts shadows
    int GetFirstValidLight();     // -1 when none is visible
    int GetLightType(int i);      // GL_LIGHT0 + i
    void GetLightInfo(double t, float* position, float* angles, int index, bool directional,
                      SceneObj_cls* relative);

    // Per paint, with the view's context current.
    void UpdateCurrentObj(double t);
    void GLDraw(bool picking);
    void GLDisableAllLight();
    void SetNonShadowLight(double t);
    void SetBasicLight(double t, int mode);
    void GLSetSingleDiffuse(int index, double t);

    // The active lights' light_source blocks.
    wxString GetStrPovLights(double t);

    // When the line equals "---AllLightSource" exactly: reads the count and
    // the light blocks (in order, at most seven) up to
    // "---AllLightSourceEnd" or the end of the stream and returns true;
    // otherwise reads nothing and returns false. A count outside 0 to 7 is
    // brought within it.
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    // The section with the active lights' blocks.
    wxString Serialize() const;

    // The number of active lights, 0 to 7.
    int GetActiveCount() const;

    FrameMain_cls* mpCFrameMain;
    wxString mArtID;
    wxWeakRef<LightSRCGUI_cls> mpCDialog;
    int mUpdateBit = 0x106;
    int mCurrentLight = 0;  // -1 once the last light is removed
    ConfItemList_cls mCConfList;
    ConfItemINT_cls LightNumber;
    ParamGroup_cls* mApCRootGroup[LIGHT_COUNT] = {};  // owned folders "LightSRC0".."LightSRC6"
    LightSRC_cls* mApCLight[LIGHT_COUNT] = {};        // owned

private:
    void RebindEditor();
};
