// A user's session in the whole program, step by step through the main
// window's commands and the dialogs' controls: a Simple Binary sequence of a
// few thousand particles opened in the "Data Loader", played, type 0
// coloured by a curve from the colour-curve editor, a Boolean region and a
// text label added from the Filter menu (its text and font typed into its
// panel), the camera keyed at two frames, the work area saved as an image
// sequence, a POV-Ray snapshot exported into the folder typed into the
// POV-Ray dialog and rendered by the real renderer, a POV-Ray animation of
// the five frames (one scene per frame), the project saved, the data closed
// and the project opened again: every setting, key and filter comes back and
// the same frame shows the same pixels. Last, a junk project and a text file
// of words are refused, and the scene, the data and the title stay.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/image.h>

#include "CONFITEM/clsCNumber.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParametersPanel.h"
#include "anim/clsPlayCtrlGUI.h"
#include "anim/clsTimeCtrl.h"
#include "app/MainWindowTestSupport.h"
#include "app/MsgBox.h"
#include "app/clsCommandIds.h"
#include "data/DataTestSupport.h"
#include "data/clsDataLoader.h"
#include "data/clsDataLoaderGUI.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "data/clsParticleDataSnap.h"
#include "data/clsParticleDataBlock.h"
#include "filter/clsFilterBase.h"
#include "filter/clsFilterBoolean.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterText.h"
#include "gui/FormTestSupport.h"
#include "gui/clsAtoiTextCtrl.h"
#include "gui/clsBitmapPanel.h"
#include "gui/ScreenGrab.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"
#include "render/clsColorCurveTemplate.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLAttributeGUI.h"
#include "render/clsImageIO.h"
#include "render/clsImgSequence.h"
#include "scene/PovRayTestSupport.h"
#include "scene/clsCameraPath.h"
#include "scene/clsPovRayCtrl.h"
#include "scene/clsPovRayGUI.h"
#include "support/GLTestSupport.h"
#include "view/clsFBO.h"
#include "view/clsGLPerspective.h"
#include "view/clsMainGLCanvas.h"

namespace {

// The view is as wide as its square eye buffer (the smallest, 256), so the
// screen shows that buffer's rows pixel for pixel, as the saved files do.
constexpr int kEyeBufferSize = 256;
constexpr int kViewWidth = 256;
constexpr int kViewHeight = 200;
constexpr int kFiles = 5;
// A lattice of 20 x 15 x 10 particles, 0.1 apart, about the origin; it
// moves 0.05 along x from file to file.
constexpr int kNx = 20, kNy = 15, kNz = 10;
constexpr int kParticles = kNx * kNy * kNz;
constexpr int kColdColor = 3;  // the template running from blue to cyan
// The label's text and font, as typed into its panel.
const wxString kLabelText = "T = 300 K";
const wxString kLabelFont = "DejaVu Sans Bold 40";

wxString ReadText(const wxString& path) {
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened()) file.ReadAll(&text, wxConvUTF8);
    return text;
}

// Pixels that are not the background (the views clear to black here).
int Drawn(const wxImage& image) {
    int count = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        count += p[0] > 24 || p[1] > 24 || p[2] > 24;
    return count;
}
// Pixels that are clearly blue: the curve's colour at value 0.
int Blue(const wxImage& image) {
    int count = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        count += p[2] > 64 && p[2] > 2 * p[0] && p[2] > 2 * p[1];
    return count;
}
// Pixels of the label's grey (the default colour of a label) that the
// picture without the label does not have, and their bounding box.
struct LabelPixels {
    int count = 0;
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};
LabelPixels FindLabel(const wxImage& with, const wxImage& without) {
    LabelPixels found;
    if (!with.IsOk() || !without.IsOk() || with.GetSize() != without.GetSize()) return found;
    const unsigned char* p = with.GetData();
    const unsigned char* q = without.GetData();
    for (int y = 0; y < with.GetHeight(); ++y)
        for (int x = 0; x < with.GetWidth(); ++x, p += 3, q += 3) {
            const int high = std::max({p[0], p[1], p[2]});
            const int low = std::min({p[0], p[1], p[2]});
            const bool changed = std::abs(p[0] - q[0]) > 24 || std::abs(p[1] - q[1]) > 24 ||
                                 std::abs(p[2] - q[2]) > 24;
            if (!changed || high < 48 || high - low > 24) continue;
            ++found.count;
            found.left = std::min(found.left, x);
            found.right = std::max(found.right, x);
            found.top = std::min(found.top, y);
            found.bottom = std::max(found.bottom, y);
        }
    return found;
}
// Pixels in the default material's gold (red over green over little blue)
// and in a grey lighter than the background.
int Gold(const wxImage& image) {
    int count = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        count += p[0] > 64 && p[1] < p[0] && 3 * p[1] > p[0] && 2 * p[2] < p[0];
    return count;
}
int Grey(const wxImage& image) {
    int count = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        count += p[0] > 64 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 16;
    return count;
}
using ScreenGrab::Differing;

class UserSession : public MainWindowTest {
protected:
    void SetUp() override {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        mpView = mpFrame->GetPCGLCanvas(0);
        mpTime = mpMain->mpCTimeCtrl;
        ASSERT_EQ(mpFrame->mpCActiveGLCanvas, mpView);
        mBoxAnswerer = MsgBoxAnswerer_cls::Set([this](const MsgBoxRequest_cls& box) {
            mBoxes.push_back(box.mStrCaption + ": " + box.mStrMessage);
            return static_cast<int>(box.mStrMessage == mStrYesTo ? wxID_YES : wxID_NO);
        });
        mFileAnswerer = wxFileDialogEX::SetAnswerer([this](const FileDialogRequest_cls& request) {
            mFileRequests.push_back(request.mStrMessage);
            FileDialogAnswer_cls answer;
            answer.mResult = wxID_OK;
            answer.mArrPaths.Add(mStrChosen);
            return answer;
        });
        mSavedFBOSizeIndex = MainGLCanvas_cls::msCFBOSizeIndex.mValue;
    }
    void TearDown() override {
        if (mpTime != nullptr && mWeakFrame) mpTime->mbPlaying = false;
        GCImgIO.WaitForSave();
        TestSupport::PumpEvents(20);
        if (mpMain != nullptr) mpMain->CloseData();
        MsgBoxAnswerer_cls::Set(mBoxAnswerer);
        wxFileDialogEX::SetAnswerer(mFileAnswerer);
        MainGLCanvas_cls::msCFBOSizeIndex.mValue = mSavedFBOSizeIndex;
        MainWindowTest::TearDown();
    }

    // A menu command as the menu bar sends it.
    void Menu(int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        mpFrame->ProcessWindowEvent(command);
        TestSupport::PumpEvents(20);
    }
    // A button of a window, clicked.
    static void Click(wxWindow* parent, int id) {
        wxWindow* button = parent->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    PlayCtrlGUI_cls* PlayPanel() const { return mpTime->mpCPlayCtrlGUI; }

    // The files of the sequence in the layout the loader starts with.
    void WriteSequence() {
        for (int f = 0; f < kFiles; ++f) {
            std::vector<float> xyz, v(3 * kParticles, 0.0f), r(kParticles, 0.04f), v1(kParticles, 0.0f);
            std::vector<unsigned char> type(kParticles, 0);
            std::vector<int> id(kParticles);
            for (int i = 0; i < kNx; ++i)
                for (int j = 0; j < kNy; ++j)
                    for (int k = 0; k < kNz; ++k) {
                        xyz.push_back(-0.95f + 0.1f * i + 0.05f * f);
                        xyz.push_back(-0.7f + 0.1f * j);
                        xyz.push_back(-0.45f + 0.1f * k);
                    }
            for (int i = 0; i < kParticles; ++i) id[i] = i;
            const BasicDataPointers_cls p(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr,
                                          v1.data(), nullptr, type.data(), id.data());
            ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(
                mData.WxFile("cube_" + std::to_string(100 + f) + ".dat"), 0, {0, 1}, {0, 1, 5, 6, 7, 8},
                0.5 * f, kParticles, 1, p));
        }
    }

    // The view's picture of the frame, painted again now.
    wxImage Picture(int frame) {
        mpTime->SetInterpStepNative(0, 0);
        mpTime->SetFrameNative(frame, 0);
        EXPECT_TRUE(PaintLoadedFrame(mpView, frame));
        TestSupport::PumpEvents(60);
        return ScreenGrab::Client(mpView);
    }
    // Pixels of a saved file that are not the view's picture: any
    // difference counts, except under the soft edges of the overlay's
    // texts (partly transparent: the saver blends them by its own rule, the
    // screen by GL's), where only one beyond a quarter of the range does,
    // and under the label (the picture without it, withoutLabel, differs
    // there): its partly transparent texels may round a level apart.
    int FileMismatches(const wxImage& file, const wxImage& screen, const wxImage& withoutLabel) {
        if (!file.IsOk() || file.GetSize() != screen.GetSize() || withoutLabel.GetSize() != screen.GetSize())
            return -1;
        EXPECT_TRUE(mpView->SetCurrent(*mpView->mpCGLContext));
        const GLTest::Image overlay = GLTest::ReadTexture(mpView->mpCFBOOverlay->mTexture);
        if (overlay.Width() != kViewWidth) return -1;
        int count = 0;
        const unsigned char* p = file.GetData();
        const unsigned char* q = screen.GetData();
        const unsigned char* n = withoutLabel.GetData();
        for (int y = kViewHeight - 1; y >= 0; --y)
            for (int x = 0; x < kViewWidth; ++x, p += 3, q += 3, n += 3) {
                const unsigned char alpha = overlay.At(x, y).a;
                const bool label = q[0] != n[0] || q[1] != n[1] || q[2] != n[2] || p[0] != n[0] ||
                                   p[1] != n[1] || p[2] != n[2];
                const int tolerance = alpha != 0 && alpha != 255 ? 64 : label ? 1 : 0;
                count += std::abs(p[0] - q[0]) > tolerance || std::abs(p[1] - q[1]) > tolerance ||
                         std::abs(p[2] - q[2]) > tolerance;
            }
        return count;
    }

    // The label's letters in the picture, centred where its placement
    // projects (the letters' box is centred on it across, and holds it
    // upright).
    void ExpectLabelAt(const wxImage& with, const wxImage& without, const wxPoint& at) {
        const LabelPixels label = FindLabel(with, without);
        EXPECT_GT(label.count, 100) << "the label's letters";
        EXPECT_NEAR((label.left + label.right) / 2.0, at.x, 4)
            << label.left << " .. " << label.right << " across, " << at.x;
        EXPECT_LE(label.top, at.y);
        EXPECT_GE(label.bottom, at.y);
        EXPECT_GT(label.right - label.left, 3 * (label.bottom - label.top)) << "one line of text";
    }

    // The row of the form whose label is the text.
    static int Row(MultiInputPanel_cls* form, const wxString& label) {
        for (int i = 0; i < form->GetItemCount(); ++i)
            if (form->GetPCItem(i)->mStrLabel == label) return i;
        return -1;
    }
    static int RowOf(MultiInputPanel_cls* form, const void* value) {
        for (int i = 0; i < form->GetItemCount(); ++i)
            if (form->GetPCItem(i)->mpValue == value) return i;
        return -1;
    }

public:
    // Notes the frame each paint of the view is for.
    void OnViewPaint(wxPaintEvent& event) {
        mPaintedFrames.push_back(mpTime->mFrame);
        event.Skip();
    }

protected:
    // The placement of a filter at frame 0.
    std::vector<double> Centre(FilterBase_cls* filter) {
        return filter->GetPCData()->mpCTrans->GetInterpolatedValue(mpTime->GetDoubleIndex(0, 0));
    }
    std::vector<double> CameraAt(int frame) {
        return mpMain->mpCCameraPath->mpCTrans->GetInterpolatedValue(mpTime->GetDoubleIndex(frame, 0));
    }

    MainGLCanvas_cls* mpView = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
    unsigned mSavedFBOSizeIndex = 0;
    MsgBoxAnswerer_cls::Function mBoxAnswerer;
    wxFileDialogEX::Answerer mFileAnswerer;
    std::vector<wxString> mBoxes;
    std::vector<wxString> mFileRequests;
    std::vector<int> mPaintedFrames;
    wxString mStrChosen;
    wxString mStrYesTo;  // the question answered Yes
    DataTest::TempDir mData;
    DataTest::TempDir mOut;
};

TEST_F(UserSession, OpenPlayColourFilterKeySaveAndReopen) {
    // The view as the screen shows its eye buffer, with only the scene in it.
    ShowSceneOnly(mpView);
    MainGLCanvas_cls::msCFBOSizeIndex.mValue = 0;
    ASSERT_EQ(MainGLCanvas_cls::GetFBOTableSize(), kEyeBufferSize);
    ASSERT_TRUE(SizeView(mpView, kViewWidth, kViewHeight))
        << mpView->GetClientSize().x << " x " << mpView->GetClientSize().y;
    const wxImage empty = Picture(0);

    {
        SCOPED_TRACE("1: the sequence opens in the Data Loader");
        WriteSequence();
        Menu(ID_LOAD_DATA);
        DataLoaderGUI_cls* dialog = mpMain->mpCDataLoader->mpCDialog.get();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        EXPECT_EQ(dialog->GetTitle(), "Data Loader");
        EXPECT_EQ(mpMain->mpCDataLoader->GetVBodyGrammer(), (std::vector<int>{0, 1, 5, 6, 7, 8}));
        mStrChosen = mData.WxFile("cube_100.dat");
        Click(dialog, DataLoaderGUI_cls::ID_OPEN_FILE);
        EXPECT_FALSE(dialog->IsShown());
        ASSERT_EQ(static_cast<int>(mpTime->MaxFrame.mValue), kFiles - 1);
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), mStrChosen);
        const wxImage first = Picture(0);
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence()->GetPCSnap(0)->mpCBlock->mPNum,
                  kParticles);
        EXPECT_GT(Drawn(first), Drawn(empty) + 5000) << "the particles are in the picture";
    }

    {
        SCOPED_TRACE("2: playing advances the frames and repaints each");
        mpTime->Repeat.mValue = false;
        EXPECT_EQ(mpTime->WAMin.mValue, 0u);
        EXPECT_EQ(static_cast<int>(mpTime->WAMax.mValue), kFiles - 1);
        const int paints = mpView->mPaintCount;
        mPaintedFrames.clear();
        mpView->Bind(wxEVT_PAINT, &UserSession::OnViewPaint, this);
        Click(PlayPanel(), PlayCtrlGUI_cls::ID_PLAY_FORWARD);
        EXPECT_TRUE(mpTime->mbPlaying);
        const bool ended = TestSupport::PumpUntil(
            [&] { return !mpTime->mbPlaying && mpView->mDrawnFrameIndex == kFiles - 1; });
        mpView->Unbind(wxEVT_PAINT, &UserSession::OnViewPaint, this);
        ASSERT_TRUE(ended);
        EXPECT_EQ(mpTime->mFrame, kFiles - 1);
        EXPECT_GE(mpView->mPaintCount - paints, kFiles - 1);
        std::vector<int> frames = mPaintedFrames;
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4})) << "from the shown frame 0 on, each one in order";
        EXPECT_GT(Differing(Picture(0), Picture(3)), 100) << "the particles move";
    }

    GLAttribute_cls* type0 = mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence()->mApCGLAttribute[0];
    ColorCurve_cls* curve = type0->mpCClrCurve;
    {
        SCOPED_TRACE("3: type 0 coloured by a curve");
        const wxImage before = Picture(0);
        ASSERT_NE(type0->mpCGUI, nullptr) << "the attribute page";
        ColorCurveBtn_cls* swatch = type0->mpCGUI->mApCSwatch[0];
        ASSERT_EQ(swatch->GetPCColorCurve(), curve);
        // The on/off strip at the swatch's left end switches the curve on
        // and opens the editor on it.
        wxMouseEvent press = FormTest::MouseAt(swatch, wxEVT_LEFT_DOWN, 5, 5, true);
        swatch->ProcessWindowEvent(press);
        ColorCurveCtrl_cls* editors = mpMain->mpCColorCurveCtrl;
        ASSERT_TRUE(TestSupport::PumpUntil(
            [&] { return editors->mpCColorCurveGUI && editors->mpCColorCurveGUI->IsShownOnScreen(); }));
        EXPECT_TRUE(curve->mCUseColorCurve.mValue);
        EXPECT_EQ(editors->mpCColorCurveLinked, curve);
        ColorCurveTemplate_cls* templates = editors->mpCColorCurveGUI->mpCTemplate;
        ASSERT_EQ(templates->mApCTemplateCurve[kColdColor]->mstrName, "Cold Color");
        wxWindow* preview = templates->mApCTemplateBtn[kColdColor];
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent e = FormTest::MouseAt(preview, type, 50, 5, type == wxEVT_LEFT_DOWN);
            preview->ProcessWindowEvent(e);
        }
        TestSupport::PumpEvents(30);
        float rgba[4];
        curve->GetColor4fNormal(rgba, 0.0f);
        EXPECT_EQ(std::vector<float>(rgba, rgba + 4), (std::vector<float>{0, 0, 1, 1}));
        editors->mpCColorCurveGUI->CloseEXKey(wxID_CANCEL);
        const wxImage after = Picture(0);
        EXPECT_EQ(Blue(before), 0);
        EXPECT_GT(Blue(after), Drawn(after) / 2) << "value 0 is the curve's blue";
    }

    FilterCtrl_cls* const* lists = mpMain->mpCFilterCtrl;
    {
        SCOPED_TRACE("4: a Boolean region hides the particles outside it");
        const int all = Drawn(Picture(0));
        Menu(ID_FILTER_ADD_BOOLEAN);
        ASSERT_EQ(lists[0]->GetFilterCount(), 1);
        auto* boolean = dynamic_cast<FilterBoolean_cls*>(lists[0]->GetIterN(0));
        ASSERT_NE(boolean, nullptr);
        const int unitBox = Drawn(Picture(0));
        EXPECT_LT(unitBox, all) << "the unit box about the origin keeps the middle";
        // The box moved half a unit along x in its form: fewer particles
        // fall inside it.
        MultiInputPanel_cls* form = boolean->mpCFilterGUI->mpCMInputPanel;
        const int t = Row(form, "T");
        ASSERT_GE(t, 0);
        FormTest::TypeAndEnter(form->GetPCwxWindow(t + 1), "0.5");
        TestSupport::PumpEvents(30);
        EXPECT_EQ(Centre(boolean), (std::vector<double>{0.5, 0, 0}));
        const wxImage moved = Picture(0);
        EXPECT_LT(Drawn(moved), unitBox);
        EXPECT_GT(Blue(moved), 500) << "the particles inside are still drawn";
    }

    {
        SCOPED_TRACE("5: a text label");
        const wxImage without = Picture(0);
        Menu(ID_FILTER_ADD_TEXT);
        ASSERT_EQ(lists[1]->GetFilterCount(), 1);
        auto* label = dynamic_cast<FilterText_cls*>(lists[1]->GetIterN(0));
        ASSERT_NE(label, nullptr);
        // Its text and font typed into their rows, and placed above the
        // cube at half size.
        auto* gui = static_cast<FilterTextGUI_cls*>(label->mpCFilterGUI);
        MultiInputPanel_cls* form = gui->mpCMInputPanel;
        FormTest::TypeAndEnter(form->GetPCwxWindow(gui->mRowText), kLabelText);
        FormTest::TypeAndEnter(form->GetPCwxWindow(gui->mRowFont), kLabelFont);
        const int s = Row(form, "S");
        const int t = Row(form, "T");
        ASSERT_TRUE(s >= 0 && t >= 0);
        for (int i = 1; i <= 3; ++i) FormTest::TypeAndEnter(form->GetPCwxWindow(s + i), "0.5");
        FormTest::TypeAndEnter(form->GetPCwxWindow(t + 2), "1");
        TestSupport::PumpEvents(30);
        FilterTextData_cls* data = label->GetPCTextData();
        EXPECT_EQ(data->mCTextText.mStrItem, kLabelText);
        EXPECT_EQ(data->mCFontDesc.mStrItem, kLabelFont);
        EXPECT_EQ(Centre(label), (std::vector<double>{0, 1, 0}));
        const wxImage with = Picture(0);
        EXPECT_EQ(label->mCachedText, kLabelText) << "the drawn texture is of the text";
        EXPECT_EQ(label->mCachedFont, kLabelFont);
        ExpectLabelAt(with, without, ProjectInView(mpView, Centre(label).data()));
    }

    std::vector<std::vector<double>> path;
    {
        SCOPED_TRACE("6: the camera keyed at two frames");
        // The clock icons of the camera's position and turn rows on the
        // timeline make them change over time.
        for (ParamGroup_cls* group : {mpMain->mpCCameraPath->mpCTrans, mpMain->mpCCameraPath->mpCRot}) {
            ASSERT_FALSE(group->GetPCParam(0)->IsTimeDependent());
            wxWindow* icon = group->mVpCParamPanel[0]->mpCTimeIcon;
            for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
                wxMouseEvent e = FormTest::MouseAt(icon, type, 3, 3, type == wxEVT_LEFT_DOWN);
                e.SetId(icon->GetId());
                icon->ProcessWindowEvent(e);
            }
            ASSERT_TRUE(TestSupport::PumpUntil([&] { return group->GetPCParam(0)->IsTimeDependent(); }));
        }
        Click(PlayPanel(), PlayCtrlGUI_cls::ID_TO_START);
        ASSERT_EQ(mpTime->mFrame, 0);
        Menu(ID_SET_KEY_POS_ROT);
        const double* eye = mpView->mCCamera.mCPosition.mAPos;
        const std::vector<double> near(eye, eye + 3);
        const double nearDistance = mpView->mCCamera.GetDistanceToAnc();
        const wxImage closer = Picture(0);
        // Three notches of the wheel take the camera back from its pivot.
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(mpView);
        wheel.SetPosition(wxPoint(kViewWidth / 2, kViewHeight / 2));
        wheel.m_wheelRotation = 3 * 120;
        wheel.m_wheelDelta = 120;
        mpView->GetEventHandler()->ProcessEvent(wheel);
        Click(PlayPanel(), PlayCtrlGUI_cls::ID_TO_END);
        ASSERT_EQ(mpTime->mFrame, kFiles - 1);
        const wxImage farther = Picture(kFiles - 1);
        EXPECT_LT(Drawn(farther), Drawn(closer)) << "the cube looks smaller";
        const double farDistance = mpView->mCCamera.GetDistanceToAnc();
        EXPECT_GT(farDistance, 1.2 * nearDistance);
        Menu(ID_SET_KEY_POS_ROT);
        const std::vector<double> far(eye, eye + 3);

        for (int f = 0; f < kFiles; ++f) path.push_back(CameraAt(f));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(path[0][i], near[i], 1e-6) << i;
            EXPECT_NEAR(path[kFiles - 1][i], far[i], 1e-6) << i;
        }
        // Between the keys the camera stays on the line from the nearer key
        // to the farther one and goes back along it frame by frame.
        ASSERT_GT(std::fabs(far[0] - near[0]), 0.1);
        double previous = 0.0;
        for (int f = 1; f < kFiles - 1; ++f) {
            SCOPED_TRACE(f);
            const double s = (path[f][0] - near[0]) / (far[0] - near[0]);
            EXPECT_GT(s, previous);
            EXPECT_LT(s, 1.0);
            for (int i = 1; i < 3; ++i) EXPECT_NEAR(path[f][i], near[i] + s * (far[i] - near[i]), 1e-6) << i;
            previous = s;
        }
    }

    ImgSequence_cls* sequence = mpMain->mpCImgSequence;
    {
        SCOPED_TRACE("7: the work area saved as an image sequence");
        Menu(ID_SAVE_IMGSEQ);
        ImgSequenceGUI_cls* dialog = sequence->mpCImgSequenceGUI.get();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        MultiInputPanel_cls* form = dialog->mpCMInputPanel;
        const int format = RowOf(form, &sequence->mCFileSequence.mStrFormat);
        const int width = RowOf(form, &sequence->mOutputWidth);
        const int height = RowOf(form, &sequence->mOutputHeight);
        ASSERT_TRUE(format >= 0 && width >= 0 && height >= 0);
        FormTest::TypeText(form->GetPCwxWindow(format), mOut.WxFile("Frame%04d.png"));
        FormTest::TypeText(form->GetPCwxWindow(width), wxString::Format("%d", kViewWidth));
        FormTest::TypeText(form->GetPCwxWindow(height), wxString::Format("%d", kViewHeight));
        // Asked, the view follows the camera path while the files are made.
        mStrYesTo = "Panel 0 is not linked to camera";
        Click(dialog, ImgSequenceGUI_cls::ID_RENDER);
        ASSERT_TRUE(sequence->mbRendering);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !sequence->mbRendering && !mpTime->mbPlaying; }));
        GCImgIO.WaitForSave();
        TestSupport::PumpEvents(50);
        EXPECT_EQ(mBoxes, std::vector<wxString>{"Save Image Sequence: " + mStrYesTo});
        mBoxes.clear();
        wxArrayString found;
        wxDir::GetAllFiles(mOut.WxFile(""), &found, "Frame*", wxDIR_FILES);
        found.Sort();
        ASSERT_EQ(found.size(), static_cast<size_t>(kFiles));
        EXPECT_EQ(found[2].AfterLast('/'), "Frame0002.png");
        Click(dialog, wxID_CANCEL);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !dialog->IsShown(); }));
        // The camera goes back from file to file, as keyed; each file is
        // the view's picture of its frame.
        int previous = kViewWidth * kViewHeight;
        for (int f = 0; f < kFiles; ++f) {
            SCOPED_TRACE(f);
            const wxImage file(found[f]);
            ASSERT_TRUE(file.IsOk());
            EXPECT_LT(Drawn(file), previous);
            previous = Drawn(file);
            if (f == 1) {
                ConfItemBOOL_cls& shown = lists[1]->GetIterN(0)->GetPCData()->mCFilterValid;
                shown.mValue = false;
                const wxImage withoutLabel = Picture(f);
                shown.mValue = true;
                const wxImage view = Picture(f);
                EXPECT_EQ(FileMismatches(file, view, withoutLabel), 0);
            }
        }
    }

    {
        SCOPED_TRACE("8: a POV-Ray snapshot exported and rendered");
        ASSERT_TRUE(PovRayTest::Available()) << PovRayTest::kPovRay << " is needed";
        PovRayCtrl_cls* pov = mpMain->mpCPovRayCtrl;
        const wxString folder = mOut.WxFile("POV");
        ASSERT_TRUE(wxMkdir(folder));
        // The working folder typed into the POV-Ray dialog; its lamps say
        // the renderer and the folder are there.
        Menu(ID_OPEN_POVRAY);
        PovRayGUI_cls* dialog = pov->mpCPovRayGUI.get();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        FormTest::TypeText(dialog->mpCTextPathPov, PovRayTest::kPovRay);
        FormTest::TypeText(dialog->mpCTextPathWork, folder);
        EXPECT_TRUE(dialog->CheckFileExistencePov());
        EXPECT_TRUE(dialog->CheckFileExistenceWorkdir());
        Menu(ID_POV_EXPORT_SNAP);
        const wxString base = pov->GetFileStr(0, 0, -1);
        EXPECT_EQ(base, folder + "/povsnap0000");
        EXPECT_TRUE(wxFileExists(base + ".ini"));
        EXPECT_TRUE(wxFileExists(base + ".pov"));
        const std::string scene = PovRayTest::ReadFile(std::string((base + ".pov").utf8_str()));
        EXPECT_NE(scene.find("SP0(<"), std::string::npos) << "the particles";
        EXPECT_NE(scene.find(("\"" + kLabelText + "\"").utf8_string()), std::string::npos) << "the label";
        EXPECT_TRUE(mBoxes.empty()) << mBoxes.front();

        // Rendered: exported again, then the renderer runs on its own
        // thread. A renderer that gave up before its worker threads started
        // (a loaded machine) is run again.
        wxImage rendered;
        for (int attempt = 0; attempt < 3; ++attempt) {
            mBoxes.clear();
            wxRemoveFile(base + ".png");
            Menu(ID_POV_RENDER_SNAP);
            ASSERT_TRUE(TestSupport::PumpUntil(
                [&] { return pov->mbPovRayIdle && pov->mpCThreadPovRay.load() == nullptr; }, 120000));
            TestSupport::PumpEvents(20);
            if (mBoxes.empty() || !PovRayTest::IsThreadStartupTimeout(std::string(mBoxes.front().utf8_str())))
                break;
        }
        EXPECT_TRUE(mBoxes.empty()) << mBoxes.front();
        ASSERT_TRUE(wxFileExists(base + ".png"));
        ASSERT_TRUE(rendered.LoadFile(base + ".png", wxBITMAP_TYPE_PNG));
        EXPECT_EQ(rendered.GetSize(), wxSize(640, 480)) << "the format's size";
        // The spheres take their type's material (gold by default; the
        // curve coloured the view's points), the label its grey.
        EXPECT_GT(Gold(rendered), 5000) << "the particles";
        EXPECT_GT(Grey(rendered), 1000) << "the label";
        dialog->CloseEXKey(wxID_CANCEL);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !dialog->IsShown(); }));
    }

    {
        SCOPED_TRACE("8b: a POV-Ray animation of the five frames");
        PovRayCtrl_cls* pov = mpMain->mpCPovRayCtrl;
        mBoxes.clear();
        Menu(ID_POV_EXPORT_ANIM);
        ASSERT_TRUE(pov->mbExportingAnim);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return !pov->mbExportingAnim && !mpTime->mbPlaying; }));
        TestSupport::PumpEvents(20);
        EXPECT_TRUE(mBoxes.empty()) << mBoxes.front();
        // One scene per frame, each of its own frame: the camera and the
        // particles move, so no two are alike.
        std::vector<std::string> scenes;
        for (int i = 0;; ++i) {
            const wxString name = mOut.WxFile(CNumber_cls::PrintfStd("POV/povanim%04d.pov", i));
            if (!wxFileExists(name)) break;
            scenes.push_back(PovRayTest::ReadFile(std::string(name.utf8_str())));
        }
        ASSERT_EQ(scenes.size(), static_cast<size_t>(kFiles));
        for (size_t i = 0; i < scenes.size(); ++i) {
            EXPECT_NE(scenes[i].find("SP0(<"), std::string::npos) << i;
            for (size_t j = 0; j < i; ++j) EXPECT_NE(scenes[i], scenes[j]) << j << " and " << i;
        }
    }

    {
        SCOPED_TRACE("9: saved, closed and opened again");
        const wxImage shown = Picture(2);
        ASSERT_GT(Blue(shown), 500);
        const wxString project = mOut.WxFile("session.kvp");
        mStrChosen = project;
        Menu(ID_SAVE_PROJECT_AS);
        ASSERT_TRUE(wxFileExists(project));
        const wxString text = ReadText(project);
        EXPECT_EQ(mpFrame->GetTitle(), "Kestrune3 - " + project);

        Menu(ID_CLOSE_DATA);
        EXPECT_TRUE(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath().empty());
        Menu(ID_OPEN_PROJECT);
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), mData.WxFile("cube_100.dat"));
        ASSERT_EQ(static_cast<int>(mpTime->MaxFrame.mValue), kFiles - 1);
        EXPECT_EQ(mpMain->GetProjectText(true), text) << "what was read is what is written again";

        // The curve.
        type0 = mpMain->mpCPDataSeqCtrl->GetPCActiveFileSequence()->mApCGLAttribute[0];
        EXPECT_TRUE(type0->mpCClrCurve->mCUseColorCurve.mValue);
        float rgba[4];
        type0->mpCClrCurve->GetColor4fNormal(rgba, 0.0f);
        EXPECT_EQ(std::vector<float>(rgba, rgba + 4), (std::vector<float>{0, 0, 1, 1}));
        type0->mpCClrCurve->GetColor4fNormal(rgba, 1.0f);
        EXPECT_EQ(std::vector<float>(rgba, rgba + 4), (std::vector<float>{0, 1, 1, 1}));
        // The filters.
        ASSERT_EQ(lists[0]->GetFilterCount(), 1);
        ASSERT_EQ(lists[0]->GetIterN(0)->GetType(), FILTER_BOOLEAN);
        EXPECT_EQ(Centre(lists[0]->GetIterN(0)), (std::vector<double>{0.5, 0, 0}));
        ASSERT_EQ(lists[1]->GetFilterCount(), 1);
        EXPECT_EQ(lists[1]->GetIterN(0)->GetType(), FILTER_TEXT);
        EXPECT_EQ(lists[2]->GetFilterCount(), 0);
        // The camera keys.
        for (int f = 0; f < kFiles; ++f) {
            const std::vector<double> now = CameraAt(f);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(now[i], path[f][i], 1e-6) << f << " " << i;
        }
        // The label, with its text and font.
        auto* label = dynamic_cast<FilterText_cls*>(lists[1]->GetIterN(0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetPCTextData()->mCTextText.mStrItem, kLabelText);
        EXPECT_EQ(label->GetPCTextData()->mCFontDesc.mStrItem, kLabelFont);
        // The same frame, the same pixels; the label in them where its
        // placement projects, drawn in its font.
        const wxImage again = Picture(2);
        EXPECT_EQ(Differing(again, shown, 0), 0) << Differing(again, shown, 8);
        EXPECT_EQ(label->mCachedText, kLabelText);
        EXPECT_EQ(label->mCachedFont, kLabelFont);
        ConfItemBOOL_cls& valid = label->GetPCData()->mCFilterValid;
        valid.mValue = false;
        const wxImage withoutLabel = Picture(2);
        valid.mValue = true;
        ExpectLabelAt(again, withoutLabel, ProjectInView(mpView, Centre(label).data()));
    }
    {
        SCOPED_TRACE("10: a junk project and a junk text file are refused");
        const wxString title = mpFrame->GetTitle();
        const wxString data = mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath();
        const wxString junk = mOut.WxFile("junk.kvp");
        {
            wxFFile file(junk, "w");
            ASSERT_TRUE(file.IsOpened());
            file.Write(wxString("DataLoadDataType=banana\nFilterType=77\n"));
        }
        mStrChosen = junk;
        Menu(ID_OPEN_PROJECT);
        ASSERT_EQ(mBoxes.size(), 1u);
        EXPECT_NE(mBoxes[0].find("DataLoadDataType=banana"), wxString::npos) << mBoxes[0];
        EXPECT_EQ(mpFrame->GetTitle(), title);
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), data);
        EXPECT_EQ(lists[0]->GetFilterCount(), 1);
        EXPECT_EQ(lists[1]->GetFilterCount(), 1);
        mBoxes.clear();

        const wxString words = mOut.WxFile("words.txt");
        {
            wxFFile file(words, "w");
            ASSERT_TRUE(file.IsOpened());
            file.Write(wxString("just some words\nNaN\n1e999\n"));
        }
        mpMain->mpCDataLoader->ReadStrLine("DataLoadDataType=1");
        Menu(ID_LOAD_DATA);
        DataLoaderGUI_cls* dialog = mpMain->mpCDataLoader->mpCDialog.get();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        mStrChosen = words;
        Click(dialog, DataLoaderGUI_cls::ID_OPEN_FILE);
        TestSupport::PumpEvents(20);
        ASSERT_EQ(mBoxes.size(), 1u);
        EXPECT_NE(mBoxes[0].find("just some words"), wxString::npos) << mBoxes[0];
        EXPECT_EQ(mpMain->mpCPDataSeqCtrl->GetStrActiveFileSequencePath(), data);
        EXPECT_EQ(static_cast<int>(mpTime->MaxFrame.mValue), kFiles - 1);
        mBoxes.clear();
        if (dialog->IsShown()) dialog->Show(false);
        mpMain->mpCDataLoader->ReadStrLine("DataLoadDataType=0");
    }
    EXPECT_EQ(mFileRequests, (std::vector<wxString>{"Coose first file", "Select a file", "Select a project file",
                                                    "Select a project file", "Coose first file"}));
    EXPECT_TRUE(mBoxes.empty()) << mBoxes.front();
}

}  // namespace
