// The POV-Ray controller's scene text: the global settings, the camera angle
// and camera, the renderer settings file, and the particle text of the
// display snapshot in the drawing order (hidden types, Boolean weights,
// downsizing, empty and one-entry orders, the data-dependent colours), which
// the real renderer parses.
#include <gtest/gtest.h>
#include <cmath>
#include <iterator>
#include <fstream>

#include <algorithm>
#include <memory>
#include <vector>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParameters.h"
#include "app/UndoTestSupport.h"
#include "render/clsColorCurve.h"
#include "render/clsDrawOption.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLDrawData.h"
#include "scene/PovRayTestSupport.h"
#include "scene/StickTestSupport.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovPhotons.h"
#include "scene/clsPovRayCtrl.h"
#include "support/TestSupport.h"
#include "view/clsPositionAndDirection.h"

namespace {

// Checks generated scene text against exact strings. The particle text depends on static state,
// namely the snapshot pointer, the drawing order and the undo flag, so the fixture saves the
// pointer and the flag and puts them back for the tests that follow.
class PovSceneTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mUndo = Parameters_cls::msbUndoCommandMake;
        Parameters_cls::msbUndoCommandMake = false;
        mpPov = std::make_unique<PovRayCtrl_cls>(nullptr, "wxART_POVRAY");
        mpOldSnap = GLDrawData_cls::mspCSnapShot;
        for (int k = 0; k < 4; ++k) {
            // One attribute per particle type 0 to 3, all pointing to the same mOption, so a
            // downsizing set there counts for every type.
            mpAttribute[k] = std::make_unique<GLAttribute_cls>(nullptr, k, &mOption);
            mApAttribute[k] = mpAttribute[k].get();
        }
    }
    void TearDown() override {
        // The static pointer may still refer to mpSnap, which dies with the fixture, so the old
        // value goes back first.
        GLDrawData_cls::mspCSnapShot = mpOldSnap;
        // The controller is destroyed and its events are pumped while undo commands are still off;
        // only then does the flag return to its old value.
        mpPov.reset();
        TestSupport::PumpEvents(30);
        Parameters_cls::msbUndoCommandMake = mUndo;
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // The particle text of the snapshot in the order (weights per entry, 1
    // when not given).
    wxString ParticleText(const std::vector<StickTest::Particle>& particles, const std::vector<int>& order,
                          const std::vector<float>& weights = {}, float radius = 1.0f) {
        // The member owns the snapshot, so the static pointer set below stays valid after the
        // return, until the next call replaces both.
        mpSnap = StickTest::MakeSnap(particles);
        // This radius shows in the text only with radius type 0, which reads it per particle; type
        // 1 takes the constant of the attribute.
        for (int i = 0; i < mpSnap->mPNum; ++i) mpSnap->mpRadius[i] = radius;
        GLDrawData_cls::mspCSnapShot = mpSnap.get();
        StickTest::DrawingOrder drawn(order);
        // Weights belong to entries of the order, not to particles: with order {3, 1} the first
        // weight is that of particle 3. They are set once the order exists, and there must not be
        // more weights than entries.
        for (size_t i = 0; i < weights.size(); ++i) GLDrawBillboard_cls::mspIndexAndZ[i].mWeight = weights[i];
        wxString text;
        mpPov->GetPovStringParticle(text, nullptr, mApAttribute, 0.0);
        return text;
    }
    // The lines of the union PARTICLES.
    static std::vector<wxString> UnionLines(const wxString& text) {
        std::vector<wxString> lines;
        // The macros before the union have braces of their own, so the search starts at "union{"
        // and its line break, seven characters that are skipped. The body ends at the next closing
        // brace, which is the union's own because the particle lines hold none.
        const wxString body = text.AfterFirst('{').empty() ? wxString() : text.Mid(text.Find("union{\n") + 7);
        for (const wxString& line : wxSplit(body.BeforeFirst('}'), '\n'))
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
    // The tests use draw type 2 for spheres and 4 for hidden, and radius type 0 for the radius in
    // the data and 1 for a constant one.
    void SetAll(unsigned drawType, unsigned radiusType) {
        for (auto& a : mpAttribute) {
            a->mCDrawType.mValue = drawType;
            a->mCRadiusType.mValue = radiusType;
        }
    }

    bool mUndo = false;
    std::unique_ptr<PovRayCtrl_cls> mpPov;
    // Declared before the attributes that hold its address, so it is destroyed after them.
    DrawOption_cls mOption;
    std::unique_ptr<GLAttribute_cls> mpAttribute[4];
    // Plain pointers to the attributes owned above, in the array form GetPovStringParticle takes.
    GLAttribute_cls* mApAttribute[4] = {};
    std::unique_ptr<SnapData_cls> mpSnap;
    SnapData_cls* mpOldSnap = nullptr;
};

// ---------------------------------------------------------------- head

TEST_F(PovSceneTextTest, GlobalSettingsWithTheDefaults) {
    EXPECT_EQ(mpPov->GetStrPovGlobal(),
              "global_settings {\n\tmax_trace_level 12\n\tcharset utf8\n}\nbackground {rgb<0.000,0.000,0.000>}\n");
    // Type 1 switches the photons on; with the default the block is left out, as the exact text
    // above shows.
    mpPov->mpCPhotons->mCType.mValue = 1;
    EXPECT_TRUE(mpPov->GetStrPovGlobal().Contains("photons")) << mpPov->GetStrPovGlobal();
}

TEST_F(PovSceneTextTest, CameraAngleFollowsTheViewsProjection) {
    // The angle of the view is vertical, while the camera wants the horizontal one, hence the
    // image ratio. For 45 degrees and 32 by 24 pixels this is 2 * atan(tan(22.5) * 4 / 3), about
    // 57.8 degrees.
    EXPECT_EQ(mpPov->GetStrPovCameraAngle(45.0f, false),
              "#declare CameraAngle=\n"
              "360 * atan2( tan (pi*45.000000/360) * image_width / image_height, 1) / pi;\n"
              "#if (CameraAngle < 0)\n#declare CameraAngle = CameraAngle+180;\n#end\n\n");
    // With the flag set the number is written as it is, with no conversion by the image ratio.
    EXPECT_TRUE(mpPov->GetStrPovCameraAngle(180.0f, true).StartsWith("#declare CameraAngle=\n180.000000;\n"));
}

TEST_F(PovSceneTextTest, CameraLooksAtTwiceItsAnchorDistance) {
    // Stands at z = 3 looking along -z with its anchor at z = 1, so the distance is 2. The look_at
    // point lies twice as far, at 3 - 2 * 2 = -1.
    PositionAndDirection_cls camera(1, 2, 3, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    const double anchor[3] = {1, 2, 1};
    camera.SetAncPos(anchor);
    const Position_cls pivot(1, 2, 1, 0, 0, 0);
    const wxString text = mpPov->GetStrPovCamera(camera, pivot, 45, false, false, nullptr);
    EXPECT_EQ(text,
              "camera {\n\tperspective\n\tlocation<1.00000,2.00000,3.00000>\n\tlook_at<1.00000,2.00000,-1.00000>\n"
              "\tsky<0.00000000,1.00000000,0.00000000>\n\tangle CameraAngle\n\tright -x*image_width/image_height\n}\n");
    // With both flags set, the orthographic camera wins over the fisheye.
    const struct {
        bool fisheye, orthographic;
        const char* line;
    } cases[] = {{true, false, "\tfisheye\n"}, {false, true, "\torthographic\n"}, {true, true, "\torthographic\n"}};
    for (const auto& c : cases)
        EXPECT_TRUE(mpPov->GetStrPovCamera(camera, pivot, 45, c.fisheye, c.orthographic, nullptr).Contains(c.line))
            << c.line;
    // A camera on its anchor still looks somewhere.
    camera.SetAncPos(camera.mCPosition.mAPos);
    // The distance is zero here, and doubling it would put look_at on the location, which gives no
    // direction. The text falls back to one unit ahead, 3 - 1 = 2.
    EXPECT_TRUE(mpPov->GetStrPovCamera(camera, pivot, 45, false, false, nullptr)
                    .Contains("\tlook_at<1.00000,2.00000,2.00000>\n"));
}

TEST_F(PovSceneTextTest, SettingsFileEndsWithTheCommentedAnimationLines) {
    PovRayTest::TempDir folder;
    const wxString ini = folder.WxFile("a.ini");
    wxString text = "x\n";
    // The settings are appended to the text passed in, which is also what the call returns; the
    // "x" in front proves that earlier content is kept.
    EXPECT_EQ(mpPov->GetStrPovIni(text, ini), text);
    EXPECT_EQ(text, "x\n" + mpPov->mpCFormat->GetStrPovFormat(ini) +
                        "#Initial_Frame=0\n#Final_Frame=10\n#Subset_Start_Frame=0\n#Subset_End_Frame=9\n");
    ASSERT_TRUE(mpPov->OutputPovRayIni(ini));
    // Mid(2) drops the "x" and its line break, leaving what the file must hold.
    EXPECT_EQ(wxString::FromUTF8(PovRayTest::ReadFile(folder.File("a.ini"))), text.Mid(2));
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(wxFileExists(ini + ".tmp"));
    EXPECT_FALSE(mpPov->OutputPovRayIni(folder.WxFile("missing/a.ini")));
}

// ---------------------------------------------------------------- particles

TEST_F(PovSceneTextTest, OneLinePerDrawnParticleInTheDrawingOrder) {
    SetAll(2, 1);  // spheres of constant radius, constant colours
    // The second and third particles probe the three-decimal format: -0.0004 keeps its sign as
    // -0.000, 0.0625 becomes 0.062, and 1e7 is written out without an exponent.
    const std::vector<StickTest::Particle> particles = {
        {0, 0, 0, 0}, {-1.5f, 0.0004f, -0.0004f, 0}, {1e7f, -2.5f, 0.0625f, 0}, {1, 2, 3, 1}, {4, 5, 6, 2}};
    const wxString text = ParticleText(particles, {3, 1, 2, 4, 0});
    // The number after SP is the particle's type and the lines follow the order, so entry 3, of
    // type 1, comes first as SP1.
    EXPECT_EQ(UnionLines(text), (std::vector<wxString>{"SP1(<1.000,2.000,3.000>)", "SP0(<-1.500,0.000,-0.000>)",
                                                       "SP0(<10000000.000,-2.500,0.062>)", "SP2(<4.000,5.000,6.000>)",
                                                       "SP0(<0.000,0.000,0.000>)"}));
    EXPECT_TRUE(text.Contains("#macro SP0(VPos)\nsphere{ VPos,0.001000\n")) << text;
    // A visible type gets its macro even when no particle of the snapshot has it.
    EXPECT_TRUE(text.Contains("#macro SP3(VPos)")) << text;
    EXPECT_TRUE(text.EndsWith("};\n\n"));
}

TEST_F(PovSceneTextTest, HiddenTypesAndZeroWeightsWriteNothing) {
    SetAll(2, 0);  // data radius
    mpAttribute[1]->mCDrawType.mValue = 4;
    mpAttribute[2]->mpCMaterial[1]->mCUseColorCurve.mValue = true;  // a varying colour
    const std::vector<StickTest::Particle> particles = {{1, 1, 1, 0}, {2, 2, 2, 1}, {3, 3, 3, 2}, {4, 4, 4, 2}};
    const wxString text = ParticleText(particles, {0, 1, 2, 3}, {0.0f, 1.0f, 0.5f, 1.0f}, 0.25f);
    // Entry 0 is dropped for its zero weight and entry 1 for its hidden type. The varying colour
    // of type 2 adds a third argument, the weight, so the half-weighted particle ends in 0.500.
    EXPECT_EQ(UnionLines(text),
              (std::vector<wxString>{"SP2(<3.000,3.000,3.000>,0.250,0.500)", "SP2(<4.000,4.000,4.000>,0.250,1.000)"}));
    EXPECT_FALSE(text.Contains("#macro SP1")) << "a hidden type has no macro";
    // Type 0 keeps its macro although its only particle was dropped: the weight removes lines, not
    // macros.
    EXPECT_TRUE(text.Contains("#macro SP0(VPos,Radi)\nsphere{ VPos, Radi\n"));
    EXPECT_TRUE(text.Contains("#macro SP2(VPos,Radi,FilterAlpha)\nsphere{ VPos, Radi\n"));
    EXPECT_TRUE(text.Contains("*FilterAlpha"));
}

TEST_F(PovSceneTextTest, EmptyAndOneEntryOrders) {
    SetAll(2, 1);
    // The union is declared even when empty, so a scene that refers to PARTICLES still finds the
    // name.
    EXPECT_TRUE(ParticleText({{1, 2, 3, 0}}, {}).EndsWith("#declare PARTICLES=\nunion{\n};\n\n"));
    EXPECT_EQ(UnionLines(ParticleText({{1, 2, 3, 0}}, {0})), (std::vector<wxString>{"SP0(<1.000,2.000,3.000>)"}));
    // An entry naming no particle of the snapshot is passed over.
    EXPECT_TRUE(UnionLines(ParticleText({{1, 2, 3, 0}}, {5, -1})).empty());
    // Only the static pointer is cleared; the fixture still owns the last snapshot, and TearDown
    // restores the earlier pointer.
    GLDrawData_cls::mspCSnapShot = nullptr;
    wxString text;
    mpPov->GetPovStringParticle(text, nullptr, mApAttribute, 0.0);
    EXPECT_TRUE(text.EndsWith("union{\n};\n\n")) << "no snapshot: an empty union";
}

TEST_F(PovSceneTextTest, DownsizingEnlargesTheSpheres) {
    SetAll(2, 0);
    // The same factor must reach both kinds of radius: 1.0 from the data becomes 1.293 in the
    // particle line, and the constant 0.001 becomes 0.001293 in the macro.
    mOption.mCDownSizing.mValue = 4;
    EXPECT_EQ(UnionLines(ParticleText({{0, 0, 0, 0}}, {0}, {}, 1.0f)),
              (std::vector<wxString>{"SP0(<0.000,0.000,0.000>,1.293)"}));
    SetAll(2, 1);
    EXPECT_TRUE(ParticleText({{0, 0, 0, 0}}, {0}).Contains("sphere{ VPos,0.001293\n"));
}

TEST_F(PovSceneTextTest, ManyParticlesKeepTheirOrderAcrossTheWorkers) {
    SetAll(2, 1);
    std::vector<StickTest::Particle> particles;
    // The index doubles as the x coordinate, so a line tells which particle it came from. An odd
    // count cannot be split evenly among an even number of workers.
    for (int i = 0; i < 1001; ++i) particles.push_back({static_cast<float>(i), 0, 0, 0});
    std::vector<int> order = StickTest::DrawingOrder::Identity(1001);
    std::reverse(order.begin(), order.end());
    const std::vector<wxString> lines = UnionLines(ParticleText(particles, order));
    ASSERT_EQ(lines.size(), 1001u);
    for (size_t j = 0; j < lines.size(); j += 97)
        EXPECT_EQ(lines[j], CNumber_cls::Printf("SP0(<%d.000,0.000,0.000>)", 1000 - static_cast<int>(j)));
}

TEST_F(PovSceneTextTest, TheRendererParsesTheParticleText) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no POV-Ray";
    SetAll(2, 0);
    // Makes the colour of type 1 vary, so the renderer has to parse both forms of macro, with and
    // without the weight.
    mpAttribute[1]->mpCMaterial[0]->mCUseColorCurve.mValue = true;
    const wxString particles = ParticleText({{0, 0, 0, 0}, {0.6f, 0, 0, 1}}, {0, 1}, {1.0f, 0.5f}, 0.4f);
    PovRayTest::TempDir folder;
    wxString scene = mpPov->GetStrPovGlobal() + mpPov->GetStrPovCameraAngle(45, false);
    PositionAndDirection_cls camera(0, 0, 4, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0);
    const double anchor[3] = {0, 0, 0};
    camera.SetAncPos(anchor);
    scene += mpPov->GetStrPovCamera(camera, Position_cls(0, 0, 0, 0, 0, 0), 45, false, false, nullptr);
    // The particle text only declares the union; it needs the object statement to appear in the
    // picture.
    scene += "light_source { <2,4,6> rgb 1 }\n" + particles + "object { PARTICLES }\n";
    const PovRayTest::Result result = PovRayTest::Render(folder, "p", scene, 32, 24);
    ASSERT_TRUE(result.Ok()) << result.mLog << scene;
    const PovRayTest::PpmImage image(result.mImage);
    // Next to the middle of the 32 by 24 image, where the first sphere lies because the camera
    // looks straight at the origin.
    EXPECT_GT(image.At(15, 12).Brightness(), 30) << "the sphere at the centre";
    EXPECT_EQ(image.At(0, 0).Brightness(), 0) << "the black background";
}

// The clipboard's camera templates frame a scene as the exported scene file
// does: with no angle declared, a ball lands where it lands under the scene
// file's own angle of the view's default 35 degrees.
TEST_F(PovSceneTextTest, TheCameraTemplatesTakeTheSceneFilesAngle) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no POV-Ray";
    const wxString placement =
        "#declare Camera_Translate_x = 0;\n#declare Camera_Translate_y = 0;\n"
        "#declare Camera_Translate_z = 0;\n#declare Camera_Rotation_x = 0;\n"
        "#declare Camera_Rotation_y = 0;\n#declare Camera_Rotation_z = 0;\n"
        "#declare Anchor_Translate_x = 10;\n#declare Anchor_Translate_y = 0;\n"
        "#declare Anchor_Translate_z = 0;\n";
    // Full ambient and no diffuse light make the ball plain red without a light source, so its
    // pixels can be picked out by the red channel.
    const wxString ball =
        "sphere { <10, 3, 2>, 0.4 pigment { rgb <1, 0, 0> } finish { ambient 1 diffuse 0 } }\n";
    // Where the ball's pixels lie on average, in pixels from the top left.
    const auto landing = [&](const wxString& camera, const char* name, double* x, double* y) {
        PovRayTest::TempDir folder;
        const PovRayTest::Result result =
            PovRayTest::Render(folder, name, "#version 3.7;\n" + camera + ball, 64, 48);
        if (!result.Ok()) return false;
        const PovRayTest::PpmImage image(result.mImage);
        double sx = 0, sy = 0, n = 0;
        for (int j = 0; j < image.Height(); ++j)
            for (int i = 0; i < image.Width(); ++i)
                if (image.At(i, j).r > 128) {
                    sx += i;
                    sy += j;
                    ++n;
                }
        // A ball outside the picture leaves no pixels to average; false then fails the caller's
        // assertion and avoids a division by zero.
        if (n == 0) return false;
        *x = sx / n;
        *y = sy / n;
        return true;
    };
    for (const char* resource : {"Resource/cameratemplate.pov", "Resource/cameratemplateNA.pov"}) {
        SCOPED_TRACE(resource);
        // The path is relative, so the test has to run from the folder that holds Resource;
        // otherwise nothing is read and the check for an empty text stops it.
        std::ifstream in(resource);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty());
        const wxString code = placement + wxString::FromUTF8(text.c_str());
        double tx = 0, ty = 0, sx = 0, sy = 0;
        ASSERT_TRUE(landing(code, "template", &tx, &ty));
        // The same code with the angle declared in front. Nothing else differs between the two
        // renders, so a shift of the ball can only come from the angle.
        ASSERT_TRUE(landing(mpPov->GetStrPovCameraAngle(35.0f, false) + code, "scene", &sx, &sy));
        // Off the centre, so that another angle would move it.
        EXPECT_GT(std::abs(sx - 32), 8);
        // Half a pixel is allowed, while the ball must lie more than 8 pixels from the middle
        // column 32, so a clearly different angle would exceed it.
        EXPECT_NEAR(tx, sx, 0.5);
        EXPECT_NEAR(ty, sy, 0.5);
    }
}

}  // namespace
