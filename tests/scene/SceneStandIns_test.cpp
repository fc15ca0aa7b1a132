// The POV-Ray controller: its machine-wide and project lines kept apart and
// the start/stop protocol of an animation export.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include "scene/clsPovRayCtrl.h"

namespace {

TEST(PovRayCtrlTest, KeepsMachineWideAndProjectLinesApart) {
    PovRayCtrl_cls pov(nullptr, "wxART_POVRAY");
    wxString configureLine = "StandInPovRayConfigure=3";
    wxString projectLine = "StandInPovRayProject=4";
    wxString otherLine = "PREF_IO_THREAD2";
    EXPECT_TRUE(pov.ReadStrLine(configureLine));
    EXPECT_TRUE(pov.ReadStrLine(projectLine));
    EXPECT_FALSE(pov.ReadStrLine(otherLine));
    EXPECT_EQ(configureLine, "StandInPovRayConfigure=3") << "the line is not changed";
    EXPECT_EQ(projectLine, "StandInPovRayProject=4");

    EXPECT_EQ(pov.SerializeForConfigure(),
              "StandInPovRayConfigure=3\nPathPovWork=" + wxGetCwd() + "/POV\n");
    wxString text = "Before=1\n";
    pov.Serialize(text);
    EXPECT_EQ(text, "Before=1\nStandInPovRayProject=4\n") << "appends the project part only";
}

TEST(PovRayCtrlTest, SecondStartStopsTheRunningAnimationExport) {
    PovRayCtrl_cls pov(nullptr, "wxART_POVRAY");
    EXPECT_TRUE(pov.StartExportPovAnim(0));
    EXPECT_TRUE(pov.mbExportingAnim);
    EXPECT_FALSE(pov.mbRenderingAnim);
    EXPECT_FALSE(pov.StartExportPovAnim(0)) << "a running export is stopped";
    EXPECT_FALSE(pov.mbExportingAnim);

    // Export and render: the export ends, its renders are pending until the
    // idle step finds the (empty) queue.
    EXPECT_TRUE(pov.StartExportPovAnim(1));
    EXPECT_TRUE(pov.mbRenderingAnim);
    pov.ProcessRenderPovAnim();
    EXPECT_TRUE(pov.mbRenderingAnim) << "no render while the export still runs";
    pov.AbortExportPovAnim();
    EXPECT_FALSE(pov.mbExportingAnim);
    EXPECT_TRUE(pov.mbRenderingAnim);
    pov.mbPovRayIdle = false;
    pov.ProcessRenderPovAnim();
    EXPECT_TRUE(pov.mbRenderingAnim) << "waits for the renderer";
    pov.mbPovRayIdle = true;
    pov.ProcessRenderPovAnim();
    EXPECT_FALSE(pov.mbRenderingAnim);

    // A start while renders are pending stops them instead.
    EXPECT_TRUE(pov.StartExportPovAnim(1));
    pov.AbortExportPovAnim();
    EXPECT_FALSE(pov.StartExportPovAnim(0));
    EXPECT_FALSE(pov.mbRenderingAnim);
    EXPECT_FALSE(pov.mbExportingAnim);
}

}  // namespace
