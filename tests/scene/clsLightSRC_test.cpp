// The lights and the light set without GL: start values and keys, the light
// position and angles, the POV-Ray light_source text of each type, the
// queries of the lighting passes, adding and removing lights as one undo
// step each, and the project section written and read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "app/clsUndoManager.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsLightSRC.h"

namespace {

using LightTest = ParamTest::Fixture;

// Sets a key on a three-component group such as translation or rotation. SetKeyFrame gets a bare
// pointer without a length, so this helper must not be used on a group that expects more than
// three values.
void Key(ParamGroup_cls* group, double x, double y, double z) {
    const double v[3] = {x, y, z};
    group->SetKeyFrame(v, true, -1);
}

// The strength group has one component, so the address of the parameter serves as an array of one
// value.
void KeyStrength(LightSRC_cls& light, double s) { light.mpCStrength->SetKeyFrame(&s, true, -1); }

// Values at the current scene time, from the keys (not the cached values).
std::vector<double> Now(ParamGroup_cls* group) {
    // Interpolating from the keys lets a test read what Key has just written, or what an undo has
    // restored, without refreshing the light first.
    return group->GetInterpolatedValue(Parameters_cls::msCurrentDoubleIndex, 0, false);
}

// A point light at (1, 2, 3) of strength 0.5: the simplest block.
void MakePoint(LightSRC_cls& light) {
    // Lights of a new set start with type 3 and with keys of their own, so the type and all three
    // groups are overwritten. Visibility, shadow, fade and area settings keep their start values,
    // which the callers rely on or change afterwards.
    light.Type.mValue = LightSRC_cls::TYPE_POINT;
    Key(light.mpCTrans, 1, 2, 3);
    Key(light.mpCRot, 0, 0, 0);  // front along +x
    KeyStrength(light, 0.5);
}

// Light 0 starts at azimuth 45 and elevation 45: its height 1.41421356 is the length of (1, 1).
// Its last angle, 225, is 45 + 180, so it faces back across the z axis. Light 1 stands
// diametrically opposite at a tenth of the strength.
TEST_F(LightTest, LightsStartWithTheirKeysSettingsAndNames) {
    LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
    EXPECT_EQ(set.LightNumber.mValue, 2);
    EXPECT_EQ(set.mCurrentLight, 0);
    EXPECT_EQ(GCUndoList.GetPosition(), 0u) << "a new scene has nothing to undo";
    for (int i = 0; i < LightSRCCtrl_cls::LIGHT_COUNT; ++i) {
        SCOPED_TRACE(i);
        LightSRC_cls* light = set.mApCLight[i];
        // Slot 1 alone differs. The inactive slots 2 to 6 already hold the same keys as slot 0, so
        // a light added later appears at full strength without being set up first.
        const bool weak = i == 1;
        EXPECT_EQ(light->mKind, 1);
        EXPECT_EQ(light->mPickName, 10 + i);
        EXPECT_DOUBLE_EQ(light->GetStrength(0), weak ? 0.1 : 1.0);
        const std::vector<double> trans = weak ? std::vector<double>{-1, -1, -1.41421356}
                                               : std::vector<double>{1, 1, 1.41421356};
        const std::vector<double> rot = weak ? std::vector<double>{0, -45, 45}
                                             : std::vector<double>{0, 45, 225};
        // Comparing the vectors is exact for each double, so reading a key at its own time must
        // return the stored number without any interpolation error.
        EXPECT_EQ(Now(light->mpCTrans), trans);
        EXPECT_EQ(Now(light->mpCRot), rot);
        // The root folder holds translate, rotation and strength, and is on
        // the timeline only for the two active lights.
        ParamGroup_cls* root = set.mApCRootGroup[i];
        EXPECT_EQ(root->GetName(), "LightSRC" + std::to_string(i));
        ASSERT_EQ(root->mVpCChildren.size(), 3u);
        EXPECT_EQ(root->mVpCChildren[2]->GetName(), "LightSRC" + std::to_string(i) + " Strength");
        EXPECT_EQ(root->mpCSceneObj, light);
        EXPECT_EQ(root->mbShownOnTL, i < 2);
        EXPECT_EQ(root->mVpCChildren[0]->mbShownOnTL, i < 2);
    }
    // Settings lines carry the light's name, in their writing order.
    EXPECT_EQ(set.mApCLight[0]->mCConfList.SerializeAll(),
              "LightSRC0Type=3\nLightSRC0SpotAngle=35\nLightSRC0Fade=0\n"
              "LightSRC0FadeDistance=1.000000\nLightSRC0CastShadow=1\nLightSRC0LightArea=0\n"
              "LightSRC0LightAreaSize=0.200000\nLightSRC0LightAreaQuality=5\n"
              "LightSRC0Target=0\nLightSRC0Visible=1\n");
}

// GetLightInfo fills a homogeneous position and two angles. The light stays the same between the
// calls, so the boolean argument alone decides whether its translation or its rotation is used.
TEST_F(LightTest, PositionIsTheTranslationOrTheDirectionTowardsTheLight) {
    LightSRC_cls light(0, "LightSRC0");
    Key(light.mpCTrans, 0, 2, 2);
    Key(light.mpCRot, 0, 0, 90);  // front along +y: the light lies towards -y
    float p[4], a[2];
    light.GetLightInfo(-1, p, a, false, nullptr);
    EXPECT_FLOAT_EQ(p[0], 0);
    EXPECT_FLOAT_EQ(p[1], 2);
    EXPECT_FLOAT_EQ(p[2], 2);
    // A last component of 1 marks a point in space and 0 a direction, as OpenGL expects for light
    // positions.
    EXPECT_FLOAT_EQ(p[3], 1);
    // The angles come from the position, not from the rotation key: (0, 2, 2) has azimuth 90,
    // which gives 90 + 180 = 270, and elevation atan(2 / 2) = 45.
    EXPECT_NEAR(a[0], 270, 1e-3) << "azimuth of +y, plus 180";
    EXPECT_NEAR(a[1], 45, 1e-3);

    // As a direction the translation drops out and the reversed front (0, -1, 0) remains. Its
    // azimuth is 270, and 270 + 180 = 450 wraps round to 90.
    light.GetLightInfo(-1, p, a, true, nullptr);
    EXPECT_NEAR(p[0], 0, 1e-5);
    EXPECT_NEAR(p[1], -1, 1e-5);
    EXPECT_NEAR(p[2], 0, 1e-5);
    EXPECT_FLOAT_EQ(p[3], 0);
    EXPECT_NEAR(a[0], 90, 1e-3);
    EXPECT_NEAR(a[1], 0, 1e-3);

    // In the frame of an object turned by 90 degrees about z, -y becomes +x;
    // the position output stays in the world.
    SceneObj_cls box("Box", true, true);
    // A z rotation of -90 lays the box's own x axis along the world's -y. Seen from the box the
    // light is therefore at azimuth 0, and adding 180 gives the expected angle.
    Key(box.mpCRot, 0, 0, -90);
    light.GetLightInfo(-1, p, a, true, &box);
    EXPECT_NEAR(p[1], -1, 1e-5);
    EXPECT_NEAR(a[0], 180, 1e-2);
    EXPECT_NEAR(a[1], 0, 1e-3);
}

// Each case changes a few settings on top of MakePoint and compares the complete block, so the
// order of the lines, the tabs and the number formats are all part of what is checked.
TEST_F(LightTest, PovRayBlockOfEachTypeAndOption) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*setUp)(LightSRC_cls&);
        const char* text;
    };
    const Case cases[] = {
        {"point", [](LightSRC_cls&) {},
         "light_source {\n\t<1.00000000,2.00000000,3.00000000>\n"
         "\tcolor<0.50000000,0.50000000,0.50000000>\n}\n"},
        {"cylinder is a point light", [](LightSRC_cls& l) { l.Type.mValue = 2; },
         "light_source {\n\t<1.00000000,2.00000000,3.00000000>\n"
         "\tcolor<0.50000000,0.50000000,0.50000000>\n}\n"},
        {"invisible", [](LightSRC_cls& l) { l.mCVisible.mValue = false; }, ""},
        {"spot along +x, shadowless",
         [](LightSRC_cls& l) {
             // The point aimed at is the position plus the front: (1, 2, 3) + (1, 0, 0). The y
             // value comes out 0.00000262 below 2, and since text is compared, a change in the
             // rounding of the direction would fail here. The falloff is 1.2 times the radius: 35
             // gives 42, and 25 in the next case gives 30.
             l.Type.mValue = 1;
             l.CastShadow.mValue = false;
         },
         "light_source {\n\t<1.00000000,2.00000000,3.00000000>\n"
         "\tcolor<0.50000000,0.50000000,0.50000000>\n\tshadowless\n\tspotlight\n"
         "\tpoint_at<2.00000000,1.99999738,3.00000000>\n\tradius 35\n\tfalloff 42\n}\n"},
        {"spot targetting the anchor still points along its rotation",
         [](LightSRC_cls& l) {
             l.Type.mValue = 1;
             // Setting a target leaves the point_at line exactly as in the case before; just the
             // narrower angle changes the block.
             l.mCTarget.mValue = 2;
             l.SpotAngle.mValue = 25;
         },
         "light_source {\n\t<1.00000000,2.00000000,3.00000000>\n"
         "\tcolor<0.50000000,0.50000000,0.50000000>\n\tspotlight\n"
         "\tpoint_at<2.00000000,1.99999738,3.00000000>\n\tradius 25\n\tfalloff 30\n}\n"},
        {"linear fade, area light of quality 5",
         [](LightSRC_cls& l) {
             // The fade mode doubles as the fade_power, and the distance is written along with it.
             // The area light uses its start size of 0.2 in both directions, and its quality is
             // the number of lights per side.
             l.Fade.mValue = 1;
             l.FadeDistance.mValue = 2.5f;
             l.LightArea.mValue = true;
         },
         "light_source {\n\t<1.00000000,2.00000000,3.00000000>\n"
         "\tcolor<0.50000000,0.50000000,0.50000000>\n"
         "\tfade_distance 2.500000\n\tfade_power 1\n"
         "\tarea_light \tx * 0.2, y * 0.2,5,5\n\tcircular orient\n\tadaptive 1\n}\n"},
        {"quadratic fade, area light of quality 6",
         [](LightSRC_cls& l) {
             l.Fade.mValue = 2;
             l.LightArea.mValue = true;
             // Quality 6 is the first tested value that raises adaptive from 1 to 2; quality 5
             // above still gives 1.
             l.LightAreaQuality.mValue = 6;
         },
         "light_source {\n\t<1.00000000,2.00000000,3.00000000>\n"
         "\tcolor<0.50000000,0.50000000,0.50000000>\n"
         "\tfade_distance 1.000000\n\tfade_power 2\n"
         "\tarea_light \tx * 0.2, y * 0.2,6,6\n\tcircular orient\n\tadaptive 2\n}\n"},
        {"unknown fade mode writes no fade lines", [](LightSRC_cls& l) { l.Fade.mValue = 5; },
         "light_source {\n\t<1.00000000,2.00000000,3.00000000>\n"
         "\tcolor<0.50000000,0.50000000,0.50000000>\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new light per case keeps the settings of one case from leaking into the next.
        LightSRC_cls light(0, "LightSRC0");
        MakePoint(light);
        c.setUp(light);
        EXPECT_EQ(light.GetStrPovLight(-1).utf8_string(), c.text);
    }
}

// The light is placed 1000 units against its front, so (0, 1, 0) gives (0, -1000, 0). The area
// size grows by the same factor, 0.2 * 1000 = 200, which keeps its apparent size as seen from the
// scene.
TEST_F(LightTest, ParallelLightStandsFarOutAlongItsDirection) {
    LightSRC_cls light(0, "LightSRC0");
    MakePoint(light);
    light.Type.mValue = LightSRC_cls::TYPE_PARALLEL;
    Key(light.mpCRot, 0, 0, 90);  // front along +y: the light lies towards -y
    light.LightArea.mValue = true;
    const wxString text = light.GetStrPovLight(-1);
    // "light_source {", the position, then the rest.
    const wxString position = text.AfterFirst('\n').BeforeFirst('\n');
    // The position is parsed and compared with a tolerance because the distance magnifies
    // rounding: an error of 0.0000026 in the direction becomes 0.0026. The tolerance of 0.01 is
    // still far below the 1, 2 and 3 of the ignored translation.
    double v[3];
    ASSERT_EQ(std::sscanf(position.utf8_str(), "\t<%lf,%lf,%lf>", &v[0], &v[1], &v[2]), 3) << position;
    EXPECT_NEAR(v[0], 0, 0.01);
    EXPECT_NEAR(v[1], -1000, 0.01) << "the translation does not count";
    EXPECT_NEAR(v[2], 0, 0.01);
    EXPECT_EQ(text.AfterFirst('\n').AfterFirst('\n'),
              "\tcolor<0.50000000,0.50000000,0.50000000>\n\tparallel\n\tpoint_at <0, 0, 0>\n"
              "\tarea_light \tx * 200, y * 200,5,5\n\tcircular orient\n\tadaptive 1\n}\n");
}

TEST_F(LightTest, PovRayRendersTheBlockOfEveryTypeAndOption) {
    // Without the renderer the test fails instead of being skipped.
    ASSERT_TRUE(PovRayTest::Available()) << PovRayTest::kPovRay << " is needed";
    // The start lights of a scene, each type in turn, with fading, the area
    // light and no shadows: every block parses and renders.
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
        for (int i = 0; i < 2; ++i) {
            LightSRC_cls* light = set.mApCLight[i];
            light->Type.mValue = type;
            // The two lights split the options between them: light 0 has fade 1, an area light and
            // no shadows, light 1 has fade 2, no area light and shadows. Every type thus meets
            // both combinations within one scene.
            light->Fade.mValue = i + 1;
            light->LightArea.mValue = i == 0;
            light->CastShadow.mValue = i == 1;
        }
        const wxString scene = "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\n"
                               "camera { location <3, 3, 2> look_at <0, 0, 0> }\n" +
                               set.GetStrPovLights(-1) +
                               "sphere { <0, 0, 0>, 1 pigment { rgb <1, 1, 1> } }\n";
        PovRayTest::TempDir folder;
        const PovRayTest::Result result = PovRayTest::Render(folder, "lights", scene);
        // A run that hit the time limit ends the test here, before its result is judged.
        ASSERT_TRUE(result.mFinished) << "no end within the limit";
        EXPECT_TRUE(result.Ok()) << scene << "\n" << result.mLog;
    }
}

// A light counts as shadowed when it is active, visible and casting. In the second row light 0
// casts but is hidden, so the count is 1 and the first shadowed light is 1.
TEST_F(LightTest, QueriesCountOnlyActiveVisibleLights) {
    struct Case {
        int count;
        bool visible[3];
        bool casting[3];
        // The two index queries differ when nothing matches: firstValid is -1, but firstShadowed
        // is 0, the same as for a real match at light 0. A caller has to look at the shadow count
        // to tell these apart.
        int visibleLights, shadowed, firstShadowed, firstValid;
    };
    const Case cases[] = {
        {2, {true, true, true}, {true, true, true}, 2, 2, 0, 0},
        {2, {false, true, true}, {true, true, true}, 1, 1, 1, 1},
        {2, {true, true, true}, {false, false, true}, 2, 0, 0, 0},  // none casts: still 0
        {2, {false, false, true}, {true, true, true}, 0, 0, 0, -1},  // light 2 is inactive
        {3, {false, false, true}, {true, true, true}, 1, 1, 2, 2},
        {0, {true, true, true}, {true, true, true}, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
        set.LightNumber.mValue = c.count;
        for (int i = 0; i < 3; ++i) {
            set.mApCLight[i]->mCVisible.mValue = c.visible[i];
            set.mApCLight[i]->CastShadow.mValue = c.casting[i];
        }
        // The row number comes from the element's address, which works because the loop takes the
        // cases by reference; a copy would not lie inside the array.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(set.GetNumberLightVisible(), c.visibleLights) << row;
        EXPECT_EQ(set.GetNumberLightWithShadow(), c.shadowed) << row;
        EXPECT_EQ(set.GetFirstShadowedLight(), c.firstShadowed) << row;
        EXPECT_EQ(set.GetFirstValidLight(), c.firstValid) << row;
    }
    LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
    // The result is the OpenGL name of the slot, not the light's type, and it is available for
    // slot 3 although just two lights are active.
    EXPECT_EQ(set.GetLightType(3), 0x4003) << "GL_LIGHT0 + 3";
}

// All three lights get the same block, so the hidden light 1 shows up as a missing copy: two
// blocks follow each other with nothing in between.
TEST_F(LightTest, PovRayTextOfTheSetIsTheActiveLightsInOrder) {
    LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
    set.LightNumber.mValue = 3;
    for (int i = 0; i < 3; ++i) MakePoint(*set.mApCLight[i]);
    set.mApCLight[1]->mCVisible.mValue = false;
    const wxString one = set.mApCLight[0]->GetStrPovLight(-1);
    EXPECT_EQ(set.GetStrPovLights(-1), one + one);
}

// Marks a light slot with a type, fade distance and position of its own.
void Mark(LightSRC_cls* light, int n) {
    // The remainders keep type and fade within their valid modes while neighbouring slots still
    // differ. For n = 5 this gives type 1, fade 2, angle 15, distance 105, x = 5 and strength 0.5.
    light->Type.mValue = n % 4;
    light->Fade.mValue = n % 3;
    light->SpotAngle.mValue = 10 + n;
    light->FadeDistance.mValue = static_cast<float>(100 + n);
    Key(light->mpCTrans, n, 0, 0);
    KeyStrength(*light, n / 10.0);
}

// Removing light 2 of five shifts the slots above it down by one, the inactive ones included:
// slots 2 to 5 take over from 3 to 6. Slot 2 then has angle 13, x = 3 and strength 0.3.
TEST_F(LightTest, RemovingAMiddleLightMovesTheOthersDownAsOneUndoStep) {
    LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
    for (int i = 0; i < 7; ++i) Mark(set.mApCLight[i], i);
    set.LightNumber.mValue = 5;
    set.mCurrentLight = 2;
    // Starting from an empty list makes position 0 after a single undo proof that the whole
    // removal was one step.
    UndoTest::ResetUndoList();

    set.RemoveLight();
    EXPECT_EQ(set.LightNumber.mValue, 4);
    EXPECT_EQ(set.mCurrentLight, 2) << "the next light is current now";
    for (int i = 2; i < 6; ++i) {
        SCOPED_TRACE(i);
        LightSRC_cls* light = set.mApCLight[i];
        EXPECT_EQ(light->Type.mValue, (i + 1) % 4);
        EXPECT_EQ(light->Fade.mValue, (i + 1) % 3);
        EXPECT_EQ(light->SpotAngle.mValue, 11 + i);
        EXPECT_DOUBLE_EQ(Now(light->mpCTrans)[0], i + 1);
        EXPECT_NEAR(light->GetStrength(0), (i + 1) / 10.0, 1e-12);
        EXPECT_FLOAT_EQ(light->FadeDistance.mValue, 100.0f + i) << "stays with the slot";
    }
    EXPECT_EQ(set.mApCLight[6]->SpotAngle.mValue, 16) << "the last slot keeps its contents";

    GCUndoList.UndoCurrent();
    EXPECT_EQ(GCUndoList.GetPosition(), 0u) << "one step";
    EXPECT_EQ(set.LightNumber.mValue, 5);
    EXPECT_EQ(set.mCurrentLight, 2);
    // The undo has to bring back settings and key curves of all the shifted slots, not just the
    // count.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(set.mApCLight[i]->SpotAngle.mValue, 10 + i) << i;
        EXPECT_DOUBLE_EQ(Now(set.mApCLight[i]->mpCTrans)[0], i) << i;
    }
}

TEST_F(LightTest, AddingAndRemovingAtTheEnds) {
    LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
    // Removing the last active light makes the one below it current.
    set.mCurrentLight = 1;
    // The shift also runs when the last active light goes: slot 1 takes over inactive slot 2,
    // which overwrites the weak light of strength 0.1.
    set.RemoveLight();
    EXPECT_EQ(set.LightNumber.mValue, 1);
    EXPECT_EQ(set.mCurrentLight, 0);
    EXPECT_FALSE(set.mApCRootGroup[1]->mbShownOnTL);
    set.RemoveLight();
    EXPECT_EQ(set.LightNumber.mValue, 0);
    EXPECT_EQ(set.mCurrentLight, -1);
    // Positions are compared with each other because the removals above have already recorded
    // steps.
    const unsigned steps = GCUndoList.GetPosition();
    set.RemoveLight();  // nothing left to remove
    EXPECT_EQ(GCUndoList.GetPosition(), steps);

    // Adding brings back the slot as it was, and makes it current.
    for (int n = 1; n <= 7; ++n) {
        set.AddLight();
        EXPECT_EQ(set.LightNumber.mValue, n);
        EXPECT_EQ(set.mCurrentLight, n - 1);
        EXPECT_TRUE(set.mApCRootGroup[n - 1]->mbShownOnTL);
    }
    EXPECT_DOUBLE_EQ(set.mApCLight[1]->GetStrength(0), 1.0) << "light 2's, moved down";
    const unsigned full = GCUndoList.GetPosition();
    set.AddLight();
    EXPECT_EQ(set.LightNumber.mValue, 7);
    EXPECT_EQ(GCUndoList.GetPosition(), full) << "an eighth light records nothing";
    // As the refused eighth light left no step, this undo takes back the seventh: the count goes
    // from 7 to 6 and the current light from 6 to 5.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(set.LightNumber.mValue, 6);
    EXPECT_EQ(set.mCurrentLight, 5);
}

// The limit is the number of slots, not the number of active lights: 5 is accepted although two
// lights are active. The cases share one set and depend on their order, since 7 and -1 must leave
// the 5 chosen before them.
TEST_F(LightTest, SelectingKeepsTheIndexWithinTheSevenSlots) {
    LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
    const struct {
        int index, expected;
    } cases[] = {{5, 5}, {7, 5}, {-1, 5}, {0, 0}, {6, 6}};
    for (const auto& c : cases) {
        set.SelectLight(c.index);
        EXPECT_EQ(set.mCurrentLight, c.expected) << c.index;
    }
}

// The section of a set with three lights of their own.
wxString ThreeLightSection() {
    LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
    set.LightNumber.mValue = 3;
    // Marks 20 to 22 lie apart from the 0 to 6 used by the reading test, so a value tells whether
    // it came from the text or was there before.
    for (int i = 0; i < 3; ++i) Mark(set.mApCLight[i], i + 20);
    // Gives the text one switch that is not at its start value.
    set.mApCLight[2]->LightArea.mValue = true;
    return set.Serialize();
}

TEST_F(LightTest, SectionListsTheActiveLightsAndIsReadBackByOrder) {
    const wxString text = ThreeLightSection();
    EXPECT_TRUE(text.StartsWith("---AllLightSource\nLightNumber=3\n---LightSRC 0\nLightSRC0Type=0\n"));
    EXPECT_TRUE(text.EndsWith("---AllLightSourceEnd\n"));
    EXPECT_EQ(text.Freq('\n') > 0, true);
    EXPECT_NE(text.Find("---LightSRC 2\n"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("---LightSRC 3"), wxNOT_FOUND) << "inactive lights are not written";
    EXPECT_NE(text.Find("-ParamGroup=LightSRC1 Strength\n"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("Scale"), wxNOT_FOUND);

    LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
    // All seven slots are marked beforehand so that the test can tell slots that were read, 0 to
    // 2, from slots that must stay as they were, 3 to 6.
    for (int i = 0; i < 7; ++i) Mark(set.mApCLight[i], i);
    std::wistringstream in((text + "NextComponent=1\n").ToStdWstring());
    wxString first;
    // The caller reads the section's first line itself and hands it over; ReadStrLine then
    // consumes the rest up to and including the end line.
    ASSERT_TRUE(ConfReadLine(in, first));
    EXPECT_TRUE(set.ReadStrLine(in, first));
    EXPECT_EQ(set.LightNumber.mValue, 3);
    for (int i = 0; i < 3; ++i) {
        // Mark stored 10 + (20 + i) in the angle. The distance, which stays behind when a light is
        // removed, is read back like the other settings.
        EXPECT_EQ(set.mApCLight[i]->SpotAngle.mValue, 30 + i) << i;
        EXPECT_FLOAT_EQ(set.mApCLight[i]->FadeDistance.mValue, 120.0f + i) << i;
        EXPECT_DOUBLE_EQ(Now(set.mApCLight[i]->mpCTrans)[0], 20 + i) << i;
        EXPECT_NEAR(set.mApCLight[i]->GetStrength(0), (20 + i) / 10.0, 1e-12) << i;
    }
    EXPECT_TRUE(set.mApCLight[2]->LightArea.mValue);
    for (int i = 3; i < 7; ++i) EXPECT_EQ(set.mApCLight[i]->SpotAngle.mValue, 10 + i) << "unchanged";
    wxString rest;
    ASSERT_TRUE(ConfReadLine(in, rest));
    EXPECT_EQ(rest, "NextComponent=1") << "the line after the section is left";
    EXPECT_EQ(set.Serialize(), text);
}

// The first line has to match as a whole: a longer name that begins the same way is refused, and
// the count stays 2 although the stream offers a readable one.
TEST_F(LightTest, ReadingTakesOnlyItsOwnSectionAndMendsTheCount) {
    LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
    std::wistringstream other(L"LightNumber=5\n");
    EXPECT_FALSE(set.ReadStrLine(other, "LightNumber=5"));
    EXPECT_FALSE(set.ReadStrLine(other, "---AllLightSourceX"));
    EXPECT_EQ(set.LightNumber.mValue, 2);

    const struct {
        const char* count;
        int expected;
        int current;  // the current light before reading
        int currentAfter;
    } cases[] = {{"9", 7, 0, 0}, {"-2", 0, 1, -1}, {"1", 1, 1, 0}, {"4", 4, 3, 3}};
    // The count is limited to 0 to 7, and the current light is lowered to count - 1 if it lies
    // beyond: count 1 turns 1 into 0, and -2 becomes 0 lights with current -1. With count 4, index
    // 3 is just within range.
    for (const auto& c : cases) {
        set.mCurrentLight = c.current;
        std::wistringstream in(
            (wxString("LightNumber=") + c.count + "\n---AllLightSourceEnd\n").ToStdWstring());
        EXPECT_TRUE(set.ReadStrLine(in, "---AllLightSource"));
        EXPECT_EQ(set.LightNumber.mValue, c.expected) << c.count;
        EXPECT_EQ(set.mCurrentLight, c.currentAfter) << c.count;
    }
}

TEST_F(LightTest, MoreThanSevenBlocksAndAStreamEndingInsideTheSection) {
    // Nine blocks: the last two are skipped, the reader stops at the end line.
    LightSRCCtrl_cls source(nullptr, "wxART_LIGHT");
    source.LightNumber.mValue = 7;
    for (int i = 0; i < 7; ++i) Mark(source.mApCLight[i], 30 + i);
    wxString text = source.Serialize();
    // The blocks of lights 5 and 6 are cut out and inserted again before the end line, so the text
    // has nine blocks while its LightNumber still says 7.
    const wxString blocks = text.Mid(text.Find("---LightSRC 5"));
    const wxString lastTwo = blocks.Left(blocks.Find("---AllLightSourceEnd"));
    text.Replace("---AllLightSourceEnd\n", lastTwo + "---AllLightSourceEnd\nAfter=1\n");

    LightSRCCtrl_cls set(nullptr, "wxART_LIGHT");
    std::wistringstream in(text.ToStdWstring());
    wxString first;
    ASSERT_TRUE(ConfReadLine(in, first));
    EXPECT_TRUE(set.ReadStrLine(in, first));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(set.mApCLight[i]->SpotAngle.mValue, 40 + i) << i;
    wxString rest;
    ASSERT_TRUE(ConfReadLine(in, rest));
    EXPECT_EQ(rest, "After=1");

    // Cut inside light 1's rotation block: light 0 is read, light 1 keeps
    // what came before the cut, and reading ends.
    const wxString cut = ThreeLightSection();
    const int at = cut.Find("-ParamGroup=LightSRC1 Rotation");
    LightSRCCtrl_cls partial(nullptr, "wxART_LIGHT");
    // The text searched for is 30 characters long, so the stream breaks off ten characters after
    // it, within the rotation block.
    std::wistringstream shortIn(cut.Left(at + 40).ToStdWstring());
    ASSERT_TRUE(ConfReadLine(shortIn, first));
    // Reaching the end of the stream without an end line still counts as a section that was read.
    EXPECT_TRUE(partial.ReadStrLine(shortIn, first));
    EXPECT_EQ(partial.mApCLight[0]->SpotAngle.mValue, 30);
    EXPECT_EQ(partial.mApCLight[1]->SpotAngle.mValue, 31);
    EXPECT_DOUBLE_EQ(Now(partial.mApCLight[1]->mpCTrans)[0], 21);
    // Strength comes after translation and rotation in a light's block, so slot 1 keeps its start
    // value instead of the 2.1 in the full text.
    EXPECT_DOUBLE_EQ(partial.mApCLight[1]->GetStrength(0), 0.1) << "its strength was never reached";
}

}  // namespace
