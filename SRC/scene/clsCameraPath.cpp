// clsCameraPath.cpp -- the key-framed camera and the anchor it can look at.
#include "scene/clsCameraPath.h"

#include <GL/gl.h>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "view/clsCamera.h"

namespace {

// Sets up the two scene objects, draws their symbols and reads and writes their project-file
// sections. Each section starts with one of these lines, which ReadStrLine must match exactly
// before it takes anything more from the stream. The camera's settings come next, then its
// translation and rotation blocks; reading depends on that order, so Serialize and ReadStrLine
// must change together.
const wchar_t* const CAMERA_SECTION = L"---CameraPath";
const wchar_t* const ANCHOR_SECTION = L"---AnchorPath";

// The symbols' GL state: unlit, untextured, green.
void BeginSymbol() {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.2f, 1.0f, 0.2f, 1.0f);
    // Left for the caller to pop once the symbol is drawn. Lighting and texturing are not
    // restored.
    glPushMatrix();
}

// Reads lines up to the first one of a group block, offering the others to
// list when it is given; the block's first line, or "" when the stream ended.
wxString ReadUpToGroup(std::wistream& stream, ConfItemList_cls* list) {
    wxString next;
    while (ConfReadLine(stream, next)) {
        // This line is already taken from the stream, so it has to be handed back for the group's
        // own reader to start from.
        if (next.Contains("ParamGroup=")) return next;
        if (list != nullptr) list->ReadStrLineAll(next);
    }
    return wxString();
}

}  // namespace

CameraPath_cls::CameraPath_cls() : SceneObj_cls("Camera", true, true) {
    mKind = 0;
    mPickName = 0;
    mCConfList.Clear();
    mCConfList.Add(&CameraGeometry, "CameraGeometry=", "0");
    mCConfList.Add(&CameraVAngle, "CameraVAngle=", "35");
    mCConfList.Add(&FishEyeOffset, "FishEyeOffset=", "0");
    mCConfList.Add(&CareraLookAnchor, "CareraLookAnchor=", "0");
    mCConfList.Add(&mCVisible, "CameraVisible=", "1");
    ParamCommandsOff_cls noUndo;  // the start placement is not a user's edit
    SetInitValueTrans(-1.5, 0, 1.5);
    SetInitValueRot(0, 45, 0);
    SetInitValueScale(1, 1, 1);
}

void CameraPath_cls::GLDraw(bool withoutPath) {
    BeginSymbol();
    GLSetMatrix();
    Camera_cls::Draw(CameraGeometry.mValue == 2 ? 1 : 0, 0.2, CameraVAngle.mValue);
    glPopMatrix();
    // Drawn after the pop, so that the object's own placement is not applied to its path.
    if (!withoutPath) GLDrawPath();
}

bool CameraPath_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    if (line != CAMERA_SECTION) return false;
    const wxString first = ReadUpToGroup(stream, &mCConfList);
    mpCTrans->ReadStrLine(stream, first);
    wxString next;
    // The rotation block directly follows the translation block. If the stream ends between them,
    // the rotation keeps its values and the section still counts as read.
    if (ConfReadLine(stream, next)) mpCRot->ReadStrLine(stream, next);
    return true;
}

wxString CameraPath_cls::Serialize() const {
    return wxString(CAMERA_SECTION) + "\n" + mCConfList.SerializeAll() + mpCTrans->Serialize() +
           mpCRot->Serialize();
}

AnchorPath_cls::AnchorPath_cls() : SceneObj_cls("Anchor", true, true) {
    mKind = 0;
    mPickName = 1;
    mCConfList.Clear();
    mCConfList.Add(&mCVisible, "AnchorVisible=", "1");
    ParamCommandsOff_cls noUndo;
    SetInitValueTrans(0, 0, 0);
    SetInitValueRot(0, 0, 0);
    SetInitValueScale(1, 1, 1);
}

void AnchorPath_cls::GLDraw(bool withoutPath) {
    BeginSymbol();
    GLSetMatrix();
    const double* p = mCPosDir.mCPosition.mAPos;
    // An anchor exactly at the origin shows its symbol only while selected; at (0, 0, 0.5) it
    // shows either way.
    if (mbSelected || p[0] != 0.0 || p[1] != 0.0 || p[2] != 0.0) Camera_cls::Draw(2, 0.2, 35);
    glPopMatrix();
    if (!withoutPath) GLDrawPath();
}

bool AnchorPath_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    if (line != ANCHOR_SECTION) return false;
    mpCTrans->ReadStrLine(stream, ReadUpToGroup(stream, nullptr));
    return true;
}

wxString AnchorPath_cls::Serialize() const {
    return wxString(ANCHOR_SECTION) + "\n" + mpCTrans->Serialize();
}
