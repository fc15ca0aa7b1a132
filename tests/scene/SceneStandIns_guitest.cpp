// Tool dialogs of the camera, the lights and the material: built
// on first open, hidden when closed; the material dialog's title follows the
// material it was given; selecting a light rebinds the light dialog.
#include <gtest/gtest.h>

#include "scene/ToolDialogChecks.h"
#include "scene/clsCameraPath.h"
#include "scene/clsCameraPathGUI.h"
#include "scene/clsLightSRC.h"
#include "scene/clsTexProperty.h"

namespace {

using SceneDialogTest = ToolDialogChecks::OwnerTest;
using ToolDialogChecks::ExpectOpensOnDemandAndHides;

TEST_F(SceneDialogTest, CameraDialogOpensOnDemand) {
    CameraPath_cls camera;
    AnchorPath_cls anchor;
    CameraPathCtrl_cls ctrl(nullptr, nullptr, &camera, &anchor, "wxART_CAMERA");
    ExpectOpensOnDemandAndHides(ctrl, mpOwner,
                                [](CameraPathCtrl_cls& c) { return c.mpCDialog->mpCCameraPanel; });
    EXPECT_EQ(ctrl.mpCCameraPath, &camera);
    EXPECT_EQ(ctrl.mpCAnchorPath, &anchor);
}

TEST_F(SceneDialogTest, LightDialogOpensOnDemandAndFollowsTheSelection) {
    LightSRCCtrl_cls ctrl(nullptr, "wxART_LIGHT");
    ExpectOpensOnDemandAndHides(ctrl, mpOwner,
                                [](LightSRCCtrl_cls& c) { return c.mpCDialog->mpCMInputPanel; });
    ctrl.SelectLight(2);
    ctrl.SelectLight(9);
    EXPECT_EQ(ctrl.mpCDialog->mNumReconnectParam, 1) << "only a valid selection rebinds";
}

TEST_F(SceneDialogTest, TextureDialogTitleNamesTheMaterial) {
    TexPropertyCtrl_cls ctrl(nullptr, "wxART_PROPERTY");
    SceneObjTexture_cls material;
    ctrl.ReconnectTexture(&material, "Object00");  // before the dialog exists
    ExpectOpensOnDemandAndHides(ctrl, mpOwner,
                                [](TexPropertyCtrl_cls& c) { return c.mpCDialog->mpCMInputPanel; });
    EXPECT_EQ(ctrl.mpCDialog->GetTitle(), "Texture::Object00");
    EXPECT_EQ(ctrl.mpCDialog->mpCTexture, &material);

    ctrl.ReconnectTexture(nullptr, "Object00");
    EXPECT_EQ(ctrl.mpCDialog->GetTitle(), "Texture::Not selected");
    EXPECT_EQ(ctrl.mpCDialog->mpCTexture, nullptr);
}

}  // namespace
