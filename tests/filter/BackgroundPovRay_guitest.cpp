// The background filter's POV-Ray text in a small hand-made scene, rendered
// by the real renderer from the filter's centre: every backdrop kind shows
// (stars, the fisheye dome with the same orientation as in the views, the
// spherical image, the colour sky), constant backdrops go into include files
// of their own written once per export (two of them in one scene both
// show), a key-framed one is written into every scene, and an include file
// that cannot be written is reported and left out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <wx/image.h>

#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "app/MsgBox.h"
#include "filter/clsFilterBG.h"
#include "filter/clsFilterCtrl.h"
#include "render/clsColorCurve.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsPovRayCtrl.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 64;

struct Colour {
    int r, g, b;
};

::testing::AssertionResult Near(const PovRayTest::Pixel& p, Colour c, int tolerance = 12) {
    if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "seen (" << p.r << ", " << p.g << ", " << p.b << "), expected (" << c.r
                                         << ", " << c.g << ", " << c.b << ")";
}

class BackgroundPovRay : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        ASSERT_TRUE(PovRayTest::Available()) << PovRayTest::kPovRay << " is needed";
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
        SetWorkingFolder(mFolder.mPath.string());
    }
    void SetWorkingFolder(const std::string& folder) { mPov.mCPathPovWork.mStrItem = wxString::FromUTF8(folder); }
    // A filter as the Filter menu adds it: scale 1.
    FilterBG_cls* Add() {
        auto* bg = static_cast<FilterBG_cls*>(mList.AddFilter(FILTER_BG, -1, nullptr, nullptr, nullptr, nullptr));
        bg->GetPCData()->SetInitValueScale(1, 1, 1);
        return bg;
    }
    // A PNG in the working folder: the top rows one colour, the bottom rows
    // another (the image's own top, as a picture viewer shows it).
    wxString Picture(const std::string& name, Colour top, Colour bottom) {
        wxImage image(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Colour& c = y < 16 ? top : bottom;
                image.SetRGB(x, y, static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                             static_cast<unsigned char>(c.b));
            }
        const wxString path = mFolder.WxFile(name);
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }
    // The scene text of one frame: the list's background text at t.
    wxString Body(double t = 0) {
        wxString body;
        mList.GetStrPovBG(body, t, &mPov);
        return body;
    }
    // Renders the body seen from the origin towards the azimuth and elevation
    // (degrees), z up as in the views, in the working folder.
    PovRayTest::PpmImage Render(const wxString& body, double azimuth, double elevation) {
        const double a = azimuth * M_PI / 180, e = elevation * M_PI / 180;
        const double d[3] = {std::cos(e) * std::cos(a), std::cos(e) * std::sin(a), std::sin(e)};
        const bool pole = std::fabs(elevation) > 89;
        const wxString scene = wxString::Format(
            "#version 3.7;\nglobal_settings { assumed_gamma 1.0 }\nbackground { rgb 0 }\n"
            "camera { location <0,0,0> sky %s look_at <%f,%f,%f> angle 60 right x up y }\n",
            pole ? "<1,0,0>" : "<0,0,1>", d[0], d[1], d[2]) + body;
        const PovRayTest::Result result = PovRayTest::Render(mFolder, "scene", scene, kWidth, kHeight);
        EXPECT_TRUE(result.Ok()) << scene.Left(3000) << "\n" << result.mLog;
        return PovRayTest::PpmImage(result.mImage);
    }
    PovRayTest::Pixel Centre(const wxString& body, double azimuth, double elevation) {
        return Render(body, azimuth, elevation).At(kWidth / 2, kHeight / 2);
    }
    // A new export: the exporter's flag cleared.
    void BeginExport() { mPov.mbCommonBGWritten = 0; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(mFolder.mPath / name); }

    PovRayTest::TempDir mFolder;
    PovRayCtrl_cls mPov{nullptr, "wxART_POVRAY"};
    FilterCtrl_cls mList{nullptr, 2};
};

const Colour kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

TEST_F(BackgroundPovRay, TheStarFieldShows) {
    FilterBGData_cls* data = Add()->GetPCBGData();
    data->mCBGStarNumber.mValue = 200;
    data->mCBGScale.mValue = 100;
    data->mCStarScale.mValue = 12;
    const wxString body = Body();
    ASSERT_TRUE(body.StartsWith("#macro SP(")) << body.Left(300);
    const PovRayTest::PpmImage image = Render(body, 0, 0);
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) lit += image.At(x, y).Brightness() > 150 ? 1 : 0;
    EXPECT_GT(lit, 20) << "stars";
    EXPECT_LT(lit, kWidth * kHeight / 2) << "on black";
}

TEST_F(BackgroundPovRay, TheDomesShowTheirImagesAsInTheViews) {
    FilterBGData_cls* data = Add()->GetPCBGData();
    data->mCBGType.mValue = 1;
    // As the views show it: the image's bottom edge towards +y, its top
    // towards -y; image B below the horizon.
    data->mCBGTextureA.mStrItem = Picture("halves.png", kGreen, kRed);
    data->mCBGTextureB.mStrItem = Picture("blue.png", kBlue, kBlue);
    const wxString body = Body();
    EXPECT_TRUE(Near(Centre(body, 90, 45), kRed)) << "+y";
    EXPECT_TRUE(Near(Centre(body, -90, 45), kGreen)) << "-y";
    EXPECT_TRUE(Near(Centre(body, 0, -60), kBlue)) << "below";

    // The spherical image: its top up, its bottom down, image B unused.
    data->mCBGMappingType.mValue = 1;
    BeginExport();
    const wxString sphere = Body();
    EXPECT_EQ(sphere.Find("blue.png"), wxNOT_FOUND);
    EXPECT_TRUE(Near(Centre(sphere, 30, 60), kGreen)) << "up";
    EXPECT_TRUE(Near(Centre(sphere, 30, -60), kRed)) << "down";
}

TEST_F(BackgroundPovRay, TheColourSkyRunsAsInTheViews) {
    FilterBGData_cls* data = Add()->GetPCBGData();
    data->mCBGType.mValue = 2;
    ColorCurve_cls* curve = data->GetPCBGColor();
    curve->mCUseColorCurve.mValue = true;
    const unsigned char* table = curve->GetPNewClrMap(256, 0);
    const Colour at0{table[0], table[1], table[2]}, at1{table[4 * 255], table[4 * 255 + 1], table[4 * 255 + 2]};
    delete[] table;
    // Mode 1: the horizon at 0, both poles at 1; mode 0: bottom 0, top 1.
    // (The centre pixel lies half a pixel off the axis, and the file's gamma
    // makes the little of the other colour there visible.)
    const int tolerance = 40;
    wxString body = Body();
    EXPECT_TRUE(Near(Centre(body, 0, 0), at0, tolerance));
    EXPECT_TRUE(Near(Centre(body, 0, 90), at1, tolerance));
    EXPECT_TRUE(Near(Centre(body, 0, -90), at1, tolerance));
    data->mCBGColorMap.mValue = 0;
    body = Body();
    EXPECT_TRUE(Near(Centre(body, 0, -90), at0, tolerance));
    EXPECT_TRUE(Near(Centre(body, 0, 90), at1, tolerance));
    EXPECT_EQ(mPov.mbCommonBGWritten, 0) << "the sky has no include file";
}

TEST_F(BackgroundPovRay, TwoConstantBackgroundsEachWriteTheirIncludeFileOncePerExport) {
    // Two domes with image A only: the second turned over, so that it covers
    // the lower hemisphere.
    FilterBGData_cls* upper = Add()->GetPCBGData();
    FilterBGData_cls* lower = Add()->GetPCBGData();
    upper->mCBGType.mValue = lower->mCBGType.mValue = 1;
    upper->mCBGTextureA.mStrItem = Picture("red.png", kRed, kRed);
    lower->mCBGTextureA.mStrItem = Picture("green.png", kGreen, kGreen);
    lower->SetInitValueRot(180, 0, 0);

    BeginExport();
    const wxString first = Body();
    EXPECT_NE(first.Find("#include \"CommonBG00.pov\"\n"), wxNOT_FOUND) << first;
    EXPECT_NE(first.Find("#include \"CommonBG01.pov\"\n"), wxNOT_FOUND) << first;
    EXPECT_EQ(first.Find("union{"), wxNOT_FOUND) << "the unions are in the files";
    EXPECT_EQ(mPov.mbCommonBGWritten, 1);
    ASSERT_TRUE(Exists("CommonBG00.pov"));
    ASSERT_TRUE(Exists("CommonBG01.pov"));
    EXPECT_FALSE(Exists("CommonBG00.pov.tmp"));
    EXPECT_TRUE(PovRayTest::ReadFile(mFolder.mPath / "CommonBG01.pov").rfind("union{\n", 0) == 0);
    EXPECT_TRUE(Near(Centre(first, 0, 60), kRed)) << "the first backdrop above";
    EXPECT_TRUE(Near(Centre(first, 0, -60), kGreen)) << "the second below";

    // The next frame of the export includes the files without writing them.
    std::filesystem::remove(mFolder.mPath / "CommonBG00.pov");
    const wxString second = Body(0.5);
    EXPECT_NE(second.Find("#include \"CommonBG00.pov\"\n"), wxNOT_FOUND);
    EXPECT_NE(second.Find("#include \"CommonBG01.pov\"\n"), wxNOT_FOUND);
    EXPECT_FALSE(Exists("CommonBG00.pov"));
    // A new export writes them again.
    BeginExport();
    Body();
    EXPECT_TRUE(Exists("CommonBG00.pov"));
}

TEST_F(BackgroundPovRay, AKeyFramedBackdropIsWrittenIntoEveryScene) {
    FilterBGData_cls* data = Add()->GetPCBGData();
    data->mCBGType.mValue = 1;
    data->mCBGTextureA.mStrItem = Picture("halves.png", kGreen, kRed);
    // Half a turn about z from time 0 to time 1.
    data->mpCRot->SetTimeDependent(true);
    const double start[3] = {0, 0, 0}, end[3] = {0, 0, 180};
    data->mpCRot->SetKeyFrame(start, true, 0);
    data->mpCRot->SetKeyFrame(end, true, 1);
    BeginExport();
    const wxString atStart = Body(0);
    const wxString atEnd = Body(1);
    for (const wxString& body : {atStart, atEnd}) {
        EXPECT_EQ(body.Find("#include"), wxNOT_FOUND);
        EXPECT_NE(body.Find("union{\n"), wxNOT_FOUND);
    }
    EXPECT_FALSE(Exists("CommonBG00.pov"));
    EXPECT_NE(atEnd.Find("\trotate<0.0000,0.0000,180.0000>\n"), wxNOT_FOUND) << atEnd;
    EXPECT_EQ(mPov.mbCommonBGWritten, 1);
    EXPECT_TRUE(Near(Centre(atStart, 90, 45), kRed));
    EXPECT_TRUE(Near(Centre(atEnd, 90, 45), kGreen)) << "turned half round";
}

TEST_F(BackgroundPovRay, AnIncludeFileThatCannotBeWrittenIsReportedAndLeftOut) {
    FilterBG_cls* bg = Add();
    bg->GetPCBGData()->mCBGStarNumber.mValue = 10;
    SetWorkingFolder((mFolder.mPath / "missing").string());
    int boxes = 0;
    wxString message;
    ScopedMsgBoxAnswerer_cls answer([&](const MsgBoxRequest_cls& box) {
        ++boxes;
        message = box.mStrMessage;
        return wxID_OK;
    });
    BeginExport();
    const wxString first = Body();
    EXPECT_EQ(boxes, 1);
    EXPECT_NE(message.Find("CommonBG00.pov"), wxNOT_FOUND) << message;
    EXPECT_EQ(first.Find("#include"), wxNOT_FOUND) << first;
    EXPECT_TRUE(first.StartsWith("#macro SP(")) << "the macro stays";
    EXPECT_EQ(Body(0.5).Find("#include"), wxNOT_FOUND) << "the later frames leave it out too";
    EXPECT_EQ(boxes, 1) << "one report per export";
    // The scene renders, without the backdrop.
    SetWorkingFolder(mFolder.mPath.string());
    EXPECT_TRUE(Near(Centre(first, 0, 0), Colour{0, 0, 0}, 0));

    // A name that would lead out of the working folder stays inside it.
    BeginExport();
    bg->GetPCBGData()->mCFilterName.mStrItem = "../up";
    EXPECT_EQ(bg->GetPovIncludeFileName(), "Common___up.pov");
    EXPECT_NE(Body().Find("#include \"Common___up.pov\"\n"), wxNOT_FOUND);
    EXPECT_TRUE(Exists("Common___up.pov"));
}

}  // namespace
