// clsCameraPath.h -- the key-framed camera and the anchor it can look at.
//
// Stand-in: both objects with their project-file sections. The camera's
// section runs from "---CameraPath" to "---CameraPathEnd", the anchor's
// from "---AnchorPath" to "---AnchorPathEnd"; in between each writes its
// settings list, which holds one item: "StandInCameraPath=" (camera) or
// "StandInAnchorPath=" (anchor), an integer, default 0. The full camera
// and anchor paths replace this unit.
//
// GUI thread only.
#pragma once

#include <istream>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "scene/clsSceneObj.h"

// The camera: scene object "Camera", pick id 0.
class CameraPath_cls : public SceneObj_cls {
public:
    CameraPath_cls();

    // When the line equals "---CameraPath" exactly: reads the following
    // lines from the stream up to "---CameraPathEnd" (or the end of the
    // stream), offering each to the settings list, and returns true.
    // Otherwise reads nothing and returns false.
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    // The section: start line, settings lines, end line.
    wxString Serialize() const;

    ConfItemINT_cls mCStandIn;
};

// The anchor: scene object "Anchor", pick id 1.
class AnchorPath_cls : public SceneObj_cls {
public:
    AnchorPath_cls();

    // As CameraPath_cls::ReadStrLine with "---AnchorPath" and "---AnchorPathEnd".
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    wxString Serialize() const;

    ConfItemINT_cls mCStandIn;
};
