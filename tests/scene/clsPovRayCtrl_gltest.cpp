// The POV-Ray controller inside the whole program: a project read by the
// central controller keeps this machine's renderer paths, and "Calc. Auto"
// numbers the first animation file from the main window's time model.
#include <gtest/gtest.h>

#include <fstream>

#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovRayCtrl.h"

namespace {

using PovRayMainTest = MainWindowTest;

// The project names other values for both paths next to a file pattern and a width, so the checks
// tell lines that are passed over from lines that are taken.
TEST_F(PovRayMainTest, AProjectKeepsTheMachinesRendererPaths) {
    PovRayCtrl_cls* pov = mpMain->mpCPovRayCtrl;
    pov->mCPathPovRay.mStrItem = "/machine/povray";
    pov->mCPathPovWork.mStrItem = "/machine/pov";
    pov->UpdateItems(true);
    PovRayTest::TempDir folder;
    std::ofstream(folder.File("project.txt"))
        << "PathPovRay=/tmp/other/povray\nPathPovWork=/project/pov\nFilePovSnap=p%02d\nPovCameraWidth=320\n";
    ASSERT_TRUE(mpMain->ReadProjectFile(folder.WxFile("project.txt")));
    EXPECT_EQ(pov->mCPathPovRay.mStrItem, "/machine/povray");
    EXPECT_EQ(pov->mCPathPovWork.mStrItem, "/machine/pov");
    EXPECT_EQ(pov->mpCFormat->mCWidth.mValue, 320);
    // The machine's folder is joined with the project's pattern: p%02d filled with 1 gives p01.
    EXPECT_EQ(pov->GetFileStr(0, 0, 1), "/machine/pov/p01");
}

TEST_F(PovRayMainTest, CalcAutoCountsTheFirstFileFromFrameZero) {
    PovRender_cls* render = mpMain->mpCPovRayCtrl->mpCRender;
    TimeCtrl_cls* time = mpFrame->GetPCTimeCtrl();
    time->SetMaxFrameNative(100);
    time->AnimStep.mValue = 2;
    time->AnimInterp.mValue = 3;
    time->WAMin.mValue = 10;
    // The expected numbers count whole animation steps before the first frame, times the
    // interpolation: 10 / 2 = 5 and 5 * 3 = 15 for region 0, 25 / 2 = 12 and 12 * 3 = 36 for
    // region 2. Multiplying before dividing would give 37 there. Region 1 starts at frame zero.
    const struct {
        unsigned mRegion;
        int mFirst;
    } cases[] = {{0, 15}, {1, 0}, {2, 36}};
    render->mCRegionMin.mValue = 25;
    for (const auto& c : cases) {
        render->mCRenderRegion.mValue = c.mRegion;
        // No case expects -1, so a hook that leaves the field alone fails even where the result is
        // 0.
        render->mCAnimNinit.mValue = -1;
        PovRender_cls::HookAutoCalc(render->mpCMInputPanel, nullptr);
        EXPECT_EQ(render->mCAnimNinit.mValue, c.mFirst) << "region " << c.mRegion;
    }
}

}  // namespace
