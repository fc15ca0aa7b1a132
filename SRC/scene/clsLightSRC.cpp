// clsLightSRC.cpp -- the seven lights of the scene, the light set that owns
// them, and the "Light Source Editor" tool dialog.
#include "scene/clsLightSRC.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/artprov.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/MyVector.h"
#include "app/clsCommandIds.h"
#include "app/clsCommandSetValue.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/clsResourcePath.h"
#include "app/clsUndoManager.h"
#include "gui/clsIconSelector.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"

namespace {

// Holds seven lights with key-framed placement and strength, feeds them to fixed-function OpenGL,
// exports them as POV-Ray text and saves them as one section of the project text. All seven exist
// for the controller's whole life and the first GetActiveCount() of them are in use, so adding and
// removing moves values and a count, not objects. The dialog's rows point straight at variables of
// the current light, so a change of mCurrentLight has to be followed by ReconnectParam. Edits pass
// through the undo list, and the assign hook turns changed placement or strength values into key
// frames. The controller's lighting set-ups first put out all seven GL lights, then let single
// lights fill their slots.
const wchar_t* const LIGHT_SECTION = L"---AllLightSource";
const wchar_t* const LIGHT_SECTION_END = L"---AllLightSourceEnd";
const wchar_t* const LIGHT_BLOCK = L"---LightSRC";

const wxString kStrengthIds[1] = {"Strength"};
// Radians to the scene objects' degrees.
constexpr double kRadToDeg = 180.0 / 3.14159;

// Forces the result to exactly n numbers, padding with zeros, so that callers can index it without
// checking what the group returned.
std::vector<double> GroupValue(ParamGroup_cls* group, double t, size_t n) {
    std::vector<double> v = group->GetInterpolatedValue(t, 0, false);
    v.resize(n, 0.0);
    return v;
}

void SetLightColour(int glLight, GLenum what, float r, float g, float b, float a) {
    const float c[4] = {r, g, b, a};
    glLightfv(static_cast<GLenum>(glLight), what, c);
}

// The undo command takes the old value from the target while it is being built, so the target must
// not have been written yet; otherwise the new value would be recorded as the old one.
void PushValue(int* target, int value, int updateBit) {
    GCUndoList.PushNewCommand(new CommandSetValue_cls(target, value, updateBit),
                              new CommandSetValue_cls(target, *target, updateBit));
    GCUndoList.ExecCurrent();
}

}  // namespace

// ---------------------------------------------------------------- one light

LightSRC_cls::LightSRC_cls(int index, wxString name)
    : SceneObj_cls(name, true, true), mLightIndex(index) {
    mKind = 1;
    // Gives the names 10 to 16. The controller's GLDraw puts this name on the GL name stack, and
    // the editor hands the same number to SelectObject.
    mPickName = 10 + index;
    mpCStrength = new ParamGroup_cls(name + " Strength", 1, kStrengthIds, mUpdateBit, false);

    // Each entry ties a variable to its key in the project text and its default. The keys carry
    // the light's name, as in "LightSRC2Fade=", so renaming a light or a key cuts the link to
    // saved projects.
    mCConfList.Clear();
    mCConfList.Add(&Type, name + "Type=", "3");
    mCConfList.Add(&SpotAngle, name + "SpotAngle=", "35");
    mCConfList.Add(&Fade, name + "Fade=", "0");
    mCConfList.Add(&FadeDistance, name + "FadeDistance=", "1");
    mCConfList.Add(&CastShadow, name + "CastShadow=", "1");
    mCConfList.Add(&LightArea, name + "LightArea=", "0");
    mCConfList.Add(&LightAreaSize, name + "LightAreaSize=", "0.2");
    mCConfList.Add(&LightAreaQuality, name + "LightAreaQuality=", "5");
    mCConfList.Add(&mCTarget, name + "Target=", "0");
    mCConfList.Add(&mCVisible, name + "Visible=", "1");

    // A new scene's lights are not the user's edits.
    ParamCommandsOff_cls noUndo;
    // The set starts with two lights, and the second is a dim counterpart of the first: a tenth of
    // the strength, at the point mirrored through the origin. Both stand 2 units away, since the
    // square root of 1 + 1 + 2 is 2. The other lights start at the first one's place.
    const bool weak = index == 1;
    const double strength = weak ? 0.1 : 1.0;
    mpCStrength->SetKeyFrame(&strength, true, -1);
    if (weak) {
        SetInitValueTrans(-1, -1, -1.41421356);
        SetInitValueRot(0, -45, 45);
    } else {
        SetInitValueTrans(1, 1, 1.41421356);
        SetInitValueRot(0, 45, 225);
    }
    SetInitValueScale(1, 1, 1);
}

LightSRC_cls::~LightSRC_cls() { delete mpCStrength; }

// Type, fade and spot angle are written as undo commands, not assigned, so the copy can be taken
// back. RemoveLight calls this inside an open undo block, which makes a whole series of copies one
// step.
void LightSRC_cls::CopyFromP(LightSRC_cls* src) {
    CopyFromP_SceneObj(src);
    PushValue(&Type.mValue, src->Type.mValue, 0);
    PushValue(&Fade.mValue, src->Fade.mValue, 0);
    PushValue(&SpotAngle.mValue, src->SpotAngle.mValue, mUpdateBit);
    mpCStrength->CopyFromP(src->mpCStrength);
}

double LightSRC_cls::GetStrength(double t) { return GroupValue(mpCStrength, t, 1)[0]; }

// Lights are white: a strength of 0.5 gives 0.5, 0.5, 0.5 and a fourth component of 0. The array
// must have room for four floats.
void LightSRC_cls::GetLightColor(double t, float* rgba) {
    const float s = static_cast<float>(GetStrength(t));
    rgba[0] = rgba[1] = rgba[2] = s;
    rgba[3] = 0.0f;
}

// Fills position with four floats in GL's convention: a directional light gives its direction
// vector with w = 0, any other its place with w = 1. The relative object changes only the two
// angles; position stays in world coordinates.
void LightSRC_cls::GetLightInfo(double t, float* position, float* angles, bool directional,
                                SceneObj_cls* relative) {
    GroupValue(mpCRot, t, 3);  // evaluated for its current values only
    std::vector<double> v;
    if (directional) {
        // The vector points back towards the light, which is what GL expects of a position with w
        // = 0. It has to have three components, because w must land at index 3.
        v = GetVDirectionVector(t);
        v.push_back(0.0);
    } else {
        v = GroupValue(mpCTrans, t, 3);
        v.push_back(1.0);
    }
    for (int i = 0; i < 4; ++i) position[i] = static_cast<float>(v[static_cast<size_t>(i)]);
    float xyz[3] = {position[0], position[1], position[2]};
    if (relative != nullptr) relative->CalcRelativeVector(xyz, t);
    // Turns the vector into the heading and elevation, in degrees, of the ray going from it to the
    // origin. For (1, 1, 1.414) the heading is 45 + 180 = 225 and the elevation 45, the default
    // rotation of the first light; for (-1, -1, -1.414) they are 45 and -45, that of the second.
    const double r = std::sqrt(double(xyz[0]) * xyz[0] + double(xyz[1]) * xyz[1]);
    angles[0] = static_cast<float>(std::atan2(xyz[1], xyz[0]) * kRadToDeg + 180.0);
    angles[1] = static_cast<float>(std::atan2(double(xyz[2]), r) * kRadToDeg);
}

// GL divides the light by constant + linear * d + quadratic * d * d. With the factors chosen here
// the divisor is 2 at the fade distance in both modes: for mode 2 and a distance of 4, quadratic
// is 1/16 and 1 + 16/16 = 2. FadeDistance is a divisor, so it must not be 0 in modes 1 and 2.
void LightSRC_cls::GLSetAttenuation(int glLight) {
    const GLenum light = static_cast<GLenum>(glLight);
    float linear = 0.0f, quadratic = 0.0f;
    switch (Fade.mValue) {
        case 0: break;
        case 1: linear = 1.0f / FadeDistance.mValue; break;
        case 2: quadratic = 1.0f / (FadeDistance.mValue * FadeDistance.mValue); break;
        default: return;  // an unknown mode leaves the attenuation alone
    }
    glLightf(light, GL_CONSTANT_ATTENUATION, 1.0f);
    glLightf(light, GL_LINEAR_ATTENUATION, linear);
    glLightf(light, GL_QUADRATIC_ATTENUATION, quadratic);
}

void LightSRC_cls::GLSetSpotEffect(int glLight, double t, float* unused) {
    (void)unused;
    const GLenum light = static_cast<GLenum>(glLight);
    // A cutoff of 180 makes GL shine evenly in all directions. It has to be set again each time,
    // because the same GL slot may have held a spot light before, for example slot 0 in
    // GLSetSingleDiffuse.
    if (Type.mValue != TYPE_SPOT) {
        glLightf(light, GL_SPOT_CUTOFF, 180.0f);
        return;
    }
    // Along the light's front, unless it is told to target the anchor.
    float direction[3] = {0.0f, 0.0f, -1.0f};
    if (mCTarget.mValue == 0 || mCTarget.mValue == 1) {
        // The direction vector points out of the light's back, so its negative is the way the beam
        // goes.
        const std::vector<double> back = GetVDirectionVector(t);
        for (int i = 0; i < 3; ++i) direction[i] = static_cast<float>(-back[static_cast<size_t>(i)]);
    }
    glLightf(light, GL_SPOT_CUTOFF, static_cast<float>(SpotAngle.mValue));
    glLightfv(light, GL_SPOT_DIRECTION, direction);
    SetLightColour(glLight, GL_AMBIENT, 0, 0, 0, 1);
    glLightf(light, GL_SPOT_EXPONENT, 0.0f);
}

// The part both light setters share: it enables the GL light and sets its position, attenuation
// and spot shape. The colour is only returned in diffuse, four floats, and the caller uploads it,
// since the setters differ in which components they want.
void LightSRC_cls::GLSetPlacement(int light, double t, float* diffuse) {
    glEnable(static_cast<GLenum>(light));
    float position[4], angles[2];
    GetLightInfo(t, position, angles, Type.mValue == TYPE_PARALLEL, nullptr);
    GetLightColor(t, diffuse);
    // Makes up for the attenuation, which halves the light at the fade distance: doubled here, the
    // light has its nominal strength exactly there, is brighter nearer by and dimmer beyond.
    if (Fade.mValue != 0)
        for (int i = 0; i < 3; ++i) diffuse[i] *= 2.0f;
    // GL transforms the position, and a spot direction too, by the model-view matrix in force at
    // the time of the call. The view matrix must therefore be loaded before the lights are set up.
    glLightfv(static_cast<GLenum>(light), GL_POSITION, position);
    GLSetAttenuation(light);
    GLSetSpotEffect(light, t, nullptr);
}

// The slot is free to choose and need not be the light's own index. A hidden light returns without
// touching GL, so the slot keeps its former state; the callers here run GLDisableAllLight first
// for that reason.
void LightSRC_cls::GLSetLightSourceComp(int slot, double t, bool withAmbient, bool withDiffuse) {
    if (!mCVisible.mValue) return;
    const int light = GL_LIGHT0 + slot;
    float diffuse[4];
    GLSetPlacement(light, t, diffuse);
    // Full white ambient, independent of the light's strength. SetNonShadowLight and SetBasicLight
    // ask for it from one light only, so that the ambient share is not added up over the lights.
    const float a = withAmbient ? 1.0f : 0.0f;
    // Has to follow GLSetPlacement, because GLSetSpotEffect blackens the ambient part of a spot
    // light. In the other order a spot light would lose its ambient share.
    SetLightColour(light, GL_AMBIENT, a, a, a, 1);
    static const float kBlack[4] = {0, 0, 0, 1};
    const float* d = withDiffuse ? diffuse : kBlack;
    glLightfv(static_cast<GLenum>(light), GL_DIFFUSE, d);
    glLightfv(static_cast<GLenum>(light), GL_SPECULAR, d);
}

// Uses the slot of the light's own index and gives no ambient light. Unlike GLSetLightSourceComp,
// it actively switches the slot off when the light is hidden or not wanted.
void LightSRC_cls::GLSetLightSource(double t, bool enable, int mode) {
    (void)mode;
    const int light = GL_LIGHT0 + mLightIndex;
    if (!enable || !mCVisible.mValue) {
        glDisable(static_cast<GLenum>(light));
        for (GLenum part : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR}) SetLightColour(light, part, 0, 0, 0, 0);
        return;
    }
    float diffuse[4];
    GLSetPlacement(light, t, diffuse);
    SetLightColour(light, GL_AMBIENT, 0, 0, 0, 0);
    glLightfv(static_cast<GLenum>(light), GL_DIFFUSE, diffuse);
    glLightfv(static_cast<GLenum>(light), GL_SPECULAR, diffuse);
}

// Draws the light's marker in the scene at its current placement; while picking, only the two
// rings. Lighting is off on return, so a caller that draws lit objects next has to enable it
// again.
void LightSRC_cls::GLDraw(bool picking) {
    if (!mCVisible.mValue) return;
    glDisable(GL_LIGHTING);
    double m[16];
    mCPosDir.GetGLMatrix(m);
    double v[16];  // the model-view matrix, row by row
    glGetDoublev(GL_TRANSPOSE_MODELVIEW_MATRIX, v);
    // In the row-by-row matrix, element 11 is the z translation, negative for points in front of
    // the viewer. With the world origin 10 units ahead it is -10 and depth is 10, so the outer
    // ring gets a radius of 0.2 and the direction line a length of 2. The marker thus keeps about
    // the same size on screen when the viewer moves away.
    const double depth = -v[11];  // eye-space depth of the world origin: the gizmo's scale
    const double* pos = mCPosDir.mCPosition.mAPos;

    glEnable(GL_LINE_STIPPLE);
    glColor4f(0.7f, 0.7f, 0.2f, 1.0f);
    if (picking) {
        // Comes before the early return so that stippling is not left on for whatever is drawn
        // next.
        glDisable(GL_LINE_STIPPLE);
        if (mbSelected) return;  // a selected light is not picked again
    } else {
        // The drop line to the ground plane, then the direction line.
        glLineStipple(1, 0xF0F0);
        glBegin(GL_LINES);
        glVertex3d(pos[0], pos[1], 0.0);
        glVertex3d(pos[0], pos[1], pos[2]);
        glEnd();
        if (Type.mValue != TYPE_POINT) {
            glLineStipple(1, 0xFF00);
            // Target 0 draws along the light's own x axis and so needs its matrix. Target 1 draws
            // to the world origin, with both ends in world coordinates and no matrix.
            if (mCTarget.mValue == 0) {
                glPushMatrix();
                glMultMatrixd(m);
                glBegin(GL_LINES);
                glVertex3d(0.0, 0.0, 0.0);
                glVertex3d(0.2 * depth, 0.0, 0.0);
                glEnd();
                glPopMatrix();
            } else if (mCTarget.mValue == 1) {
                glBegin(GL_LINES);
                glVertex3d(pos[0], pos[1], pos[2]);
                glVertex3d(0.0, 0.0, 0.0);
                glEnd();
            }
        }
        glDisable(GL_LINE_STIPPLE);
    }

    // Two rings facing the viewer at the light: the view's rotation undone
    // (the row-major rotation read as column-major is its transpose).
    double billboard[16];
    // Starting from the light's matrix keeps its translation, elements 12 to 14. The loop below
    // replaces only the 3 by 3 rotation block.
    std::copy(m, m + 16, billboard);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) billboard[c * 4 + r] = v[c * 4 + r];
    glPushMatrix();
    glMultMatrixd(billboard);
    glScaled(0.02 * depth, 0.02 * depth, 0.02 * depth);
    // GL_LINES joins the 36 points in pairs, which gives 18 dashes of 10 degrees with gaps of 10
    // degrees between them. The inner ring, a line loop of radius 0.7, is solid.
    glBegin(GL_LINES);
    for (int deg = 0; deg < 360; deg += 10) {
        const double a = deg * MyVector::kDegToRad;
        glVertex3d(std::cos(a), std::sin(a), 0.0);
    }
    glEnd();
    glBegin(GL_LINE_LOOP);
    for (int deg = 0; deg <= 360; deg += 10) {
        const double a = deg * MyVector::kDegToRad;
        glVertex3d(0.7 * std::cos(a), 0.7 * std::sin(a), 0.0);
    }
    glEnd();
    glPopMatrix();

    // Left out while picking: the path would be drawn under the light's pick name, and a click on
    // it would count as a hit on the light.
    if (!picking) GLDrawPath();
}

wxString LightSRC_cls::GetStrPovLight(double t) {
    float position[4], angles[2];
    const bool parallel = Type.mValue == TYPE_PARALLEL;
    GetLightInfo(t, position, angles, parallel, nullptr);
    float colour[4];
    GetLightColor(t, colour);
    // POV-Ray wants a place even for a parallel light, so the direction vector is stretched into a
    // far point: (0, 0, 1) becomes (0, 0, 1000), and point_at below names the origin.
    if (parallel)
        for (int i = 0; i < 3; ++i) position[i] *= 1000.0f;
    if (!mCVisible.mValue) return wxString();

    wxString text = "light_source {\n";
    text += PovOut3f("\t", position, 8) + "\n";
    text += PovOut3f("\tcolor", colour, 8) + "\n";
    if (!CastShadow.mValue) text += "\tshadowless\n";
    if (Type.mValue == TYPE_SPOT) {
        // The point_at keyword takes a point, not a direction, so the target is one step from the
        // light along its beam. A light at (1, 2, 3) whose back vector is (0, 0, 1) points at (1,
        // 2, 2).
        const std::vector<double> back = GetVDirectionVector(t);
        float target[3];
        for (int i = 0; i < 3; ++i)
            target[i] = static_cast<float>(position[i] - back[static_cast<size_t>(i)]);
        text += "\tspotlight\n";
        text += PovOut3f("\tpoint_at", target, 8) + "\n";
        text += "\tradius " + CNumber_cls::Printf("%d", SpotAngle.mValue) + "\n";
        // In POV-Ray the light is full up to the radius angle and fades to nothing at the falloff
        // angle. The soft rim is a fifth of the angle: 35 degrees of radius give a falloff of 42.
        text += "\tfalloff " + CNumber_cls::Printf("%g", SpotAngle.mValue * 1.2) + "\n";
    } else if (parallel) {
        text += "\tparallel\n\tpoint_at <0, 0, 0>\n";
    }
    text += GetStrPovAttenuation();
    // Parallel lights were moved out by a factor of 1000 above, so their area grows by the same
    // factor. A size of 0.2 becomes 200, and the softness of the shadow stays in proportion.
    if (LightArea.mValue) text += GetStrPovAreaLight(1000.0f);
    text += "}\n";
    return text;
}

// The fade mode is itself the exponent, 1 or 2; with any other mode no text is written and POV-Ray
// does not attenuate. The colour is not doubled as it is for GL, because POV-Ray's own formula has
// the factor 2 in it.
wxString LightSRC_cls::GetStrPovAttenuation() {
    if (Fade.mValue != 1 && Fade.mValue != 2) return wxString();
    return "\tfade_distance " + CNumber_cls::Printf("%f", double(FadeDistance.mValue)) +
           "\n\tfade_power " + CNumber_cls::Printf("%d", Fade.mValue) + "\n";
}

// Writes a round area light with q by q samples. Quality 5 gives a 5 by 5 grid with adaptive level
// 1, and from quality 6 on the level is 2. The scale is applied to parallel lights only.
wxString LightSRC_cls::GetStrPovAreaLight(float parallelScale) {
    float size = LightAreaSize.mValue;
    if (Type.mValue == TYPE_PARALLEL) size *= parallelScale;
    const unsigned int q = LightAreaQuality.mValue;
    const wxString s = GetShortString(size);
    const wxString n = GetShortString(static_cast<float>(q));
    wxString text = "\tarea_light \tx * " + s + ", y * " + s + "," + n + "," + n + "\n";
    text += q < 6 ? "\tcircular orient\n\tadaptive 1" : "\tcircular orient\n\tadaptive 2";
    return text + "\n";
}

// The order of translation, rotation and strength is fixed: ReadStrLine hands the groups out in
// this order and does not look at their names.
wxString LightSRC_cls::Serialize() const {
    return wxString(LIGHT_BLOCK) + " " + CNumber_cls::Printf("%d", mLightIndex) + "\n" +
           mCConfList.SerializeAll() + mpCTrans->Serialize() + mpCRot->Serialize() +
           mpCStrength->Serialize();
}

// Takes settings up to the first "ParamGroup=" line. That line has then already been read, so it
// is passed on to the translation as its opening line; for the other two groups the opening line
// is fetched just before.
void LightSRC_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    (void)line;
    wxString next;
    bool more = false;
    while ((more = ConfReadLine(stream, next)) && !next.Contains("ParamGroup="))
        mCConfList.ReadStrLineAll(next);
    // At the end of the stream, next may still hold the last settings line, which must not be
    // taken for the start of a group.
    if (!more) next.clear();
    mpCTrans->ReadStrLine(stream, next);
    if (ConfReadLine(stream, next)) mpCRot->ReadStrLine(stream, next);
    if (ConfReadLine(stream, next)) mpCStrength->ReadStrLine(stream, next);
}

// ---------------------------------------------------------------- the editor

LightSRCGUI_cls* LightSRCGUI_cls::mspCThis = nullptr;

wxBEGIN_EVENT_TABLE(LightSRCGUI_cls, wxDialogEXKey)
    EVT_BUTTON(LightSRCGUI_cls::ID_BUTTON_ADD, LightSRCGUI_cls::OnButtonAdd)
    EVT_BUTTON(LightSRCGUI_cls::ID_BUTTON_REMOVE, LightSRCGUI_cls::OnButtonRemove)
wxEND_EVENT_TABLE()

namespace {

// A 16-pixel icon from the icon folder; a blank one when the file is
// missing or unreadable, so that the strip always has something to draw.
wxIcon LoadStripIcon(const wxString& file) {
    const int side = IconSelector_cls::kIconSize;
    wxImage image;
    const wxString path = ResourcePath_cls::Find("ICONS/" + file);
    if (wxFileExists(path)) {
        // Silences wxWidgets' own message about an unreadable file, since the plain icon below
        // takes its place. Logging comes back at the end of this block.
        wxLogNull quiet;
        if (!image.LoadFile(path, wxBITMAP_TYPE_PNG)) image = wxImage();
    }
    if (!image.IsOk()) {
        image.Create(side, side);
        image.SetRGB(wxRect(0, 0, side, side), 200, 200, 80);
    } else if (image.GetWidth() != side || image.GetHeight() != side) {
        image.Rescale(side, side, wxIMAGE_QUALITY_HIGH);
    }
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

// Rebinds a built row to another variable of its own type.
void Rebind(MultiInputPanel_cls* form, int row, void* variable) {
    // Only the pointer changes; type, label and enabled state stay. The variable arrives as void*,
    // so nothing checks that it has the row's type: the caller has to see to that. A row number
    // without an item is ignored.
    if (InputItem_cls* item = form->GetPCItem(row))
        item->CombinePointer(item->mType, variable, item->mStrLabel, item->mbEnable);
}

// The groups the editor keys, in row order.
std::vector<ParamGroup_cls*> KeyedGroups(LightSRC_cls* light) {
    return {light->mpCTrans, light->mpCRot, light->mpCStrength};
}

// The current values of the placement and strength components, in row order.
std::vector<double*> KeyedValues(LightSRC_cls* light) {
    std::vector<double*> values;
    for (ParamGroup_cls* group : KeyedGroups(light))
        for (int i = 0; i < group->GetDimension(); ++i)
            if (Parameters_cls* p = group->GetPCParam(i)) values.push_back(&p->mCurrentValue);
    return values;
}

}  // namespace

// The order of the steps matters: SetMNumParam ends by remaking the icon strip, which needs both
// base icons and the strip that SetMNumMain builds. With no light in use, ReconnectParam hides the
// parameter rows; otherwise only the rows that do not apply are hidden.
LightSRCGUI_cls::LightSRCGUI_cls(LightSRCCtrl_cls* ctrl, wxWindow* parent, const wxPoint& pos,
                                 const wxSize& size)
    : wxDialogEXKey(parent, wxID_ANY, _("Light Source Editor"), pos, size,
                    wxArtProvider::GetBitmap(ctrl->mArtID, wxS("wxART_OTHER_C")),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxS("dialogBox")),
      mpCCtrl(ctrl) {
    mspCThis = this;
    mVIconBase.push_back(LoadStripIcon("LightSource.png"));
    mVIconBase.push_back(LoadStripIcon("SpotLight.png"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetMNumMain(sizer);
    SetMNumParam(sizer);
    SetSizerAndFit(sizer);
    if (mpCCtrl->GetActiveCount() == 0)
        ReconnectParam();
    else
        HideAndShowAll();
}

LightSRCGUI_cls::~LightSRCGUI_cls() {
    // The hooks fall back on mspCThis when they get no owner. The test keeps a dialog that goes
    // away late from wiping out the pointer to its successor.
    if (mspCThis == this) mspCThis = nullptr;
    mVIconLight.clear();
    mVIconBase.clear();
}

void LightSRCGUI_cls::SetMNumMain(wxBoxSizer* sizer) {
    MultiInputPanel_cls::Initialize(&mpCMInputPanelMain, this);
    MultiInputPanel_cls& form = *mpCMInputPanelMain;
    int three = 3;
    // A box row puts as many of the following items on one line as its count says, here the icon
    // strip and the two buttons.
    form.CombinePointer(TypeBoxSizer, &three, wxEmptyString, true);
    form.mCtrlWidth = -1;
    // The strip is bound to the controller's current light, so choosing an icon changes
    // mCurrentLight directly; OnSelector then only has to let the rest follow.
    mRowIcon = form.CombinePointer(TypeIcon, &mpCCtrl->mCurrentLight, wxEmptyString, true);
    form.GetLastItem()->mpVIcon = &mVIconLight;
    form.mCtrlWidth = 24;
    mRowAdd = form.CombinePointerButton(ID_BUTTON_ADD, "+", TypeButton, true);
    mRowRemove = form.CombinePointerButton(ID_BUTTON_REMOVE, "-", TypeButton, true);
    form.FinishSetting(nullptr);
    // GTK 3 pads buttons more than 24 pixels leave room for: the labels
    // would not show.
    for (int row : {mRowAdd, mRowRemove})
        if (wxWindow* button = form.GetPCwxWindow(row))
            button->SetMinSize(wxSize(std::max(24, button->GetBestSize().GetWidth()), -1));
    form.Layout();
    sizer->Add(&form, 0, wxEXPAND);
    // The strip's window id is known only once the form has built it, so its handler is connected
    // here and not in the event table.
    if (wxWindow* strip = form.GetPCwxWindow(mRowIcon))
        Connect(strip->GetId(), wxEVT_COMMAND_COMBOBOX_SELECTED,
                wxCommandEventHandler(LightSRCGUI_cls::OnSelector));
}

void LightSRCGUI_cls::SetMNumParam(wxBoxSizer* sizer) {
    MultiInputPanel_cls::Initialize(&mpCMInputPanel, this);
    MultiInputPanel_cls& form = *mpCMInputPanel;
    form.mUpdateBit = UPDATE_BIT_ROWS;
    form.mLabelWidth = 100;
    form.mListWidth = 120;
    // The rows are built on light 0, which exists even when no light is in use, and are pointed at
    // other lights later. BindRows finds the items inside a box by their offset from the box row,
    // so an item added to a box must be matched there.
    LightSRC_cls* light = mpCCtrl->mApCLight[0];
    int two = 2, three = 3;

    mRowValid = form.CombinePointer(TypeBool, &light->mCVisible.mValue, _("Valid"), true);
    mRowTypeFade = form.CombinePointer(TypeBoxSizer, &two, _("Type/Fade"), true);
    const wxString types[4] = {_("Point Light"), _("Spot Light"), _("Cylinder Light"),
                               _("Parallel Light")};
    mRowType =
        form.CombinePointerList(TypeList, &light->Type.mValue, 4, types, wxEmptyString, true);
    const wxString fades[3] = {_("No Fade"), _("power 1"), _("power 2")};
    mRowFade =
        form.CombinePointerList(TypeList, &light->Fade.mValue, 3, fades, wxEmptyString, true);
    form.mCtrlWidth = -1;
    const wxString targets[3] = {_("No Target"), _("Target Origin"), _("Target Anchor")};
    mRowTarget = form.CombinePointerList(TypeList, &light->mCTarget.mValue, 3, targets,
                                         _("Target"), true);
    form.mCtrlWidth = 80;
    mRowTranslate = form.CombinePointer(TypeBoxSizer, &three, wxS("Translate"), true);
    for (int i = 0; i < 3; ++i)
        form.CombinePointer(TypeDouble, &light->mpCTrans->GetPCParam(i)->mCurrentValue,
                            wxEmptyString, true);
    mRowRotate = form.CombinePointer(TypeBoxSizer, &three, wxS("Rotate"), true);
    for (int i = 0; i < 3; ++i)
        form.CombinePointer(TypeDouble, &light->mpCRot->GetPCParam(i)->mCurrentValue,
                            wxEmptyString, true);
    form.mCtrlWidth = -1;
    mRowStrength = form.SetInputAndSlider(
        TypeDouble, &light->mpCStrength->GetPCParam(0)->mCurrentValue, _("L. Strength"), -2, -2);
    form.SetRange(-1, 0, 200, 100);
    mRowFadeDistance = form.SetInputAndSlider(TypeFloat, &light->FadeDistance.mValue,
                                              _("Fade Distance"), -2, -2);
    form.SetRange(-1, 1, 1000, 100);
    mRowSpotAngle =
        form.SetInputAndSlider(TypeInt, &light->SpotAngle.mValue, _("Spot Angle"), -2, -2);
    form.SetRange(-1, 0, 180, 1);
    mRowCastShadow =
        form.CombinePointer(TypeBool, &light->CastShadow.mValue, _("Cast Shadow"), true);
    mRowArea = form.CombinePointer(TypeBool, &light->LightArea.mValue, _("Area Light"), true);
    mRowAreaSize = form.CombinePointer(TypeBoxSizer, &two, _("Size/Quality"), true);
    form.CombinePointer(TypeFloat, &light->LightAreaSize.mValue, wxEmptyString, true);
    // The unsigned quality has the size of the int the row writes.
    form.CombinePointer(TypeInt, &light->LightAreaQuality.mValue, wxEmptyString, true);
    form.FinishSetting(nullptr);
    sizer->Add(&form, 0, wxEXPAND);

    form.SetColorForXYZ(static_cast<unsigned>(mRowTranslate + 1));
    form.SetColorForXYZ(static_cast<unsigned>(mRowRotate + 1));
    // FuncHookAssign reads and clears the mark that FuncHookWrote sets, so the mark has to be set
    // first for a typed value and its key to end up in one undo step.
    form.SetFuncHook(&FuncHookWrote, HookAssign, -1, false, this, nullptr);
    form.SetFuncHook(&FuncHookAssign, HookAssignItem, -1, false, this, nullptr);
    // Type, fade and area light are the three rows that decide which other rows are shown, and the
    // type also decides the icon. Hence these get the extra hook.
    form.SetFuncHook(&FuncHookType, HookComboBox, mRowType, false, this, nullptr);
    form.SetFuncHook(&FuncHookType, HookComboBox, mRowFade, false, this, nullptr);
    form.SetFuncHook(&FuncHookType, HookCheckBox, mRowArea, false, this, nullptr);
    form.UpdateValues(-3);
    RemakeIconList();
}

// Null when the current index is outside the array, as with the -1 left by removing the last
// light. The test is against all seven lights, not against the number in use.
LightSRC_cls* LightSRCGUI_cls::GetPCCurrentLight() const {
    const int c = mpCCtrl->mCurrentLight;
    return c >= 0 && c < LightSRCCtrl_cls::LIGHT_COUNT ? mpCCtrl->mApCLight[c] : nullptr;
}

// Has to cover each row that SetMNumParam binds to a light. A row forgotten here would go on
// showing and editing the light selected before.
void LightSRCGUI_cls::BindRows(LightSRC_cls* light) {
    MultiInputPanel_cls* form = mpCMInputPanel;
    Rebind(form, mRowValid, &light->mCVisible.mValue);
    Rebind(form, mRowType, &light->Type.mValue);
    Rebind(form, mRowFade, &light->Fade.mValue);
    Rebind(form, mRowTarget, &light->mCTarget.mValue);
    for (int i = 0; i < 3; ++i) {
        Rebind(form, mRowTranslate + 1 + i, &light->mpCTrans->GetPCParam(i)->mCurrentValue);
        Rebind(form, mRowRotate + 1 + i, &light->mpCRot->GetPCParam(i)->mCurrentValue);
    }
    form->ReconnectInputAndSlider(mRowStrength, TypeDouble,
                                  &light->mpCStrength->GetPCParam(0)->mCurrentValue);
    form->ReconnectInputAndSlider(mRowFadeDistance, TypeFloat, &light->FadeDistance.mValue);
    form->ReconnectInputAndSlider(mRowSpotAngle, TypeInt, &light->SpotAngle.mValue);
    Rebind(form, mRowCastShadow, &light->CastShadow.mValue);
    Rebind(form, mRowArea, &light->LightArea.mValue);
    Rebind(form, mRowAreaSize + 1, &light->LightAreaSize.mValue);
    Rebind(form, mRowAreaSize + 2, &light->LightAreaQuality.mValue);
}

// wxWidgets remembers a window's best size, so the stored sizes are dropped first; otherwise the
// dialog would be fitted to the rows as they were before some were shown or hidden.
void LightSRCGUI_cls::Relayout() {
    mpCMInputPanel->InvalidateBestSize();
    mpCMInputPanel->Layout();
    InvalidateBestSize();
    ResizeDialog();
}

// Makes the parameter rows follow the controller's current light. Without lights the whole form is
// hidden, and it comes back once there is one again.
void LightSRCGUI_cls::ReconnectParam() {
    if (mpCCtrl->GetActiveCount() == 0) {
        if (mpCMInputPanel->IsShown()) {
            mpCMInputPanel->Hide();
            Relayout();
        }
        return;
    }
    const bool reshown = !mpCMInputPanel->IsShown();
    if (reshown) mpCMInputPanel->Show();
    LightSRC_cls* light = GetPCCurrentLight();
    InputItem_cls* valid = mpCMInputPanel->GetPCItem(mRowValid);
    if (light == nullptr) return;
    // The "Valid" row stands for all of them: BindRows moves the rows together, so its pointer
    // tells which light the form is bound to.
    if (valid->mpValue == &light->mCVisible.mValue) {
        // Bound already, but the light may have changed under the rows (undo,
        // a project read): the rows it needs are shown again.
        HideAndShowAll();
        return;
    }
    BindRows(light);
    HideAndShowAll();
    // Rebinding changes pointers only; the controls would still show the former light's numbers
    // without this.
    mpCMInputPanel->UpdateValues(-3);
}

// Builds one icon for each light in use: the spot icon for spot lights, the plain one for the
// other types. It must run again whenever the count or a type changes.
void LightSRCGUI_cls::RemakeIconList() {
    mVIconLight.clear();
    for (int i = 0; i < mpCCtrl->GetActiveCount(); ++i) {
        const bool spot = mpCCtrl->mApCLight[i]->Type.mValue == LightSRC_cls::TYPE_SPOT;
        mVIconLight.push_back(mVIconBase[spot ? 1 : 0]);
    }
    if (auto* strip = dynamic_cast<IconSelector_cls*>(mpCMInputPanelMain->GetPCwxWindow(mRowIcon)))
        strip->RemakeImageList(&mVIconLight);
}

// A positive value selects that icon and -2 the controller's current light. Other values, 0
// included, make no selection and only rebuild the icons.
void LightSRCGUI_cls::RemakeIconList(int select) {
    auto* strip = dynamic_cast<IconSelector_cls*>(mpCMInputPanelMain->GetPCwxWindow(mRowIcon));
    if (strip != nullptr) {
        if (select > 0)
            strip->SetValueInt(select);
        else if (select == -2)
            strip->SetValueInt(mpCCtrl->mCurrentLight);
    }
    RemakeIconList();
}

void LightSRCGUI_cls::HideAndShowAll() {
    if (mpCCtrl->GetActiveCount() == 0) return;
    LightSRC_cls* light = GetPCCurrentLight();
    if (light == nullptr) return;
    mpCMInputPanel->ShowItem(static_cast<unsigned>(mRowAreaSize), light->LightArea.mValue);
    mpCMInputPanel->ShowItem(static_cast<unsigned>(mRowSpotAngle),
                             light->Type.mValue == LightSRC_cls::TYPE_SPOT);
    mpCMInputPanel->ShowItem(static_cast<unsigned>(mRowFadeDistance), light->Fade.mValue != 0);
    Relayout();
}

void LightSRCGUI_cls::OnButtonAdd(wxCommandEvent& event) {
    (void)event;
    mpCCtrl->AddLight();
    RemakeIconList(mpCCtrl->mCurrentLight);
}

void LightSRCGUI_cls::OnButtonRemove(wxCommandEvent& event) {
    (void)event;
    if (mpCCtrl->GetActiveCount() != 0) mpCCtrl->RemoveLight();
    RemakeIconList();
}

void LightSRCGUI_cls::OnSelector(wxCommandEvent& event) {
    (void)event;
    // The strip has already written mCurrentLight, so the rows can be rebound at once. After that
    // the light is selected in the scene as well, by its pick name; without a main window this
    // second part is left out.
    ReconnectParam();
    const int c = mpCCtrl->mCurrentLight;
    FrameMain_cls* frame = mpCCtrl->mpCFrameMain;
    if (frame != nullptr && frame->mpCMain != nullptr && c >= 0 &&
        c < LightSRCCtrl_cls::LIGHT_COUNT)
        frame->mpCMain->SelectObject(mpCCtrl->mApCLight[c]->mPickName, 0);
}

void LightSRCGUI_cls::FuncHookWrote(void* owner, void* argument) {
    (void)argument;
    if (auto* dialog = static_cast<LightSRCGUI_cls*>(owner)) dialog->mbRowWrote = true;
}

// Records keys for whatever changed in the current light's placement or strength. The mark is
// copied and cleared before any later return, so that a leftover mark cannot make a later,
// unrelated call join the wrong undo step.
void LightSRCGUI_cls::FuncHookAssign(void* owner, void* argument) {
    auto* dialog = owner != nullptr ? static_cast<LightSRCGUI_cls*>(owner) : mspCThis;
    if (dialog == nullptr) return;
    const bool wrote = dialog->mbRowWrote;
    dialog->mbRowWrote = false;
    LightSRC_cls* light = dialog->GetPCCurrentLight();
    if (light == nullptr) return;
    auto* row = static_cast<InputItem_cls*>(argument);
    // A typed position, rotation or strength was recorded as a value step of
    // its own; its key joins that step, so that one undo takes back both.
    auto keyed = [light](const void* value) {
        const std::vector<double*> values = KeyedValues(light);
        return std::find(values.begin(), values.end(), value) != values.end();
    };
    const std::vector<ParamGroup_cls*> groups = KeyedGroups(light);
    // The tests run in order, and keyed() must come before the cast: it proves that the row's
    // variable is one of the double components. Typing a new x position passes all of them, and
    // its key is added to the value step. The spot angle, an int without keys, fails at keyed()
    // and keeps its own step.
    const bool joined =
        wrote && row != nullptr && ParamGroup_cls::AnyValueChanged(groups) &&
        keyed(row->mpValue) &&
        RedoLastValueStepWith(static_cast<double*>(row->mpValue),
                              [&groups] { ParamGroup_cls::SetKeyFramesIfChanged(groups); });
    // Reached when there was no value step to join or joining did not work, for example when
    // values changed without being typed into a row; the keys are then set on their own.
    if (!joined) ParamGroup_cls::SetKeyFramesIfChanged(groups);
    if (wxWindow* parent = dialog->GetParent()) SendMenuEvent(parent, ID_REFRESH_GL);
}

void LightSRCGUI_cls::FuncHookType(void* owner, void* argument) {
    (void)argument;
    auto* dialog = owner != nullptr ? static_cast<LightSRCGUI_cls*>(owner) : mspCThis;
    if (dialog == nullptr) return;
    dialog->HideAndShowAll();
    dialog->RemakeIconList();
}

// ---------------------------------------------------------------- the light set

LightSRCCtrl_cls::LightSRCCtrl_cls(FrameMain_cls* frameMain, wxString artId)
    : mpCFrameMain(frameMain), mArtID(artId) {
    mCConfList.Clear();
    // Registered ahead of the loop, because GetActiveCount inside it reads LightNumber to decide
    // which groups start out hidden.
    mCConfList.Add(&LightNumber, "LightNumber=", "2");
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        const wxString name = "LightSRC" + CNumber_cls::Printf("%d", i);
        LightSRC_cls* light = new LightSRC_cls(i, name);
        mApCLight[i] = light;
        // A group without values of its own. It gathers the light's three groups under one heading
        // on the time line and leads back to the light.
        ParamGroup_cls* root = new ParamGroup_cls(name, 0, nullptr, 0, false);
        root->AddChild(light->mpCTrans);
        root->AddChild(light->mpCRot);
        root->AddChild(light->mpCStrength);
        root->mpCSceneObj = light;
        if (i >= GetActiveCount()) root->SetShownOnTLRecursive(false);
        mApCRootGroup[i] = root;
    }
    // Comes last: the dialog binds its rows to light 0 while it is being built, so the lights must
    // exist by then.
    if (mpCFrameMain != nullptr) InitGUI(mpCFrameMain);
}

LightSRCCtrl_cls::~LightSRCCtrl_cls() {
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        delete mApCLight[i];
        mApCLight[i] = nullptr;
        delete mApCRootGroup[i];
        mApCRootGroup[i] = nullptr;
    }
}

DialogControl_cls* LightSRCCtrl_cls::InitGUI(wxWindow* parent) {
    mpCDialog = new LightSRCGUI_cls(this, parent, GetWindowPos(), GetWindowSize());
    return SetPDialog(mpCDialog);
}

void LightSRCCtrl_cls::UpdateItems(bool flag) { (void)flag; }

// LightNumber can come from project text, so it is limited on each use: 12 counts as 7 and -3 as
// 0. Loops over the lights rely on this to stay inside the array.
int LightSRCCtrl_cls::GetActiveCount() const {
    return std::clamp(static_cast<int>(LightNumber.mValue), 0, LIGHT_COUNT);
}

void LightSRCCtrl_cls::RebindEditor() {
    if (mpCDialog) mpCDialog->ReconnectParam();
}

// Raises the count and selects the new light in one undo block, so one undo takes back both: with
// 2 lights the count becomes 3 and the current index 2. The slot is not reset, so the light
// appears with the values the slot last had. When all seven are in use, nothing is recorded.
void LightSRCCtrl_cls::AddLight() {
    const int n = GetActiveCount();
    if (n < LIGHT_COUNT) {
        GCUndoList.OpenBlock("");
        PushValue(&LightNumber.mValue, n + 1, mUpdateBit);
        PushValue(&mCurrentLight, n, mUpdateBit);
        GCUndoList.CloseBlock("");
    }
    RebindEditor();
    UpdateTLShown();
}

void LightSRCCtrl_cls::RemoveLight() {
    const int c = mCurrentLight;
    const int n = GetActiveCount();
    if (n <= 0 || c < 0 || c >= LIGHT_COUNT) return;  // nothing to remove
    GCUndoList.OpenBlock("");
    // Closes the gap by moving each later light down one slot, the unused ones too. The index must
    // rise: slot i has to take over slot i + 1 before that one is overwritten in turn.
    for (int i = c; i < LIGHT_COUNT - 1; ++i) mApCLight[i]->CopyFromP(mApCLight[i + 1]);
    PushValue(&LightNumber.mValue, n - 1, mUpdateBit);
    // Needed only when the last light in use is removed. With 3 lights, removing index 2 selects
    // 1, and removing the single light leaves -1, no light. Removing index 1 of 3 keeps 1, which
    // now holds the former light 2.
    if (c == n - 1) PushValue(&mCurrentLight, c - 1, mUpdateBit);
    GCUndoList.CloseBlock("");
    RebindEditor();
    UpdateTLShown();
}

// Sets the index directly, so selecting a light is no undo step, unlike the change of selection in
// AddLight and RemoveLight.
void LightSRCCtrl_cls::SelectLight(int index) {
    if (index < 0 || index >= LIGHT_COUNT) return;
    mCurrentLight = index;
    RebindEditor();
}

void LightSRCCtrl_cls::UpdateTLShown() {
    const int n = GetActiveCount();
    for (int i = 0; i < LIGHT_COUNT; ++i) mApCRootGroup[i]->SetShownOnTLRecursive(i < n);
    mApCRootGroup[0]->HideAndShowOnTL();
}

int LightSRCCtrl_cls::GetNumberLightVisible() {
    int count = 0;
    for (int i = 0; i < GetActiveCount(); ++i)
        if (mApCLight[i]->mCVisible.mValue) ++count;
    return count;
}

bool LightSRCCtrl_cls::IsLightCastingShadow(int index) {
    return index >= 0 && index < GetActiveCount() && mApCLight[index]->mCVisible.mValue &&
           mApCLight[index]->CastShadow.mValue;
}

int LightSRCCtrl_cls::GetNumberLightWithShadow() {
    int count = 0;
    for (int i = 0; i < GetActiveCount(); ++i)
        if (IsLightCastingShadow(i)) ++count;
    return count;
}

// Returns 0 also when no light casts a shadow. A caller that has to tell the two apart must ask
// GetNumberLightWithShadow first; GetFirstValidLight, in contrast, reports "none" as -1.
int LightSRCCtrl_cls::GetFirstShadowedLight() {
    for (int i = 0; i < GetActiveCount(); ++i)
        if (IsLightCastingShadow(i)) return i;
    return 0;
}

int LightSRCCtrl_cls::GetFirstValidLight() {
    for (int i = 0; i < GetActiveCount(); ++i)
        if (mApCLight[i]->mCVisible.mValue) return i;
    return -1;
}

// This is the GL name of light slot i, not the light's Type. GL provides at least eight such slots
// with consecutive numbers, so the seven lights fit.
int LightSRCCtrl_cls::GetLightType(int i) { return GL_LIGHT0 + i; }

void LightSRCCtrl_cls::GetLightInfo(double t, float* position, float* angles, int index,
                                    bool directional, SceneObj_cls* relative) {
    // A wrong index leaves position and angles untouched, so the caller should not count on them
    // being filled. Lights beyond the number in use are still answered.
    if (index < 0 || index >= LIGHT_COUNT) return;
    mApCLight[index]->GetLightInfo(t, position, angles, directional, relative);
}

void LightSRCCtrl_cls::UpdateCurrentObj(double t) {
    for (int i = 0; i < GetActiveCount(); ++i) mApCLight[i]->UpdateCurrentObj(t);
}

void LightSRCCtrl_cls::GLDraw(bool picking) {
    for (int i = 0; i < GetActiveCount(); ++i) {
        // In GL's selection mode each hit is reported with the names on the stack, so a hit on a
        // light comes back as 10 plus its index. In normal drawing GL ignores these calls.
        glPushName(static_cast<GLuint>(mApCLight[i]->mPickName));
        mApCLight[i]->GLDraw(picking);
        glPopName();
    }
}

// Zeroes the colours as well as disabling the light, because a GLSL shader that reads
// gl_LightSource sees the colours but not whether the light is enabled.
void LightSRCCtrl_cls::GLDisableAllLight() {
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        glDisable(static_cast<GLenum>(GL_LIGHT0 + i));
        for (GLenum part : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR})
            SetLightColour(GL_LIGHT0 + i, part, 0, 0, 0, 0);
    }
}

// Lights the scene with every visible light in use, for drawing in one go. Just the first visible
// one adds ambient light; with three lights each adding it, the ambient share would be tripled.
void LightSRCCtrl_cls::SetNonShadowLight(double t) {
    GLDisableAllLight();
    const int first = GetFirstValidLight();
    for (int j = 0; j < GetActiveCount(); ++j)
        mApCLight[j]->GLSetLightSourceComp(j, t, j == first, true);
}

// Sets up the ambient light and the diffuse light of those lights that cast no shadow. If light 0
// casts one and light 1 does not, light 0 gives ambient only and light 1 its full diffuse light. A
// shadow caster's diffuse part can be had from GLSetSingleDiffuse.
void LightSRCCtrl_cls::SetBasicLight(double t, int mode) {
    GLDisableAllLight();
    const int first = GetFirstValidLight();
    if (first >= 0) {
        glEnable(static_cast<GLenum>(GL_LIGHT0 + first));
        mApCLight[first]->GLSetLightSourceComp(first, t, true, !mApCLight[first]->CastShadow.mValue);
    }
    const int n = GetActiveCount();
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        // The first visible light is done already; GLSetLightSource would set its ambient part
        // back to 0.
        if (i == first) continue;
        mApCLight[i]->GLSetLightSource(t, i < n && !mApCLight[i]->CastShadow.mValue, mode);
    }
}

// Puts the chosen light into GL slot 0 whatever its index, with no ambient part, so a drawing pass
// finds it in one fixed place. For a wrong index or a hidden light, all lights stay off.
void LightSRCCtrl_cls::GLSetSingleDiffuse(int index, double t) {
    GLDisableAllLight();
    if (index < 0 || index >= LIGHT_COUNT) return;
    mApCLight[index]->GLSetLightSourceComp(0, t, false, true);
}

wxString LightSRCCtrl_cls::GetStrPovLights(double t) {
    wxString text;
    for (int i = 0; i < GetActiveCount(); ++i) text += mApCLight[i]->GetStrPovLight(t);
    return text;
}

bool LightSRCCtrl_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    // Nothing has been taken from the stream at this point, so the caller can offer the line to
    // another reader.
    if (line != LIGHT_SECTION) return false;
    wxString next;
    bool more = false;
    // Stops at the first line with dashes, which is either the first light's header or the end of
    // the section. The loop below handles both.
    while ((more = ConfReadLine(stream, next)) && !next.Contains("---"))
        mCConfList.ReadStrLineAll(next);
    int block = 0;
    while (more && next != LIGHT_SECTION_END) {
        // Blocks fill the lights in the order they come; the number in the header is not used.
        // Blocks beyond the seventh, like any other unknown line, are skipped until the end marker
        // or the end of the stream.
        if (next.Contains(LIGHT_BLOCK) && block < LIGHT_COUNT) mApCLight[block++]->ReadStrLine(stream, next);
        more = ConfReadLine(stream, next);
    }
    // The rest of the program counts on 0 to 7 lights, and on a current
    // light among them.
    LightNumber.mValue = GetActiveCount();
    // With 2 lights read, a current index of 4 becomes 1. With none it becomes -1, and the next
    // line brings it back to 0 once a later project has lights again.
    mCurrentLight = std::min(mCurrentLight, LightNumber.mValue - 1);
    if (mCurrentLight < 0 && LightNumber.mValue > 0) mCurrentLight = 0;
    return true;
}

wxString LightSRCCtrl_cls::Serialize() const {
    wxString text = wxString(LIGHT_SECTION) + "\n" + mCConfList.SerializeAll();
    // Only the lights in use are written, so the values left in the other slots are not kept in
    // the project.
    for (int i = 0; i < GetActiveCount(); ++i) text += mApCLight[i]->Serialize();
    return text + LIGHT_SECTION_END + "\n";
}
