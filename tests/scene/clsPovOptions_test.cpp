// The POV-Ray option groups without their pages: the renderer settings
// lines of the output format, the radiosity, photon, focal-blur and
// advanced text, the project lines and the ranges values read are held to;
// and the real renderer accepting every output format and option group.
#include <gtest/gtest.h>

#include <filesystem>

#include "scene/PovRayTestSupport.h"
#include "scene/clsPovFormat.h"
#include "scene/clsPovPhotons.h"
#include "scene/clsPovRadiosity.h"

namespace {

// The lines of a text, without their line ends.
std::vector<wxString> Lines(const wxString& text) {
    // BeforeFirst gives the whole text when no line end is left, and AfterFirst then gives an
    // empty one, which ends the loop. So "a\nb" and "a\nb\n" both give two lines, and a final line
    // end adds no empty entry.
    std::vector<wxString> lines;
    wxString rest = text;
    while (!rest.empty()) {
        lines.push_back(rest.BeforeFirst('\n'));
        rest = rest.AfterFirst('\n');
    }
    return lines;
}

// Offers one project line to the group, as the controller does.
template <class Group>
void Read(Group& group, const char* line) {
    // Any group with a ReadStrLine fits. A line whose key belongs to another group changes
    // nothing, which lets the render tests below offer every line to every group.
    group.ReadStrLine(wxString(line));
}

// ------------------------------------------------------------ output format

TEST(PovFormatTest, DefaultLinesNameTheSceneBesideTheSettingsFile) {
    // The whole text is compared, so the order of the lines counts as well. By default the scene
    // and image are named without their folder /w, which works only while the scene lies beside
    // the settings file.
    PovFormat_cls format(nullptr);
    EXPECT_EQ(format.GetStrPovFormat("/w/povsnap0001.ini"),
              "width=640\nheight=480\nDISPLAY=on\nPause_When_Done=off\nVersion=3.7\n"
              "Display_Gamma=1\nFile_Gamma=1\nRender_Block_Size=48\nRender_Pattern=3\n"
              "Bounding_Method=2\nAntialias=0\nJitter=0\nOutput_File_Type=N\nOutput_Alpha=0\n"
              "Input_File_Name=\"povsnap0001.pov\"\nOutput_File_Name=\"povsnap0001\"\n");

    Read(format, "PovFileAbsolute=1");
    // The scene and image names are the last two lines, so they are found by counting from the
    // end. This relies on Lines adding no empty entry after the final line end.
    const std::vector<wxString> lines = Lines(format.GetStrPovFormat("/w/povsnap0001.ini"));
    EXPECT_EQ(lines.at(lines.size() - 2), "Input_File_Name=\"/w/povsnap0001.pov\"");
    EXPECT_EQ(lines.back(), "Output_File_Name=\"/w/povsnap0001\"");
}

// The folder ends in ".ini" and the file name contains ".pov" on purpose: exchanging the first
// match, or every match, would damage the path. Only the last four characters may change.
TEST(PovFormatTest, OnlyTheFinalExtensionIsExchanged) {
    PovFormat_cls format(nullptr);
    Read(format, "PovFileAbsolute=1");
    const std::vector<wxString> lines = Lines(format.GetStrPovFormat("/w.ini/a.pov.x.ini"));
    EXPECT_EQ(lines.at(lines.size() - 2), "Input_File_Name=\"/w.ini/a.pov.x.pov\"");
    EXPECT_EQ(lines.back(), "Output_File_Name=\"/w.ini/a.pov.x\"");
}

// Each expected piece is one unbroken run of lines, so it also shows what is not written: format 0
// has no Bits_Per_Color between the jitter and the type. Formats 0, 1 and 2 share the letter N and
// differ only by that line, while the JPEG compression comes after the letter.
TEST(PovFormatTest, EachFormatWritesItsLetterAndExtraLines) {
    const struct {
        int mFormat;
        const char* mLines;  // from the jitter line to the alpha line
    } cases[] = {
        {0, "Jitter=0\nOutput_File_Type=N\nOutput_Alpha=0\n"},
        {1, "Jitter=0\nBits_Per_Color=12\nOutput_File_Type=N\nOutput_Alpha=0\n"},
        {2, "Jitter=0\nBits_Per_Color=16\nOutput_File_Type=N\nOutput_Alpha=0\n"},
        {3, "Jitter=0\nOutput_File_Type=B\nOutput_Alpha=0\n"},  // the renderer here refuses "S"
        {4, "Jitter=0\nOutput_File_Type=P\nOutput_Alpha=0\n"},
        {5, "Jitter=0\nOutput_File_Type=J\nCompression=95\nOutput_Alpha=0\n"},
        {6, "Jitter=0\nOutput_File_Type=E\nOutput_Alpha=0\n"},
        {7, "Jitter=0\nOutput_File_Type=H\nOutput_Alpha=0\n"},
    };
    for (const auto& c : cases) {
        PovFormat_cls format(nullptr);
        // The value is set directly, without going through a project line and its range check.
        format.mCOutputFormat.mValue = c.mFormat;
        EXPECT_TRUE(format.GetStrPovFormat("a.ini").Contains(c.mLines)) << "format " << c.mFormat;
    }
}

// The amount and threshold lines appear only when their switch is on. The bounding value is a list
// index and not the renderer's number: the default 1 is written as Bounding_Method=2, and 0 leaves
// the line out altogether.
TEST(PovFormatTest, AntialiasJitterAndBoundingLinesFollowTheirSwitches) {
    PovFormat_cls format(nullptr);
    Read(format, "PovAntialias=1");
    Read(format, "PovJitter=1");
    Read(format, "PovBoundingMethod=0");
    const wxString text = format.GetStrPovFormat("a.ini");
    EXPECT_TRUE(text.Contains("Render_Pattern=3\nAntialias=1\nAntialias_Threshold=0.150000\n"
                              "Antialias_Depth=3\nJitter=1\nJitter_Amount=1.000000\nOutput_File_Type=N\n"))
        << text;
    EXPECT_FALSE(text.Contains("Bounding_Method"));
}

// The lines are read one after another into the same group, so each case starts from what the
// earlier ones left. Values outside a range move to its nearest end, such as width 10 to 40 and
// 100000 to 8192.
TEST(PovFormatTest, ProjectValuesAreHeldToTheDialogRangesAndSelectAPreset) {
    PovFormat_cls format(nullptr);
    const struct {
        const char* mLine;
        ConfItem_cls* mItem;
        const char* mValue;
    } cases[] = {
        {"PovCameraWidth=10", &format.mCWidth, "40"},
        {"PovCameraWidth=100000", &format.mCWidth, "8192"},
        {"PovCameraHeight=-5", &format.mCHeight, "30"},
        {"PovOutputFomat=12", &format.mCOutputFormat, "7"},
        {"PovAntiAliasDepth=9", &format.mCAntiAliasDepth, "5"},
        {"PovAntiAliasThreshold=3", &format.mCAntiAliasThreshold, "0.590000"},
        {"PovBoundingMethod=4", &format.mCBoundingMethod, "1"},
    };
    for (const auto& c : cases) {
        Read(format, c.mLine);
        EXPECT_EQ(c.mItem->GetItemStr(), c.mValue) << c.mLine;
    }
    // Format 12 was held to 7 in the table above, and that held value is the one which reaches the
    // settings text.
    EXPECT_TRUE(format.GetStrPovFormat("a.ini").Contains("Output_File_Type=H\n"));

    // Both numbers must match a preset. The selection is worked out again as lines are read, so
    // changing only the height to 1000 afterwards drops it back to entry 0.
    Read(format, "PovCameraWidth=1920");
    Read(format, "PovCameraHeight=1080");
    EXPECT_EQ(format.mCImgSizeTemplate.mIndex, 6) << "the 1920x1080 preset";
    Read(format, "PovCameraHeight=1000");
    EXPECT_EQ(format.mCImgSizeTemplate.mIndex, 0) << "Custom";
}

// The expected text fixes the keys, their order and the six decimals of the fractional values. A
// project file is read by these keys, so renaming one would lose that setting in saved projects.
TEST(PovFormatTest, ProjectLinesRoundTripInRegistrationOrder) {
    PovFormat_cls format(nullptr);
    const wxString text = format.Serialize();
    EXPECT_EQ(text,
              "PovOutputFomat=0\nPovCameraWidth=640\nPovCameraHeight=480\nPovAntialias=0\n"
              "PovDisplay=1\nPovPauseWhenDone=0\nPovJitter=0\nPovOutputAlpha=0\n"
              "PovAntiAliasThreshold=0.150000\nPovAntiAliasDepth=3\nPovJitterAmount=1.000000\n"
              "PovFastColoring=1\nPovFileAbsolute=0\nPovBoundingMethod=1\n");
    PovFormat_cls other(nullptr);
    // The second group first gets a width that differs from the text, so equal output proves that
    // the line for the width was really read and did not just match a default.
    Read(other, "PovCameraWidth=320");
    for (const wxString& line : Lines(text)) other.ReadStrLine(line);
    EXPECT_EQ(other.Serialize(), text);
}

// ---------------------------------------------------------------- radiosity

TEST(PovRadiosityTest, OffWritesNothing) {
    // With radiosity off, the other switches have no effect. Reuse 1 without a path would fail the
    // file check if radiosity were on, yet here the check passes.
    PovRadiosity_cls radiosity(nullptr);
    Read(radiosity, "PovRadiosityReuse=1");
    Read(radiosity, "PovRadiosityMedia=1");
    EXPECT_EQ(radiosity.GetStrPovGlobal(), "");
    EXPECT_EQ(radiosity.GetStrPovIni(), "");
    EXPECT_TRUE(radiosity.IsRadiosityFormatOK());
}

// Type 1 writes always_sample off and type 2 writes it on. The ambient_light line stands after the
// closing brace because it belongs to global_settings and not to the radiosity block.
TEST(PovRadiosityTest, PretraceOnlyAndFullyTraceBlocks) {
    PovRadiosity_cls radiosity(nullptr);
    Read(radiosity, "PovRadiosityType=1");
    EXPECT_EQ(radiosity.GetStrPovGlobal(),
              "\tradiosity {\n\t\talways_sample off\n\t\tpretrace_start 0.080000\n"
              "\t\tpretrace_end 0.040000\n\t\tcount 35\n\t\tnearest_count 5\n"
              "\t\terror_bound 1.800000\n\t\tminimum_reuse 0.015000\n\t\trecursion_limit 3\n"
              "\t\tnormal on\n\t}\n\tambient_light 0\n");
    EXPECT_EQ(radiosity.GetStrPovIni(), "Radiosity_Vain_Pretrace=off\nHigh_Reproducibility=off\n");

    // The same group reads on, so numbers not named here keep their defaults, such as the
    // recursion limit of 3. EndsWith shows two things at once: the media line takes the place
    // where the normal line stood, and no ambient line follows the block.
    Read(radiosity, "PovRadiosityType=2");
    Read(radiosity, "PovRadiosityMedia=1");
    Read(radiosity, "PovRadiosityNormal=0");
    Read(radiosity, "PovRadiosityZeroAmbient=0");
    Read(radiosity, "PovRadHighReproduce=1");
    const wxString block = radiosity.GetStrPovGlobal();
    EXPECT_TRUE(block.Contains("\t\talways_sample on\n"));
    EXPECT_TRUE(block.EndsWith("\t\trecursion_limit 3\n\t\tmedia on\n\t}\n")) << block;
    EXPECT_TRUE(radiosity.GetStrPovIni().EndsWith("High_Reproducibility=on\n"));
}

TEST(PovRadiosityTest, PretraceLinesOnlyWhenTheFileCheckPasses) {
    PovRayTest::TempDir folder;
    const wxString saved = folder.WxFile("rad.dat");
    // Saving (reuse 1) needs a path whose folder exists; loading (reuse 2) also needs the file
    // itself. A quote in the path would end the quoted value early and a line break would end the
    // settings line, so both are refused. With reuse 0 the path is not used, and the check passes.
    const struct {
        int mReuse;
        wxString mPath;   // "" leaves "NONE"
        bool mOk;
        wxString mLines;  // before the vain-pretrace line
    } cases[] = {
        {1, "", false, ""},
        {1, "nofolder.dat", false, ""},
        {1, "/no/such/folder/rad.dat", false, ""},
        {1, saved, true, "Radiosity_File_Name=\"" + saved + "\"\nRadiosity_To_File=on\n"},
        {2, saved, false, ""},  // not saved yet
        {1, folder.WxFile("a\"b.dat"), false, ""},
        {1, folder.WxFile("a\nb.dat"), false, ""},
        {0, saved, true, ""},
    };
    for (const auto& c : cases) {
        PovRadiosity_cls radiosity(nullptr);
        Read(radiosity, "PovRadiosityType=1");
        radiosity.mCReuse.mValue = c.mReuse;
        if (!c.mPath.empty()) radiosity.mCPathDir.mStrItem = c.mPath;
        EXPECT_EQ(radiosity.IsRadiosityFormatOK(), c.mOk) << c.mReuse << " " << c.mPath;
        // A failed check drops only the two file lines. The remaining radiosity settings are still
        // written, so a render would go on without the saved pretrace.
        EXPECT_EQ(radiosity.GetStrPovIni(), c.mLines + "Radiosity_Vain_Pretrace=off\nHigh_Reproducibility=off\n")
            << c.mReuse << " " << c.mPath;
    }

    // The file is made only now, as the loop above needs it to be missing for its reuse 2 case.
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // group looks for it.
    std::ofstream(folder.File("rad.dat")) << "x";
    PovRadiosity_cls radiosity(nullptr);
    Read(radiosity, "PovRadiosityType=2");
    Read(radiosity, "PovRadiosityReuse=2");
    radiosity.mCPathDir.mStrItem = saved;
    EXPECT_EQ(radiosity.GetStrPovIni(), "Radiosity_File_Name=\"" + saved +
                                            "\"\nRadiosity_From_File=on\nRadiosity_Vain_Pretrace=off\n"
                                            "High_Reproducibility=off\n");
}

// "NONE" is stored and saved as a plain word in place of a path. With reuse 1 the file check
// refuses it, as the first case of the test above shows.
TEST(PovRadiosityTest, ThePretracePathHasNoControlAndStaysNoneUntilAProjectSetsIt) {
    PovRadiosity_cls radiosity(nullptr);
    EXPECT_EQ(radiosity.mCPathDir.mStrItem, "NONE");
    EXPECT_TRUE(radiosity.Serialize().Contains("PovRadiosityPathDir=NONE\n"));
    Read(radiosity, "PovRadiosityPathDir=/data/rad.dat");
    EXPECT_EQ(radiosity.mCPathDir.mStrItem, "/data/rad.dat");
}

// As in the format test, all lines go into one group in turn. A negative reuse lands at the upper
// end, 2, and not at 0. The smallest count is 35, which is also the default. The text "abc" ends
// at 0.010000, the value the earlier error line left.
TEST(PovRadiosityTest, ProjectValuesAreHeldToTheDialogRanges) {
    PovRadiosity_cls radiosity(nullptr);
    const struct {
        const char* mLine;
        ConfItem_cls* mItem;
        const char* mValue;
    } cases[] = {
        {"PovRadiosityType=5", &radiosity.mCType, "2"},
        {"PovRadiosityReuse=-1", &radiosity.mCReuse, "2"},
        {"PovRadiosityCount=1", &radiosity.mCCount, "35"},
        {"PovRadiosityCount=99999", &radiosity.mCCount, "3200"},
        {"PovRadiosityError=0", &radiosity.mCError, "0.010000"},
        {"PovRadiosityMinimumReuse=1", &radiosity.mCMinimumReuse, "0.030000"},
        {"PovRadiosityRecursionLimit=0", &radiosity.mCRecursionLimit, "1"},
        {"PovRadiosityNearestCount=50", &radiosity.mCNearestCount, "20"},
        {"PovRadHighReproduce=7", &radiosity.mCHighReproduce, "1"},
        {"PovRadiosityError=abc", &radiosity.mCError, "0.010000"},
    };
    for (const auto& c : cases) {
        Read(radiosity, c.mLine);
        EXPECT_EQ(c.mItem->GetItemStr(), c.mValue) << c.mLine;
    }
}

// ------------------------------------------------------------------ photons

TEST(PovPhotonsTest, GlobalBlockHasItsInnerEntriesOnOneLine) {
    // While photons are off, both the global block and the block for an object are empty, so the
    // scene text needs no test of its own before adding them.
    PovPhotons_cls photons;
    EXPECT_EQ(photons.GetStrPovGlobal(), "");
    EXPECT_EQ(photons.GetStrPovPhotonSetting(1, 1, 1, false), "");
    Read(photons, "PovPhotonsType=1");
    EXPECT_EQ(photons.GetStrPovGlobal(),
              "\tphotons {\n\t\tcount 20000\t\tautostop 0\t\tjitter 0.4\t\tmax_trace_level 5\t}\n");
    EXPECT_EQ(photons.GetStrPovIni(), "");
    // The project number is not the photon count itself: 99999 comes out as 2500000. The trace
    // level is written as it is but not below 2, so 1 is raised.
    Read(photons, "PovPhotonsCount=99999");
    Read(photons, "PovPhotonsMaxTrace=1");
    EXPECT_TRUE(photons.GetStrPovGlobal().Contains("count 2500000\t\tautostop 0\t\tjitter 0.4\t\tmax_trace_level 2\t"));
}

// Refraction is off for a first argument of 1 and on below it; collect goes off only in the row
// with 0.05. Reflection is on for 0.2 with 0.5 and for 0.05 with 0.3, but off for 0.05 with 0.1.
// The target is on when either of the two is on, unless the last argument forbids it, as in the
// third row.
TEST(PovPhotonsTest, ObjectBlockFollowsRefractionReflectionAndTarget) {
    PovPhotons_cls photons;
    Read(photons, "PovPhotonsType=1");
    const struct {
        double a, b, c;
        bool mNoTarget;
        const char* mBlock;
    } cases[] = {
        {1, 0.2, 0.5, false, "\tphotons{ target on reflection on refraction off collect on }\n"},
        {1, 0.05, 0.1, false, "\tphotons{ target off reflection off refraction off collect on }\n"},
        {1, 0.2, 0.5, true, "\tphotons{ target off reflection on refraction off collect on }\n"},
        {0.5, 0.05, 0.1, false, "\tphotons{ target on reflection off refraction on collect on }\n"},
        {0.05, 0.05, 0.3, false, "\tphotons{ target on reflection on refraction on collect off }\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(photons.GetStrPovPhotonSetting(c.a, c.b, c.c, c.mNoTarget), c.mBlock) << c.a << " " << c.b;
}

// --------------------------------------------------------------- focal blur

PositionAndDirection_cls Camera(double x, double y, double z, double fx, double fy, double fz) {
    // The first three numbers are the position and the last three arguments the viewing direction.
    // The direction is passed on as given, so callers should supply one of about unit length for
    // distances along it to come out right.
    return PositionAndDirection_cls(x, y, z, 0, 0, 0, fx, fy, fz, 0, 1, 0, 1, 0, 0);
}

// Variance and confidence belong together: with a variance of 1/N the confidence is 1 - 1/N, so
// 1/64 gives 0.984375 and 1/128 gives 0.992188 after rounding. A new quality step should keep this
// pair in line. From quality 1 on, the samples are 8 n x n: 8, 32, 72, 128, 200.
TEST(PovFocalBlurTest, QualitySetsSamplesVarianceAndConfidence) {
    const struct {
        int mQuality;
        const char* mLines;
    } cases[] = {
        {0, "\tblur_samples 3\n\tconfidence 0.984375\n\tvariance 1/64\n"},
        {1, "\tblur_samples 8\n\tconfidence 0.992188\n\tvariance 1/128\n"},
        {2, "\tblur_samples 32\n\tconfidence 0.998438\n\tvariance 1/640\n"},
        {3, "\tblur_samples 72\n\tconfidence 0.999399\n\tvariance 1/1664\n"},
        {4, "\tblur_samples 128\n\tconfidence 0.999687\n\tvariance 1/3200\n"},
        {5, "\tblur_samples 200\n\tconfidence 0.999809\n\tvariance 1/5248\n"},
    };
    const Position_cls anchor(0, 0, 0, 0, 0, 0);
    for (const auto& c : cases) {
        PovFocalBlur_cls blur;
        Read(blur, "PovFocalBlur=1");
        blur.mCQuality.mValue = c.mQuality;
        EXPECT_TRUE(blur.GetPovStrFocalBlur(Camera(0, 0, 0, 0, 0, -1), anchor, 1, 0).Contains(c.mLines))
            << c.mQuality;
    }
}

// The camera stands at z = 10 and looks along -z, so a distance is taken off 10: the stereo
// distance 2.5 gives 7.5 and the focus distance 4 gives 6. Type 1 takes the anchor and type 4 the
// three numbers of the project line. The aperture is the base times the scale: 1 x 0.5 = 0.5 at
// first, 2 x 0.5 = 1 further down.
TEST(PovFocalBlurTest, FocalPointByLocationType) {
    PovFocalBlur_cls blur;
    const PositionAndDirection_cls camera = Camera(0, 0, 10, 0, 0, -1);
    const Position_cls anchor(1, 2, 3, 0, 0, 0);
    EXPECT_EQ(blur.GetPovStrFocalBlur(camera, anchor, 1, 0), "") << "off";

    Read(blur, "PovFocalBlur=1");
    Read(blur, "PovFocalBlurScale=0.5");
    EXPECT_EQ(blur.GetPovStrFocalBlur(camera, anchor, 1, 0),
              "\taperture 0.5\n\tblur_samples 8\n\tconfidence 0.992188\n\tvariance 1/128\n"
              "\tfocal_point <0.0000,0.0000,0.0000>\n");
    // Both lines are read before the loop, as types 3 and 4 take their point from them; the other
    // types ignore them.
    Read(blur, "PovFocusDistance=4");
    Read(blur, "PovFocusLocation=7 8 9");
    const struct {
        int mType;
        const char* mPoint;
    } cases[] = {
        {1, "<1.0000,2.0000,3.0000>"},
        {2, "<0.0000,0.0000,7.5000>"},  // stereo distance 2.5
        {3, "<0.0000,0.0000,6.0000>"},
        {4, "<7.0000,8.0000,9.0000>"},
    };
    for (const auto& c : cases) {
        blur.mCLocationType.mValue = c.mType;
        EXPECT_TRUE(blur.GetPovStrFocalBlur(camera, anchor, 2, 2.5).EndsWith(wxString("\tfocal_point ") + c.mPoint + "\n"))
            << c.mType;
    }
    EXPECT_TRUE(blur.GetPovStrFocalBlur(camera, anchor, 2, 2.5).StartsWith("\taperture 1\n")) << "base x scale";
    Read(blur, "PovFocusLocationType=9");
    EXPECT_EQ(blur.mCLocationType.mValue, 4u) << "held to the list";
}

// ----------------------------------------------------------------- advanced

TEST(PovAdvancedTest, MaxTraceLevelLineAndProjectLine) {
    // The advanced group is given the address of the format group, so the format is declared first
    // and destroyed last.
    PovFormat_cls format(nullptr);
    PovAdvanced_cls advanced(&format);
    EXPECT_EQ(advanced.GetStrPovGlobal(), "\tmax_trace_level 12\n");
    EXPECT_EQ(advanced.Serialize(), "PovMaxTraceLevel=12\n");
    advanced.ReadStrLine("PovMaxTraceLevel=20");
    EXPECT_EQ(advanced.GetStrPovGlobal(), "\tmax_trace_level 20\n");
    // A level of 0 is raised to 1, the lowest value that is written.
    advanced.ReadStrLine("PovMaxTraceLevel=0");
    EXPECT_EQ(advanced.GetStrPovGlobal(), "\tmax_trace_level 1\n");
}

// ---------------------------------------------------- the renderer accepts it

// A small lit scene with a reflecting and a refracting object, so that
// radiosity, photons and focal blur have something to do.
wxString Scene(const wxString& global, const wxString& focalBlur, const wxString& objectPhotons) {
    // The three texts are pasted inside the global, camera and sphere braces, where the scene
    // language expects them. Each brings its own line ends, and an empty one leaves a valid scene,
    // so options that are off need no special handling.
    return "global_settings {\n" + global + "}\n"
           "camera {\n\tperspective\n\tlocation <0,1,-4>\n\tlook_at <0,0,0>\n" + focalBlur + "}\n"
           "light_source { <2,4,-3> color rgb 1 }\n"
           "plane { y, -1 pigment { checker rgb 1 rgb 0.2 } }\n"
           "sphere { <0,0,0>, 1 pigment { rgbf <1,1,1,0.9> } finish { reflection 0.3 }\n"
           "\tinterior { ior 1.5 }\n" + objectPhotons + "}\n";
}

// The name is used for the settings file, the scene and the image, and the renderer adds the
// image's extension by its format. All cases share one folder, so names must differ: otherwise an
// image left by an earlier case could pass for the new one.
struct RenderCase {
    const char* mName;
    std::vector<const char*> mLines;  // project lines for the groups
    const char* mImage;               // the file the renderer writes
};

TEST(PovOptionsRenderTest, TheRendererAcceptsEveryFormatAndOptionGroup) {
    // On a machine without the renderer the test is reported as skipped and not as failed.
    if (!PovRayTest::Available()) GTEST_SKIP() << "no renderer";
    const std::vector<RenderCase> cases = {
        {"png8", {"PovOutputFomat=0"}, "png8.png"},
        {"png12", {"PovOutputFomat=1"}, "png12.png"},
        {"png16", {"PovOutputFomat=2", "PovOutputAlpha=1"}, "png16.png"},
        {"sys", {"PovOutputFomat=3"}, "sys.bmp"},
        {"ppm", {"PovOutputFomat=4"}, "ppm.ppm"},
        {"jpeg", {"PovOutputFomat=5"}, "jpeg.jpg"},
        {"exr", {"PovOutputFomat=6"}, "exr.exr"},
        {"hdr", {"PovOutputFomat=7"}, "hdr.hdr"},
        {"aa", {"PovAntialias=1", "PovJitter=1", "PovBoundingMethod=0"}, "aa.png"},
        {"radiosity", {"PovRadiosityType=1"}, "radiosity.png"},
        {"fully", {"PovRadiosityType=2", "PovRadiosityMedia=1", "PovRadHighReproduce=1"}, "fully.png"},
        {"photons", {"PovPhotonsType=1", "PovPhotonsCount=2"}, "photons.png"},
        {"blur", {"PovFocalBlur=1", "PovFocalBlurScale=0.2", "PovFocalBlurQuality=0", "PovFocusLocationType=3",
                  "PovFocusDistance=4"}, "blur.png"},
    };
    PovRayTest::TempDir folder;
    for (const RenderCase& c : cases) {
        PovFormat_cls format(nullptr);
        PovRadiosity_cls radiosity(nullptr);
        PovPhotons_cls photons;
        PovFocalBlur_cls blur;
        PovAdvanced_cls advanced(&format);
        // The size is the smallest the format group accepts, which keeps each render short, and
        // the display is on by default and must be turned off. These lines come first, so a case
        // could still override them.
        for (const char* line : {"PovCameraWidth=40", "PovCameraHeight=30", "PovDisplay=0"})
            format.ReadStrLine(line);
        // Every line is offered to all four groups, and each takes only the keys it knows. A case
        // can therefore mix settings without saying where they belong.
        for (const char* line : c.mLines) {
            format.ReadStrLine(line);
            radiosity.ReadStrLine(line);
            photons.ReadStrLine(line);
            blur.ReadStrLine(line);
        }
        const std::string name = c.mName;
        // The texts can simply be joined because each non-empty one ends with a line end.
        const wxString ini = format.GetStrPovFormat(folder.WxFile(name + ".ini")) + radiosity.GetStrPovIni() +
                             photons.GetStrPovIni() + "Verbose=off\n";
        const wxString global = advanced.GetStrPovGlobal() + radiosity.GetStrPovGlobal() + photons.GetStrPovGlobal();
        // The direction fits the scene's own camera: from (0, 1, -4) to the origin is (0, -1, 4)
        // divided by 4.12, about (0, -0.24, 0.97). With a focus distance of 4 the focal point is
        // about (0, 0.04, -0.12), inside the sphere. For cases without focal blur this is empty.
        const wxString focal = blur.GetPovStrFocalBlur(Camera(0, 1, -4, 0, -0.24, 0.97), Position_cls(0, 0, 0, 0, 0, 0), 1, 0);
        PovRayTest::WriteFile(folder, name + ".ini", ini);
        // The scene must have the name and folder of the settings file, which refers to it by file
        // name alone.
        PovRayTest::WriteFile(folder, name + ".pov", Scene(global, focal, photons.GetStrPovPhotonSetting(1, 0.3, 0.3, false)));
        const PovRayTest::Result result = PovRayTest::RunIni(folder, name + ".ini");
        EXPECT_TRUE(result.mFinished && result.mExitCode == 0) << name << "\n" << ini << "\n" << result.mLog;
        // A zero exit code does not show which format was written. The extension does, as it
        // follows the output letter.
        EXPECT_TRUE(std::filesystem::exists(folder.mPath / c.mImage)) << name;
    }
}

// The order 1, 2 matters: the first pass saves the pretrace and the second loads it. The folder is
// made outside the loop so that the file outlives the first pass; without it the file check would
// refuse reuse 2.
TEST(PovOptionsRenderTest, APretraceSavedByOneRenderIsLoadedByTheNext) {
    if (!PovRayTest::Available()) GTEST_SKIP() << "no renderer";
    PovRayTest::TempDir folder;
    for (int reuse : {1, 2}) {
        PovFormat_cls format(nullptr);
        PovRadiosity_cls radiosity(nullptr);
        PovAdvanced_cls advanced(&format);
        // The comma makes this a single statement, so both groups get each line without braces.
        for (const char* line : {"PovCameraWidth=40", "PovCameraHeight=30", "PovDisplay=0", "PovRadiosityType=1"})
            format.ReadStrLine(line), radiosity.ReadStrLine(line);
        radiosity.mCReuse.mValue = reuse;
        radiosity.mCPathDir.mStrItem = folder.WxFile("pretrace.dat");
        const std::string name = reuse == 1 ? "save" : "load";
        const wxString ini = format.GetStrPovFormat(folder.WxFile(name + ".ini")) + radiosity.GetStrPovIni();
        // A failed file check would drop this line without any error, and the render would still
        // succeed with nothing saved or loaded. The text is therefore checked before the renderer
        // runs.
        EXPECT_TRUE(ini.Contains(reuse == 1 ? "Radiosity_To_File=on" : "Radiosity_From_File=on")) << ini;
        PovRayTest::WriteFile(folder, name + ".ini", ini);
        // Focal blur and object photons stay empty, which leaves radiosity as the only option
        // group at work in these two renders.
        PovRayTest::WriteFile(folder, name + ".pov", Scene(advanced.GetStrPovGlobal() + radiosity.GetStrPovGlobal(), "", ""));
        const PovRayTest::Result result = PovRayTest::RunIni(folder, name + ".ini");
        EXPECT_TRUE(result.mFinished && result.mExitCode == 0) << name << "\n" << ini << "\n" << result.mLog;
        EXPECT_TRUE(std::filesystem::exists(folder.mPath / "pretrace.dat")) << name;
    }
}

}  // namespace
