// Camera, anchor, lights and the POV-Ray controller: their settings texts
// read back into fresh objects, a section leaves the following lines to the
// other readers, the light selection range and the start/stop protocol of
// an animation export.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "scene/clsCameraPath.h"
#include "scene/clsLightSRC.h"
#include "scene/clsPovRayCtrl.h"

namespace {

// One block reader: a fresh object, its value, its reader and its writer.
struct SectionCase {
    const char* name;
    const char* text;  // what the object writes with the value 7
    std::function<void(std::wistream&, const wxString&, int*)> readInto;  // into a fresh object
    std::function<wxString(int)> write;                                   // with that value
};

template <class T>
SectionCase MakeCase(const char* name, const char* text) {
    return {name, text,
            [](std::wistream& in, const wxString& line, int* value) {
                T object(nullptr, wxString());
                object.ReadStrLine(in, line);
                *value = object.mCStandIn.mValue;
            },
            [](int value) {
                T object(nullptr, wxString());
                object.mCStandIn.mValue = value;
                return object.Serialize();
            }};
}

// Scene objects have no constructor arguments; item is the integer setting
// the case writes and reads.
template <class T, ConfItemINT_cls T::*item>
SectionCase MakeObjectCase(const char* name, const char* text) {
    return {name, text,
            [](std::wistream& in, const wxString& line, int* value) {
                T object;
                object.ReadStrLine(in, line);
                *value = (object.*item).mValue;
            },
            [](int value) {
                T object;
                (object.*item).mValue = value;
                return object.Serialize();
            }};
}

const SectionCase kSections[] = {
    MakeObjectCase<CameraPath_cls, &CameraPath_cls::CameraGeometry>(
        "camera",
        "---CameraPath\nCameraGeometry=7\nCameraVAngle=35\nFishEyeOffset=0.000000\n"
        "CareraLookAnchor=0\n---CameraPathEnd\n"),
    MakeObjectCase<AnchorPath_cls, &AnchorPath_cls::mCStandIn>(
        "anchor", "---AnchorPath\nStandInAnchorPath=7\n---AnchorPathEnd\n"),
    MakeCase<LightSRCCtrl_cls>(
        "lights", "---AllLightSource\nStandInLightSRC=7\n---AllLightSourceEnd\n"),
};

TEST(SceneSectionTest, WritesItsSectionAndReadsItBackUpToItsEndLine) {
    for (const SectionCase& c : kSections) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.write(7), c.text);

        // The section line is offered with the stream positioned after it.
        std::wistringstream in((c.write(7) + "NextComponent=1\n").ToStdWstring());
        wxString first;
        ASSERT_TRUE(ConfReadLine(in, first));
        int value = 0;
        c.readInto(in, first, &value);
        EXPECT_EQ(value, 7);
        wxString rest;
        ASSERT_TRUE(ConfReadLine(in, rest));
        EXPECT_EQ(rest, "NextComponent=1") << "the line after the section is not consumed";
    }
}

TEST(SceneSectionTest, OtherLinesReadNothingFromTheStream) {
    for (const SectionCase& c : kSections) {
        SCOPED_TRACE(c.name);
        // A settings line outside the section, and a foreign section line.
        for (const char* line : {"CameraGeometry=3", "StandInLightSRC=3", "---FilterCtrl0Begin"}) {
            std::wistringstream in(L"StandInAnchorPath=5\n");
            int value = -1;
            c.readInto(in, line, &value);
            EXPECT_EQ(value, 0) << line;
            wxString next;
            ASSERT_TRUE(ConfReadLine(in, next));
            EXPECT_EQ(next, "StandInAnchorPath=5");
        }
    }
}

TEST(SceneSectionTest, SectionCutShortByTheEndOfTheStreamKeepsWhatItRead) {
    LightSRCCtrl_cls lights(nullptr, "wxART_LIGHT");
    std::wistringstream in(L"StandInLightSRC=4");
    EXPECT_TRUE(lights.ReadStrLine(in, "---AllLightSource"));
    EXPECT_EQ(lights.mCStandIn.mValue, 4);
}

TEST(LightSRCCtrlTest, SelectsOnlyLightsZeroToSix) {
    const struct {
        int index;
        int expected;
    } cases[] = {{3, 3}, {7, 3}, {-1, 3}, {0, 0}, {6, 6}, {-2, 6}};
    LightSRCCtrl_cls lights(nullptr, "wxART_LIGHT");
    for (const auto& c : cases) {
        lights.SelectLight(c.index);
        EXPECT_EQ(lights.mCurrentLight, c.expected) << "after SelectLight(" << c.index << ")";
    }
}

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

    EXPECT_EQ(pov.SerializeForConfigure(), "StandInPovRayConfigure=3\n");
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
