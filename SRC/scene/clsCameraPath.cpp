// clsCameraPath.cpp -- the key-framed camera and the anchor it can look at.
#include "scene/clsCameraPath.h"

namespace {

const wchar_t* const CAMERA_SECTION = L"---CameraPath";
const wchar_t* const CAMERA_SECTION_END = L"---CameraPathEnd";
const wchar_t* const ANCHOR_SECTION = L"---AnchorPath";
const wchar_t* const ANCHOR_SECTION_END = L"---AnchorPathEnd";

// Reads a section's lines after its start line up to its end line (or the
// end of the stream) into the list.
bool ReadSection(std::wistream& stream, const wxString& line, const wxString& start,
                 const wxString& end, ConfItemList_cls& list) {
    if (line != start) return false;
    wxString next;
    while (ConfReadLine(stream, next)) {
        if (next == end) break;
        list.ReadStrLineAll(next);
    }
    return true;
}

wxString WriteSection(const wxString& start, const wxString& end, const ConfItemList_cls& list) {
    return start + "\n" + list.SerializeAll() + end + "\n";
}

}  // namespace

CameraPath_cls::CameraPath_cls() : SceneObj_cls("Camera", true, true) {
    mPickName = 0;
    mCConfList.Add(&CameraGeometry, "CameraGeometry=", "0");
    mCConfList.Add(&CameraVAngle, "CameraVAngle=", "35");
    mCConfList.Add(&FishEyeOffset, "FishEyeOffset=", "0");
    mCConfList.Add(&CareraLookAnchor, "CareraLookAnchor=", "0");
}

bool CameraPath_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    return ReadSection(stream, line, CAMERA_SECTION, CAMERA_SECTION_END, mCConfList);
}

wxString CameraPath_cls::Serialize() const {
    return WriteSection(CAMERA_SECTION, CAMERA_SECTION_END, mCConfList);
}

AnchorPath_cls::AnchorPath_cls() : SceneObj_cls("Anchor", true, true) {
    mPickName = 1;
    mCConfList.Add(&mCStandIn, "StandInAnchorPath=", "0");
}

bool AnchorPath_cls::ReadStrLine(std::wistream& stream, const wxString& line) {
    return ReadSection(stream, line, ANCHOR_SECTION, ANCHOR_SECTION_END, mCConfList);
}

wxString AnchorPath_cls::Serialize() const {
    return WriteSection(ANCHOR_SECTION, ANCHOR_SECTION_END, mCConfList);
}
