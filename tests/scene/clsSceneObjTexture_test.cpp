// The object material: its items as the owners register, write and read
// them, the alpha it gives the colours, its POV-Ray interior, finish and
// normal texts, pattern indices from damaged files, and every material
// rendered by the real POV-Ray in a tiny scene.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/arrstr.h>

#include "CONFITEM/clsConfItemList.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsPovSerialize.h"
#include "scene/clsSceneObjTexture.h"

namespace {

// A material registered the way its owners do it.
struct Registered {
    // The list is handed the material's own items, so lines read through the list land in the
    // material's fields, and edits to the fields show up in what the list writes. The members are
    // destroyed in reverse order, so the list goes first, while the items it was given still
    // exist.
    Registered() { material.RegisterItems(&list); }
    SceneObjTexture_cls material;
    ConfItemList_cls list;
};

// The whole text is compared, so a renamed item, a changed order or another number format fails
// here. Whole numbers are written plain and floats with six decimals.
TEST(SceneObjTexture, OwnersWriteItsItemsInOrderWithTheirDefaults) {
    Registered r;
    EXPECT_EQ(r.list.SerializeAll(),
              "ShaderType=2\n"
              "Shininess=10\n"
              "TransmitType=0\n"
              "Alpha=1.000000\n"
              "ReflectType=0\n"
              "ReflectMin=0.200000\n"
              "ReflectMax=0.500000\n"
              "IOR=1.000000\n"
              "NormalPattern0=0\n"
              "NormalDegree0=0.300000\n"
              "NormalScale0=1.000000\n"
              "NormalPattern1=0\n"
              "NormalDegree1=0.300000\n"
              "NormalScale1=1.000000\n");

    // Read back into a fresh material.
    Registered other;
    // Only slot 1 is changed, so a mix-up of the two pattern slots would show in slot 0. The alpha
    // 0.25 is exact in binary and is written as 0.250000, so it can be compared for equality after
    // the trip through text.
    r.material.NormalPattern1.mValue = 5;
    r.material.Alpha.mValue = 0.25f;
    wxString text = r.list.SerializeAll();
    for (const wxString& line : wxSplit(text, '\n')) other.list.ReadStrLineAll(line);
    EXPECT_EQ(other.material.NormalPattern1.mValue, 5u);
    EXPECT_EQ(other.material.NormalPattern0.mValue, 0u);
    EXPECT_EQ(other.material.Alpha.mValue, 0.25f);
}

// Each text is held back by its own default: an IOR of 1, a ReflectType of 0 and both patterns at
// 0. The opaque alpha comes from the TransmitType of 0.
TEST(SceneObjTexture, DefaultsWriteNoPovTextAndAreOpaque) {
    Registered r;
    EXPECT_EQ(r.material.GetStrPovInteriorOptions(), "");
    EXPECT_EQ(r.material.GetStrPovFinishOptions(), "");
    EXPECT_EQ(r.material.GetStrPovNormal("\t"), "");
    EXPECT_FALSE(r.material.NeedsFunctionsInclude());
    // None of the incoming alphas 0.5, 0 and 0.7 is 1, so a 1 in every row can only have been
    // written by GetAlphaInfo.
    float colours[3][4] = {{0.1f, 0.2f, 0.3f, 0.5f}, {0, 0, 0, 0}, {1, 1, 1, 0.7f}};
    r.material.GetAlphaInfo(colours);
    for (auto& c : colours) EXPECT_EQ(c[3], 1.0f);
    EXPECT_EQ(colours[0][2], 0.3f) << "colours stay";
}

TEST(SceneObjTexture, TransparencySetsTheAlphaOfAllThreeColours) {
    // With Alpha at 0.4, type 0 ignores it and gives 1, while types 1 and 2 both pass 0.4 on. The
    // colours start at zero, so neither result can be a leftover of the input.
    const struct {
        unsigned transmit;
        float expected;
    } cases[] = {{0, 1.0f}, {1, 0.4f}, {2, 0.4f}};
    for (const auto& c : cases) {
        Registered r;
        r.material.TransmitType.mValue = c.transmit;
        r.material.Alpha.mValue = 0.4f;
        float colours[3][4] = {};
        r.material.GetAlphaInfo(colours);
        for (auto& colour : colours) EXPECT_EQ(colour[3], c.expected) << c.transmit;
    }
}

TEST(SceneObjTexture, InteriorAndFinishOptions) {
    Registered r;
    r.material.IOR.mValue = 1.5f;
    EXPECT_EQ(r.material.GetStrPovInteriorOptions(), " ior 1.500000");
    // The nearest float above 1 is about 1.00000012, which is what this literal becomes. It
    // differs from 1 and so gets its ior text, although six decimals print it as 1.000000.
    r.material.IOR.mValue = 1.0000001f;
    EXPECT_EQ(r.material.GetStrPovInteriorOptions(), " ior 1.000000") << "only exactly 1 is none";
    // The type only switches the reflection on: 1, 2 and even 7 give the same text, whose two
    // numbers are ReflectMin and ReflectMax at their defaults.
    for (unsigned type : {1u, 2u, 7u}) {
        r.material.ReflectType.mValue = type;
        EXPECT_EQ(r.material.GetStrPovFinishOptions(), " reflection{0.200000,0.500000}") << type;
    }
}

TEST(SceneObjTexture, NormalBlocks) {
    // One used slot gives a plain normal block, whichever slot it is; two used slots give an
    // average over a normal_map with equal weights of 1.00. Slot 0 keeps its default degree 0.3
    // and scale 1 throughout, so in the last case the 0.125 and 0.5 can only belong to slot 1.
    const struct {
        const char* what;
        unsigned p0, p1;
        float degree1, scale1;
        const char* expected;
    } cases[] = {
        {"slot 0 alone", 3, 0, 0.3f, 1, "\tnormal {bumps 0.300000 scale <1.0000,1.0000,1.0000> }\n"},
        {"slot 1 alone", 0, 7, 0.5f, 2,
         "\tnormal {crackle 0.500000 scale <2.0000,2.0000,2.0000> }\n"},
        {"ridged", 11, 0, 0.3f, 1,
         "\tnormal {function { f_ridged_mf(x, y, z, 0.07, 2.2,  7, 0.6, 0.9, 1) } 0.300000 "
         "scale <1.0000,1.0000,1.0000> }\n"},
        {"both", 1, 10, 0.125f, 0.5f,
         "\tnormal {\n"
         "\t\taverage\n"
         "\t\t\tnormal_map {\n"
         "\t\t\t [ 1.00 agate 0.300000 scale <1.0000,1.0000,1.0000> ]\n"
         "\t\t\t [ 1.00 marble 0.125000 scale <0.5000,0.5000,0.5000> ]\n"
         "\t\t}\n"
         "\t}\n"},
    };
    for (const auto& c : cases) {
        Registered r;
        r.material.NormalPattern0.mValue = c.p0;
        r.material.NormalPattern1.mValue = c.p1;
        r.material.NormalDegree1.mValue = c.degree1;
        r.material.NormalScale1.mValue = c.scale1;
        // The argument leaves no trace in the result: the block starts with one tab whatever is
        // passed.
        EXPECT_EQ(r.material.GetStrPovNormal("ignored"), c.expected) << c.what;
        // Pattern 11 in either slot writes a call of f_ridged_mf, which POV-Ray knows only after
        // its functions include has been read.
        EXPECT_EQ(r.material.NeedsFunctionsInclude(), c.p0 == 11 || c.p1 == 11) << c.what;
    }
    Registered r;
    r.material.NormalPattern0.mValue = 3;
    // The base text takes one scale per axis, whereas GetStrPovNormal repeats the slot's single
    // scale on all three.
    const float v[3] = {1, 2, 3};
    EXPECT_EQ(r.material.GetStrPovNormalBase(0, v), "bumps 0.300000 scale <1.0000,2.0000,3.0000>");
}

TEST(SceneObjTexture, PatternIndicesFromDamagedFilesCountAsNone) {
    Registered r;
    // 12 is one past the ridged pattern's 11, and -1 wraps to 4294967295 in the unsigned item, so
    // one upper bound catches both. The stored numbers stay as read; it is GetNormalPattern that
    // turns them into 0.
    for (const char* line : {"NormalPattern0=12", "NormalPattern1=-1"}) r.list.ReadStrLineAll(line);
    EXPECT_EQ(r.material.NormalPattern1.mValue, 4294967295u);
    EXPECT_EQ(r.material.GetNormalPattern(0), 0u);
    EXPECT_EQ(r.material.GetNormalPattern(1), 0u);
    EXPECT_EQ(r.material.GetStrPovNormal(""), "");

    // Slot 0 still holds 12 here, which counts as none, so the text is the single block of slot 1
    // and not an average. The 18 characters compared include the leading tab.
    r.list.ReadStrLineAll("NormalPattern1=11");
    EXPECT_EQ(r.material.GetStrPovNormal("").Left(18), "\tnormal {function ");
    // This call repairs the stored values themselves: 12 becomes 0 in the item, where the getters
    // before it only reported 0.
    r.material.CheckNormalPatterns();
    EXPECT_EQ(r.material.NormalPattern0.mValue, 0u);
    EXPECT_EQ(r.material.NormalPattern1.mValue, 11u) << "a valid index stays";
}

// ---------------------------------------------------------------- rendering

// A sphere dressed with the material the way the object filter writes it.
wxString Scene(const SceneObjTexture_cls& m) {
    // GetAlphaInfo needs all three rows, though only the middle one becomes the pigment below. It
    // has to run before that colour is turned into text, or the transparency would not reach the
    // scene.
    float colours[3][4] = {{0.2f, 0.1f, 0.05f, 1}, {1, 0.5f, 0.2f, 1}, {1, 1, 1, 1}};
    m.GetAlphaInfo(colours);
    wxString s = "#version 3.7;\n";
    // The include has to come before the first use of its functions, and so before the normal text
    // added further down.
    if (m.NeedsFunctionsInclude()) s += SceneObjTexture_cls::msStrPovFunctionsInclude;
    // The checkered plane gives reflection and refraction something to show. The sphere's radius
    // of 0.5 is doubled by the closing scale to 1, so it just touches the plane at z = -1.
    s += "global_settings { assumed_gamma 1.0 charset utf8 }\n"
         "background { rgb <0,0,0> }\n"
         "camera { location <0,-3,0.5> look_at <0,0,0> }\n"
         "light_source { <2,-4,3> color rgb <1,1,1> }\n"
         "plane { z, -1 pigment { checker rgb <1,1,1> rgb <0.2,0.2,0.8> } }\n"
         "sphere { <0, 0, 0>, 0.5\n"
         "\ttexture {\n"
         "\t\tpigment { " + PovSerialize_cls::PovOut4fRGBTfromRGBA(colours[1], 3, true) + " }\n"
         "\t\tfinish { phong 0.5" + m.GetStrPovFinishOptions() + " }\n"
         "\t}\n";
    // The interior text brings its own leading space and is empty at an IOR of 1, in which case no
    // block is written at all.
    const wxString interior = m.GetStrPovInteriorOptions();
    if (!interior.empty()) s += "\tinterior {" + interior + "}\n";
    s += m.GetStrPovNormal("\t");
    s += "\tscale<2.0000,2.0000,2.0000>\n}\n";
    return s;
}

// The name labels the case in failure traces and is handed to the renderer. It also matters to the
// test itself, which picks out "pattern0" as the picture to compare with.
struct MaterialCase {
    std::string name;
    std::function<void(SceneObjTexture_cls&)> set;
};

std::vector<MaterialCase> Materials() {
    std::vector<MaterialCase> cases;
    // Pattern 0 comes first because the later cases are compared with its picture; before it is
    // rendered, that comparison would be with an empty string and would pass for nothing. The
    // index is captured by value since the setters run after the loop has ended.
    for (unsigned p = 0; p < SceneObjTexture_cls::PATTERN_COUNT; ++p)
        cases.push_back({"pattern" + std::to_string(p),
                         [p](SceneObjTexture_cls& m) { m.NormalPattern0.mValue = p; }});
    cases.push_back({"average", [](SceneObjTexture_cls& m) {
                         m.NormalPattern0.mValue = 5;
                         m.NormalPattern1.mValue = 11;
                         m.NormalScale1.mValue = 0.25f;
                     }});
    // Slot 1 alone writes the same kind of block as slot 0 alone. The degree of 0.8 instead of 0.3
    // keeps this picture different from that of "pattern9".
    cases.push_back({"slot1", [](SceneObjTexture_cls& m) {
                         m.NormalPattern1.mValue = 9;
                         m.NormalDegree1.mValue = 0.8f;
                     }});
    cases.push_back({"mirror", [](SceneObjTexture_cls& m) { m.ReflectType.mValue = 1; }});
    cases.push_back({"glass", [](SceneObjTexture_cls& m) {
                         m.TransmitType.mValue = 1;
                         m.Alpha.mValue = 0.4f;
                         m.IOR.mValue = 1.5f;
                         m.ReflectType.mValue = 2;
                         m.ReflectMin.mValue = 0.05f;
                         m.ReflectMax.mValue = 0.9f;
                     }});
    // An alpha of 0 is the fully transparent end of the range, and 0.7 tries an IOR below 1.
    cases.push_back({"filtered", [](SceneObjTexture_cls& m) {
                         m.TransmitType.mValue = 2;
                         m.Alpha.mValue = 0.0f;
                         m.IOR.mValue = 0.7f;
                     }});
    return cases;
}

TEST(SceneObjTexturePovRay, EveryMaterialParsesAndRenders) {
    ASSERT_TRUE(PovRayTest::Available()) << PovRayTest::kPovRay << " is needed";
    PovRayTest::TempDir folder;
    std::string plain;
    std::set<std::string> images;
    for (const MaterialCase& c : Materials()) {
        SCOPED_TRACE(c.name);
        Registered r;
        c.set(r.material);
        const wxString scene = Scene(r.material);
        const PovRayTest::Result result = PovRayTest::Render(folder, c.name, scene);
        // A run stopped by the time limit is reported apart from one that ended with an error,
        // whose log is shown by the next check.
        ASSERT_TRUE(result.mFinished) << "no end within the limit";
        ASSERT_TRUE(result.Ok()) << scene << "\n" << result.mLog;
        if (c.name == "pattern0") plain = result.mImage;
        else EXPECT_NE(result.mImage, plain) << "the material changes the picture";
        images.insert(result.mImage);
    }
    // The set drops equal pictures, so the sizes agree only if no two materials look alike. The
    // check in the loop compares with the plain picture alone and would not notice two equal
    // patterns.
    EXPECT_EQ(images.size(), Materials().size()) << "every material looks different";
}

TEST(SceneObjTexturePovRay, TheRidgedPatternNeedsTheFunctionsInclude) {
    ASSERT_TRUE(PovRayTest::Available());
    PovRayTest::TempDir folder;
    Registered r;
    r.material.NormalPattern0.mValue = SceneObjTexture_cls::PATTERN_RIDGED;
    wxString scene = Scene(r.material);
    // Taking the include out of an otherwise unchanged scene leaves its absence as the one reason
    // for the failure expected below.
    scene.Replace(SceneObjTexture_cls::msStrPovFunctionsInclude, "");
    const PovRayTest::Result result = PovRayTest::Render(folder, "ridged", scene);
    ASSERT_TRUE(result.mFinished);
    EXPECT_EQ(result.mExitCode, 1) << result.mLog;
}

}  // namespace
