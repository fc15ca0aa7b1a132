// The background filter without GL: its settings and project block, the
// star field's sequence (the same every time, fading in, tinted), the rim
// repair of fisheye images, and the POV-Ray text of every backdrop kind:
// macros, image maps, domes, the spherical image, the colour sky, the union
// with the placement, and a disabled filter.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <wx/image.h>

#include "CONFITEM/clsConfItemList.h"
#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "filter/clsFilterBG.h"
#include "filter/clsFilterCtrl.h"
#include "render/clsColorCurve.h"

namespace {

// Pins the data and the POV-Ray text a background filter produces, with no GL context. The fixture
// puts one filter into a new list for each test; the tests then change its settings through
// mpData, call one text builder or the whole entry, and compare strings, often in full, so even a
// changed tab or space can fail here. Settings carry over from step to step inside a test, so the
// order of the assignments matters. The star field and the rim repair are static functions,
// checked on the returned vector or on the image they change in place.
class BackgroundFilter : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        mpBG = Add();
        mpData = mpBG->GetPCBGData();
    }
    // A filter as the Filter menu adds it: scale 1.
    FilterBG_cls* Add() {
        // The static cast has no runtime check: it relies on FILTER_BG making the list create a
        // FilterBG_cls.
        auto* bg = static_cast<FilterBG_cls*>(mList.AddFilter(FILTER_BG, -1, nullptr, nullptr, nullptr, nullptr));
        bg->GetPCData()->SetInitValueScale(1, 1, 1);
        return bg;
    }
    // Feeds saved text back line by line. The stream goes along with each line, so the list can
    // take the following lines of a block from it, and the loop continues wherever the stream then
    // stands.
    static void ReadInto(FilterCtrl_cls& list, const wxString& text) {
        std::wistringstream stream(text.ToStdWstring());
        wxString line;
        while (ConfReadLine(stream, line)) list.ReadStrLine(stream, line);
    }
    // Takes the builder as a member pointer, so that one helper serves every builder with this
    // signature. The string is new on each call and holds the output of that call alone.
    wxString Text(void (FilterBG_cls::*part)(wxString&)) {
        wxString out;
        (mpBG->*part)(out);
        return out;
    }

    // gtest constructs the fixture anew for each test, so names and settings start from the
    // defaults. The two pointers below refer to objects reached through this list and are not
    // deleted by the fixture.
    FilterCtrl_cls mList{nullptr, 2};
    FilterBG_cls* mpBG = nullptr;
    FilterBGData_cls* mpData = nullptr;
};

TEST_F(BackgroundFilter, DefaultsAndTheProjectBlock) {
    EXPECT_EQ(mpBG->GetType(), FILTER_BG);
    EXPECT_EQ(FilterCtrl_cls::GetListIndexFromType(FILTER_BG), 2);
    EXPECT_EQ(mpData->GetName(), "BG00");
    EXPECT_EQ(mpData->mpCRoot->mVpCChildren.size(), 3u) << "translation, rotation and scale";
    EXPECT_TRUE(mpData->mpCRoot->mbShownOnTL);
    ASSERT_EQ(mpData->mVpCColorCurve.size(), 1u);
    const float* c = mpData->GetPCBGColor()->mCConstantColor.mValue;
    EXPECT_EQ(std::vector<float>(c, c + 4), (std::vector<float>{0.1f, 0.3f, 0.5f, 1.0f}));
    EXPECT_FALSE(mpData->GetPCBGColor()->mCUseColorCurve.mValue);

    const wxString text = mList.Serialize();
    // The literal 9 ties the test to the number written into project files; renumbering the filter
    // types would fail here.
    EXPECT_NE(text.Find("FilterType=9\n"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("FilterName=BG00\n"), wxNOT_FOUND) << text;
    // One unbroken string pins the key order as well as the values: a key added, renamed or moved
    // in between fails the search. An unset image is written as NONE, the same word that later
    // switches a dome off.
    EXPECT_NE(text.Find("FilterGUIOpen=1\nBGType=0\nBGStarNumber=4000\nBGScale=1000.000000\n"
                        "StarScale=3.000000\nBGBrightness=1.000000\nBGMappingType=0\nBGTectureA=NONE\n"
                        "BGTectureB=NONE\nBGColorMap=1\n-ConstParamEnd\n"),
              wxNOT_FOUND)
        << text;
    EXPECT_NE(text.Find("BGColorConstantColor=0.100000 0.300000 0.500000 1.000000\n"), wxNOT_FOUND) << text;

    // A second filter takes the next name; the settings come back from the block.
    EXPECT_EQ(Add()->GetPCData()->GetName(), "BG01");
    // Each value differs from its default in the block above, so a setting that is not written or
    // not read back shows up as the default in the second list.
    mpData->mCBGType.mValue = 1;
    mpData->mCBGMappingType.mValue = 1;
    mpData->mCBGTextureA.mStrItem = "/tmp/sky image.png";
    mpData->mCBGBrightness.mValue = 1.5f;
    mpData->mCBGColorMap.mValue = 0;
    mpData->GetPCBGColor()->mCConstantColor.mValue[1] = 0.75f;
    FilterCtrl_cls other(nullptr, 2);
    ReadInto(other, mList.Serialize());
    // Two, because the Add() call for the name check left a second filter in mList. The changed
    // one was added first and is therefore at position 0.
    ASSERT_EQ(other.GetFilterCount(), 2);
    auto* read = static_cast<FilterBG_cls*>(other.GetIterN(0))->GetPCBGData();
    EXPECT_EQ(read->GetName(), "BG00");
    EXPECT_EQ(read->mCBGType.mValue, 1u);
    EXPECT_EQ(read->mCBGMappingType.mValue, 1u);
    EXPECT_EQ(read->mCBGTextureA.mStrItem, "/tmp/sky image.png");
    EXPECT_FLOAT_EQ(read->mCBGBrightness.mValue, 1.5f);
    EXPECT_EQ(read->mCBGColorMap.mValue, 0u);
    EXPECT_FLOAT_EQ(read->GetPCBGColor()->mCConstantColor.mValue[1], 0.75f);
}

TEST_F(BackgroundFilter, TheStarFieldIsTheSameEveryTimeAndFadesIn) {
    const std::vector<FilterBG_cls::Star_str> stars = FilterBG_cls::MakeStars(4, 1000, 3);
    ASSERT_EQ(stars.size(), 4u);
    struct Expected {
        double x, y, z, size, alpha;
        float r, g, b;
    };
    // Seed 1 of the C library's sequence, three draws per star; the first
    // half of the stars fades in from 1/6; stars 2 and 3 are warm and cool.
    const Expected expected[4] = {
        {747.644, -232.119, 622.178, 7.3485, 1 / 6.0, 1, 1, 1},
        {504.451, 695.804, -511.226, 12.6430, 1 / 3.5, 1, 1, 1},
        {-427.610, 696.077, -576.692, 7.9973, 1, 1, 0.9f, 0.8f},
        {381.299, -159.691, 910.477, 8.8358, 1, 0.8f, 0.9f, 1},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const FilterBG_cls::Star_str& s = stars[static_cast<size_t>(i)];
        const Expected& e = expected[i];
        // The table has three decimals for positions and four for sizes, and the tolerances follow
        // that rounding.
        EXPECT_NEAR(s.mPos[0], e.x, 1e-3);
        EXPECT_NEAR(s.mPos[1], e.y, 1e-3);
        EXPECT_NEAR(s.mPos[2], e.z, 1e-3);
        EXPECT_NEAR(std::sqrt(s.mPos[0] * s.mPos[0] + s.mPos[1] * s.mPos[1] + s.mPos[2] * s.mPos[2]), 1000, 0.1)
            << "on the sphere";
        EXPECT_NEAR(s.mSize, e.size, 1e-4);
        EXPECT_NEAR(s.mRGBA[3], e.alpha, 1e-6);
        EXPECT_EQ(std::vector<float>(s.mRGBA, s.mRGBA + 3), (std::vector<float>{e.r, e.g, e.b}));
    }
    // The same settings give the same field; the radius only scales it.
    const std::vector<FilterBG_cls::Star_str> again = FilterBG_cls::MakeStars(4, 500, 3);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(again[static_cast<size_t>(i)].mPos[k], stars[static_cast<size_t>(i)].mPos[k] / 2, 1e-9);
    EXPECT_TRUE(FilterBG_cls::MakeStars(0, 1000, 3).empty());
    // A negative count must be caught before it is used as a size, where it would turn into a huge
    // unsigned number.
    EXPECT_TRUE(FilterBG_cls::MakeStars(-5, 1000, 3).empty());
}

TEST_F(BackgroundFilter, StarMacroAndStarLines) {
    // SP draws one star as a sphere whose opacity varies with the viewing angle. RGBT2 keeps a
    // fifth of the star's opacity: for a transmit of 0.83 it is 1 - 0.17 * 0.2 = 0.966. The colour
    // map blends from there to the full value between 0.8 and 1.
    EXPECT_EQ(Text(&FilterBG_cls::GetStrPovMacroForStars),
              "#macro SP(POS, R, RGBT)\n"
              "#local RGBT2 = <RGBT.red, RGBT.green, RGBT.blue, 1 - (1 - RGBT.t) * 0.2>;\n"
              "sphere{ POS, R\n"
              "\tpigment { aoi color_map{[0 rgbt <0,0,0,1>] [0.8 rgbt RGBT2][1 rgbt RGBT]} }"
              "finish { ambient 1.00 diffuse 0 specular 0}}\n"
              "#end\n\n");
    const wxString lines = Text(&FilterBG_cls::GetStrPovStars);
    // The default settings match MakeStars(4000, 1000, 3). Star 0 has alpha 1/6, and POV-Ray wants
    // transmit, so 1 - 1/6 prints as 0.83. Star 1 prints 0.83 too, although its alpha was 1/3.5 in
    // the field of four: the fade is spread over the first half of the stars, here 2000.
    EXPECT_TRUE(lines.StartsWith("SP(<747.6,-232.1,622.2>,0.92,<1.00,1.00,1.00,0.83>)\n"
                                 "SP(<504.5,695.8,-511.2>,0.92,<1.00,1.00,1.00,0.83>)\n"))
        << lines.Left(200);
    EXPECT_EQ(lines.Freq('\n'), 4000u);
    // Star 2 of 4 is warm, at full alpha.
    mpData->mCBGStarNumber.mValue = 4;
    mpData->mCBGBrightness.mValue = 2.5f;
    // The position is that of star 2 in the table above, rounded to one decimal. The radius is an
    // eighth of the star's size: 7.9973 / 8 prints as 1.00. The colour is unchanged at brightness
    // 2.5, because brightness goes into the ambient value of the macro.
    EXPECT_NE(Text(&FilterBG_cls::GetStrPovStars).Find("SP(<-427.6,696.1,-576.7>,1.00,<1.00,0.90,0.80,0.00>)\n"),
              wxNOT_FOUND);
    EXPECT_NE(Text(&FilterBG_cls::GetStrPovMacroForStars).Find("ambient 2.50 "), wxNOT_FOUND);
}

TEST_F(BackgroundFilter, ImageMapsTakeTheirFormatFromTheExtension) {
    // The map type adds a term only when it is 1; for 0 the text ends after interpolate. The
    // extension is compared without regard to case, while the path is written as given. An
    // extension that is not recognised gets no format word, which leaves two spaces before the
    // path.
    struct Case {
        const char* path;
        int mapType;
        const char* text;
    };
    const Case cases[] = {
        {"sky.png", 0, "image_map { png \"sky.png\" interpolate 2}\n"},
        {"/d/SKY.PNG", 1, "image_map { png \"/d/SKY.PNG\" interpolate 2 map_type 1}\n"},
        {"a.jpg", 0, "image_map { jpeg \"a.jpg\" interpolate 2}\n"},
        {"a.JPG", 0, "image_map { jpeg \"a.JPG\" interpolate 2}\n"},
        {"a.jpeg", 1, "image_map { jpeg \"a.jpeg\" interpolate 2 map_type 1}\n"},
        {"a.JPEG", 0, "image_map { jpeg \"a.JPEG\" interpolate 2}\n"},
        {"a.tif", 0, "image_map {  \"a.tif\" interpolate 2}\n"},
        {"noextension", 0, "image_map {  \"noextension\" interpolate 2}\n"},
        // A quote in the path stays inside the string.
        {"my \"best\".png", 0, "image_map { png \"my \\\"best\\\".png\" interpolate 2}\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(FilterBG_cls::GetStrPovImageMap(c.path, c.mapType), c.text) << c.path;
}

TEST_F(BackgroundFilter, FisheyeDeclarationsAndDomes) {
    mpData->mCBGType.mValue = 1;
    // Each declaration first removes an earlier one of its name: a function
    // cannot be declared twice in one scene.
    const wxString convert =
        "#ifdef (FE_CONVERT) #undef FE_CONVERT #end\n"
        "#declare FE_CONVERT = function {\n"
        "\tatan2(sqrt(x*x+y*y),z)*2/pi/sqrt(x*x+y*y)\n"
        "}\n\n";
    // FE_CONVERT is the factor that takes a direction's x and y to a place on the fisheye disc,
    // where the distance from the centre grows with the angle from z. For (0.6, 0, 0.8) the angle
    // is 0.6435, times 2/pi is 0.41, divided by 0.6 is 0.683, so x lands at 0.41. A direction at
    // right angles to z lands on the rim, at 1.
    EXPECT_EQ(Text(&FilterBG_cls::GetStrPovMacroForFishEye), convert) << "no images";
    mpData->mCBGTextureB.mStrItem = "low.jpg";
    // Image B alone declares DOMEB and nothing for A. POV-Ray places an image on the unit square,
    // so the shift by -0.5 and the scale of 2 spread it over -1 to 1, the range FE_CONVERT
    // delivers.
    EXPECT_EQ(Text(&FilterBG_cls::GetStrPovMacroForFishEye),
              convert +
                  "#ifdef (DOMEB) #undef DOMEB #end\n"
                  "#declare DOMEB = function {\n"
                  "\tpigment{\n"
                  "\t\timage_map { jpeg \"low.jpg\" interpolate 2}\n"
                  "\n"
                  "\t\ttranslate <-0.5, -0.5, 0>\n"
                  "\t\tscale 2\n"
                  "\t}\n"
                  "}\n");
    mpData->mCBGTextureA.mStrItem = "up.png";
    const wxString both = Text(&FilterBG_cls::GetStrPovMacroForFishEye);
    EXPECT_LT(both.Find("#declare DOMEA"), both.Find("#declare DOMEB"));

    mpData->mCBGScale.mValue = 250;
    mpData->mCBGBrightness.mValue = 0.5f;
    wxString dome;
    mpBG->GetStrPovTextureFishEye(dome, 1);
    // The pigment map averages four entries of weight 1, one per channel, so each colour is
    // written as 4: (4 * red + 0 + 0 + 0) / 4 gives red back. The box keeps the half with z above
    // 0, and its clear pigment hides the cut face. The mirror in y and the half turn about x
    // together take (0, 1, 0.5) to (0, 1, -0.5), which puts this dome below.
    EXPECT_EQ(dome,
              "\tintersection {\n"
              "\t\tsphere{ <0,0,0>,1\n"
              "\t\t\tpigment{\n"
              "\t\t\t\taverage\n"
              "\t\t\t\tpigment_map{\n"
              "\t\t\t\t\t[1 function {DOMEB(x*FE_CONVERT(x,y,z),y*FE_CONVERT(x,y,z),z).red} "
              "color_map {[0 rgbt 0][1 rgbt <4,0,0,0>]}]\n"
              "\t\t\t\t\t[1 function {DOMEB(x*FE_CONVERT(x,y,z),y*FE_CONVERT(x,y,z),z).green} "
              "color_map {[0 rgbt 0][1 rgbt <0,4,0,0>]}]\n"
              "\t\t\t\t\t[1 function {DOMEB(x*FE_CONVERT(x,y,z),y*FE_CONVERT(x,y,z),z).blue} "
              "color_map {[0 rgbt 0][1 rgbt <0,0,4,0>]}]\n"
              "\t\t\t\t\t[1 function {DOMEB(x*FE_CONVERT(x,y,z),y*FE_CONVERT(x,y,z),z).transmit} "
              "color_map {[0 rgbt 0][1 rgbt <0,0,0,4>]}]\n"
              "\t\t\t\t}\n"
              "\t\t\t}\n"
              "\t\t\tfinish { ambient 0.50 diffuse 0 specular 0}\n"
              "\t\t}\n"
              "\t\tbox{ <-1.1,-1.1,0>, <1.1,1.1,1.1> pigment { rgbt <0,0,0,1>}}\n"
              "\t\tscale 250.00\n"
              "\t\tscale <1,-1,1>\n"
              "\t\trotate <180, 0, 0>\n"
              "\t}\n");
    wxString upper;
    mpBG->GetStrPovTextureFishEye(upper, 0);
    EXPECT_NE(upper.Find("{DOMEA(x*FE_CONVERT"), wxNOT_FOUND);
    EXPECT_EQ(upper.Find("rotate"), wxNOT_FOUND) << "only the lower dome is turned over";
    // NONE counts as no image, so the builder must write nothing at all; a dome calling an
    // undeclared DOMEA would stop the render.
    mpData->mCBGTextureA.mStrItem = "NONE";
    wxString none;
    mpBG->GetStrPovTextureFishEye(none, 0);
    EXPECT_EQ(none, "");
}

TEST_F(BackgroundFilter, SphericalImageAndUnion) {
    mpData->mCBGType.mValue = 1;
    mpData->mCBGMappingType.mValue = 1;
    mpData->mCBGTextureB.mStrItem = "ignored.png";
    EXPECT_EQ(Text(&FilterBG_cls::GetStrPovTextureSpherical), "") << "no image A";
    mpData->mCBGTextureA.mStrItem = "pan.png";
    // The outside is fully transparent and the image sits on the inner face, so it is seen from
    // within the sphere. POV-Ray wraps a spherical map around its y axis; the quarter turn about x
    // brings that axis to z.
    const wxString sphere =
        "\tsphere { <0,0,0>,1\n"
        "\t\ttexture { pigment { rgbt <0,0,0,1> } }\n"
        "\t\tinterior_texture {\n"
        "\t\t\tpigment {image_map { png \"pan.png\" interpolate 2 map_type 1}\n"
        "}\n"
        "\t\t\tfinish { ambient 1.00 diffuse 0 specular 0}\n"
        "\t\t}\n"
        "\t\tscale 1000.00\n"
        "\t\trotate <90, 0, 0>\n"
        "\t}\n";
    EXPECT_EQ(Text(&FilterBG_cls::GetStrPovTextureSpherical), sphere);

    // The union: the spherical image alone (image B plays no part), then the
    // placement at the time.
    mpData->SetInitValueRot(0, 0, 30);
    wxString text;
    mpBG->GetStrPovBGMain(text, 0);
    // Only the rotation line appears: the untouched translation and scale add no text. The
    // placement follows the sphere, so it acts on the union as a whole.
    EXPECT_EQ(text, "union{\n" + sphere + "\trotate<0.0000,0.0000,30.0000>\n\tno_shadow\n}\n");

    // Fisheye mapping: the upper dome, then the lower one.
    mpData->mCBGMappingType.mValue = 0;
    // The builder appends, so the spherical text has to go first. The images of both slots are
    // still set, and B now counts because the mapping has changed.
    text.clear();
    mpBG->GetStrPovBGMain(text, 0);
    EXPECT_LT(text.Find("DOMEA("), text.Find("DOMEB("));
    // A missing dome would give -1 and pass the order check above, so the upper one is looked for
    // separately.
    EXPECT_NE(text.Find("DOMEA("), wxNOT_FOUND);
}

TEST_F(BackgroundFilter, ColourSkyRunsAsTheColourMapSays) {
    mpData->mCBGType.mValue = 2;
    ColorCurve_cls* curve = mpData->GetPCBGColor();
    // Built once and expected word for word under both modes: the mode changes the function that
    // looks up the map, not the colours in it.
    wxString colourMap;
    curve->GetStrPovColorMap(colourMap, "\t\t\t");
    for (unsigned mode : {1u, 0u}) {
        mpData->mCBGColorMap.mValue = mode;
        wxString text;
        mpBG->GetStrPovSkySphere(text, 0);
        // Mode 1 mirrors the map at the horizon: z = 0.5 and z = -0.5 both give 1/3. Mode 0 runs
        // once from bottom to top: z = -1 gives 0, z = 0 gives 0.5 and z = 0.5 gives 2/3.
        EXPECT_EQ(text, wxString("sky_sphere{\n\tpigment{\n\t\t") +
                            (mode == 1 ? "function{abs(asin(z)*2/3.14159)}" : "function{asin(z)/3.14159 + 0.5}") +
                            "\n" + colourMap + "\t}\n\temission rgb <1, 1, 1>\n}\n")
            << mode;
    }
    // The sky turns with the filter.
    mpData->SetInitValueRot(10, 0, 0);
    wxString text;
    mpBG->GetStrPovSkySphere(text, 0);
    EXPECT_TRUE(text.EndsWith("\temission rgb <1, 1, 1>\n\trotate<10.0000,0.0000,0.0000>\n}\n")) << text;

    // Without an exporter the entry writes the sky alone, no macro.
    wxString entry;
    mpBG->GetStrPovBG(entry, 0, nullptr);
    EXPECT_EQ(entry, text);
}

TEST_F(BackgroundFilter, WithoutExporterOrWhileDisabled) {
    // No exporter: the macro and the union straight into the text.
    mpData->mCBGStarNumber.mValue = 3;
    wxString text;
    mpBG->GetStrPovBG(text, 0, nullptr);
    EXPECT_TRUE(text.StartsWith("#macro SP(")) << text;
    // POV-Ray must have read a macro before it is called, so the definition of SP has to stand
    // ahead of the union in the same text.
    EXPECT_NE(text.Find("#end\n\nunion{\nSP("), wxNOT_FOUND) << text;
    // With the placement at its defaults, no_shadow follows the last star directly.
    EXPECT_TRUE(text.EndsWith(")\n\tno_shadow\n}\n")) << text;
    EXPECT_EQ(text.Find("#include"), wxNOT_FOUND);

    mpData->mCFilterValid.mValue = false;
    for (unsigned type : {0u, 1u, 2u}) {
        mpData->mCBGType.mValue = type;
        wxString disabled;
        mpBG->GetStrPovBG(disabled, 0, nullptr);
        // The list appends to the same string, so one comparison shows that neither the filter nor
        // its list wrote anything.
        mList.GetStrPovBG(disabled, 0, nullptr);
        EXPECT_EQ(disabled, "") << "type " << type;
    }
    // The filter is still in mList; being disabled keeps it out of the list of backgrounds.
    EXPECT_TRUE(mList.GetVpCBG().empty());
}

// Needs no filter, hence no fixture: the rim repair is static and works on the image passed in.
TEST(BackgroundFilterRim, TheOuterRingsRepeatTheColoursFurtherIn) {
    const int w = 16;
    wxImage image(w, w);
    image.InitAlpha();
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x) {
            image.SetRGB(x, y, static_cast<unsigned char>(x * 16), static_cast<unsigned char>(y * 16), 7);
            // x + 16 * y gives each of the 256 pixels its own alpha, from 0 to 255, so a copied
            // pixel can be traced to its source. This holds only for a width of 16; a wider image
            // would overflow the byte.
            image.SetAlpha(x, y, static_cast<unsigned char>(x + 16 * y));
        }
    // Plain assignment of a wxImage shares the pixels by reference count; Copy() gives the
    // reference its own, so that it stays as it was.
    const wxImage before = image.Copy();
    FilterBG_cls::ProcessFisheyeRim(image);
    // At angle 0 the ring 1 pixel inside the rim takes the pixel 1.5 further in.
    EXPECT_EQ(image.GetRed(15, 8), before.GetRed(14, 8));
    EXPECT_EQ(image.GetAlpha(15, 8), before.GetAlpha(14, 8));
    // At a quarter turn the same along y.
    EXPECT_EQ(image.GetGreen(8, 15), before.GetGreen(8, 14));
    EXPECT_EQ(image.GetAlpha(8, 15), before.GetAlpha(8, 14));
    // Inside the circle, a few pixels from the rim, nothing changes.
    int changedInside = 0;
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x) {
            // The half pixel measures from the pixel's centre. The limit is 8 - 3 = 5: pixel (12,
            // 8) at 4.53 has to stay unchanged, pixel (13, 8) at 5.52 is left out of the check.
            const double r = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - w / 2.0);
            if (r < w / 2.0 - 3 && (image.GetRed(x, y) != before.GetRed(x, y) ||
                                    image.GetAlpha(x, y) != before.GetAlpha(x, y)))
                ++changedInside;
        }
    EXPECT_EQ(changedInside, 0);

    // Images that are not square or have no alpha are left alone.
    wxImage wide(16, 8);
    wide.InitAlpha();
    // The marked pixel lies at the right rim and its neighbours are black, so a repair would pull
    // in 0 in place of the 1.
    wide.SetRGB(15, 4, 1, 2, 3);
    wxImage opaque(16, 16);
    opaque.SetRGB(15, 8, 1, 2, 3);
    FilterBG_cls::ProcessFisheyeRim(wide);
    FilterBG_cls::ProcessFisheyeRim(opaque);
    EXPECT_EQ(wide.GetRed(15, 4), 1);
    EXPECT_EQ(opaque.GetRed(15, 8), 1);
}

}  // namespace
