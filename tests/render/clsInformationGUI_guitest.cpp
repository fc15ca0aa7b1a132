// The "Info" page: the chosen particle's values as drawn or as stored, zeros
// beyond the particle count, and the page's rows refreshed with them.
#include <gtest/gtest.h>

#include <memory>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "data/InterpTestSupport.h"
#include "data/clsSnapData.h"
#include "gui/FormTestSupport.h"
#include "render/clsGLAttribute.h"
#include "render/clsInformation.h"
#include "render/clsInformationGUI.h"

using namespace FormTest;

namespace {

// Feeds the page once from a stored snapshot block and once from a SnapData_cls built on it, and
// compares the ten values the page keeps. The index in mSettings picks the particle, and each
// UpdateInfo call refills the page's members; Shown gathers these into one vector, while Field
// reads the text a row displays.
class InfoPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "info", wxPoint(20, 20), wxSize(360, 300));
        mSettings.InstantiateGUI(mpFrame);
        mPage = mSettings.mpCGUI;
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        mPage->SetPanel(sizer);
        mpFrame->SetSizer(sizer);
        mpFrame->Show();
        for (int t = 0; t < 4; ++t) {
            // mAttrib owns the objects; mpAttrib is the plain pointer array that SnapData_cls
            // takes.
            mAttrib[t] = std::make_unique<GLAttribute_cls>(nullptr, t, nullptr);
            mpAttrib[t] = mAttrib[t].get();
        }
    }
    void TearDown() override {
        // Destroy on a frame is deferred, so events are pumped to let the deletion happen within
        // this test.
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        UndoTest::ResetUndoList();
    }
    // The order is position, velocity, type, ID, radius, value, which differs from the order in
    // the snapshot's initialiser.
    std::vector<float> Shown() {
        const InformationGUI_cls& p = *mPage;
        return {p.mPosition[0], p.mPosition[1], p.mPosition[2], p.mVelocity[0], p.mVelocity[1],
                p.mVelocity[2], static_cast<float>(p.mParticleType),
                static_cast<float>(p.mParticleID), p.mRadius, p.mValue1};
    }
    wxString Field(int row) {
        auto* text = dynamic_cast<wxTextCtrl*>(mPage->mpCMInputPanel->GetPCwxWindow(row));
        return text != nullptr ? text->GetValue() : wxString("?");
    }

    Information_cls mSettings;
    InformationGUI_cls* mPage = nullptr;
    wxFrame* mpFrame = nullptr;
    std::unique_ptr<GLAttribute_cls> mAttrib[4];
    GLAttribute_cls* mpAttrib[4] = {};
};

TEST_F(InfoPageTest, ShowsStoredThenDrawnValues) {
    EXPECT_EQ(mSettings.mCConfList.SerializeAll(), "InformationIndex=0\nInformationType=0\n");
    InterpTest::Snapshot s(0, 0.0,
                           {{0, 0, 0}, {1, 2, 3, 4, 5, 6, 0.5f, 7, 42, 2}});
    mSettings.mCInformationIndex.mValue = 1;
    mPage->UpdateInfo(&s.Block());
    EXPECT_EQ(Shown(), (std::vector<float>{1, 2, 3, 4, 5, 6, 2, 42, 0.5f, 7}));
    EXPECT_EQ(Field(4), "1") << "the x field (the row after the \"x\" group) shows it";

    SnapData_cls snap(&s.Block(), mpAttrib, 0.0, 1);
    ASSERT_EQ(snap.mPNum, 2);
    // Positions lie three floats to a particle, so element 3 is the x of particle 1.
    snap.mpXYZ[3] = 9;
    snap.mpRadius[1] = 0.25f;
    mPage->UpdateInfo(&snap);
    EXPECT_EQ(Shown(), (std::vector<float>{9, 2, 3, 4, 5, 6, 2, 42, 0.25f, 7}))
        << "velocity and ID stay from the stored values";

    // With two particles the valid indices are 0 and 1, so 2 is the first one beyond the end and
    // -1 lies below the range.
    for (int index : {2, 100, -1}) {
        SCOPED_TRACE(index);
        mSettings.mCInformationIndex.mValue = index;
        mPage->UpdateInfo(&s.Block());
        EXPECT_EQ(Shown(), std::vector<float>(10, 0.0f));
        // The members are already zero from the call before, so a non-zero radius shows that this
        // call clears them itself.
        mPage->mRadius = 1;
        mPage->UpdateInfo(&snap);
        EXPECT_EQ(Shown(), std::vector<float>(10, 0.0f));
    }
}

}  // namespace
