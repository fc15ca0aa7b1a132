// The index-list ("Filtering") filter in the program's own view: a new
// particle list typed into its panel, committed with Enter or with Tab,
// draws the views again at once with only the listed particles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainWindowTestSupport.h"
#include "app/clsPreference.h"
#include "data/DataTestSupport.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterFiltering.h"
#include "gui/FormTestSupport.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsGLAttribute.h"
#include "render/clsOverlay.h"

namespace {

// Loads a run of five spheres into the main window's first view, adds an index-list filter, and
// judges the picture by counting its lit pixels. SetUp writes the run file, opens it and adds the
// filter; the test first takes reference counts for three lists written straight into the data,
// then types two of these lists into the panel and waits for the screen to reach the same counts.
// The counts can be compared because scene, draw mode and radii stay fixed in between. TearDown
// clears the filters and restores the preference before the base fixture closes.
class IndexListInView : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal assertion in the base SetUp merely returns from that function, so going on could
        // use a frame that was never made.
        if (HasFatalFailure()) return;
        mpView = mpFrame->GetPCGLCanvas(0);
        ShowSceneOnly(mpView);
        for (bool& legend : mpMain->mpCOverlay->mCShowLegend.mValue) legend = false;
        mpFrame->mpCPreference->mCUseFBO.mValue = 0;
        // Five spheres in a row across the view, one snapshot.
        const int n = 5;
        std::vector<float> xyz, v(3 * n, 0.0f), r(n, 0.2f), v1(n, 0.0f);
        std::vector<unsigned char> type(n, 0);
        std::vector<int> id(n);
        for (int i = 0; i < n; ++i) {
            xyz.insert(xyz.end(), {-1.0f + 0.5f * i, 0.0f, 0.0f});
            // Ids equal the positions in the file, so a list entry such as 3 means the same
            // particle by either count.
            id[i] = i;
        }
        const BasicDataPointers_cls p(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr, v1.data(),
                                      nullptr, type.data(), id.data());
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(mData.WxFile("run_1000.dat"), 0, {0, 1},
                                                     {0, 1, 5, 6, 7, 8}, 0.0, n, 1, p));
        DataTest::SetRunLayout(mpMain->mpCDataLoader);
        mpMain->OpenDataFile(mData.WxFile("run_1000.dat"));
        PDataSequence_cls* sequence = mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence();
        ASSERT_NE(sequence, nullptr);
        for (GLAttribute_cls* attribute : sequence->mApCGLAttribute) {
            attribute->mCDrawType.mValue = 2;
            attribute->mCRadiusType.mValue = 0;
            attribute->mCRadiusFactor.mValue = 1.0f;
        }
        // A null result passes through static_cast unchanged, so the assertion below still catches
        // it.
        mpList = static_cast<FilterFiltering_cls*>(
            mpMain->mpCFilterCtrl[0]->AddFilter(FILTER_FILTERING, -1, nullptr, nullptr, nullptr, nullptr));
        ASSERT_NE(mpList, nullptr);
    }
    void TearDown() override {
        // SetUp may have stopped early or the frame may be gone, and then there is no list or
        // preference to reset.
        if (mWeakFrame) {
            mpMain->mpCFilterCtrl[0]->ClearFilters();
            mpFrame->mpCPreference->mCUseFBO.mValue = 1;
        }
        MainWindowTest::TearDown();
    }
    // Pixels brighter than the black background.
    static int Lit(const wxImage& shot) {
        int count = 0;
        const unsigned char* p = shot.GetData();
        // Three bytes per pixel without padding; the comparison adds 0 or 1, so (20, 20, 20) does
        // not count and (21, 20, 20) does.
        for (int i = 0; i < shot.GetWidth() * shot.GetHeight(); ++i, p += 3) count += p[0] + p[1] + p[2] > 60;
        return count;
    }

    MainGLCanvas_cls* mpView = nullptr;
    FilterFiltering_cls* mpList = nullptr;
    DataTest::TempDir mData;
};

TEST_F(IndexListInView, AListTypedIntoThePanelRedrawsTheViews) {
    auto* gui = dynamic_cast<FilterFilteringGUI_cls*>(mpList->mpCFilterGUI);
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(gui->mpCMInputPanel, nullptr);
    FilterFilteringData_cls* data = mpList->GetPCFilteringData();
    ASSERT_EQ(data->mCFilteringType.mValue, 0u) << "show only the listed particles";
    // The pictures of each list, drawn on request.
    const auto pictureOf = [&](const wxString& text) {
        data->mCFilteringString.mStrItem = text;
        return Lit(Redrawn(mpView));
    };
    const int one = pictureOf("0");
    const int all = pictureOf("0-4");
    const int two = pictureOf("1,3");
    // The counts must lie well apart, since the loop below tells the pictures apart by number
    // alone.
    ASSERT_GT(one, 50) << "particle 0 is in the view";
    ASSERT_GT(all, one + 100);
    ASSERT_GT(two, one + 50);
    ASSERT_LT(two, all - 50);
    // The edits start from one sphere, a count that neither of them expects, and its exact return
    // shows that drawing is repeatable.
    data->mCFilteringString.mStrItem = "0";
    ASSERT_EQ(Lit(Redrawn(mpView)), one);

    int row = -1;
    for (int i = 0; i < gui->mpCMInputPanel->GetItemCount(); ++i)
        if (gui->mpCMInputPanel->GetPCItem(i)->mpValue == &data->mCFilteringString.mStrItem) row = i;
    wxWindow* field = gui->mpCMInputPanel->GetPCwxWindow(row);
    ASSERT_NE(field, nullptr);
    // The second text has a blank after the comma, unlike its reference "1,3", yet must give the
    // same picture.
    const struct {
        const char* typed;
        int key;
        int lit;
    } edits[] = {{"0-4", WXK_RETURN, all}, {"1, 3", WXK_TAB, two}};
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.typed);
        FormTest::TypeText(field, edit.typed);
        FormTest::SendChar(field, edit.key);
        FormTest::Settle();
        ASSERT_EQ(data->mCFilteringString.mStrItem, edit.typed);
        // Nothing else asks for a paint here: the view changes only when the
        // edit itself has it drawn again.
        int lit = 0;
        EXPECT_TRUE(TestSupport::PumpUntil(
            [&] {
                TestSupport::PumpEvents(20);
                lit = Lit(ScreenGrab::Client(mpView));
                return lit == edit.lit;
            },
            3000))
            << "the view shows " << lit << " lit pixels, not " << edit.lit;
    }
}

}  // namespace
