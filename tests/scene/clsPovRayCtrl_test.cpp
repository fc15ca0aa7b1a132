// The POV-Ray controller's static texture writers.
#include <gtest/gtest.h>

#include "scene/clsPovRayCtrl.h"

namespace {

// Each row is one RGBA colour. The tests hand m.c straight to the writers, so the member has to
// stay a plain float[3][4] with the rows in this order.
struct Material {
    float c[3][4];
};

// Ambient, diffuse, specular.
Material Grey(float diffuseAlpha) {
    // The numbers give easy ratios: ambient over diffuse is 0.25/0.5 = 0.5 and 0.1/0.5 = 0.2,
    // specular over diffuse is 0.5/0.5 = 1.
    return {{{0.25f, 0.1f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f, diffuseAlpha}, {0.5f, 0.5f, 0.5f, 1.0f}}};
}

TEST(PovRayCtrlTexture, FastTextureOfAnOpaqueMaterial) {
    Material m = Grey(1.0f);
    // The finish holds ratios to the pigment, not colours: ambient <0.5,0.2,0> times pigment 0.5
    // gives back <0.25,0.1,0>.
    EXPECT_EQ(PovRayCtrl_cls::GetStrPovTextureFastColor("\t", m.c, 0.024336f, "", false),
              "\ttexture {\n"
              "\t\tpigment {rgb <0.5000,0.5000,0.5000>}\n"
              "\t\tfinish { ambient <0.5000,0.2000,0.0000> diffuse 1 specular 1.000000"
              " metallic roughness 0.024336}\n"
              "\t}\n");
}

TEST(PovRayCtrlTexture, FastTextureEdgeCases) {
    // A zero diffuse colour: specular ratio 0, ambient components unchanged.
    Material black{{{0.25f, 0.1f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
    const wxString zero = PovRayCtrl_cls::GetStrPovTextureFastColor("", black.c, 0.5f, " phong 1", false);
    // Dividing by a diffuse of 0 has no usable result, so the raw ambient colour is expected here.
    EXPECT_NE(zero.Find("ambient <0.2500,0.1000,0.0000> diffuse 1 specular 0.000000"), wxNOT_FOUND) << zero;
    EXPECT_NE(zero.Find("roughness 0.500000 phong 1}"), wxNOT_FOUND) << "extra inside the finish";

    // The macro's FilterAlpha: two blanks before "metallic".
    Material m = Grey(0.5f);
    const wxString filtered = PovRayCtrl_cls::GetStrPovTextureFastColor("", m.c, 0.1f, "", true);
    // The transmit part stays an expression for the scene to work out, 1 minus alpha times
    // FilterAlpha.
    EXPECT_NE(filtered.Find("pigment {rgbt <0.500000,0.500000,0.500000,1-0.500000*FilterAlpha>}"),
              wxNOT_FOUND)
        << filtered;
    EXPECT_NE(filtered.Find("specular 1.000000*FilterAlpha  metallic roughness 0.100000}"), wxNOT_FOUND)
        << filtered;
}

TEST(PovRayCtrlTexture, LayeredTextureAveragesThreeTerms) {
    Material m = Grey(1.0f);
    // The average divides the sum of its three entries by 3, so each layer carries a 3 to come out
    // at 3/3 = 1.
    EXPECT_EQ(PovRayCtrl_cls::GetStrPovTextureGLColor("\t", m.c, 0.25f, "", false),
              "\ttexture {\n"
              "\t\taverage\n"
              "\t\ttexture_map {\n"
              "\t\t\t\t[pigment {rgb <0.2500,0.1000,0.0000>} finish { ambient 3 diffuse 0 specular 0}]\n"
              "\t\t\t\t[pigment {rgb <0.5000,0.5000,0.5000>} finish { ambient 0 diffuse 3 specular 0}]\n"
              "\t\t\t\t[pigment {rgb <0.5000,0.5000,0.5000>} finish { ambient 0 diffuse 0 specular 3"
              " metallic roughness 0.250000}]\n"
              "\t\t\t}\n"
              "\t\t}\n");
    // Layers count from 0 to 2; index 3 gives an empty finish and drops the extra text.
    EXPECT_EQ(PovRayCtrl_cls::GetStrPovTextureFinish(3, 0.25f, " x"), "} finish { }]");
}

TEST(PovRayCtrlTexture, TranslucentDiffuseMakesBothWritersUseRgbt) {
    Material m = Grey(0.5f);
    const wxString fast = PovRayCtrl_cls::GetStrPovTextureFastColor("", m.c, 0.1f, "", false);
    // The fourth number is transmit, 1 - 0.5 = 0.5.
    EXPECT_NE(fast.Find("pigment {rgbt <0.5000,0.5000,0.5000,0.5000>}"), wxNOT_FOUND) << fast;
    const wxString layered = PovRayCtrl_cls::GetStrPovTextureGLColor("", m.c, 0.1f, "", false);
    EXPECT_NE(layered.Find("[pigment {rgbt <0.5000,0.5000,0.5000,0.5000>}"), wxNOT_FOUND) << layered;
    // The ambient alpha is 1, so its transmit is 0, yet the keyword is still rgbt.
    EXPECT_NE(layered.Find("[pigment {rgbt <0.2500,0.1000,0.0000,0.0000>}"), wxNOT_FOUND)
        << "every layer follows the diffuse colour's opacity";
}

} // namespace
