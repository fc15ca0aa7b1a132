// A material that dies while the material editor shows it leaves the editor
// showing no material.
#include <gtest/gtest.h>

#include "scene/ToolDialogChecks.h"
#include "scene/clsSceneObjTexture.h"
#include "scene/clsTexProperty.h"

namespace {

using SceneObjTextureEditor = ToolDialogChecks::OwnerTest;

TEST_F(SceneObjTextureEditor, DestroyedMaterialUnbindsItsEditor) {
    auto* dialog = new TexPropertyGUI_cls(mpOwner, wxBitmap());
    {
        SceneObjTexture_cls material;
        dialog->ReconnectTexture(&material, "Object00");
        material.mpCTexGUI = dialog;
        ASSERT_EQ(dialog->GetTitle(), "Texture::Object00");
    }
    EXPECT_EQ(dialog->mpCTexture, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Texture::Not selected");

    SceneObjTexture_cls unbound;  // no editor: nothing to unbind
}

}  // namespace
