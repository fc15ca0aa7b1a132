// The colour swatch, the colour clipboard texts, the colour-curve editor and
// its templates: what a click, a copy and a paste do to a curve, that each
// change is one undo step, and that a deleted curve leaves no link behind.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "anim/clsGraphPanel.h"
#include "anim/clsParamGroup.h"
#include "app/clsCommandIds.h"
#include "gui/FormTestSupport.h"
#include "gui/clsBitmapPanel.h"
#include "gui/clsButtonEX.h"
#include "gui/clsClipboardText.h"
#include "gui/clsFileDialogEX.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"
#include "render/clsColorCurveTemplate.h"

using namespace FormTest;

namespace {

// Fixture with a shown frame, a colour-curve control whose editor is built but not opened, a
// colour dialog put in the global pointer, and two curves, A and B. Tests place swatches on the
// frame, send them mouse or menu events directly, then compare the curve, the number of undo steps
// and the number of requests to open the editor.
class ColorCurveBtnTest : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "swatches", wxPoint(20, 20), wxSize(400, 200));
        // The frame stands in for the main window: it only counts the requests to open the editor.
        // A test that needs the editor on screen calls OpenWindow itself.
        mpFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { ++mOpenCount; }, ID_OPEN_COLOR_CURVE);
        mpCtrl = std::make_unique<ColorCurveCtrl_cls>(nullptr);
        // Swatches have no pointer to the control in their constructor; they reach it through this
        // static link, so it is set before the first swatch is made.
        ColorCurveBtn_cls::mspCColorCurveCtrlLinked = mpCtrl.get();
        mpCtrl->InitGUI(mpFrame);
        mpFrame->Show();
        // The global dialog pointer is saved here and put back in TearDown, so that other tests in
        // the process find it as it was.
        mSavedDialog = GpCClrDialog;
        mpDialog = std::make_unique<wxColourDialogEX>(mpFrame, *wxBLACK, true);
        GpCClrDialog = mpDialog.get();
        // Curves made at scene time 0 run from green to red.
        mpA = std::make_unique<ColorCurve_cls>("SwatchA", "A", "1 0.8 0.2 1");
        mpB = std::make_unique<ColorCurve_cls>("SwatchB", "B", "0.1 0.2 0.3 0.4");
        // Whatever the construction above recorded is dropped, so a test can expect exactly one
        // step after its first edit.
        UndoTest::ResetUndoList();
    }
    // The order matters. The global pointer is restored before the dialog it names is deleted. The
    // curves go while the swatches still exist, which relies on a deleted curve clearing the links
    // to it.
    void TearDown() override {
        GpCClrDialog = mSavedDialog;
        mpDialog.reset();
        mpA.reset();
        mpB.reset();
        // Destroy only schedules the deletion of a top-level window, so events are pumped to let
        // it happen before the control is released.
        mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        mpCtrl.reset();
        UndoTest::ResetUndoList();
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    // The swatch is a child of the frame, which deletes it, so tests keep plain pointers. The
    // width of 200 gives the clicks their meaning: x = 5 falls on the left strip and x = 100
    // beside it.
    ColorCurveBtn_cls* Swatch(ColorCurve_cls* curve, bool interactive, bool toggle, bool button) {
        auto* swatch = new ColorCurveBtn_cls(mpFrame, curve, interactive, toggle, button);
        swatch->SetSize(200, 20);
        return swatch;
    }
    // Only the press is sent, without a release, so a swatch has to act on the button going down.
    // Settle then lets the follow-up events run before the test looks at the result.
    static void Click(wxWindow* window, int x) {
        wxMouseEvent press = MouseAt(window, wxEVT_LEFT_DOWN, x, 10, true);
        window->ProcessWindowEvent(press);
        Settle();
    }
    // The value is an array of four floats, so the two pointers give a vector of RGBA that
    // compares component by component.
    static std::vector<float> Constant(const ColorCurve_cls& c) {
        return {c.mCConstantColor.mValue, c.mCConstantColor.mValue + 4};
    }
    // The keys of the four channels, without the group's name.
    static wxString Keys(const ColorCurve_cls& c) {
        // The first line holds the group's name, such as "SwatchB ColorCurve". Without it, the
        // keys of two differently named curves can be compared as text.
        wxString text = c.mpCParamGroup->Serialize();
        return text.AfterFirst('\n');
    }

    wxFrame* mpFrame = nullptr;
    std::unique_ptr<ColorCurveCtrl_cls> mpCtrl;
    std::unique_ptr<wxColourDialogEX> mpDialog;
    wxColourDialogEX* mSavedDialog = nullptr;
    std::unique_ptr<ColorCurve_cls> mpA;
    std::unique_ptr<ColorCurve_cls> mpB;
    int mOpenCount = 0;
};

// With the use flag off, a swatch copies its constant colour as a COLOR line; with the flag on it
// copies the whole key block instead, as CurveTextReplacesTheKeysOnly shows.
TEST_F(ColorCurveBtnTest, ConstantColourTextCopiesAndPastes) {
    ColorCurveBtn_cls* from = Swatch(mpA.get(), true, true, false);
    ColorCurveBtn_cls* to = Swatch(mpB.get(), true, true, false);
    EXPECT_EQ(from->GetColorText(), "COLOR=1.000000 0.800000 0.200000 1.000000\n");

    // Through the real clipboard, as the menu items do it.
    wxCommandEvent copy(wxEVT_MENU, ColorCurveBtn_cls::ID_COPY_COLOR);
    from->ProcessWindowEvent(copy);
    wxCommandEvent paste(wxEVT_MENU, ColorCurveBtn_cls::ID_PASTE_COLOR);
    to->ProcessWindowEvent(paste);
    EXPECT_EQ(Constant(*mpB), Constant(*mpA));
    EXPECT_EQ(UndoSteps(), 1);
    // One undo must bring back all four components, so the paste may not be recorded as four
    // separate steps.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(Constant(*mpB), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

    // The defaults are 0.5 0.5 0.5 1 and do not come from the curve: "COLOR=abc" follows a case
    // that left 0 0 1 1, yet gives 0 0.5 0.5 1. In "0.5 0.5 x 1" the x reads as 0 and stops the
    // reading, so the final 1 is the default alpha and not the number in the text.
    const struct {
        const char* text;
        std::vector<float> color;
    } cases[] = {{"COLOR=0 0 1", {0, 0, 1, 1}},            // missing values keep the defaults
                 {"COLOR=abc", {0, 0.5f, 0.5f, 1}},        // a non-number reads 0 and ends it
                 {"COLOR=0.5 0.5 x 1", {0.5f, 0.5f, 0, 1}},
                 {"COLOR=0.25 0.5 0.75 0.5\r\n", {0.25f, 0.5f, 0.75f, 0.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(to->PasteColorText(c.text));
        EXPECT_EQ(Constant(*mpB), c.color);
    }
    mpB->mCUseColorCurve.mValue = true;
    EXPECT_TRUE(to->PasteColorText("COLOR=1 1 1 1"));
    EXPECT_TRUE(mpB->mCUseColorCurve.mValue) << "the use flag stays";
    const size_t steps = GCUndoList.GetSize();
    // The keyword respects case, so the lower-case text is refused as a whole.
    EXPECT_FALSE(to->PasteColorText("color=1 1 1 1"));
    EXPECT_EQ(GCUndoList.GetSize(), steps) << "other text changes nothing";
}

// What another program may put on the clipboard: bytes that are not UTF-8
// or that encode no character are no text, and the paste changes nothing.
TEST(ClipboardTextTest, BytesDecodeStrictly) {
    // The length 14 is given because a string built from the literal alone would stop at the NUL:
    // 13 characters of text plus the NUL itself. The decoded text must come out without it.
    const struct {
        std::string bytes;
        bool good;
        const char* utf8;
    } cases[] = {
        {"COLOR=0 0 1 1", true, "COLOR=0 0 1 1"},
        {std::string("COLOR=1 1 1 1\0", 14), true, "COLOR=1 1 1 1"},  // a trailing NUL
        {"\xC3\xA9 \xF4\x8F\xBF\xBF", true, "\xC3\xA9 \xF4\x8F\xBF\xBF"},  // up to U+10FFFF
        {"COLOR=\xF4\x90\x80\x80", false, ""},  // above U+10FFFF
        {"\xED\xA0\x80", false, ""},              // a surrogate
        {"\xC0\xAF", false, ""},                   // an overlong form
        {"COLOR=1 \xE2\x82", false, ""},           // a cut sequence
        {"\xFF", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The output starts out filled, so a failed decode has to empty it; otherwise a caller
        // could go on with old text.
        wxString text = "left over";
        EXPECT_EQ(ClipboardText_cls::FromBytes(c.bytes, text), c.good);
        EXPECT_EQ(text.utf8_string(), c.utf8);
    }
}

TEST_F(ColorCurveBtnTest, PasteOfBytesBeyondUnicodeChangesNothing) {
    ColorCurveBtn_cls* to = Swatch(mpB.get(), true, true, false);
    const auto putBytes = [](const std::string& bytes) {
        ASSERT_TRUE(wxTheClipboard->Open());
        // The bytes are offered under the raw format name rather than as a wxTextDataObject,
        // because a text object would start from a valid wxString and could not carry these
        // sequences.
        auto* raw = new wxCustomDataObject(wxDataFormat("UTF8_STRING"));
        raw->SetData(bytes.size(), bytes.data());
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(raw);
        wxTheClipboard->Close();
    };
    const std::vector<float> before = Constant(*mpB);
    wxCommandEvent paste(wxEVT_MENU, ColorCurveBtn_cls::ID_PASTE_COLOR);
    // The second text has two readable numbers before the bad bytes. It must be refused whole, not
    // read as 0 0 with defaults for the rest.
    for (const std::string bytes : {"COLOR=\xF4\x90\x80\x80", "COLOR=0 0 \xF4\x90\x80\x80 1"}) {
        putBytes(bytes);
        to->ProcessWindowEvent(paste);
        EXPECT_EQ(Constant(*mpB), before);
        EXPECT_EQ(UndoSteps(), 0);
    }
    // The same path takes well-formed bytes from any program.
    putBytes("COLOR=0 0 1 1");
    to->ProcessWindowEvent(paste);
    EXPECT_EQ(Constant(*mpB), (std::vector<float>{0, 0, 1, 1}));
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(ColorCurveBtnTest, CurveTextReplacesTheKeysOnly) {
    const double keys[2][5] = {{0, 0, 0, 0, 1}, {1, 1, 1, 1, 0.5}};
    ColorCurve_cls source("Other", "Other", "1 1 1 1", 2, keys);
    // The flag makes GetColorText give the key block instead of the COLOR line.
    source.mCUseColorCurve.mValue = true;
    ColorCurveBtn_cls* from = Swatch(&source, true, true, false);
    ColorCurveBtn_cls* to = Swatch(mpB.get(), true, true, false);
    // The target's range and wrap type are set away from their initial 0, 1 and 0, so a paste that
    // overwrote them would be noticed.
    mpB->mCScalingMin.mValue = 5;
    mpB->mCScalingMax.mValue = 10;
    mpB->mCWrapType.mValue = 1;
    const wxString text = from->GetColorText();
    ASSERT_TRUE(text.StartsWith("-ParamGroup=Other ColorCurve\n"));
    const wxString before = Keys(*mpB);
    UndoTest::ResetUndoList();

    ASSERT_TRUE(to->PasteColorText(text));
    EXPECT_EQ(Keys(*mpB), Keys(source));
    // The block is named "Other ColorCurve", but the target keeps its own group name, which is
    // built from its prefix.
    EXPECT_EQ(mpB->mpCParamGroup->GetName(), "SwatchB ColorCurve");
    EXPECT_FALSE(mpB->mCUseColorCurve.mValue);
    EXPECT_EQ(mpB->mCScalingMin.mValue, 5);
    EXPECT_EQ(mpB->mCScalingMax.mValue, 10);
    EXPECT_EQ(mpB->mCWrapType.mValue, 1u);
    EXPECT_EQ(Constant(*mpB), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(UndoSteps(), 1);
    // The keys of all four channels return with a single undo.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(Keys(*mpB), before);

    // Windows line ends read the same.
    wxString crlf = text;
    // The undo above put the old keys back, so equality after this paste comes from the new text
    // and not from the earlier one.
    crlf.Replace("\n", "\r\n");
    ASSERT_TRUE(to->PasteColorText(crlf));
    EXPECT_EQ(Keys(*mpB), Keys(source));
    // This returns the curve to its old keys, the state that each refused text below must leave
    // untouched.
    GCUndoList.UndoCurrent();

    // A block cut inside a key list, one whose numbers do not read, or one
    // of another dimension changes nothing and records nothing.
    wxString cut = text.BeforeLast('\n').BeforeLast('\n');
    wxString garbled = text;
    // Replace changes each occurrence, so the bad number stands wherever 1.000000 was written in
    // the block.
    garbled.Replace("1.000000", "1.0x0000");
    wxString otherDimension = text;
    otherDimension.Replace("dimension=4", "dimension=3");
    for (const wxString& bad : {cut, garbled, otherDimension}) {
        SCOPED_TRACE(bad.ToStdString());
        const size_t steps = GCUndoList.GetSize();
        EXPECT_FALSE(to->PasteColorText(bad));
        EXPECT_EQ(Keys(*mpB), before);
        EXPECT_EQ(GCUndoList.GetSize(), steps);
    }
}

// Pasted curve text whose keys share a position (first, inside, last) or
// come out of order: the prepared colours the snapshot uses equal the
// curve's own (swatch, legend, POV-Ray) everywhere, the shared position
// included.
TEST_F(ColorCurveBtnTest, PastedKeysAtOnePositionGiveThePreparedColoursTheCurvesOwn) {
    // The first number of a key line is its position. In the first list, two keys stand at 0.5
    // with the values 1 and 0, so the colour jumps there; in the last list, 0.7 comes before 0.2.
    const char* const keyLists[] = {
        "itemnum 4\n0.000000000 0 0.000000 0 0 \n0.500000000 0 1.000000 0 0 \n"
        "0.500000000 0 0.000000 0 0 \n1.000000000 0 1.000000 0 0 \n",
        "itemnum 3\n0.000000000 0 1.000000 0 0 \n0.000000000 0 0.000000 0 0 \n1.000000000 0 1.000000 0 0 \n",
        "itemnum 2\n0.700000000 0 1.000000 0 0 \n0.200000000 0 0.000000 0 0 \n",
    };
    ColorCurveBtn_cls* to = Swatch(mpB.get(), true, true, false);
    mpB->mCUseColorCurve.mValue = true;
    for (const char* keys : keyLists) {
        SCOPED_TRACE(keys);
        // The header repeats the form that GetColorText writes, and the dimension must be 4 to be
        // accepted. The four channels then get the same key list.
        wxString text = "-ParamGroup=Pasted ColorCurve\ndimension=4\nStart\n";
        for (const char* channel : {"R", "G", "B", "A"})
            text << "Parameter_" << channel << "\ntimeDepend=0\nperiodic=0\n" << keys;
        ASSERT_TRUE(to->PasteColorText(text));
        for (const unsigned wrap : {0u, 1u}) {
            mpB->mCWrapType.mValue = wrap;
            // With the range 0 to 1 a value equals its position, so the same number can go to both
            // evaluations below.
            mpB->mCScalingMin.mValue = 0;
            mpB->mCScalingMax.mValue = 1;
            // The scaled evaluation works from prepared data, so this follows the changes to keys,
            // wrap type and range.
            mpB->PreCalcScaleFactor();
            // The positions cover both sides of the jump at 0.5 and lie up to 0.25 beyond each
            // end, where clamp and repeat differ.
            for (const float position : {-0.25f, 0.0f, 0.2f, 0.25f, 0.4999f, 0.5f, 0.5001f, 0.7f, 1.0f, 1.25f}) {
                float prepared[4], own[4];
                mpB->GetColor4fScaled(prepared, position);
                mpB->GetColor4fNormal(own, position);
                EXPECT_EQ(std::vector<float>(prepared, prepared + 4), std::vector<float>(own, own + 4))
                    << "at " << position << (wrap ? ", repeat" : ", clamp");
            }
        }
    }
}

TEST_F(ColorCurveBtnTest, LeftClicksEditTheColourOrOpenTheEditor) {
    ColorCurveBtn_cls* toggling = Swatch(mpA.get(), true, true, false);
    int result = wxID_OK;
    int asked = 0;
    // The answer reads result by reference when the dialog is asked for, so changing the variable
    // later in the test turns the next answer into a cancel.
    ScopedColourDialogAnswerer_cls answer([&](const ColourDialogRequest_cls&) {
        ++asked;
        return ColourDialogAnswer_cls{result, wxColour(255, 0, 0)};
    });

    // The left strip switches the curve on and opens the editor on it.
    Click(toggling, 5);
    EXPECT_TRUE(mpA->mCUseColorCurve.mValue);
    EXPECT_EQ(mpCtrl->mpCColorCurveLinked, mpA.get());
    EXPECT_EQ(mOpenCount, 1);
    EXPECT_EQ(GCUndoList.GetSize(), 0u) << "the switch is no undo step";
    Click(toggling, 5);
    EXPECT_FALSE(mpA->mCUseColorCurve.mValue);
    EXPECT_EQ(mOpenCount, 1) << "switched off, nothing opens";

    // Beside the strip, with the curve off: the dialog sets the colour with alpha 1.
    mpA->mCConstantColor.mValue[3] = 0.25f;
    // Alpha was set to 0.25 just before, so the expected 1 shows that the dialog's answer replaces
    // it.
    Click(toggling, 100);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Constant(*mpA), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(UndoSteps(), 1);
    result = wxID_CANCEL;
    Click(toggling, 100);
    EXPECT_EQ(UndoSteps(), 1) << "a cancelled dialog records nothing";

    // A swatch without the strip opens the editor when its curve is on.
    ColorCurveBtn_cls* plain = Swatch(mpB.get(), true, false, false);
    mpB->mCUseColorCurve.mValue = true;
    // The same x = 5 that hit the strip above is ordinary swatch area here. The colour dialog is
    // not asked again: the count of 2 comes from the accepted and the cancelled request.
    Click(plain, 5);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(mpCtrl->mpCColorCurveLinked, mpB.get());
    EXPECT_EQ(mOpenCount, 2);

    // A template preview only reports the click to its parent.
    ColorCurveBtn_cls* preview = Swatch(mpA.get(), false, true, true);
    int buttons = 0;
    // The handler counts only events that carry the preview's own id, as the frame also receives
    // button events from its other children.
    mpFrame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { buttons += e.GetId() == preview->GetId(); });
    mpA->mCUseColorCurve.mValue = false;
    Click(preview, 100);
    // The strip was requested for this swatch too, but a preview must not toggle the curve there;
    // both clicks end up as button events.
    Click(preview, 5);
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(mpA->mCUseColorCurve.mValue);
}

TEST_F(ColorCurveBtnTest, DeletedCurveLeavesNoLink) {
    // A plain pointer lets the curve be deleted in mid-test, while a swatch, the control and the
    // editor all refer to it.
    auto* curve = new ColorCurve_cls("Gone", "BGColor", "0 0 0 0");
    ColorCurveBtn_cls* swatch = Swatch(curve, true, true, false);
    mpCtrl->LinkColorCurve(curve);
    ColorCurveGUI_cls* editor = mpCtrl->mpCColorCurveGUI.get();
    EXPECT_EQ(editor->GetTitle(), "Color Curve Editor : BGColor");
    EXPECT_EQ(editor->mpCColorCurveBtn->GetPCColorCurve(), curve);

    // Deleting the curve is the only step: the swatch, the control, the editor's own swatch, its
    // graph and its title must all let go without a further call.
    delete curve;
    EXPECT_EQ(swatch->GetPCColorCurve(), nullptr);
    EXPECT_EQ(mpCtrl->mpCColorCurveLinked, nullptr);
    EXPECT_EQ(editor->mpCColorCurveBtn->GetPCColorCurve(), nullptr);
    EXPECT_EQ(editor->mpCGraphPanel->GetPCParamGroup(), nullptr);
    EXPECT_EQ(editor->GetTitle(), "Color Curve Editor : NULL");
    Click(swatch, 5);  // nothing to edit
    EXPECT_EQ(mOpenCount, 0);
}

// ---------------------------------------------------------------- editor

class ColorCurveEditorTest : public ColorCurveBtnTest {
protected:
    // The base class has already built the editor. Its title is still the bare one, because no
    // curve has been linked; after a linked curve is deleted it ends in " : NULL" instead.
    void SetUp() override {
        ColorCurveBtnTest::SetUp();
        mpEditor = mpCtrl->mpCColorCurveGUI.get();
        EXPECT_EQ(mpEditor->GetTitle(), "Color Curve Editor");
        mpCtrl->LinkColorCurve(mpA.get());
        UndoTest::ResetUndoList();
    }
    // Channels are numbered 0 to 3 for R, G, B and A, in the buttons as well as in the parameters
    // of the group.
    wxColour Background(int channel) { return mpEditor->mApCButtonRGBA[channel]->GetBackgroundColour(); }
    void ClickChannel(int channel) {
        // The four button ids follow each other from ID_CHANNEL_R, so adding the channel number
        // gives the id.
        wxCommandEvent event(wxEVT_BUTTON, ColorCurveGUI_cls::ID_CHANNEL_R + channel);
        mpEditor->ProcessWindowEvent(event);
    }
    const Parameters_cls& Channel(int i) { return *mpA->mpCParamGroup->GetPCParam(i); }

    ColorCurveGUI_cls* mpEditor = nullptr;
};

TEST_F(ColorCurveEditorTest, ChannelButtonsSelectAndShowTheEditedChannel) {
    // The unselected colour is read from the button before the first click, since it depends on
    // the platform's theme.
    const wxColour normal = Background(0);
    ClickChannel(1);
    EXPECT_EQ(mpEditor->GetContolMode(), 1);
    EXPECT_EQ(Background(1), wxColour(0, 255, 0));
    ClickChannel(1);
    // A second click on the selected channel clears the selection, for which the mode is -1.
    EXPECT_EQ(mpEditor->GetContolMode(), -1);
    EXPECT_EQ(Background(1), normal);

    const wxColour text = mpEditor->mApCButtonRGBA[2]->GetForegroundColour();
    ClickChannel(2);
    EXPECT_EQ(Background(2), wxColour(0, 0, 255));
    EXPECT_EQ(mpEditor->mApCButtonRGBA[2]->GetForegroundColour(), *wxWHITE);
    // Choosing another channel releases the blue one without a second click. Its white text has to
    // go back as well as its background.
    ClickChannel(3);
    EXPECT_EQ(Background(3), wxColour(255, 255, 255));
    EXPECT_EQ(Background(2), normal);
    EXPECT_EQ(mpEditor->mApCButtonRGBA[2]->GetForegroundColour(), text);
}

TEST_F(ColorCurveEditorTest, TypedValueSetsOneKeyAtTheCursor) {
    GraphPanel_cls* graph = mpEditor->mpCGraphPanel;
    // The cursor is a pixel, so 0.25 is rounded to one. Reading the position back gives the place
    // where the key will really stand, and that is the one searched for below.
    graph->mCursorX = graph->GetCoordX(0.25);
    const double at = graph->GetDoubleX(graph->mCursorX);
    wxWindow* red = mpEditor->mpCMInputColor->GetPCwxWindow(mpEditor->mARowColor[0] + 1);
    const int keys = Channel(0).GetKeyNumber();
    TypeAndEnter(red, "0.5");
    ASSERT_EQ(Channel(0).GetKeyNumber(), keys + 1);
    bool found = false;
    for (const KeyFrame_cls& k : Channel(0).mVCKeyFrame)
        found = found || (std::fabs(k.mPosition - at) < 1e-6 && k.mValue == 0.5);
    EXPECT_TRUE(found);
    EXPECT_EQ(Channel(1).GetKeyNumber(), 2) << "only the typed channel";
    TypeAndEnter(red, "0.5");
    EXPECT_EQ(Channel(0).GetKeyNumber(), keys + 1) << "the same value again adds nothing";
}

TEST_F(ColorCurveEditorTest, RulerLabelsTheScaling) {
    mpA->mCScalingMin.mValue = 10;
    mpA->mCScalingMax.mValue = 20;
    mpCtrl->OpenWindow(mpFrame);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpEditor->IsShownOnScreen(); }));
    ColorCurveTics_cls* ruler = mpEditor->mpCTics;
    // Zeroes mark the ruler as not yet drawn. When the maximum reads 20, a paint has taken the
    // curve's range over, and the marks can be examined.
    ruler->mValueMin = ruler->mValueMax = 0;
    ruler->Refresh(false);
    ruler->Update();
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return ruler->mValueMax == 20; }));
    // 10 stands at position 0 and 20 at position 1 of the -0.05..1.05 view.
    const int width = ruler->GetClientSize().x;
    auto pixelOf = [&](double position) {
        // The view is 1.1 long and drawn between one-pixel margins. With a width of 222, position
        // 0 falls near pixel 11 and position 1 near pixel 211.
        return static_cast<int>(1 + (position + 0.05) / 1.1 * (width - 2));
    };
    // Both flags stay false if their label is not found. One pixel of difference is allowed for
    // rounding.
    bool ten = false, twenty = false;
    for (const auto& m : ruler->GetMarks()) {
        if (m.mStrLabel == "10") ten = std::abs(m.mX - pixelOf(0)) <= 1;
        if (m.mStrLabel == "20") twenty = std::abs(m.mX - pixelOf(1)) <= 1;
    }
    EXPECT_TRUE(ten);
    EXPECT_TRUE(twenty);
    mpEditor->CloseEXKey(wxID_CANCEL);
}

TEST_F(ColorCurveEditorTest, TemplateReplacesKeysAndKeepsSettings) {
    mpA->mCScalingMin.mValue = 5;
    mpA->mCScalingMax.mValue = 10;
    mpA->mCWrapType.mValue = 1;
    const wxString before = Keys(*mpA);
    ColorCurveTemplate_cls* panel = mpEditor->mpCTemplate;
    // This ties index 2 to its template before it is used, so a changed order of the templates
    // stops the test here.
    ASSERT_EQ(panel->mApCTemplateCurve[2]->mstrName, "Black White");
    Click(panel->mApCTemplateBtn[2], 50);
    EXPECT_EQ(Keys(*mpA), Keys(*panel->mApCTemplateCurve[2]));
    EXPECT_EQ(mpA->mCScalingMin.mValue, 5);
    EXPECT_EQ(mpA->mCScalingMax.mValue, 10);
    EXPECT_EQ(mpA->mCWrapType.mValue, 1u);
    // Choosing a template fills in the keys but does not switch the curve on.
    EXPECT_FALSE(mpA->mCUseColorCurve.mValue);
    EXPECT_EQ(UndoSteps(), 1);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(Keys(*mpA), before);

    // Folding keeps the editor's width and changes its height.
    mpCtrl->OpenWindow(mpFrame);
    // The sizes are compared only once the editor is on screen, when its layout has been done.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpEditor->IsShownOnScreen(); }));
    const wxSize open = mpEditor->GetSize();
    wxWindow* icon = panel->mpCFoldIcon;
    // The icon gets a full click, press and release, unlike the swatches, for which Click sends
    // the press alone.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent e = MouseAt(icon, type, 3, 3, type == wxEVT_LEFT_DOWN);
        icon->ProcessWindowEvent(e);
    }
    Settle();
    EXPECT_FALSE(panel->mApCTemplateBtn[0]->IsShown());
    EXPECT_EQ(mpEditor->GetSize().x, open.x);
    EXPECT_LT(mpEditor->GetSize().y, open.y);
    mpEditor->CloseEXKey(wxID_CANCEL);
}

}  // namespace
