// The text filter in a filter pane: its defaults and panel, the text editor
// and the font dialog as undo steps, the project round trip of its settings
// and font (also from files written before the font was saved), and its
// POV-Ray union: line layout, escaping, shadows and the labels that write
// nothing.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/UndoTestSupport.h"
#include "app/clsUndoManager.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterPanelPain.h"
#include "filter/clsFilterText.h"
#include "gui/FormTestSupport.h"
#include "gui/clsFontProvider.h"
#include "gui/clsMultiInputPanel.h"
#include "gui/clsTextCtrlEX.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"
#include "support/TestSupport.h"
#include "view/clsPositionAndDirection.h"

using namespace FormTest;

namespace {

// Checks a text filter's settings, panel, undo steps, saved text and POV-Ray union without drawing
// it. The fixture places a filter list in a real pane and swaps two global hooks for its own: the
// font rows and the font dialog. Add() then fills in the texture size and descent that a draw
// would have left, since the union is laid out from them. Text dialogs are answered by AnswerText,
// whose callback inspects the dialog and whose return value becomes the result of ShowModal().
// Pov() and ReadBack() turn the list into strings for comparison. The undo list, the font rows and
// the chooser are global, so TearDown must put them back.
class AnswerText : public wxExpectModalBase<wxTextEntryDialog, AnswerText> {
public:
    explicit AnswerText(std::function<int(wxTextEntryDialog*)> actions) : mActions(std::move(actions)) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override { return mActions(dialog); }

private:
    std::function<int(wxTextEntryDialog*)> mActions;
};

// The font dialog of the tests: records what it was asked and answers
// with sFontAnswer (invalid: cancelled).
wxFont sFontAnswer;
wxFont sFontAsked;
wxWindow* sFontParent = nullptr;
int sFontCalls = 0;
// Installed through FilterText_cls::mspFontChooser, a plain function pointer that cannot carry
// state, so the call is recorded in file-level variables.
wxFont AnswerFont(wxWindow* parent, const wxFont& initial) {
    ++sFontCalls;
    sFontAsked = initial;
    sFontParent = parent;
    return sFontAnswer;
}

// Owns the list and the frame, while the pane belongs to the frame as its child window.
class TextFilter : public ::testing::Test {
protected:
    void SetUp() override {
        // GCUndoList outlives a test, so steps left by an earlier one would spoil the counts of
        // UndoSteps().
        UndoTest::ResetUndoList();
        Parameters_cls::msCurrentDoubleIndex = 0;
        mSavedFonts = FontProvider_cls::msVCFontFile;
        // Each row is a family name followed by its regular, bold, italic and bold italic files.
        // The order of the rows matters: the first one is also the fallback for an empty or
        // unknown font description.
        FontProvider_cls::msVCFontFile = {
            FontFile_cls("Some Sans", "/f/sans.ttf", "/f/sans-b.ttf", "/f/sans-i.ttf", "/f/sans-bi.ttf"),
            FontFile_cls("DejaVu Serif", "/f/serif.ttf", "/f/serif-b.ttf", "/f/serif-i.ttf", "/f/serif-bi.ttf")};
        mSavedChooser = FilterText_cls::mspFontChooser;
        FilterText_cls::mspFontChooser = &AnswerFont;
        sFontCalls = 0;
        // A default-constructed wxFont is not IsOk(), so until a test sets another answer the
        // dialog counts as cancelled.
        sFontAnswer = wxFont();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "texts", wxPoint(10, 10), wxSize(400, 900));
        // The 1 is the list's number, which reappears in the "---FilterCtrl1Begin" marker of its
        // saved text.
        mpList = new FilterCtrl_cls(nullptr, 1);
        mpPane = new FilterPanelPain_cls(mpFrame, mpList);
        mpFrame->Show();
    }
    void TearDown() override {
        // Dropped while the labels still exist, because undo steps may refer to their values.
        UndoTest::ResetUndoList();
        FilterText_cls::mspFontChooser = mSavedChooser;
        FontProvider_cls::msVCFontFile = mSavedFonts;
        mpFrame->Destroy();
        // Destroy() on a top-level window only schedules the deletion, so events are pumped until
        // the pane is gone and the list's pointer to it is null. Deleting the list earlier would
        // leave a live pane holding a dangling pointer.
        EXPECT_TRUE(TestSupport::PumpUntil([this] { return mpList->mpCFilterPanelPain == nullptr; }));
        delete mpList;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    // A label as the add menu makes it (a scale key (1, 1, 1)), with the
    // size and descent a drawn texture would have left: 40 x 20 pixels,
    // descent a quarter of a line.
    FilterText_cls* Add(int width = 40, int height = 20, float descent = 0.25f) {
        auto* f = static_cast<FilterText_cls*>(mpList->AddFilter(FILTER_TEXT, -1, nullptr, nullptr, nullptr, nullptr));
        {
            // Limited to this block so that the scale key leaves no undo step; DefaultsAndPanel
            // counts zero steps after calling Add().
            ParamCommandsOff_cls quiet;
            f->GetPCData()->SetInitValueScale(1, 1, 1);
        }
        f->GetPCData()->UpdateCurrentObj(0.0);
        // Only the proportions matter to the union: 40 x 20 pixels with one line make a label 2
        // units wide and 1 high. A height of 0 means never drawn, and such a label writes nothing.
        f->mTextureWidth = width;
        f->mTextureHeight = height;
        f->mDescentRatio = descent;
        Settle();
        return f;
    }
    // Writes the union at time 0 with one tab of indent. mCamera looks along -z with y up, so a
    // label that faces it keeps an identity matrix.
    wxString Pov(FilterText_cls* f, bool copyPass = false) {
        wxString out;
        f->GetStrPovRealText(out, 0.0, copyPass, "\t", mCamera);
        return out;
    }
    // Replaces the list's content by the parsed text and returns what the list would save now, so
    // a result equal to the input shows that nothing was lost or changed. Pointers to the former
    // filters are invalid afterwards.
    wxString ReadBack(const wxString& text) {
        mpList->ClearFilters();
        std::wistringstream stream(text.ToStdWstring());
        // The stream goes to ReadStrLine() along with the line, so a filter can read the rest of
        // its own block from it.
        wxString line;
        while (ConfReadLine(stream, line)) mpList->ReadStrLine(stream, line);
        return mpList->Serialize();
    }
    // The cast is unchecked: the list may hold text filters only, and the position must exist,
    // which is why callers assert the count first.
    FilterTextData_cls* DataAt(int position) {
        return static_cast<FilterText_cls*>(mpList->GetIterN(position))->GetPCTextData();
    }

    wxFrame* mpFrame = nullptr;
    FilterCtrl_cls* mpList = nullptr;
    FilterPanelPain_cls* mpPane = nullptr;
    std::vector<FontFile_cls> mSavedFonts;
    FilterText_cls::FontChooser_fn mSavedChooser = nullptr;
    PositionAndDirection_cls mCamera{0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
};

TEST_F(TextFilter, DefaultsAndPanel) {
    FilterText_cls* text = Add();
    FilterTextData_cls* data = text->GetPCTextData();
    EXPECT_EQ(data->GetName(), "Text00");
    const wxString block = text->Serialize();
    // Pins the order of the keys as well as their values. The empty "TextFont=" line is written
    // even when no font has been chosen.
    EXPECT_TRUE(block.StartsWith("FilterType=4\nFilterValid=1\nFilterName=Text00\nFilterGUIOpen=1\n"
                                 "TextType=0\nTextText=Text\nTextFaceCamera=1\nTextCastShadow=0\nTextFont=\n"
                                 "-ConstParamEnd\n-ParamGroup=Filter Translate\n"))
        << block;
    EXPECT_NE(block.Find("Color"), wxNOT_FOUND) << "the colour curve's block";
    float c[4];
    data->GetColor(c);
    EXPECT_FLOAT_EQ(c[0], 0.5f);
    EXPECT_FLOAT_EQ(c[2], 0.5f);
    EXPECT_FLOAT_EQ(c[3], 1.0f);
    EXPECT_EQ(data->mpCRoot->mVpCChildren.size(), 3u) << "placement on the timeline";
    EXPECT_TRUE(mpList->IsObjectExist());

    auto* gui = static_cast<FilterTextGUI_cls*>(text->mpCFilterGUI);
    MultiInputPanel_cls* panel = gui->mpCMInputPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPCItem(4)->mStrLabel, "Face Camera");
    EXPECT_EQ(panel->GetPCItem(5)->mStrLabel, "Cast Shadow");
    // The panel holds addresses of the data's own members, so an edit in a field lands in the
    // filter without a copying step.
    EXPECT_EQ(panel->GetPCItem(4)->mpValue, &data->mCTextFaceCamera.mValue);
    EXPECT_EQ(panel->GetPCItem(gui->mRowText)->mpValue, &data->mCTextText.mStrItem);
    EXPECT_EQ(panel->GetPCItem(gui->mRowFont)->mpValue, &data->mCFontDesc.mStrItem);
    auto* field = dynamic_cast<wxTextCtrl*>(panel->GetPCwxWindow(gui->mRowText));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsMultiLine());
    EXPECT_EQ(field->GetValue(), "Text");
    EXPECT_EQ(panel->GetPCItem(gui->mRowText)->mCtrlWidth, panel->mPaddingWidth - 70);
    // Both buttons are capped at 40 pixels in width; -1 leaves the height unlimited.
    for (int row : {gui->mRowEditor, gui->mRowFontButton}) {
        wxWindow* button = panel->GetPCwxWindow(row);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetMaxSize(), wxSize(40, -1));
    }
    EXPECT_EQ(panel->GetPCwxWindow(gui->mRowEditor)->GetLabel(), "Editor");
    EXPECT_EQ(panel->GetPCwxWindow(gui->mRowFontButton)->GetLabel(), "Font");
    // The colour swatch is found as the last row, so a row appended after it would break this
    // lookup.
    auto* swatch = dynamic_cast<ColorCurveBtn_cls*>(panel->GetPCwxWindow(panel->GetItemCount() - 1));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->GetPCColorCurve(), data->mVpCColorCurve.front());

    // The text fields take blanks and write directly on Enter.
    for (int row : {gui->mRowText, gui->mRowFont}) {
        auto* typed = dynamic_cast<TextCtrlEX_cls*>(panel->GetPCwxWindow(row));
        ASSERT_NE(typed, nullptr);
        EXPECT_FALSE(typed->IsHookSpaceEnabled());
    }
    // The label contains blanks and an equals sign, the character that separates key and value in
    // the saved text.
    TypeAndEnter(field, "T = 300 K");
    EXPECT_EQ(data->mCTextText.mStrItem, "T = 300 K");
    TypeAndEnter(panel->GetPCwxWindow(gui->mRowFont), "DejaVu Serif 12");
    EXPECT_EQ(data->mCFontDesc.mStrItem, "DejaVu Serif 12");
    // The check boxes write directly, no undo step.
    ClickCheckBox(panel->GetPCwxWindow(5));
    EXPECT_TRUE(data->mCTextCastShadow.mValue);
    // Covers the whole test: neither adding the label, nor the two typed edits, nor the check box
    // has recorded a step.
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(TextFilter, TheEditorIsOneUndoStepAndCancelIsNone) {
    FilterText_cls* text = Add();
    auto* gui = static_cast<FilterTextGUI_cls*>(text->mpCFilterGUI);
    // A reference to the live string, so the later checks see what the dialog, undo and redo write
    // to it.
    wxString& value = text->GetPCTextData()->mCTextText.mStrItem;
    // Starts the count at zero, whatever adding the label may have recorded.
    GCUndoList.Clear();
    wxWindow* editor = gui->mpCMInputPanel->GetPCwxWindow(gui->mRowEditor);
    // Cancelled after typing: nothing changes.
    wxTEST_DIALOG(ClickButton(editor), AnswerText([](wxTextEntryDialog* d) {
                      EXPECT_EQ(d->GetTitle(), "Text Editor");
                      EXPECT_EQ(d->GetValue(), "Text");
                      d->SetValue("other");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(value, "Text");
    EXPECT_EQ(UndoSteps(), 0);
    // OK with the same text: nothing to record.
    wxTEST_DIALOG(text->OpenEditor(), AnswerText([](wxTextEntryDialog*) { return wxID_OK; }));
    EXPECT_EQ(UndoSteps(), 0);
    // Two lines with trailing blanks and line feeds: one step, trimmed.
    wxTEST_DIALOG(ClickButton(editor), AnswerText([](wxTextEntryDialog* d) {
                      // Only the end of the whole text is trimmed: the blank after "2 s", both
                      // line feeds and the last blank and tab go, while the two blanks that start
                      // the second line stay.
                      d->SetValue("T = 300 K\n  t = 2 s \n\n \t");
                      return wxID_OK;
                  }));
    EXPECT_EQ(value, "T = 300 K\n  t = 2 s");
    EXPECT_EQ(UndoSteps(), 1);
    // Undo must restore the whole former text and redo the trimmed one, not the raw input of the
    // dialog.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(value, "Text");
    GCUndoList.ExecCurrent();
    EXPECT_EQ(value, "T = 300 K\n  t = 2 s");
}

TEST_F(TextFilter, TheFontDialogIsOneUndoStepAndCancelIsNone) {
    FilterText_cls* text = Add();
    auto* gui = static_cast<FilterTextGUI_cls*>(text->mpCFilterGUI);
    wxString& description = text->GetPCTextData()->mCFontDesc.mStrItem;
    wxWindow* button = gui->mpCMInputPanel->GetPCwxWindow(gui->mRowFontButton);
    GCUndoList.Clear();
    // sFontAnswer is still the invalid font from SetUp(), so this click opens the dialog and
    // cancels it.
    ClickButton(button);
    EXPECT_EQ(sFontCalls, 1);
    EXPECT_EQ(sFontParent, gui->mpCMInputPanel);
    EXPECT_TRUE(sFontAsked.IsOk()) << "the default font for the empty description";
    EXPECT_EQ(description, "");
    EXPECT_EQ(UndoSteps(), 0) << "cancelled";

    sFontAnswer = wxFont(wxFontInfo(14).FaceName("DejaVu Serif").Bold());
    ASSERT_TRUE(sFontAnswer.IsOk());
    ClickButton(button);
    // The description stored is wxWidgets' readable form of the font; its exact wording depends on
    // the platform, so it is computed here instead of spelled out.
    const wxString chosen = sFontAnswer.GetNativeFontInfoUserDesc();
    EXPECT_EQ(description, chosen);
    EXPECT_EQ(UndoSteps(), 1);
    // The dialog starts from the font of the description.
    text->SelectFont();
    // Face and weight had to survive the way from font to description and back to reach the
    // dialog.
    EXPECT_EQ(sFontAsked.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(sFontAsked.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(UndoSteps(), 1) << "the same font again records nothing";
    // One undo goes straight back to the empty description, which also shows that the repeated
    // choice added no step of its own.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(description, "");
}

TEST_F(TextFilter, ProjectsKeepTheFontAndOldFilesStillRead) {
    FilterTextData_cls* data = Add()->GetPCTextData();
    data->mCFontDesc.mStrItem = "DejaVu Serif Bold Italic 12";
    data->mCTextCastShadow.mValue = true;
    // A label that holds other settings' keys and a group header.
    data->mCTextText.mStrItem = "FilterName=X TextCastShadow=0\n-ParamGroup=Filter Translate";
    Add()->GetPCTextData()->mCTextFaceCamera.mValue = false;
    const wxString text = mpList->Serialize();
    // The line feed in the label has to be saved as an escape. Written raw, its second line would
    // be read as the start of a parameter group.
    EXPECT_EQ(ReadBack(text), text);
    ASSERT_EQ(mpList->GetFilterCount(), 2);
    EXPECT_EQ(DataAt(0)->GetName(), "Text00");
    EXPECT_EQ(DataAt(0)->mCFontDesc.mStrItem, "DejaVu Serif Bold Italic 12");
    EXPECT_EQ(DataAt(0)->mCTextText.mStrItem, "FilterName=X TextCastShadow=0\n-ParamGroup=Filter Translate");
    EXPECT_TRUE(DataAt(0)->mCTextCastShadow.mValue);
    EXPECT_FALSE(DataAt(1)->mCTextFaceCamera.mValue);

    // Written before the font was saved: no "TextFont=" line.
    const wxString old =
        "---FilterCtrl1Begin\n-FilterBegin\nFilterType=4\nFilterValid=1\nFilterName=Text03\nFilterGUIOpen=1\n"
        "TextType=0\nTextText=Old\\nlabel\nTextFaceCamera=0\nTextCastShadow=1\n-ConstParamEnd\n"
        "-ParamGroup=Filter Translate\n-FilterEnd\n---FilterCtrl1End\n";
    // The returned text is ignored because it would differ from the input: saving now adds the
    // "TextFont=" line. The "\\n" in the literal is a backslash and an n in the file, read back as
    // a line feed.
    ReadBack(old);
    ASSERT_EQ(mpList->GetFilterCount(), 1);
    EXPECT_EQ(DataAt(0)->GetName(), "Text03");
    EXPECT_EQ(DataAt(0)->mCTextText.mStrItem, "Old\nlabel");
    EXPECT_FALSE(DataAt(0)->mCTextFaceCamera.mValue);
    EXPECT_TRUE(DataAt(0)->mCTextCastShadow.mValue);
    EXPECT_EQ(DataAt(0)->mCFontDesc.mStrItem, "");
}

TEST_F(TextFilter, TheUnionOfOneLine) {
    FilterText_cls* text = Add();
    const wxString out = Pov(text);
    // With a descent of 0.25 the glyphs are scaled by 1 - 0.25 = 0.75 and lifted by 0.25, so the
    // baseline sits a quarter above the bottom of the line. The label is 40 / 20 = 2 wide and 1
    // high, so <-1, -0.5> centres it on the origin. POV-Ray applies transformations in the order
    // written, so centring has to come before scale and matrix.
    const wxString expected =
        "union {\n"
        "\ttext { ttf \"/f/sans.ttf\" \"Text\" 0.01, 0 scale 0.7500 translate <0,0.2500,0> }\n"
        "\ttexture{\n"
        "\t\tpigment{ rgbt <0.500,0.500,0.500,0.000>}\n"
        "\t\tfinish { emission 1 }\n"
        "\t}\n"
        "\ttranslate <-1.0000,-0.5000,0.0000>\n"
        "\tscale <1.0000,1.0000,1.0000>\n"
        "\tmatrix <\n"
        "\t\t1.0000,0.0000,0.0000,\n"
        "\t\t0.0000,1.0000,0.0000,\n"
        "\t\t0.0000,0.0000,1.0000,\n"
        "\t\t0.0000,0.0000,0.0000>\n"
        "\tno_shadow\n"
        "}\n";
    EXPECT_EQ(out, expected);
    text->GetPCTextData()->mCTextCastShadow.mValue = true;
    EXPECT_EQ(Pov(text).Find("no_shadow"), wxNOT_FOUND);
    // Without no_shadow the union closes directly after the matrix, leaving no blank line behind.
    EXPECT_TRUE(Pov(text).EndsWith("0.0000,0.0000,0.0000>\n}\n"));
}

TEST_F(TextFilter, TwoLinesAndTheFontOfTheDescription) {
    // Two lines in 40 pixels make 20 pixels a line, so the label is 60 / 20 = 3 units wide.
    FilterText_cls* text = Add(60, 40, 0.2f);
    FilterTextData_cls* data = text->GetPCTextData();
    data->mCTextText.mStrItem = "A\nB";
    data->mCFontDesc.mStrItem = "DejaVu Serif Bold 12";
    const wxString out = Pov(text);
    // The second baseline lies one unit below the first: 0.2 - 1 = -0.8.
    EXPECT_NE(out.Find("\ttext { ttf \"/f/serif-b.ttf\" \"A\" 0.01, 0 scale 0.8000 translate <0,0.2000,0> }\n"
                       "\ttext { ttf \"/f/serif-b.ttf\" \"B\" 0.01, 0 scale 0.8000 translate <0,-0.8000,0> }\n"),
              wxNOT_FOUND)
        << out;
    // Half the width of 3 gives -1.5. The lines already span y from -1 to 1 about the origin, so
    // two lines need no vertical shift, where one line needed -0.5.
    EXPECT_NE(out.Find("\ttranslate <-1.5000,0.0000,0.0000>\n"), wxNOT_FOUND) << out;
    data->mCFontDesc.mStrItem = "DejaVu Serif Italic 12";
    EXPECT_NE(Pov(text).Find("\"/f/serif-i.ttf\""), wxNOT_FOUND);
    // A font the list does not name: the first row's regular file.
    data->mCFontDesc.mStrItem = "Nowhere Mono Bold 12";
    EXPECT_NE(Pov(text).Find("\"/f/sans.ttf\""), wxNOT_FOUND);
    // A scale key of 2 along x.
    const double wide[3] = {2, 1, 1};
    {
        ParamCommandsOff_cls quiet;
        data->mpCScale->SetKeyFrame(wide, true, -1);
    }
    EXPECT_NE(Pov(text).Find("\tscale <2.0000,1.0000,1.0000>\n"), wxNOT_FOUND);
}

TEST_F(TextFilter, TextsAndFontFilesAreEscaped) {
    // Each row gives the label's text, the font file and the start of the expected text object. A
    // backslash at the end of a label is the critical case: unescaped, it would swallow the
    // closing quote. The UTF-8 literals are split before "C" because a hex escape takes in every
    // hex digit that follows it.
    struct Case {
        const char* label;
        const char* text;
        const char* file;
        const char* line;
    } cases[] = {
        {"plain", "Text", "/f/a.ttf", "ttf \"/f/a.ttf\" \"Text\" "},
        {"quotes", "say \"hi\"", "/f/a.ttf", "ttf \"/f/a.ttf\" \"say \\\"hi\\\"\" "},
        {"backslashes", "a\\b\\", "C:\\fonts\\a.ttf", "ttf \"C:\\\\fonts\\\\a.ttf\" \"a\\\\b\\\\\" "},
        {"quote in the file", "x", "/f/it\"s.ttf", "ttf \"/f/it\\\"s.ttf\" \"x\" "},
        {"trailing blanks", "Text \t  ", "/f/a.ttf", "ttf \"/f/a.ttf\" \"Text\" "},
        {"leading blanks kept", "  Text", "/f/a.ttf", "ttf \"/f/a.ttf\" \"  Text\" "},
        {"a keyword and braces", "} #declare x = 1; {", "/f/a.ttf",
         "ttf \"/f/a.ttf\" \"} #declare x = 1; {\" "},
        {"not ascii", "\xe6\xb8\xa9\xe5\xba\xa6 \xc2\xb0" "C", "/f/\xc3\xa4.ttf",
         "ttf \"/f/\xc3\xa4.ttf\" \"\xe6\xb8\xa9\xe5\xba\xa6 \xc2\xb0" "C\" "},
    };
    FilterText_cls* text = Add();
    FilterTextData_cls* data = text->GetPCTextData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // With a single row the empty font description falls back to it, so the file under test is
        // the one written.
        FontProvider_cls::msVCFontFile = {FontFile_cls("Any", wxString::FromUTF8(c.file), "", "", "")};
        data->mCTextText.mStrItem = wxString::FromUTF8(c.text);
        const wxString out = Pov(text);
        EXPECT_NE(out.Find("\ttext { " + wxString::FromUTF8(c.line) + "0.01, 0 scale"), wxNOT_FOUND) << out;
        // The union of a one-line label has 15 lines, no_shadow included, so a higher count would
        // mean that the text had been broken up.
        EXPECT_EQ(out.Freq('\n'), 15u) << "one text line: " << out;
    }
}

TEST_F(TextFilter, LabelsThatWriteNothing) {
    FilterText_cls* text = Add();
    FilterTextData_cls* data = text->GetPCTextData();
    // Shows that the label does write a union at first, so the empty results below come from the
    // one setting changed.
    ASSERT_FALSE(Pov(text).empty());
    EXPECT_EQ(Pov(text, true), "") << "copy passes";
    // Each function makes the label silent when called with true and restores it with false. A
    // case that failed to restore would upset the ones after it.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> cases = {
        {"disabled", [&](bool on) { data->mCFilterValid.mValue = !on; }},
        {"hidden", [&](bool on) { data->mCVisible.mValue = !on; }},
        {"empty text", [&](bool on) { data->mCTextText.mStrItem = on ? "" : "Text"; }},
        {"never drawn", [&](bool on) { text->mTextureHeight = on ? 0 : 20; }},
        {"no font list", [&](bool on) {
             // Static, so that the rows survive from the call with true to the call with false.
             // The calls must come in pairs: the first swap leaves the provider's list empty, the
             // second brings the rows back.
             static std::vector<FontFile_cls> kept;
             if (on) kept.swap(FontProvider_cls::msVCFontFile);
             else FontProvider_cls::msVCFontFile.swap(kept);
         }},
        {"a zero scale component", [&](bool on) {
             const double flat[3] = {1, on ? 0.0 : 1.0, 1};
             ParamCommandsOff_cls quiet;
             data->mpCScale->SetKeyFrame(flat, true, -1);
         }},
    };
    for (const auto& [label, set] : cases) {
        SCOPED_TRACE(label);
        set(true);
        EXPECT_EQ(Pov(text), "");
        set(false);
        // Confirms the restore, so the next case starts from a label that writes again.
        EXPECT_FALSE(Pov(text).empty());
    }
    // A label added and never drawn.
    FilterText_cls* fresh = static_cast<FilterText_cls*>(mpList->AddFilter(FILTER_TEXT, -1, nullptr, nullptr, nullptr, nullptr));
    // Added without Add(), which would have filled in a texture size.
    EXPECT_EQ(fresh->mTextureWidth, 0);
    EXPECT_EQ(Pov(fresh), "");
    // Through the list: the label among the objects, once, outside the copies.
    wxString plain, copy;
    mpList->GetStrPovRealObject(plain, 0.0, false, 1, mCamera);
    mpList->GetStrPovRealObject(copy, 0.0, true, 1, mCamera);
    // The list now holds two labels, but the undrawn one contributes nothing, so the result equals
    // the first label's union alone. The 1 passed to the list matches the single tab that Pov()
    // uses as indent.
    EXPECT_EQ(plain, Pov(text));
    EXPECT_EQ(copy, "");
}

}  // namespace
