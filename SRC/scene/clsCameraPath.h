// clsCameraPath.h -- the key-framed camera and the anchor it can look at.
//
// Both are scene objects: the camera "Camera" (pick id 0; starts at
// (-1.5, 0, 1.5) pitched 45 degrees down, looking along +x) with its
// projection, view angle, fisheye tilt and the switch that turns it towards
// the anchor; the anchor "Anchor" (pick id 1; starts at the origin). The
// views show the scene through the camera and draw both as symbols with
// their paths.
//
// Project-file sections: "---CameraPath", the camera's settings and its
// translation and rotation blocks; "---AnchorPath" and the anchor's
// translation block. Neither has a closing line; the anchor's visibility is
// not written.
//
// GUI thread only; GLDraw needs the views' context current.
#pragma once

#include <istream>

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "scene/clsSceneObj.h"

class CameraPath_cls : public SceneObj_cls {
public:
    CameraPath_cls();

    // The camera symbol (the fisheye symbol for "CameraGeometry=" 2, else
    // the viewing pyramid) at the current placement and, unless withoutPath,
    // the path (shown while "CameraVisible=" is on).
    void GLDraw(bool withoutPath);

    // When the line equals "---CameraPath" exactly: reads the settings up to
    // the first group block, then the translation and rotation blocks, and
    // returns true. Otherwise reads nothing and returns false.
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    wxString Serialize() const;

    ConfItemINT_cls CameraGeometry;     // 0 perspective, 1 orthographic, 2 fisheye, 3 panoramic
    ConfItemBOOL_cls CareraLookAnchor;  // the camera is turned to the anchor
    ConfItemDOUBLE_cls CameraVAngle;    // vertical view angle, degrees
    ConfItemFLOAT_cls FishEyeOffset;    // tilt of the fisheye dome, degrees
};

class AnchorPath_cls : public SceneObj_cls {
public:
    AnchorPath_cls();

    // The cross while the anchor is selected or away from the origin, and
    // unless withoutPath the path (shown while "AnchorVisible=" is on).
    void GLDraw(bool withoutPath);

    // When the line equals "---AnchorPath" exactly: reads up to the first
    // group block, reads the translation block and returns true. Otherwise
    // reads nothing and returns false.
    bool ReadStrLine(std::wistream& stream, const wxString& line);
    wxString Serialize() const;
};
