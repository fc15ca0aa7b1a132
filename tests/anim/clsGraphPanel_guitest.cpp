// The curve graph panel on a four-component group (red, green, blue,
// alpha): pixel mapping and drag snapping, what a left press starts, moves,
// insertions, deletions and colour keys each recorded as one undo step, the
// edited component chosen by key, and an empty panel that ignores input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/menu.h>

#include "anim/ParamTestSupport.h"
#include "anim/clsGraphPanel.h"
#include "anim/clsParamGroup.h"
#include "app/clsCommandIds.h"
#include "app/clsFrameMain.h"
#include "app/clsUndoManager.h"
#include "gui/clsFileDialogEX.h"
#include "support/TestSupport.h"

namespace {

const wxString kRGBA[] = {"R", "G", "B", "A"};

class GraphPanelTest : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        mpGroup = new ParamGroup_cls("Curve", 4, kRGBA, 0, true);
        // Component i: 0.1 + 0.2 i at 0.25, 0.9 at 0.75.
        for (int i = 0; i < 4; ++i)
            mpGroup->GetPCParam(i)->mVCKeyFrame = {KeyFrame_cls(0.25, 0, 0.1 + 0.2 * i),
                                                  KeyFrame_cls(0.75, 0, 0.9)};
        mpFrame = new wxFrame(nullptr, wxID_ANY, "graph", wxPoint(10, 10), wxSize(520, 240));
        // A host panel keeps the graph at its own size (a frame stretches its
        // only child).
        auto* host = new wxPanel(mpFrame);
        mpPanel = new GraphPanel_cls(host, wxID_ANY, wxPoint(0, 0), wxSize(480, 180), true);
        mpPanel->SetXViewRange(-0.05, 1.05);
        mpPanel->SetYViewRange(-0.1, 1.1);
        mpPanel->SetParamGroup(mpGroup);
        mpFrame->Show();
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return mpPanel->mbInitialized; }));
        FrameMain_cls::msFuncPopupMenu = [this](wxWindow*, wxMenu* menu) { mpPopped = menu; };
    }
    void TearDown() override {
        FrameMain_cls::msFuncPopupMenu = nullptr;
        if (mpPanel->HasCapture()) mpPanel->ReleaseMouse();
        mpFrame->Destroy();
        TestSupport::PumpEvents(20);
        delete mpGroup;
        ParamTest::Fixture::TearDown();
    }

    void Mouse(wxEventType type, int x, int y, bool shift = false) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_shiftDown = shift;
        event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
        event.SetEventObject(mpPanel);
        mpPanel->ProcessWindowEvent(event);
    }
    // A left drag from one pixel to another, released there.
    void Drag(int x0, int y0, int x1, int y1, bool shift = false) {
        Mouse(wxEVT_LEFT_DOWN, x0, y0, shift);
        Mouse(wxEVT_MOTION, x1, y1);
        Mouse(wxEVT_LEFT_UP, x1, y1);
    }
    void Key(int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetEventObject(mpPanel);
        mpPanel->ProcessWindowEvent(event);
    }
    // Pixel of key k of component i.
    wxPoint KeyPixel(int i, int k) {
        const KeyFrame_cls& key = mpGroup->GetPCParam(i)->mVCKeyFrame[k];
        return {mpPanel->GetCoordX(key.mPosition), mpPanel->GetCoordY(key.mValue)};
    }
    std::string State() {
        std::string s;
        // Selection marks are not part of the undo history.
        for (int i = 0; i < 4; ++i) s += ParamTest::State(*mpGroup->GetPCParam(i), false) + "\n";
        return s;
    }
    // Components (with key indices) holding a selected key, "i:k" each.
    std::vector<std::string> SelectedKeys() {
        std::vector<std::string> keys;
        for (int i = 0; i < 4; ++i)
            for (size_t k = 0; k < mpGroup->GetPCParam(i)->mVCKeyFrame.size(); ++k)
                if (mpGroup->GetPCParam(i)->mVCKeyFrame[k].mbSelected)
                    keys.push_back(std::to_string(i) + ":" + std::to_string(k));
        return keys;
    }

    ParamGroup_cls* mpGroup = nullptr;
    wxFrame* mpFrame = nullptr;
    GraphPanel_cls* mpPanel = nullptr;
    wxMenu* mpPopped = nullptr;
};

TEST_F(GraphPanelTest, PixelMappingAndDragSnapping) {
    EXPECT_EQ(mpPanel->GetCoordX(-0.05), 1);
    EXPECT_EQ(mpPanel->GetCoordX(1.05), 479);
    EXPECT_EQ(mpPanel->GetCoordY(1.1), 1);
    EXPECT_EQ(mpPanel->GetCoordY(-0.1), 179);
    EXPECT_DOUBLE_EQ(mpPanel->GetDoubleX(0), 0.0);   // clamped to the limits
    EXPECT_DOUBLE_EQ(mpPanel->GetDoubleY(0), 1.0);
    EXPECT_EQ(mpPanel->mCursorX, mpPanel->GetCoordX(0.0));

    const struct {
        int dx, dy, wantX, wantY;
    } cases[] = {
        {40, 8, 40, 0},     {-40, -5, -40, 0},  // within 15 degrees of the key axis
        {10, 40, 0, 40},    {5, -30, 0, -30},   // within 15 degrees of the value axis
        {30, 30, 30, 30},   {20, 40, 20, 40},   // short and diagonal: free
        {10, 80, 0, 80},    {30, 80, 30, 80},   // long in value: a wobble of 24 at most snaps
        {120, 20, 120, 0},  {120, 30, 120, 30}, // long in key: the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        mpPanel->mPressX = 100;
        mpPanel->mPressY = 100;
        mpPanel->mMouseX = 100 + c.dx;
        mpPanel->mMouseY = 100 + c.dy;
        int dx = 0, dy = 0;
        mpPanel->GetSnippedDelta(dx, dy);
        EXPECT_EQ(dx, c.wantX);
        EXPECT_EQ(dy, c.wantY);
    }
}

TEST_F(GraphPanelTest, PressSelectsKeysDragsTheCursorOrABox) {
    const wxPoint red = KeyPixel(0, 0);
    const wxPoint green = KeyPixel(1, 0);
    Drag(red.x, red.y, red.x, red.y);
    EXPECT_EQ(SelectedKeys(), (std::vector<std::string>{"0:0"}));
    // Shift adds; a press on an unselected key without Shift clears first.
    Drag(green.x, green.y, green.x, green.y, true);
    EXPECT_EQ(SelectedKeys(), (std::vector<std::string>{"0:0", "1:0"}));
    Drag(KeyPixel(3, 1).x, KeyPixel(3, 1).y, KeyPixel(3, 1).x, KeyPixel(3, 1).y);
    EXPECT_EQ(SelectedKeys(), (std::vector<std::string>{"0:1"}));  // the first component's key there
    // A press on a selected key keeps the selection.
    Drag(green.x, green.y, green.x, green.y, true);
    Drag(green.x, green.y, green.x, green.y);
    EXPECT_EQ(SelectedKeys(), (std::vector<std::string>{"0:1", "1:0"}));
    EXPECT_EQ(GCUndoList.GetSize(), 0u) << "clicks without a move record nothing";

    // Far from the cursor line and from keys: a box, selecting what it holds.
    Drag(mpPanel->GetCoordX(0.6), mpPanel->GetCoordY(1.0), mpPanel->GetCoordX(0.9), mpPanel->GetCoordY(0.8));
    EXPECT_EQ(SelectedKeys(), (std::vector<std::string>{"0:1", "1:1", "2:1", "3:1"}));

    // Within 5 pixels of the line: the line moves, and is kept on the limits.
    const int line = mpPanel->mCursorX;
    Mouse(wxEVT_LEFT_DOWN, line + 4, 10);
    EXPECT_TRUE(mpPanel->mbCursorDragging);
    Mouse(wxEVT_MOTION, 200, 10);
    Mouse(wxEVT_MOTION, 2, 10);
    Mouse(wxEVT_LEFT_UP, 2, 10);
    EXPECT_FALSE(mpPanel->mbCursorDragging);
    EXPECT_EQ(mpPanel->mCursorX, mpPanel->GetCoordX(0.0));
    EXPECT_EQ(SelectedKeys(), std::vector<std::string>{}) << "the press cleared the selection";

    // The right button opens the menu (and releases a held capture).
    Mouse(wxEVT_RIGHT_DOWN, 50, 50);
    EXPECT_EQ(mpPopped, mpPanel->mpCMenu);
    EXPECT_EQ(mpPanel->mpCMenu->GetMenuItemCount(), 3u);
}

// A right press in the middle of a left drag opens the menu, which takes
// the pointer: the left release never comes, so the drag ends at the press.
TEST_F(GraphPanelTest, ARightPressDuringALeftDragEndsTheDrag) {
    struct Case {
        const char* what;
        int x, y;  // where the left press starts
    };
    const int line = mpPanel->mCursorX;
    const wxPoint red = KeyPixel(0, 0);
    for (const Case& c : {Case{"cursor line", line + 2, 10}, Case{"box", mpPanel->GetCoordX(0.6), 20},
                          Case{"grabbed key", red.x, red.y}}) {
        SCOPED_TRACE(c.what);
        const std::string before = State();
        const int cursor = mpPanel->mCursorX;
        Mouse(wxEVT_LEFT_DOWN, c.x, c.y);
        ASSERT_TRUE(mpPanel->HasCapture());
        Mouse(wxEVT_MOTION, c.x + 60, c.y + 30);
        mpPopped = nullptr;
        Mouse(wxEVT_RIGHT_DOWN, c.x + 60, c.y + 30);
        EXPECT_EQ(mpPopped, mpPanel->mpCMenu);
        EXPECT_FALSE(mpPanel->HasCapture());
        EXPECT_FALSE(mpPanel->mbCursorDragging);
        EXPECT_FALSE(mpPanel->mbBoxSelecting);
        // The pointer moving on with no button held drags nothing.
        const int stopped = mpPanel->mCursorX;
        wxMouseEvent move(wxEVT_MOTION);
        move.m_x = c.x + 150;
        move.m_y = c.y + 40;
        move.SetEventObject(mpPanel);
        mpPanel->ProcessWindowEvent(move);
        Mouse(wxEVT_LEFT_UP, c.x + 150, c.y + 40);
        EXPECT_EQ(mpPanel->mCursorX, stopped);
        EXPECT_EQ(State(), before) << "nothing moved";
        if (std::string(c.what) != "cursor line") EXPECT_EQ(mpPanel->mCursorX, cursor);
    }
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
}

TEST_F(GraphPanelTest, DragsMoveTheSelectedKeysInOneUndoStep) {
    const std::string before = State();
    const wxPoint red = KeyPixel(0, 0);
    // 40 right and 8 down: along the key axis only.
    Drag(red.x, red.y, red.x + 40, red.y + 8);
    const KeyFrame_cls& moved = mpGroup->GetPCParam(0)->mVCKeyFrame[0];
    const double expectedX = mpPanel->GetDoubleX(red.x + 40) - mpPanel->GetDoubleX(red.x) + 0.25;
    EXPECT_NEAR(moved.mPosition, expectedX, 0.006);
    EXPECT_DOUBLE_EQ(moved.mValue, 0.1);
    EXPECT_EQ(mpGroup->GetPCParam(1)->mVCKeyFrame[0].mPosition, 0.25) << "only the selected key";
    GCUndoList.UndoCurrent();
    EXPECT_EQ(State(), before);

    // 10 right and 80 up: in value only, kept within the value limits.
    const wxPoint blue = KeyPixel(2, 1);
    Drag(blue.x, blue.y, blue.x + 10, blue.y - 80);
    const KeyFrame_cls& raised = mpGroup->GetPCParam(0)->mVCKeyFrame[1];  // the first hit is red's
    EXPECT_DOUBLE_EQ(raised.mPosition, 0.75);
    // The pointer's value is clamped to the top of the value limits.
    EXPECT_NEAR(raised.mValue, 0.9 + 1.0 - mpPanel->GetDoubleY(blue.y), 1e-9);
}

TEST_F(GraphPanelTest, InsertDeleteAndComponentKeysAreUndoSteps) {
    const std::string before = State();
    mpPanel->mCursorX = mpPanel->GetCoordX(0.5);
    const double x = mpPanel->GetDoubleX(mpPanel->mCursorX);
    wxCommandEvent insert(wxEVT_MENU, GraphPanel_cls::ID_INSERT_KEY);
    mpPanel->ProcessWindowEvent(insert);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& keys = mpGroup->GetPCParam(i)->mVCKeyFrame;
        ASSERT_EQ(keys.size(), 3u);
        EXPECT_NEAR(keys[1].mPosition, x, 1e-9);
        EXPECT_NEAR(keys[1].mValue, 0.1 + 0.2 * i + (0.8 - 0.2 * i) * (x - 0.25) / 0.5, 1e-9);
    }
    EXPECT_EQ(SelectedKeys(), (std::vector<std::string>{"0:1", "1:1", "2:1", "3:1"}));
    GCUndoList.UndoCurrent();
    EXPECT_EQ(State(), before);

    // 'G' edits green alone; 'G' again all components; other keys all.
    Key('G');
    EXPECT_EQ(mpGroup->mSelectedComponent, 1);
    mpPanel->InsertKey();
    EXPECT_EQ(mpGroup->GetPCParam(1)->mVCKeyFrame.size(), 3u);
    EXPECT_EQ(mpGroup->GetPCParam(0)->mVCKeyFrame.size(), 2u);
    Key('G');
    EXPECT_EQ(mpGroup->mSelectedComponent, -1);
    Key('B');
    Key('X');
    EXPECT_EQ(mpGroup->mSelectedComponent, -1);

    // Delete removes the selected keys as one step.
    const std::string withGreen = State();
    Key(WXK_DELETE);
    EXPECT_EQ(mpGroup->GetPCParam(1)->mVCKeyFrame.size(), 2u);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(State(), withGreen);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(State(), before);
}

TEST_F(GraphPanelTest, ColourKeysAtTheCursorLine) {
    mpPanel->mCursorX = mpPanel->GetCoordX(0.5);
    const double x = mpPanel->GetDoubleX(mpPanel->mCursorX);
    float rgb[3];
    mpPanel->GetCurrentColor(rgb);
    EXPECT_NEAR(rgb[1], 0.3 + 0.6 * (x - 0.25) / 0.5, 1e-6);

    wxColourDialogEX dialog(mpFrame, *wxBLACK, true);
    wxColourDialogEX* saved = GpCClrDialog;
    GpCClrDialog = &dialog;
    int result = wxID_CANCEL;
    wxColour preset;
    ScopedColourDialogAnswerer_cls answer([&](const ColourDialogRequest_cls& request) {
        preset = request.mColour;
        return ColourDialogAnswer_cls{result, wxColour(255, 0, 51)};
    });
    const std::string before = State();
    mpPanel->SetKeyColor();
    EXPECT_EQ(State(), before) << "a cancelled dialog changes nothing";
    EXPECT_EQ(preset.Green(), static_cast<unsigned char>(rgb[1] * 255));

    result = wxID_OK;
    wxCommandEvent select(wxEVT_MENU, GraphPanel_cls::ID_SELECT_COLOR);
    mpPanel->ProcessWindowEvent(select);
    GpCClrDialog = saved;
    const double want[] = {1.0, 0.0, 0.2, 1.0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Parameters_cls* p = mpGroup->GetPCParam(i);
        const int k = p->GetKeyFrameIndexFromDouble(x);
        ASSERT_GE(k, 0);
        EXPECT_NEAR(p->GetKeyFrameValue(k), want[i], 1e-6);
    }
    GCUndoList.UndoCurrent();
    EXPECT_EQ(State(), before);
}

TEST_F(GraphPanelTest, WithoutAGroupInputIsIgnored) {
    mpPanel->SetParamGroup(nullptr);
    float rgb[3] = {9, 9, 9};
    mpPanel->GetCurrentColor(rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0.0f);
    Drag(10, 10, 100, 100);
    Key(WXK_DELETE);
    mpPanel->InsertKey();
    EXPECT_EQ(mpPanel->SetMode(1), -1);
    EXPECT_FALSE(mpPanel->mbBoxSelecting || mpPanel->HasCapture());
    EXPECT_EQ(GCUndoList.GetSize(), 0u);
    mpPanel->Refresh();
    mpPanel->Update();
}

}  // namespace
