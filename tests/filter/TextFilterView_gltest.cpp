// A text label in the program's own view: added to the object list, it
// shows where its placement projects, faces the view's camera, and with a
// copy filter of six periodic copies in the world list it is still drawn
// once.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

#include "anim/clsParamGroup.h"
#include "anim/clsParamGroupGUI.h"
#include "anim/clsParameters.h"
#include "gui/clsBitmapPanel.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "app/clsPreference.h"
#include "app/clsTopHalfPanel.h"
#include "data/clsPeriodicBoundary.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterText.h"
#include "gui/FormTestSupport.h"
#include "gui/ScreenGrab.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"
#include "render/clsOverlay.h"
#include "view/clsGLPerspective.h"

namespace {

class TextLabelInView : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpFrame->mpCTopHalfPanel->SplitPanel(0);
        mpView = mpFrame->GetPCGLCanvas(0);
        mpMain->mpCOverlay->mCShowLegend.mValue[0] = false;
        mpView->ShowGrid.mValue = false;
        mpView->ShowItems.mValue = false;
        mpText = static_cast<FilterText_cls*>(
            mpMain->mpCFilterCtrl[1]->AddFilter(FILTER_TEXT, -1, nullptr, nullptr, nullptr, nullptr));
        FilterTextData_cls* data = mpText->GetPCTextData();
        data->mCFontDesc.mStrItem = "DejaVu Sans 30";
        // Magenta, a colour nothing else in the view has.
        float* colour = data->mVpCColorCurve.front()->mCConstantColor.mValue;
        colour[0] = 1;
        colour[1] = 0;
        colour[2] = 1;
        ParamCommandsOff_cls quiet;
        data->SetInitValueScale(0.1, 0.1, 0.1);
    }
    // Draws the frame again and grabs the view.
    wxImage Shot() { return Redrawn(mpView); }
    static bool Magenta(const wxImage& shot, int x, int y) {
        const wxColour c = ScreenGrab::At(shot, x, y);
        return c.IsOk() && c.Red() > c.Green() + 20 && c.Blue() > c.Green() + 20;
    }
    struct Found {
        int count = 0;
        double x = 0, y = 0;  // the centre of the magenta pixels
    };
    // The magenta pixels of the shot that the shot without the label does
    // not have (whatever else the view shows stays out).
    static Found FindLabel(const wxImage& shot, const wxImage& without) {
        Found f;
        int left = shot.GetWidth(), right = -1, top = shot.GetHeight(), bottom = -1;
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x) {
                if (!Magenta(shot, x, y) || ScreenGrab::At(shot, x, y) == ScreenGrab::At(without, x, y)) continue;
                ++f.count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        f.x = (left + right) / 2.0;
        f.y = (top + bottom) / 2.0;
        return f;
    }

    MainGLCanvas_cls* mpView = nullptr;
    FilterText_cls* mpText = nullptr;
};

TEST_F(TextLabelInView, ShowsWhereItsPlacementProjectsAndOnceWithCopies) {
    mpFrame->mpCPreference->mCUseFBO.mValue = 0;
    FilterTextData_cls* data = mpText->GetPCTextData();
    data->mCFilterValid.mValue = false;
    const wxImage without = Shot();
    data->mCFilterValid.mValue = true;
    const wxImage shot = Shot();
    ASSERT_TRUE(shot.IsOk() && without.IsOk());
    const Found label = FindLabel(shot, without);
    ASSERT_GT(label.count, 20) << "the label's letters";
    const double origin[3] = {0, 0, 0};
    const wxPoint at = ProjectInView(mpView, origin);
    EXPECT_NEAR(label.x, at.x, 4);
    EXPECT_NEAR(label.y, at.y, 4);
    // Turned to the view's camera: its normal points back along the
    // camera's front.
    const Direction_cls& d = data->mCPosDir.mCDirection;
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(d.mAUp[i], -mpView->mCCamera.mCDirection.mAFront[i]);

    // Six periodic copies of the data: the label is not among them.
    float* b0 = mpMain->mpCPeriodicBoundary->mBaseVector[0].mValue;
    float* b1 = mpMain->mpCPeriodicBoundary->mBaseVector[1].mValue;
    b0[0] = 0.5f;
    b1[1] = 0.4f;
    mpMain->mpCPeriodicBoundary->mBaseVector[2].mValue[2] = 0.5f;
    auto* copy = static_cast<FilterCopy_cls*>(
        mpMain->mpCFilterCtrl[2]->AddFilter(FILTER_COPYBOX, -1, nullptr, nullptr, nullptr, nullptr));
    FilterCopyData_cls* copies = copy->GetPCCopyData();
    copies->mCCopyArrayMin[0].mValue = -1;
    copies->mCCopyArrayMax[0].mValue = 2;
    copies->mCCopyArrayMax[1].mValue = 2;
    const Found withCopies = FindLabel(Shot(), without);
    EXPECT_EQ(withCopies.count, label.count);
    EXPECT_DOUBLE_EQ(withCopies.x, label.x);
    EXPECT_DOUBLE_EQ(withCopies.y, label.y);

    mpMain->mpCFilterCtrl[2]->ClearFilters();
    mpMain->mpCFilterCtrl[1]->ClearFilters();
    EXPECT_EQ(FindLabel(Shot(), without).count, 0) << "removed";
    mpFrame->mpCPreference->mCUseFBO.mValue = 1;
}

TEST_F(TextLabelInView, TheEyeIconOfItsTimelineRowHidesAndShowsTheLabel) {
    mpFrame->mpCPreference->mCUseFBO.mValue = 0;
    FilterTextData_cls* data = mpText->GetPCTextData();
    data->mCFilterValid.mValue = false;
    const wxImage without = Shot();
    data->mCFilterValid.mValue = true;
    const int shown = FindLabel(Shot(), without).count;
    ASSERT_GT(shown, 20) << "the label's letters";

    ParamGroupGUI_cls* row = data->mpCRoot->GetPCParamGroupGUI();
    ASSERT_NE(row, nullptr) << "the filter's row on the timeline";
    ASSERT_NE(row->mpCEyeIcon, nullptr);
    auto click = [](BitmapPanel_cls* icon) {
        wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
        down.m_x = up.m_x = down.m_y = up.m_y = 3;
        icon->GetEventHandler()->ProcessEvent(down);
        icon->GetEventHandler()->ProcessEvent(up);
        TestSupport::PumpEvents(20);
    };
    click(row->mpCEyeIcon);
    EXPECT_EQ(FindLabel(Shot(), without).count, 0) << "hidden by the eye";
    click(row->mpCEyeIcon);
    EXPECT_EQ(FindLabel(Shot(), without).count, shown);
    mpFrame->mpCPreference->mCUseFBO.mValue = 1;
}

// Typing a new label, or a new font, into the panel draws the views again
// at once: nothing else has to repaint them first.
TEST_F(TextLabelInView, EditsTypedIntoThePanelRedrawTheView) {
    mpFrame->mpCPreference->mCUseFBO.mValue = 0;
    FilterTextData_cls* data = mpText->GetPCTextData();
    auto* gui = dynamic_cast<FilterTextGUI_cls*>(mpText->mpCFilterGUI);
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(gui->mpCMInputPanel, nullptr);
    data->mCFilterValid.mValue = false;
    const wxImage without = Shot();
    data->mCFilterValid.mValue = true;
    const Found before = FindLabel(Shot(), without);
    ASSERT_GT(before.count, 20) << "the label's letters";

    struct Edit {
        int row;
        wxString typed;
    };
    const Edit edits[] = {{gui->mRowText, "WWWWWWWW"}, {gui->mRowFont, "DejaVu Sans 12"}};
    int previous = before.count;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.typed.ToStdString());
        wxWindow* field = gui->mpCMInputPanel->GetPCwxWindow(edit.row);
        ASSERT_NE(field, nullptr);
        FormTest::TypeAndEnter(field, edit.typed);
        ASSERT_EQ(edit.row == gui->mRowText ? data->mCTextText.mStrItem : data->mCFontDesc.mStrItem, edit.typed);
        // Nothing else asks for a paint here: the view changes only when the
        // edit itself has it drawn again.
        Found after;
        EXPECT_TRUE(TestSupport::PumpUntil(
            [&] {
                TestSupport::PumpEvents(20);
                after = FindLabel(ScreenGrab::Client(mpView), without);
                return after.count != previous;
            },
            3000))
            << "the view still shows the old label";
        previous = after.count;
    }
    mpMain->mpCFilterCtrl[1]->ClearFilters();
    mpFrame->mpCPreference->mCUseFBO.mValue = 1;
}

}  // namespace
