/*
 * Builds the view area and the settings column of the main window and keeps their layout in step.
 * The constructor creates the splitters, the views and the notebook pages once; later calls only
 * split, unsplit, resize or refresh these windows. Attribute pages come from the active file
 * sequence, which is looked up again on each refresh. Filter pages are sized from the space the
 * other two notebooks leave, so a change there needs a new RecalcSize. Configuration text passes
 * through the panel's own list and then through the views. A static pointer leads the
 * argument-free hook back to the panel.
 */
#include "app/clsTopHalfPanel.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "CONFITEM/clsCNumber.h"
#include "app/clsFrameMain.h"
#include "app/clsMain.h"
#include "app/clsPreference.h"
#include "data/clsParticleDataSeqCtrl.h"
#include "data/clsParticleDataSequence.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/clsFontProvider.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsDrawOption.h"
#include "render/clsDrawOptionGUI.h"
#include "render/clsExposure.h"
#include "render/clsExposureGUI.h"
#include "render/clsGLAttribute.h"
#include "render/clsGLAttributeGUI.h"
#include "render/clsInformation.h"
#include "render/clsInformationGUI.h"
#include "render/clsOverlay.h"
#include "render/clsOverlayGUI.h"
#include "view/clsGLCanvasCtrl.h"
#include "view/clsMainGLCanvas.h"

// Set by the constructor and cleared by the destructor; a panel built later replaces an earlier
// one here.
TopHalfPanel_cls* TopHalfPanel_cls::mspCThis = nullptr;

namespace {
// Asks for keys such as Tab and Enter, which the panel's tab traversal would otherwise use for
// navigation.
constexpr long kViewStyle = wxWANTS_CHARS;

// Creates a settings object's page on the notebook, builds its rows and
// adds its form as a page.
template <typename Settings>
void AddSettingsPage(wxNotebook* book, Settings* settings, const wxString& label) {
    // InstantiateGUI has to come first, since the next two lines use mpCGUI without a null test.
    settings->InstantiateGUI(book);
    settings->mpCGUI->SetPanel(nullptr);
    book->AddPage(settings->mpCGUI->mpCMInputPanel, label, false);
}

// Shortest length the toolkit gives a vertical scroll bar (its smallest
// thumb, and arrows where the theme has them).
int VerticalScrollBarLength(wxWindow* parent) {
    // The scroll bar exists only to be measured: its best size depends on the theme, and it is
    // destroyed before the layout can include it.
    wxScrollBar* probe = new wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxSB_VERTICAL);
    const int length = probe->GetBestSize().y;
    probe->Destroy();
    return length;
}

// Re-reads every row of a settings object's page, when the page exists.
template <typename Settings>
void RefreshSettingsPage(Settings* settings) {
    if (settings->mpCGUI != nullptr && settings->mpCGUI->mpCMInputPanel != nullptr)
        settings->mpCGUI->mpCMInputPanel->UpdateValues(-3);
}
}  // namespace

TopHalfPanel_cls::TopHalfPanel_cls(wxWindow* parent, FrameMain_cls* frame)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      mpCFrameMain(frame) {
    mCConfList.Clear();
    mspCThis = this;
    Main_cls* main = frame != nullptr ? frame->mpCMain : nullptr;

    wxBoxSizer* sizerOuter = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* sizerLeft = new wxBoxSizer(wxVERTICAL);

    // Views ask for quad-buffer stereo when "Use Quad Buffer if able" is chosen.
    const bool stereo = frame != nullptr && frame->mpCPreference != nullptr &&
                        frame->mpCPreference->mCUseQuadBuffer.mValue == 0;

    // The outer splitter holds the two inner ones; splitter 01 holds views 0 and 1, splitter 23
    // holds views 2 and 3. SplitPanel relies on this nesting.
    mpCSplitterOuter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxSP_3D, "splitter");
    mpCSplitter01 = new wxSplitterWindow(mpCSplitterOuter, wxID_ANY, wxDefaultPosition,
                                         wxDefaultSize, wxSP_3DSASH, "splitter");
    mpCSplitter23 = new wxSplitterWindow(mpCSplitterOuter, wxID_ANY, wxDefaultPosition,
                                         wxDefaultSize, wxSP_3DSASH, "splitter");
    // Gravity 0.5 shares a size change equally between the two sides of a sash.
    mpCSplitter01->SetSashGravity(0.5);
    mpCSplitter23->SetSashGravity(0.5);
    mpCSplitterOuter->SetSashGravity(0.5);
    mpCSplitterOuter->SplitHorizontally(mpCSplitter01, mpCSplitter23);

    // View 0 first: the others share its GL context.
    mpCGLCanvasCtrl[0] = new GLCanvasCtrl_cls(mpCSplitter01, frame, kViewStyle, "MainGLCanvas 0",
                                              nullptr, 0, 0, stereo);
    const wxGLContext* shared = mpCGLCanvasCtrl[0]->mpCGLCanvas->mpCGLContext;
    mpCGLCanvasCtrl[1] = new GLCanvasCtrl_cls(mpCSplitter01, frame, kViewStyle, "MainGLCanvas 1",
                                              shared, 1, 6, stereo);
    mpCGLCanvasCtrl[2] = new GLCanvasCtrl_cls(mpCSplitter23, frame, kViewStyle, "MainGLCanvas 2",
                                              shared, 2, 1, stereo);
    mpCGLCanvasCtrl[3] = new GLCanvasCtrl_cls(mpCSplitter23, frame, kViewStyle, "MainGLCanvas 3",
                                              shared, 3, 3, stereo);

    // Splitting and then unsplitting registers the windows with their splitters and hides the
    // second one of each pair. What stays visible is view 0 in splitter 01, the same picture as
    // layout 0.
    mpCSplitter01->SplitVertically(mpCGLCanvasCtrl[0], mpCGLCanvasCtrl[1]);
    mpCSplitter23->SplitVertically(mpCGLCanvasCtrl[2], mpCGLCanvasCtrl[3]);
    mpCSplitter01->Unsplit();
    mpCSplitter23->Unsplit();
    mpCSplitterOuter->Unsplit();
    sizerLeft->Add(mpCSplitterOuter, 1, wxEXPAND);

    // Runs after all four views exist, because each canvas gets pointers to the three others:
    // canvas 1 receives 0, 2 and 3.
    for (int i = 0; i < 4; ++i) {
        MainGLCanvas_cls* canvas = mpCGLCanvasCtrl[i]->mpCGLCanvas;
        canvas->mVpCOtherCanvas.clear();
        for (int j = 0; j < 4; ++j)
            if (j != i) canvas->mVpCOtherCanvas.push_back(mpCGLCanvasCtrl[j]->mpCGLCanvas);
    }

    // Right column.
    mpCSizerRight = new wxBoxSizer(wxVERTICAL);

    mpCNotebookAttrib = new wxNotebook(this, ID_NOTEBOOK_ATTRIB);
    if (wxFont* font = FontProvider_cls::GetFont(3)) mpCNotebookAttrib->SetFont(*font);
    // Without a main object the attribute and option notebooks stay empty, while the filter panes
    // are still created, with a null control.
    if (main != nullptr) {
        PDataSequence_cls* sequence = main->mpCPDataSeqCtrl->GetPCActiveFileSequence();
        // Creates the page objects that the loop below reads through mpCGUI, so it must run before
        // the loop.
        sequence->InstantiateGLAttribGUI(mpCNotebookAttrib);
        for (int i = 0; i < PDataSequence_cls::TYPE_COUNT; ++i) {
            GLAttributeGUI_cls* page = sequence->mApCGLAttribute[i]->mpCGUI;
            page->SetPanel();
            mpCNotebookAttrib->AddPage(page->mpCMInputPanel,
                                       "Attrib " + CNumber_cls::Printf("%d", i), false);
        }
    }
    mpCSizerRight->Add(mpCNotebookAttrib, 0, wxEXPAND);

    mpCNotebookOption = new wxNotebook(this, ID_NOTEBOOK_OPTION);
    if (wxFont* font = FontProvider_cls::GetFont(3)) mpCNotebookOption->SetFont(*font);
    if (main != nullptr) {
        AddSettingsPage(mpCNotebookOption, main->mpCDrawOption, _("Option"));
        AddSettingsPage(mpCNotebookOption, main->mpCOverlay, _("Overlay"));
        AddSettingsPage(mpCNotebookOption, main->mpCExposure, _("Exposure"));
        AddSettingsPage(mpCNotebookOption, main->mpCInformation, _("Info"));
    }
    mpCSizerRight->Add(mpCNotebookOption, 0, wxEXPAND);

    mpCNotebookFilter = new wxNotebook(this, ID_NOTEBOOK_FILTER);
    if (wxFont* font = FontProvider_cls::GetFont(3)) mpCNotebookFilter->SetFont(*font);
    static const char* const kFilterPages[3] = {"Boolean", "Object", "World"};
    // Page index, pane index and filter control index are the same number; ShowFilterPanel depends
    // on that when it selects a page by list.
    for (int i = 0; i < 3; ++i) {
        mpCFilterPanelPain[i] = new FilterPanelPain_cls(
            mpCNotebookFilter, main != nullptr ? main->mpCFilterCtrl[i] : nullptr);
        mpCNotebookFilter->AddPage(mpCFilterPanelPain[i], wxGetTranslation(kFilterPages[i]), false);
    }
    // The toolkit lays a notebook out no shorter than its tabs plus the
    // minimum of its page, and a page that scrolls vertically needs the
    // length of its scroll bar; given less, it complains on every layout.
    // That floor holds from the first layout on and after every fit.
    mFilterBookMinHeight =
        mpCNotebookFilter->CalcSizeFromPage(wxSize(0, VerticalScrollBarLength(this))).y;
    mpCNotebookFilter->SetMinSize(wxSize(-1, mFilterBookMinHeight));
    mpCSizerRight->Add(mpCNotebookFilter, 0, wxEXPAND);
    // This spacer keeps the right column at least 232 pixels wide, even when the notebooks ask for
    // less.
    mpCSizerRight->Add(232, 128);

    // Proportion 1 against 0 gives extra width to the views; the right column keeps its minimum
    // width.
    sizerOuter->Add(sizerLeft, 1, wxEXPAND);
    sizerOuter->Add(mpCSizerRight, 0, wxEXPAND);
    SetSizer(sizerOuter);
}

TopHalfPanel_cls::~TopHalfPanel_cls() {
    // Another panel may have registered itself since; its pointer must survive this one's end.
    if (mspCThis == this) mspCThis = nullptr;
    // The splitters go first, and the views with them.
    delete mpCSplitter01;
    delete mpCSplitter23;
    // The outer splitter is the parent of the inner two and would destroy them along with itself,
    // so it has to be deleted last; otherwise the two deletes above would hit dead windows.
    delete mpCSplitterOuter;
}

// Works in two passes: the first undoes the splits that stand in the way, the second makes the new
// ones. The unsplit pass is needed because a splitter that is already split refuses another split,
// so going from layout 1 to 2 would otherwise keep the old sash direction. A type of 5 or more
// leaves the windows as they are.
void TopHalfPanel_cls::SplitPanel(unsigned type) {
    mCPreviewPanelType.mValue = type;
    if (type >= LAYOUT_COUNT) return;
    wxWindow* const view0 = mpCGLCanvasCtrl[0];
    wxWindow* const view1 = mpCGLCanvasCtrl[1];
    wxWindow* const view2 = mpCGLCanvasCtrl[2];
    wxWindow* const view3 = mpCGLCanvasCtrl[3];

    // Unsplit what the layout changes.
    switch (type) {
        case 0:
            // Naming the window to remove keeps splitter 01 as the remaining pane, and view 0
            // inside it. Splitter 23 may stay split, since it is hidden with its views.
            if (mpCSplitterOuter->IsSplit()) mpCSplitterOuter->Unsplit(mpCSplitter23);
            if (mpCSplitter01->IsSplit()) mpCSplitter01->Unsplit(view1);
            break;
        case 1:
        case 2:
            if (mpCSplitter01->IsSplit()) mpCSplitter01->Unsplit();
            if (mpCSplitterOuter->IsSplit()) mpCSplitterOuter->Unsplit(mpCSplitter23);
            break;
        default:
            if (mpCSplitter01->IsSplit()) mpCSplitter01->Unsplit();
            if (mpCSplitter23->IsSplit()) mpCSplitter23->Unsplit();
            if (mpCSplitterOuter->IsSplit()) mpCSplitterOuter->Unsplit();
            break;
    }

    // Then split, outer splitter first.
    switch (type) {
        case 1:
            // Sash position 0 lets the toolkit put the sash in the middle.
            mpCSplitter01->SplitHorizontally(view0, view1, 0);
            break;
        case 2:
            mpCSplitter01->SplitVertically(view0, view1, 0);
            break;
        case 3:
            // Layout 3 is two rows: views 0 and 1 side by side above views 2 and 3.
            mpCSplitterOuter->SplitHorizontally(mpCSplitter01, mpCSplitter23, 0);
            mpCSplitter01->SplitVertically(view0, view1, 0);
            mpCSplitter23->SplitVertically(view2, view3, 0);
            break;
        case 4:
            // Layout 4 is two columns: view 0 above view 1 on the left, view 2 above view 3 on the
            // right.
            mpCSplitterOuter->SplitVertically(mpCSplitter01, mpCSplitter23, 0);
            mpCSplitter01->SplitHorizontally(view0, view1, 0);
            mpCSplitter23->SplitHorizontally(view2, view3, 0);
            break;
        default:
            break;
    }
    Layout();
}

bool TopHalfPanel_cls::CheckGLRefresh(int frame, int step) {
    bool allDrawn = true;
    for (GLCanvasCtrl_cls* view : mpCGLCanvasCtrl) {
        // Every view is asked, so one call sends every stale view's request.
        if (!view->mpCGLCanvas->CheckGLRefresh(frame, step)) allDrawn = false;
    }
    return allDrawn;
}

// Only resets the marks and requests no repaint, unlike RefreshGLPanels.
void TopHalfPanel_cls::ClearStatusGLPanels() {
    for (GLCanvasCtrl_cls* view : mpCGLCanvasCtrl) {
        view->mpCGLCanvas->mDrawnFrameIndex = -1;
        view->mpCGLCanvas->mDrawnInterpStep = -1;
    }
}

void TopHalfPanel_cls::RefreshGLPanels() {
    for (GLCanvasCtrl_cls* view : mpCGLCanvasCtrl) {
        view->UpdateToggleButtonsAndParams();
        view->mpCGLCanvas->mDrawnFrameIndex = -1;
        // Refresh only schedules the paint, without erasing the background, so the marks set above
        // are in place when it runs.
        view->mpCGLCanvas->Refresh(false);
    }
}

void TopHalfPanel_cls::RefreshAttrib() {
    Main_cls* main = mpCFrameMain != nullptr ? mpCFrameMain->mpCMain : nullptr;
    if (main == nullptr) return;
    PDataSequence_cls* sequence = main->mpCPDataSeqCtrl->GetPCActiveFileSequence();
    for (GLAttribute_cls* attribute : sequence->mApCGLAttribute) {
        GLAttributeGUI_cls* page = attribute->mpCGUI;
        if (page == nullptr || page->mpCMInputPanel == nullptr) continue;
        // Row visibility is settled before the values are re-read.
        page->HideAndShow();
        page->mpCMInputPanel->UpdateValues(-3);
    }
    RefreshSettingsPage(main->mpCDrawOption);
    RefreshSettingsPage(main->mpCExposure);
}

// Being static, it finds the panel through mspCThis and ignores both arguments; with no panel or
// main object it does nothing. In contrast to RefreshAttrib it leaves the row values alone and
// only renews visibility and layout.
void TopHalfPanel_cls::FuncHookAttribHideAndShow(void* owner, void* data) {
    (void)owner;
    (void)data;
    TopHalfPanel_cls* self = mspCThis;
    if (self == nullptr || self->mpCFrameMain == nullptr || self->mpCFrameMain->mpCMain == nullptr)
        return;
    PDataSequence_cls* sequence =
        self->mpCFrameMain->mpCMain->mpCPDataSeqCtrl->GetPCActiveFileSequence();
    for (GLAttribute_cls* attribute : sequence->mApCGLAttribute) {
        GLAttributeGUI_cls* page = attribute->mpCGUI;
        if (page == nullptr || page->mpCMInputPanel == nullptr) continue;
        page->HideAndShow();
        page->mpCMInputPanel->Layout();
    }
    // Shown or hidden rows can change the height a page needs, so the whole column is arranged
    // again.
    self->mpCSizerRight->Layout();
}

// Measures the tallest filter pane, sets the notebook's minimum height from it, lays the panel out
// and then gives the three panes one common scroll range. It reads the current sizes of the other
// notebooks, so its result depends on the layout before the call.
void TopHalfPanel_cls::RecalcSize() {
    const int panelHeight = GetSize().y;
    const int attribHeight = mpCNotebookAttrib->GetSize().y;
    const wxSize option = mpCNotebookOption->GetSize();
    // A short panel leaves no room rather than a negative one.
    const int room = std::max(0, panelHeight - attribHeight - option.y - 60);

    int tallest = 0;
    for (FilterPanelPain_cls* pane : mpCFilterPanelPain) {
        pane->Layout();
        if (pane->GetSizer() != nullptr) tallest = std::max(tallest, pane->GetSizer()->GetMinSize().y);
    }
    mpCFilterPanelPain[0]->EnableScrolling(false, false);
    // With a panel height of 1000, an attribute notebook of 300 and an option notebook of 400,
    // room is 240. A tallest pane of 500 gives 240 + 60 = 300, one of 100 gives 160;
    // mFilterBookMinHeight still wins if it is larger.
    mpCNotebookFilter->SetMinSize(
        wxSize(option.x, std::max(mFilterBookMinHeight, std::min(tallest, room) + 60)));
    // Applies the new minimum size before the scroll bars are set up for it.
    Layout();
    for (FilterPanelPain_cls* pane : mpCFilterPanelPain) {
        // A panel folded, added or removed below the top leaves the pane
        // where the user scrolled it.
        const wxPoint start = pane->GetViewStart();
        // Scroll units are 5 pixels: a tallest pane of 500 gives (500 + 20) / 5 = 104 units.
        // GetViewStart reports in the same units, so start can be passed back unchanged.
        pane->SetScrollbars(5, 5, option.x / 5, (tallest + 20) / 5, start.x, start.y);
        pane->EnableScrolling(true, true);
    }
}

// The second RecalcSize starts from the notebook sizes that the first one's Layout produced.
// Freezing hides the intermediate state, and each Freeze needs its Thaw.
void TopHalfPanel_cls::RelayoutFilterPanes() {
    for (FilterPanelPain_cls* pane : mpCFilterPanelPain)
        if (pane != nullptr) pane->Freeze();
    RecalcSize();
    RecalcSize();
    for (FilterPanelPain_cls* pane : mpCFilterPanelPain)
        if (pane != nullptr) pane->Thaw();
}

// The order matters: the page is selected, the re-layout sets the scroll range, and only then can
// the pane scroll to the panel. A list outside 0 to 2 is ignored.
void TopHalfPanel_cls::ShowFilterPanel(int list, wxWindow* panel) {
    if (list < 0 || list >= 3 || mpCFilterPanelPain[list] == nullptr) return;
    if (mpCNotebookFilter->GetSelection() != list) mpCNotebookFilter->SetSelection(static_cast<size_t>(list));
    RelayoutFilterPanes();
    mpCFilterPanelPain[list]->ScrollToShow(panel);
}

// Gives null for a type out of range or without a main object. The page belongs to the sequence
// active at the time of the call.
GLAttributeGUI_cls* TopHalfPanel_cls::GetPCGLAttribGUI(int type) {
    Main_cls* main = mpCFrameMain != nullptr ? mpCFrameMain->mpCMain : nullptr;
    if (main == nullptr || type < 0 || type >= PDataSequence_cls::TYPE_COUNT) return nullptr;
    return main->mpCPDataSeqCtrl->GetPCActiveFileSequence()->mApCGLAttribute[type]->mpCGUI;
}

// Offers the line to the panel's own list and to all views, without stopping at the first that
// knows it. Index 4 is a fifth view held by the main window, skipped when null. SplitPanel is not
// called here, so a layout type that was read still has to be applied.
void TopHalfPanel_cls::ReadStrLine(wxString line) {
    mCConfList.ReadStrLineAll(line);
    for (int i = 0; i < 5; ++i) {
        GLCanvasCtrl_cls* view = i < 4 ? mpCGLCanvasCtrl[i] : mpCFrameMain->GetPCGLCanvasCtrl(4);
        if (view != nullptr) view->ReadStrLine(line);
    }
}

// Writes the panel's own entries first, then the views in the order ReadStrLine visits them.
wxString TopHalfPanel_cls::Serialize() {
    wxString text = mCConfList.SerializeAll();
    for (int i = 0; i < 5; ++i) {
        GLCanvasCtrl_cls* view = i < 4 ? mpCGLCanvasCtrl[i] : mpCFrameMain->GetPCGLCanvasCtrl(4);
        if (view != nullptr) text += view->Serialize();
    }
    return text;
}

void TopHalfPanel_cls::ReDefineConfList() {
    // Clearing first keeps a repeated call from registering the entry twice. The constructor
    // leaves the list empty, so this must run before the layout type can be read or written.
    mCConfList.Clear();
    mCConfList.Add(&mCPreviewPanelType, "PreviewPanelType=", "0");
}

void TopHalfPanel_cls::OnMouse(wxMouseEvent& event) { (void)event; }
