// The colour-curve tool dialog: built on first open, hidden when closed.
#include <gtest/gtest.h>

#include "render/clsColorCurveGUI.h"
#include "scene/ToolDialogChecks.h"

namespace {

using RenderDialogTest = ToolDialogChecks::OwnerTest;
using ToolDialogChecks::ExpectOpensOnDemandAndHides;

TEST_F(RenderDialogTest, ColorCurveDialogOpensOnDemand) {
    ColorCurveCtrl_cls ctrl(nullptr);
    ExpectOpensOnDemandAndHides(
        ctrl, mpOwner, [](ColorCurveCtrl_cls& c) { return c.mpCColorCurveGUI->mpCMInputScale; });
}

}  // namespace
