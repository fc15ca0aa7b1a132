// The "View and Camera Config" dialog on the whole main window: the view
// pages edit their views as undo steps and show the fisheye rows where the
// view is fisheye, "Default" resets the free camera of the view last made
// current, the grid list follows the selected page, and the camera section
// keys what it edits at the current time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/clsCommandIds.h"
#include "gui/FormTestSupport.h"
#include "scene/clsCameraPath.h"
#include "scene/clsCameraPathGUI.h"
#include "view/clsMainGLCanvas.h"

using namespace FormTest;

namespace {

// Opens the dialog on a running main window and gives each test an empty undo list and an empty
// record of posted commands. Tests find a control by the variable its row is bound to, not by its
// position.
class CameraDialogTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this return the
        // lines below would go on with a window that may not exist.
        if (HasFatalFailure()) return;
        // Commands reaching the main window are recorded and then handled.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
            mPosted.push_back(e.GetId());
            // Skip passes the event on to the main window's own handlers; without it the recorder
            // would swallow each command and nothing would be carried out.
            e.Skip();
        });
        mpCtrl = mpMain->mpCCameraPathCtrl;
        mpDialog = mpCtrl->mpCDialog.get();
        ASSERT_NE(mpDialog, nullptr) << "built with the main window";
        mpCtrl->OpenWindow(mpFrame);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpDialog->IsShownOnScreen(); }));
        // What the opening set off has to finish first, otherwise its commands and steps could
        // land after the two resets below and be counted as the test's own.
        Settle();
        UndoTest::ResetUndoList();
        mPosted.clear();
    }

    // The row of the form bound to the variable with that type (-1: none).
    static int RowOf(MultiInputPanel_cls* form, const void* variable, int type) {
        // The type belongs to the search because one variable can have two rows: GLPersAngle is
        // bound to a TypeFloat text field and to a TypeFloatSlider. The first match wins.
        for (int i = 0; i < form->GetItemCount(); ++i) {
            const InputItem_cls* row = form->GetPCItem(i);
            if (row->mpValue == variable && row->mType == type) return i;
        }
        return -1;
    }
    static wxWindow* Control(MultiInputPanel_cls* form, const void* variable, int type) {
        return form->GetPCwxWindow(RowOf(form, variable, type));
    }
    static double Shown(wxWindow* field) {
        auto* text = dynamic_cast<wxTextCtrl*>(field);
        // NAN compares false with everything, so a missing field or one that is not a text control
        // fails the EXPECT_NEAR around it instead of passing as 0.
        return text != nullptr ? std::atof(text->GetValue().mb_str()) : NAN;
    }
    // Looks at everything recorded since mPosted was last cleared, so clear it before an action
    // whose own commands matter.
    bool Posted(int id) const { return std::count(mPosted.begin(), mPosted.end(), id) > 0; }
    MainGLCanvas_cls* View(int i) const { return mpFrame->GetPCGLCanvas(i); }
    MultiInputPanel_cls* Page(int i) const { return mpDialog->mApCViewPanel[i]; }
    // True only if both rows exist and are shown. IsShown reads the control's own flag and not
    // that of its parents, so this also works for pages that are not the selected one.
    bool FisheyeRowsShown(int page) const {
        wxWindow* distortion = Control(Page(page), &View(page)->Distortion.mValue, TypeBool);
        wxWindow* grid = Control(Page(page), &View(page)->FisheyeGrid.mValue, TypeBool);
        return distortion != nullptr && grid != nullptr && distortion->IsShown() && grid->IsShown();
    }

    CameraPathCtrl_cls* mpCtrl = nullptr;
    CameraPathGUI_cls* mpDialog = nullptr;
    std::vector<int> mPosted;
};

TEST_F(CameraDialogTest, PagesAndSectionsAsBuilt) {
    EXPECT_EQ(mpDialog->GetTitle(), "View and Camera Config");
    EXPECT_EQ(mpDialog->GetParent(), mpFrame);
    wxNotebook* notebook = mpDialog->mpCNotebook;
    // An ASSERT, since the loop below asks the notebook for five pages by index.
    ASSERT_EQ(notebook->GetPageCount(), 5u);
    const char* const names[5] = {"View0", "View1", "View2", "View3", "Extra"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notebook->GetPageText(static_cast<size_t>(i)), names[i]);
        EXPECT_EQ(notebook->GetPage(static_cast<size_t>(i)), Page(i));
        // Bound to view i, the pivot shared.
        EXPECT_GE(RowOf(Page(i), &View(i)->mCCameraFree.mCPosition.mAPos[2], TypeDouble), 0);
        // The pivot is a static member, so each page must have a row with this same address, while
        // the camera row above differs from view to view.
        EXPECT_GE(RowOf(Page(i), &MainGLCanvas_cls::msCAnchorPos.mAPos[0], TypeDouble), 0);
        EXPECT_EQ(FisheyeRowsShown(i), View(i)->GLGeometry.mValue == 2);
    }
    // Both foldable sections start closed with only their buttons; a click
    // opens one and the next closes it again.
    for (MultiInputPanel_cls* section : {mpDialog->mpCAdvancedPanel, mpDialog->mpCCameraPanel}) {
        wxWindow* fold = section->GetPCwxWindow(0);
        ASSERT_NE(fold, nullptr);
        EXPECT_EQ(fold->GetId(), ID_FOLD_BUTTON);
        EXPECT_TRUE(fold->IsShown());
        // The last row stands for the folded content: hidden while the section is closed, shown
        // while it is open.
        wxWindow* last = section->GetPCwxWindow(section->GetItemCount() - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_FALSE(last->IsShown());
        // Measured from the dialog fitted to its closed sections: what the
        // toolkit did to its size before (a layout pass of earlier windows
        // in the process) is not what the click does.
        mpDialog->ResizeDialog();
        TestSupport::PumpEvents(20);
        const int height = mpDialog->GetSize().GetHeight();
        ClickButton(fold);
        EXPECT_TRUE(last->IsShown());
        EXPECT_GT(mpDialog->GetSize().GetHeight(), height);
        ClickButton(fold);
        EXPECT_FALSE(last->IsShown());
    }
    // Two clicks have brought each section back to closed, so the labels must carry the "[+]" mark
    // again.
    EXPECT_EQ(mpDialog->mpCAdvancedPanel->GetPCItem(0)->mStrLabel, "[+]View Advanced Setting");
    EXPECT_EQ(mpDialog->mpCCameraPanel->GetPCItem(0)->mStrLabel, "[+]Camera Setting");
}

TEST_F(CameraDialogTest, ViewRowsAreUndoStepsAndFisheyeShowsItsRows) {
    // Entry 2 is chosen below, so no view may start with it: the choice would change nothing, and
    // the other pages could not be expected to hide their fisheye rows.
    for (int i = 0; i < 5; ++i) ASSERT_NE(View(i)->GLGeometry.mValue, 2) << i;
    MainGLCanvas_cls* view = View(2);
    const int original = view->GLGeometry.mValue;
    wxWindow* geometry = Control(Page(2), &view->GLGeometry.mValue, TypeList);
    ASSERT_NE(geometry, nullptr);

    // Taken before the fisheye rows appear, to prove later that the notebook really grew and did
    // not merely have room to spare.
    const int notebookHeight = mpDialog->mpCNotebook->GetSize().GetHeight();
    ChooseEntry(geometry, 2);  // "Fisheye"
    Settle();
    EXPECT_EQ(view->GLGeometry.mValue, 2);
    EXPECT_TRUE(FisheyeRowsShown(2));
    for (int i : {0, 1, 3, 4}) EXPECT_FALSE(FisheyeRowsShown(i)) << i;
    // The notebook holds the tallest page.
    const int tallest = Page(2)->GetSizer()->CalcMin().GetHeight();
    EXPECT_GE(mpDialog->mpCNotebook->GetMinSize().GetHeight(), tallest + 32);
    // CalcSizeFromPage adds what the notebook needs around a page of this height. Only the height
    // is read, so the width of 1 does not matter.
    EXPECT_GE(mpDialog->mpCNotebook->GetMinSize().GetHeight(),
              mpDialog->mpCNotebook->CalcSizeFromPage(wxSize(1, tallest)).GetHeight());
    EXPECT_GT(mpDialog->mpCNotebook->GetSize().GetHeight(), notebookHeight);
    EXPECT_TRUE(Posted(ID_REFRESH_GL));
    EXPECT_TRUE(Posted(ID_SYNC_GLCTRL));
    // Two different commands were posted, yet the choice counts as a single undo step.
    EXPECT_EQ(UndoSteps(), 1);

    GCUndoList.UndoCurrent();
    Settle();  // the camera-settings refresh reaches the dialog
    EXPECT_EQ(view->GLGeometry.mValue, original);
    EXPECT_FALSE(FisheyeRowsShown(2));
    // The same bound that the minimum height had to reach with the rows shown must now be missed,
    // so the notebook shrinks again and does not keep its largest size.
    EXPECT_LT(mpDialog->mpCNotebook->GetMinSize().GetHeight(), tallest + 32);

    // A typed value, a slider and a switch write the view; undo takes each back.
    UndoTest::ResetUndoList();
    mPosted.clear();
    const float angle = view->GLPersAngle.mValue;
    const double x = view->mCCameraFree.mCPosition.mAPos[0];
    TypeAndEnter(Control(Page(2), &view->GLPersAngle.mValue, TypeFloat), "50");
    EXPECT_FLOAT_EQ(view->GLPersAngle.mValue, 50.0f);
    auto* slider = dynamic_cast<wxSlider*>(Control(Page(2), &view->GLPersAngle.mValue, TypeFloatSlider));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetValue(), 50) << "the slider on the same value follows";
    TypeAndEnter(Control(Page(2), &view->mCCameraFree.mCPosition.mAPos[0], TypeDouble), "7.5");
    EXPECT_DOUBLE_EQ(view->mCCameraFree.mCPosition.mAPos[0], 7.5);
    EXPECT_TRUE(Posted(ID_REFRESH_GL));
    // Two fields were typed into, which makes two steps. The slider only followed its variable and
    // must not add a third.
    EXPECT_EQ(UndoSteps(), 2);
    UndoAll();
    Settle();
    EXPECT_FLOAT_EQ(view->GLPersAngle.mValue, angle);
    EXPECT_DOUBLE_EQ(view->mCCameraFree.mCPosition.mAPos[0], x);
    EXPECT_NEAR(Shown(Control(Page(2), &view->GLPersAngle.mValue, TypeFloat)), angle, 1e-3);
}

TEST_F(CameraDialogTest, DefaultResetsTheViewLastMadeCurrent) {
    MainGLCanvas_cls* current = View(1);
    // ReconnectView takes the view from this global: with view 1 in it, page 1 is selected and
    // mActiveView becomes 1.
    GpCurrentGLPanel = current;
    mpDialog->ReconnectView();
    EXPECT_EQ(mpDialog->mpCNotebook->GetSelection(), 1);
    EXPECT_EQ(mpCtrl->mActiveView, 1);

    // The page shown is another one; its "Default" still acts on view 1.
    mpDialog->mpCNotebook->SetSelection(3);
    Settle();
    // Both candidates get the same odd value, so the click shows which view it acted on: view 1
    // leaves 9.0 and view 3 keeps it. The write bypasses the form, hence the UpdateValuesAll after
    // it.
    for (int i : {1, 3}) View(i)->mCCameraFree.mCPosition.mAPos[0] = 9.0;
    mpDialog->UpdateValuesAll();
    // The reset applies to the free camera only, so the mode is set here and not left to whatever
    // the view started with.
    current->DisplayMode.mValue = MainGLCanvas_cls::MODE_FREE;
    wxWindow* button = Page(3)->FindWindow(CameraPathGUI_cls::ID_BUTTON_VIEW_DEFAULT);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "Default");
    ClickButton(button);
    Settle();
    EXPECT_NEAR(current->mCCameraFree.mCPosition.mAPos[0], -3.92, 1e-9);
    EXPECT_NEAR(current->mCCameraFree.mCPosition.mAPos[2], 1.96, 1e-9);
    EXPECT_DOUBLE_EQ(View(3)->mCCameraFree.mCPosition.mAPos[0], 9.0);
    // The field on page 1 must show the reset value although page 3 is the one selected.
    EXPECT_NEAR(Shown(Control(Page(1), &current->mCCameraFree.mCPosition.mAPos[0], TypeDouble)),
                -3.92, 1e-4);
    EXPECT_TRUE(Posted(ID_REFRESH_GL));

    // A view along an axis keeps its camera; the views are redrawn all the same.
    current->DisplayMode.mValue = 1;
    current->mCCameraFree.mCPosition.mAPos[0] = 9.0;
    // Without this the refresh posted by the first click would satisfy the check after the second
    // one.
    mPosted.clear();
    ClickButton(button);
    Settle();
    EXPECT_DOUBLE_EQ(current->mCCameraFree.mCPosition.mAPos[0], 9.0);
    EXPECT_TRUE(Posted(ID_REFRESH_GL));
    // The mode was written directly and not through the undo list, so no undo would restore it.
    current->DisplayMode.mValue = MainGLCanvas_cls::MODE_FREE;
}

TEST_F(CameraDialogTest, GridListFollowsTheSelectedPage) {
    MultiInputPanel_cls* advanced = mpDialog->mpCAdvancedPanel;
    // Fetched before the page changes and compared after it: the same row is bound to another
    // view's variable, it is not replaced by a new row.
    InputItem_cls* row = advanced->GetPCItem(mpDialog->mRowGridType);
    ASSERT_NE(row, nullptr);
    mpDialog->mpCNotebook->SetSelection(4);
    Settle();
    MainGLCanvas_cls* extra = View(4);
    EXPECT_EQ(row->mpValue, &extra->GridType.mValue);
    EXPECT_EQ(mpDialog->GetPCActiveGLCanvas(), extra);
    // View 0 is the control: a row still bound to it would change this value instead of that of
    // the extra view.
    const unsigned before = View(0)->GridType.mValue;
    ChooseEntry(advanced->GetPCwxWindow(mpDialog->mRowGridType), 2);
    EXPECT_EQ(extra->GridType.mValue, 2u);
    EXPECT_EQ(View(0)->GridType.mValue, before);
    UndoAll();
    // This holds only if the extra view did not start with grid type 2; if its initial value
    // becomes 2, choose another entry above.
    EXPECT_NE(extra->GridType.mValue, 2u);
}

TEST_F(CameraDialogTest, CameraRowsKeyWhatChangedAtTheCurrentTime) {
    CameraPath_cls* camera = mpMain->mpCCameraPath;
    MultiInputPanel_cls* section = mpDialog->mpCCameraPanel;
    ClickButton(section->GetPCwxWindow(0));  // open the section
    ParamGroup_cls* trans = camera->mpCTrans;
    // An animated translation, at a time away from its first key.
    for (int k = 0; k < 3; ++k) trans->GetPCParam(k)->mCTimeDepend.mValue = true;
    TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
    time->MaxFrame.mValue = 64;
    time->mFrame = 16;
    // The test writes mFrame directly, so the process-wide time index has to be brought in line by
    // hand; the edit is keyed at that time.
    Parameters_cls::msCurrentDoubleIndex = time->GetDoubleIndex(-1, 0);
    const double t = Parameters_cls::msCurrentDoubleIndex;
    ASSERT_GT(t, 0.0);
    // The curve is evaluated at t before the fields are refreshed, so that they start from its
    // value at this time.
    trans->GetInterpolatedValue(t);
    mpDialog->UpdateValuesAll();
    const double x = trans->GetInterpolatedValue(t)[0];
    const int keys = trans->GetPCParam(0)->GetKeyNumber();
    // The anchor and the camera rotation sit in the same section. Their key counts are kept to
    // show that typing a translation adds no key to them.
    const int anchorKeys = mpMain->mpCAnchorPath->mpCTrans->GetPCParam(0)->GetKeyNumber();
    const int rotationKeys = camera->mpCRot->GetPCParam(0)->GetKeyNumber();
    wxWindow* field = Control(section, &trans->GetPCParam(0)->mCurrentValue, TypeDouble);
    ASSERT_NE(field, nullptr);

    TypeAndEnter(field, wxString::FromCDouble(x + 2.0));
    EXPECT_NEAR(trans->GetInterpolatedValue(t)[0], x + 2.0, 1e-6);
    // One key more, because t lies away from the existing ones; on an existing key the count would
    // stay the same.
    EXPECT_EQ(trans->GetPCParam(0)->GetKeyNumber(), keys + 1);
    EXPECT_EQ(camera->mpCRot->GetPCParam(0)->GetKeyNumber(), rotationKeys);
    EXPECT_EQ(mpMain->mpCAnchorPath->mpCTrans->GetPCParam(0)->GetKeyNumber(), anchorKeys);
    EXPECT_TRUE(Posted(ID_REFRESH_GL));

    // The same value again changes nothing: no key, no step.
    const unsigned position = GCUndoList.GetPosition();
    TypeAndEnter(field, wxString::FromCDouble(x + 2.0));
    EXPECT_EQ(GCUndoList.GetPosition(), position);
    EXPECT_EQ(trans->GetPCParam(0)->GetKeyNumber(), keys + 1);

    UndoAll();
    Settle();
    EXPECT_NEAR(trans->GetInterpolatedValue(t)[0], x, 1e-9);
    EXPECT_EQ(trans->GetPCParam(0)->GetKeyNumber(), keys);
    EXPECT_NEAR(Shown(field), x, 1e-4);

    // A setting of the camera itself.
    const double angle = camera->CameraVAngle.mValue;
    // This value belongs to no parameter group, so only the value itself and its undo are checked,
    // with no key count.
    TypeAndEnter(Control(section, &camera->CameraVAngle.mValue, TypeDouble), "60");
    EXPECT_DOUBLE_EQ(camera->CameraVAngle.mValue, 60.0);
    UndoAll();
    EXPECT_DOUBLE_EQ(camera->CameraVAngle.mValue, angle);
}

// Runs the same edit on single components of three groups. If a curve reads 10 at t, 13 is typed:
// one step must hold both the new value and the new key, and one undo must bring back 10 and the
// old key count.
TEST_F(CameraDialogTest, EachCameraOrAnchorEditIsOneUndoStepForValueAndKey) {
    CameraPath_cls* camera = mpMain->mpCCameraPath;
    AnchorPath_cls* anchor = mpMain->mpCAnchorPath;
    MultiInputPanel_cls* section = mpDialog->mpCCameraPanel;
    ClickButton(section->GetPCwxWindow(0));  // open the section
    TimeCtrl_cls* time = mpMain->mpCTimeCtrl;
    time->MaxFrame.mValue = 64;
    time->mFrame = 16;
    Parameters_cls::msCurrentDoubleIndex = time->GetDoubleIndex(-1, 0);
    const double t = Parameters_cls::msCurrentDoubleIndex;
    struct Case {
        ParamGroup_cls* group;
        int component;
    };
    const Case cases[] = {
        {camera->mpCTrans, 0}, {camera->mpCRot, 1}, {camera->mpCRot, 2}, {anchor->mpCTrans, 2}};
    for (const Case& c : cases) {
        Parameters_cls* param = c.group->GetPCParam(c.component);
        // Only the component under test is animated, and the end of the loop switches it off
        // again, which matters for the two cases that share the rotation group.
        param->mCTimeDepend.mValue = true;
        c.group->GetInterpolatedValue(t);
        mpDialog->UpdateValuesAll();
        const double before = c.group->GetInterpolatedValue(t)[c.component];
        const int keys = param->GetKeyNumber();
        wxWindow* field = Control(section, &param->mCurrentValue, TypeDouble);
        ASSERT_NE(field, nullptr) << c.group->GetName();
        // Emptied after the preparation, so that the count below covers the typing alone.
        UndoTest::ResetUndoList();

        TypeAndEnter(field, wxString::FromCDouble(before + 3.0));
        EXPECT_EQ(param->GetKeyNumber(), keys + 1) << c.group->GetName();
        EXPECT_EQ(UndoSteps(), 1) << c.group->GetName() << ": value and key in one step";
        GCUndoList.UndoCurrent();
        Settle();
        EXPECT_EQ(param->GetKeyNumber(), keys) << c.group->GetName();
        // The current value, which the field is bound to, and the curve are checked separately, as
        // undoing the key alone could leave the typed number behind.
        EXPECT_NEAR(param->mCurrentValue, before, 1e-9) << c.group->GetName();
        EXPECT_NEAR(c.group->GetInterpolatedValue(t)[c.component], before, 1e-9)
            << c.group->GetName() << ": the old curve";
        // Nothing may be left to undo: a key stored as a step of its own would show up here.
        EXPECT_FALSE(GCUndoList.CanUndo()) << c.group->GetName();
        // Redo brings both back at once.
        GCUndoList.ExecCurrent();
        EXPECT_EQ(param->GetKeyNumber(), keys + 1) << c.group->GetName();
        EXPECT_NEAR(c.group->GetInterpolatedValue(t)[c.component], before + 3.0, 1e-6);
        // The redo check put the edit back, so it is undone once more and the next case starts
        // from the old curve.
        GCUndoList.UndoCurrent();
        Settle();  // the dialog's refresh lands before the next typing
        param->mCTimeDepend.mValue = false;
    }
    // The last case leaves an undone edit that could still be redone; this drops it.
    UndoTest::ResetUndoList();
}

// Painting must not overwrite typed angles. The test compares the camera before and after real
// paints, and its distance to the pivot shows that a rotation moves the camera around that point
// and does not just turn it on the spot.
TEST_F(CameraDialogTest, ATypedRotationOfAFreeViewSurvivesThePaint) {
    MainGLCanvas_cls* view = View(0);
    view->DisplayMode.mValue = MainGLCanvas_cls::MODE_FREE;
    Direction_cls& direction = view->mCCameraFree.mCDirection;
    const double* pivot = MainGLCanvas_cls::msCAnchorPos.mAPos;
    auto distance = [&] {
        const double* p = view->mCCameraFree.mCPosition.mAPos;
        return std::hypot(p[0] - pivot[0], p[1] - pivot[1], p[2] - pivot[2]);
    };
    auto repaint = [&] {
        // Refresh only queues a paint. The -1 marks the frame as not drawn, and the wait ends when
        // painting has set an index of 0 or more; the result is false if that does not happen in
        // time.
        view->mDrawnFrameIndex = -1;
        view->Refresh();
        return TestSupport::PumpUntil([&] { return view->mDrawnFrameIndex >= 0; });
    };
    // Painted once before the start values are read, so they are the ones a paint leaves behind.
    ASSERT_TRUE(repaint());
    mpDialog->UpdateValuesAll();
    const double far = distance();
    const double yaw = direction.mYaw;
    const double pitch = direction.mPitch;
    const double roll = direction.mRoll;
    UndoTest::ResetUndoList();

    TypeAndEnter(Control(Page(0), &direction.mPitch, TypeDouble), "20");
    // The second angle is typed on top of the first, so the checks below also catch a roll edit
    // that disturbs the pitch.
    TypeAndEnter(Control(Page(0), &direction.mRoll, TypeDouble), "15");
    ASSERT_TRUE(repaint());
    // The second paint starts from what the first one left, which exposes a change that only shows
    // up from one paint to the next.
    ASSERT_TRUE(repaint());
    EXPECT_NEAR(direction.mPitch, 20.0, 1e-6);
    EXPECT_NEAR(direction.mRoll, 15.0, 1e-6);
    EXPECT_NEAR(direction.mYaw, yaw, 1e-6);
    EXPECT_NEAR(distance(), far, 1e-9) << "turned about the pivot";
    mpDialog->UpdateValuesAll();
    EXPECT_NEAR(Shown(Control(Page(0), &direction.mPitch, TypeDouble)), 20.0, 1e-4);

    // Undo turns it back, and that too survives the paint.
    EXPECT_EQ(UndoSteps(), 2);
    UndoAll();
    ASSERT_TRUE(repaint());
    EXPECT_NEAR(direction.mPitch, pitch, 1e-6);
    EXPECT_NEAR(direction.mRoll, roll, 1e-6);
    EXPECT_NEAR(distance(), far, 1e-9);
}

}  // namespace
