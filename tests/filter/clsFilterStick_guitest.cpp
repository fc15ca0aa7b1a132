// The stick filter in a filter pane: its settings and defaults, the rows
// each choice shows (driven through the lists), the file chooser as one undo
// step (or none when cancelled), the cylinder macro in both forms and the
// unions named after the filter's place, and a disabled filter writing
// nothing.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "app/UndoTestSupport.h"
#include "app/clsUndoManager.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterPanelPain.h"
#include "filter/clsFilterStick.h"
#include "gui/FormTestSupport.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsMultiInputPanel.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"
#include "scene/StickTestSupport.h"
#include "support/TestSupport.h"

using namespace FormTest;

namespace {

// Fixture with a filter list and its pane in a real frame, since the tests drive the panel's own
// controls. It also replaces the global file dialog and resets the undo list and the parameter
// index, which are shared by all tests in the process.
class StickFilterPanel : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        // This index is static and would otherwise carry over from an earlier test, so every test
        // starts from 0.
        Parameters_cls::msCurrentDoubleIndex = 0;
        mpFrame = new wxFrame(nullptr, wxID_ANY, "sticks", wxPoint(10, 10), wxSize(400, 800));
        mpList = new FilterCtrl_cls(nullptr, 1);
        mpPane = new FilterPanelPain_cls(mpFrame, mpList);
        // The previous dialog pointer is kept so that TearDown can put it back after deleting the
        // one made here.
        mpOldDialog = GpCFileDialog;
        GpCFileDialog = new wxFileDialogEX(mpFrame);
        mpFrame->Show();
    }
    void TearDown() override {
        UndoTest::ResetUndoList();
        delete GpCFileDialog;
        GpCFileDialog = mpOldDialog;
        mpFrame->Destroy();
        // Destroy on a frame only schedules the deletion, so events are pumped until the pane is
        // gone and the list's pointer to it is null. The list must live until then, because the
        // pane was built on it and this condition reads it.
        EXPECT_TRUE(TestSupport::PumpUntil([this] { return mpList->mpCFilterPanelPain == nullptr; }, 10000));
        delete mpList;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    // Appends a stick filter and lets the window settle before a test looks at the panel. The list
    // keeps the filter, and callers must not delete the result.
    FilterStick_cls* Add() {
        auto* f = static_cast<FilterStick_cls*>(mpList->AddFilter(FILTER_STICK, -1, nullptr, nullptr, nullptr, nullptr));
        Settle();
        return f;
    }
    // False both for a hidden window and for an item without a window, so an expected true also
    // proves that the window exists. IsShown tells the window's own state, whatever its parents'
    // state is.
    static bool Shown(MultiInputPanel_cls* panel, int row) {
        wxWindow* w = panel->GetPCwxWindow(row);
        return w != nullptr && w->IsShown();
    }

    wxFrame* mpFrame = nullptr;
    FilterCtrl_cls* mpList = nullptr;
    FilterPanelPain_cls* mpPane = nullptr;
    wxFileDialogEX* mpOldDialog = nullptr;
};

TEST_F(StickFilterPanel, SettingsAndDefaults) {
    FilterStick_cls* stick = Add();
    FilterStickData_cls* data = stick->GetPCStickData();
    EXPECT_EQ(data->GetName(), "Stick00");
    // The text is cut at the first hyphen, which leaves the plain settings and drops the blocks
    // after them. A default containing a hyphen, such as a negative number, would cut the
    // comparison short.
    EXPECT_EQ(stick->Serialize().BeforeFirst('-').utf8_string(),
              "FilterType=8\nFilterValid=1\nFilterName=Stick00\nFilterGUIOpen=1\n"
              "StickType=0\nStickRadius=0.500000\nStickWidth=10\nCalcType=0\nStickPath=NONE\n"
              "CritType=0\nCritA=1.000000\nCritB=2.000000\nSpecType=0\nSpecA=0\nSpecB=1\n"
              "ShaderType=2\nShininess=10\nTransmitType=0\nAlpha=1.000000\nReflectType=0\n"
              "ReflectMin=0.200000\nReflectMax=0.500000\nIOR=1.000000\nNormalPattern0=0\n"
              "NormalDegree0=0.300000\nNormalScale0=1.000000\nNormalPattern1=0\n"
              "NormalDegree1=0.300000\nNormalScale1=1.000000\n");
    ASSERT_EQ(data->mVpCColorCurve.size(), 3u);
    const char* const names[3] = {"Ambient", "Diffuse", "Specular"};
    // The ambient colour is 0.2 times the diffuse one: 0.2 * 1, 0.2 * 0.8 and 0.2 * 0.2 give 0.2,
    // 0.16 and 0.04.
    const float colours[3][4] = {{0.2f, 0.16f, 0.04f, 1}, {1, 0.8f, 0.2f, 1}, {1, 0.8f, 0.2f, 1}};
    for (int i = 0; i < 3; ++i) {
        float c[4];
        data->mVpCColorCurve[i]->GetColor4fNormal(c, 0);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(c[k], colours[i][k]) << names[i];
    }
    EXPECT_EQ(data->mpCRoot->mVpCChildren.size(), 0u) << "no placement on the timeline";
}

TEST_F(StickFilterPanel, TheChoicesShowTheirRows) {
    FilterStick_cls* stick = Add();
    auto* gui = static_cast<FilterStickGUI_cls*>(stick->mpCFilterGUI);
    FilterStickData_cls* data = stick->GetPCStickData();
    MultiInputPanel_cls* panel = gui->mpCMInputPanel;
    EXPECT_EQ(panel->GetPCItem(gui->mItemRadius)->mStrLabel, "Radius");
    EXPECT_EQ(panel->GetPCItem(gui->mItemLineWidth)->mStrLabel, "Line Width");
    EXPECT_EQ(panel->GetPCItem(gui->mItemCalcType)->mStrLabel, "Calculate Type");
    EXPECT_EQ(panel->GetPCItem(gui->mItemSpec)->mStrLabel, "Spec A/B");
    EXPECT_NE(dynamic_cast<ColorCurveBtn_cls*>(panel->GetPCwxWindow(panel->GetItemCount() - 1)), nullptr);

    // Two item names are easily mixed up: mItemTypeCalc starts the row with the stick type and
    // calculation lists, at offsets 1 and 2, while mItemCalcType is the list that sets mCCritType.
    wxWindow* stickType = panel->GetPCwxWindow(gui->mItemTypeCalc + 1);
    wxWindow* calcType = panel->GetPCwxWindow(gui->mItemTypeCalc + 2);
    wxWindow* critType = panel->GetPCwxWindow(gui->mItemCalcType);
    wxWindow* connection = panel->GetPCwxWindow(gui->mItemConnection);
    // One choice in a list and the rows expected afterwards. The criteria flag covers the
    // criterion list, the B value and the connection list together, while critB tells whether the
    // B field is enabled, not whether it is shown.
    struct Step {
        wxWindow* list;
        int entry;
        bool radius, width, path, criteria, critB, spec;
    };
    // Starting from the defaults: lines, load a file.
    const Step steps[] = {
        {connection, 1, false, true, true, false, false, false},  // hidden rows stay hidden
        {stickType, 1, true, false, true, false, false, false},
        {calcType, 1, true, false, false, true, false, true},     // a step uses only A
        {critType, 1, true, false, false, true, true, true},
        {critType, 2, true, false, false, true, true, true},
        {connection, 0, true, false, false, true, true, false},
        {stickType, 0, false, true, false, true, true, false},
        {calcType, 0, false, true, true, false, true, false},
    };
    EXPECT_FALSE(Shown(panel, gui->mItemRadius + 1));
    EXPECT_TRUE(Shown(panel, gui->mItemLineWidth + 1));
    int n = 0;
    // The steps build on each other, so their order matters. Connection 1 is chosen while its row
    // is hidden and shows nothing, but the third step reveals the criteria and with them the Spec
    // row, because that choice was kept.
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        ChooseEntry(s.list, s.entry);
        EXPECT_EQ(Shown(panel, gui->mItemRadius + 1), s.radius);
        EXPECT_EQ(Shown(panel, gui->mItemLineWidth + 1), s.width);
        EXPECT_EQ(Shown(panel, gui->mItemPath + 1), s.path);
        EXPECT_EQ(Shown(panel, gui->mItemCalcType), s.criteria);
        EXPECT_EQ(Shown(panel, gui->mItemCritB), s.criteria);
        // The enabled state is checked only while the row is shown, so the critB value of the last
        // step is not tested.
        if (s.criteria) EXPECT_EQ(panel->GetPCwxWindow(gui->mItemCritB)->IsEnabled(), s.critB);
        EXPECT_EQ(Shown(panel, gui->mItemConnection), s.criteria);
        EXPECT_EQ(Shown(panel, gui->mItemSpec + 1), s.spec);
    }
    // The last step hid the criteria rows, yet the criterion type is still 2: hiding a row does
    // not reset its setting. The connection is 0 because a step chose it again.
    EXPECT_EQ(data->mCSpecType.mValue, 0u);
    EXPECT_EQ(data->mCCritType.mValue, 2u);
}

TEST_F(StickFilterPanel, ChoosingTheFileIsOneUndoStep) {
    FilterStick_cls* stick = Add();
    auto* gui = static_cast<FilterStickGUI_cls*>(stick->mpCFilterGUI);
    FilterStickData_cls* data = stick->GetPCStickData();
    MultiInputPanel_cls* panel = gui->mpCMInputPanel;
    wxWindow* button = panel->GetPCwxWindow(gui->mItemPath + 2);
    ASSERT_NE(button, nullptr);
    // Adding the filter may have left undo steps, so the list is emptied to make the counts below
    // cover the button alone.
    GCUndoList.Clear();
    FileDialogRequest_cls asked;
    int result = wxID_CANCEL;
    // The lambda holds result by reference, so one answerer first cancels and later accepts. It
    // supplies a path even when cancelling, so the unchanged NONE shows that the result is checked
    // before the path is used.
    ScopedFileDialogAnswerer_cls answer([&](const FileDialogRequest_cls& r) {
        asked = r;
        FileDialogAnswer_cls a;
        a.mResult = result;
        a.mArrPaths.Add("/data/bonds%03d.txt");
        return a;
    });
    ClickButton(button);
    EXPECT_EQ(asked.mStrMessage, "Select Mesh File");
    EXPECT_EQ(asked.mStrWildcard, "StickInfo (*.txt;*.bond)|*.txt;*.bond");
    EXPECT_EQ(data->mCStickPath.mStrItem, "NONE");
    EXPECT_EQ(UndoSteps(), 0) << "cancelled: nothing recorded";

    result = wxID_OK;
    ClickButton(button);
    EXPECT_EQ(data->mCStickPath.mStrItem, "/data/bonds%03d.txt");
    EXPECT_EQ(UndoSteps(), 1);
    // One undo brings back NONE, so the recorded step holds the path from before the choice.
    GCUndoList.UndoCurrent();
    EXPECT_EQ(data->mCStickPath.mStrItem, "NONE");
}

TEST_F(StickFilterPanel, MacroAndUnionsCarryTheFiltersNames) {
    // This first filter only takes position 0. The one under test then sits at 1, and its names
    // must begin with Stick1_.
    Add();
    FilterStick_cls* stick = Add();  // at position 1
    FilterStickData_cls* data = stick->GetPCStickData();
    auto snap = StickTest::MakeSnap({{0, 0, 0}, {1, 0, 0}});
    // The defaults: the file NONE, nothing in it, a constant factor.
    const wxString constantMacro =
        "#macro Stick1_CY(VPos0,VPos1)\n"
        "cylinder{ VPos0,VPos1,0.500000 open\n"
        "\ttexture {\n"
        "\t\tpigment {rgbt <0.8,0.8,0.8,1-1.000000>}\n"
        "\t\tfinish { ambient <0.2,0.16,0.04> diffuse 1 specular 1 metallic roughness 0.024336}\n"
        "\t}\n"
        "}\n#end\n\n";
    data->mCSticks.ReadListFromFile(data->mCStickPath.mStrItem, 0);
    EXPECT_EQ(stick->GetStrPovCylinderMacro(), constantMacro);
    wxString unions;
    stick->GetStrPovSticksRef(unions, snap.get());
    // All eight unions, 0 to 7, are declared even when they hold no sticks, so an object line can
    // refer to any of them.
    EXPECT_TRUE(unions.StartsWith("#declare Stick1_STICKS0=\nunion{\n};\n")) << unions;
    EXPECT_TRUE(unions.EndsWith("#declare Stick1_STICKS7=\nunion{\n};\n")) << unions;
    // The argument works as a bit mask: 5 is binary 101, and the unions named are those whose
    // number has no other bits, 000, 001, 100 and 101. Numbers 2, 3, 6 and 7 contain bit 2 and are
    // left out.
    EXPECT_EQ(stick->GetStrPovSticksObjects(5),
              "object { Stick1_STICKS0 }\nobject { Stick1_STICKS1 }\nobject { Stick1_STICKS4 }\n"
              "object { Stick1_STICKS5 }\n");

    // A list with factors: the factor form, with the material's options.
    data->mCSticks.ReadListFromText("0 1 0 0.5\n");
    // Each of the three settings shows up in one check below: the index 1.5 in the interior block,
    // the reflection type in the finish, and alpha 0.5 in the pigment's transmit.
    data->mCTexture.IOR.mValue = 1.5f;
    data->mCTexture.ReflectType.mValue = 1;
    data->mCTexture.Alpha.mValue = 0.5f;
    const wxString factorMacro = stick->GetStrPovCylinderMacro();
    EXPECT_TRUE(factorMacro.StartsWith("#macro Stick1_CY(VPos0,VPos1,Factor)\n")) << factorMacro;
    EXPECT_TRUE(factorMacro.Contains("\t\tpigment {rgbt <1,1,1,1-0.500000*Factor>}\n")) << factorMacro;
    EXPECT_TRUE(factorMacro.Contains("specular Factor metallic roughness 0.024336 reflection{")) << factorMacro;
    EXPECT_TRUE(factorMacro.EndsWith("\tinterior { ior 1.500000}\n}\n#end\n\n")) << factorMacro;
    unions.clear();
    stick->GetStrPovSticksRef(unions, snap.get());
    // The list line joins atoms 0 and 1, whose positions in the snapshot are the two ends, and its
    // last number 0.5 becomes the Factor argument, written as 0.500.
    EXPECT_TRUE(unions.StartsWith(
        "#declare Stick1_STICKS0=\nunion{\nStick1_CY(<0.000, 0.000, 0.000>,<1.000, 0.000, 0.000>,0.500)\n};\n"))
        << unions;

    data->mCFilterValid.mValue = false;
    // Emptied first, because a disabled filter adds nothing and the unions from the previous call
    // could otherwise remain in the string.
    unions.clear();
    stick->GetStrPovSticksRef(unions, snap.get());
    EXPECT_EQ(unions, "");
    EXPECT_EQ(stick->GetStrPovSticksObjects(7), "");
}

}  // namespace
