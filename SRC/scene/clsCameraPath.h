// clsCameraPath.h -- the key-framed camera and the anchor it can look at.
//
// Stand-in: both objects with their project-file sections. The camera's
// section runs from "---CameraPath" to "---CameraPathEnd", the anchor's
// from "---AnchorPath" to "---AnchorPathEnd"; in between each writes its
// settings list. The camera's holds the four settings the views read,
// "CameraGeometry=" (0 perspective, 1 orthographic, 2 fisheye, 3
// panoramic; "0"), "CameraVAngle=" (view angle in degrees; "35"),
// "FishEyeOffset=" (dome tilt in degrees; "0") and "CareraLookAnchor="
// (the camera looks at the anchor; "0"); the anchor's one item
// "StandInAnchorPath=", an integer, default 0. The full camera and anchor
// paths replace this unit.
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

    // Its symbol, and its path unless pick (stand-in: nothing yet).
    void GLDraw(bool pick) { (void)pick; }

    ConfItemINT_cls CameraGeometry;
    ConfItemBOOL_cls CareraLookAnchor;
    ConfItemDOUBLE_cls CameraVAngle;
    ConfItemFLOAT_cls FishEyeOffset;
};

// The anchor: scene object "Anchor", pick id 1.
class AnchorPath_cls : public SceneObj_cls {
public:
    AnchorPath_cls();

    // As CameraPath_cls::ReadStrLine with "---AnchorPath" and "---AnchorPathEnd".
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    wxString Serialize() const;
    // As CameraPath_cls::GLDraw (stand-in: nothing yet).
    void GLDraw(bool pick) { (void)pick; }

    ConfItemINT_cls mCStandIn;
};
