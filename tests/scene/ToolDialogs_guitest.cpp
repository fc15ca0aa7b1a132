// The camera tool dialog: built on first open, hidden when closed.
#include <gtest/gtest.h>

#include "scene/ToolDialogChecks.h"
#include "scene/clsCameraPath.h"
#include "scene/clsCameraPathGUI.h"

namespace {

using SceneDialogTest = ToolDialogChecks::OwnerTest;
using ToolDialogChecks::ExpectOpensOnDemandAndHides;

// The camera and anchor are declared before the controller that gets their addresses, so C++
// destroys the controller first.
TEST_F(SceneDialogTest, CameraDialogOpensOnDemand) {
    CameraPath_cls camera;
    AnchorPath_cls anchor;
    CameraPathCtrl_cls ctrl(nullptr, nullptr, &camera, &anchor, "wxART_CAMERA");
    ExpectOpensOnDemandAndHides(ctrl, mpOwner,
                                [](CameraPathCtrl_cls& c) { return c.mpCDialog->mpCCameraPanel; });
    // The controller must still hold the addresses it was given after the open, close and reopen
    // above.
    EXPECT_EQ(ctrl.mpCCameraPath, &camera);
    EXPECT_EQ(ctrl.mpCAnchorPath, &anchor);
}

}  // namespace
