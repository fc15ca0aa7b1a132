// The fog filter: its settings, parameter group and colour, the POV-Ray
// background and fog blocks per fog type, density and alpha, a disabled
// filter, fog types outside the list, and the project section with the
// parameter and colour-curve blocks.
#include <gtest/gtest.h>

#include <sstream>

#include "CONFITEM/clsConfItemList.h"
#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterFog.h"
#include "filter/WorldFilterTestSupport.h"
#include "render/clsColorCurve.h"

namespace {

// Fixture with one new fog filter in its own list. mpFog and mpData are borrowed pointers into
// mList, set again in SetUp for each test and not deleted here.
class FogFilter : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        // The cast is unchecked, so it relies on AddFilter returning a FilterFog_cls for
        // FILTER_FOG.
        mpFog = static_cast<FilterFog_cls*>(mList.AddFilter(FILTER_FOG, -1, nullptr, nullptr, nullptr, nullptr));
        mpData = mpFog->GetPCFogData();
    }
    void Set(double density, double alpha) { WorldFilterTest::SetFog(mpData, density, alpha); }
    void SetColor(float r, float g, float b) { WorldFilterTest::SetFogColor(mpData, r, g, b); }
    // Feeds saved text to a list line by line. The list gets the stream along with the line, so it
    // can read further lines of a block by itself before the loop goes on.
    static void ReadInto(FilterCtrl_cls& list, const wxString& text) {
        std::wistringstream stream(text.ToStdWstring());
        wxString line;
        while (ConfReadLine(stream, line)) list.ReadStrLine(stream, line);
    }

    FilterCtrl_cls mList{nullptr, 2};
    FilterFog_cls* mpFog = nullptr;
    FilterFogData_cls* mpData = nullptr;
};

TEST_F(FogFilter, DefaultsGiveNoVisibleFogAndNoPovRayText) {
    EXPECT_EQ(mpData->GetName(), "Fog00");
    EXPECT_EQ(mpData->GetFogType(), 0);
    EXPECT_EQ(mpData->mpCRoot->mVpCChildren, std::vector<ParamGroup_cls*>{mpData->mpCFogParam});
    EXPECT_FALSE(mpData->mpCRoot->mbShownOnTL) << "no placement on the timeline";
    EXPECT_EQ(mpData->mpCFogParam->GetPCParam(0)->mStrID, "Fog00 Parameter deinsity");
    EXPECT_EQ(mpData->mpCFogParam->GetPCParam(1)->mStrID, "Fog00 Parameter alpha");
    // Index 0 is the density and index 1 the alpha, so a new fog has density 0 and alpha 1.
    EXPECT_EQ(mpData->mpCFogParam->GetInterpolatedValue(0, 0, false), (std::vector<double>{0, 1}));
    ASSERT_EQ(mpData->mVpCColorCurve.size(), 1u);
    float c[4];
    mpData->GetPCFogColor()->GetColor4fScaled(c, 0);
    EXPECT_EQ(std::vector<float>(c, c + 4), (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(mpFog->GetStrPovFog(0), "") << "density 0";
    EXPECT_EQ(mList.GetPCFog(), mpFog);
}

TEST_F(FogFilter, PovRayBlocksForEachFogType) {
    // Density 0.1 gives distance 1 / 0.1 = 10, and alpha 0.5 gives the fog a transmit of 1 - 0.5 =
    // 0.5. The background has transmit 1 because alpha is below 1.
    Set(0.1, 0.5);
    const wxString expected =
        "background {rgbt <0.5000,0.5000,0.5000,1.0000>}\n"
        "fog { \n"
        "\tdistance 10.000000\n"
        "\tcolor rgbt <0.5000,0.5000,0.5000,0.5000>\n"
        "}\n";
    EXPECT_EQ(mpFog->GetStrPovFog(0), expected);
    mpData->mCFogType.mValue = 1;
    EXPECT_EQ(mpFog->GetStrPovFog(0), expected) << "no fog type keyword for POV-Ray";

    struct Case {
        unsigned type;
        double density, alpha;
        float fogEnd;
        const char* distance;
        const char* background;  // the transmit of the background
        const char* fog;         // the transmit of the fog
    };
    // Types 0 and 2 take the distance from different settings: 1 / 0.25 = 4 for type 0, FogEnd 6 /
    // 2 = 3 for type 2. The third case has density 0 and still writes a fog, which type 0 would
    // not.
    const Case cases[] = {
        {0, 0.25, 1.0, 1, "4.000000", "0.0000", "0.0000"},  // alpha 1: opaque background
        {0, 0.25, 0.2, 1, "4.000000", "1.0000", "0.8000"},
        {2, 0.0, 0.3, 6, "3.000000", "1.0000", "0.7000"},   // linear: half of FogEnd, density unused
        {2, 5.0, 1.0, 2, "1.000000", "0.0000", "0.0000"},
    };
    SetColor(0.2f, 0.4f, 0.6f);
    for (const Case& c : cases) {
        mpData->mCFogType.mValue = c.type;
        mpData->mCFogEnd.mValue = c.fogEnd;
        Set(c.density, c.alpha);
        const wxString text = mpFog->GetStrPovFog(0);
        EXPECT_EQ(text, wxString("background {rgbt <0.2000,0.4000,0.6000,") + c.background + ">}\nfog { \n\tdistance " +
                            c.distance + "\n\tcolor rgbt <0.2000,0.4000,0.6000," + c.fog + ">\n}\n")
            << "type " << c.type;
    }
    // FogEnd is still 2 from the last case, so the empty text shows that type 1 goes by the
    // density and not by FogEnd.
    mpData->mCFogType.mValue = 1;
    Set(0, 1);
    EXPECT_EQ(mpFog->GetStrPovFog(0), "") << "exponential fog of density 0";
}

TEST_F(FogFilter, ADisabledFogWritesNothing) {
    // The same values produce both blocks in the test above, so the empty text comes from the
    // cleared flag alone.
    Set(0.1, 0.5);
    mpData->mCFilterValid.mValue = false;
    EXPECT_EQ(mpFog->GetStrPovFog(0), "");
    EXPECT_EQ(mList.GetPCFog(), mpFog) << "found, enabled or not";
}

TEST_F(FogFilter, TheProjectKeepsParametersColourAndTypeAndMendsUnknownTypes) {
    // The values differ from the defaults, so a setting lost on saving or reading shows up in the
    // comparisons below.
    Set(0.05, 0.75);
    SetColor(0.1f, 0.2f, 0.3f);
    mpData->mCFogType.mValue = 2;
    mpData->mCFogStart.mValue = 1.5f;
    mpData->mCFogEnd.mValue = 9;
    const wxString text = mList.Serialize();
    EXPECT_NE(text.Find("FilterGUIOpen=1\nFogType=2\nFogStart=1.500000\nFogEnd=9.000000\n-ConstParamEnd\n"
                        "-ParamGroup=Filter Parameter\n"),
              wxNOT_FOUND)
        << text;
    EXPECT_NE(text.Find("FogColorConstantColor=0.100000 0.200000 0.300000 1.000000\n"), wxNOT_FOUND) << text;
    // Find returns -1 for missing text. A missing colour block therefore fails here, and the group
    // line was already proved present by the first check.
    EXPECT_LT(text.Find("-ParamGroup=Filter Parameter"), text.Find("FogColorUseColorCurve="))
        << "the colour block follows the groups";

    FilterCtrl_cls other(nullptr, 2);
    ReadInto(other, text);
    ASSERT_EQ(other.GetFilterCount(), 1);
    auto* read = static_cast<FilterFog_cls*>(other.GetIterN(0));
    // For type 2 this compares colour, alpha and FogEnd (distance 9 / 2 = 4.5) but not the
    // density. The density and FogStart are covered by comparing the whole serialized text below.
    EXPECT_EQ(read->GetStrPovFog(0), mpFog->GetStrPovFog(0));
    EXPECT_EQ(read->GetPCFogData()->mpCFogParam->GetPCParam(0)->mStrID, "Fog00 Parameter deinsity");
    EXPECT_EQ(other.Serialize(), text);

    // A hand-edited type outside the list reads as exponential fog.
    wxString edited = text;
    // Only the type line changes. If the replacement found nothing, the type would stay 2 and the
    // checks for 0 would fail.
    edited.Replace("FogType=2\n", "FogType=7\n");
    FilterCtrl_cls third(nullptr, 2);
    ReadInto(third, edited);
    ASSERT_EQ(third.GetFilterCount(), 1);
    auto* mended = static_cast<FilterFog_cls*>(third.GetIterN(0));
    EXPECT_EQ(mended->GetPCFogData()->GetFogType(), 0);
    EXPECT_EQ(mended->GetPCFogData()->mCFogType.mValue, 0u);
    // Density 0.05 gives 1 / 0.05 = 20, where the linear type would have given 4.5, so the mended
    // type is also the one used for the output.
    EXPECT_NE(mended->GetStrPovFog(0).Find("\tdistance 20.000000\n"), wxNOT_FOUND) << "1 / density";
}

}  // namespace
