// The upper half of the main window: the four 3D views in a nest of three
// splitters (five layouts) on the left; on the right the attribute
// notebook, the view settings notebook and the filter notebook.
//
// GUI thread only.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class FilterPanelPain_cls;
class FrameMain_cls;
class GLAttributeGUI_cls;
class GLCanvasCtrl_cls;
class wxBoxSizer;
class wxNotebook;
class wxSplitterWindow;

class TopHalfPanel_cls : public wxPanel {
public:
    // Notebook window ids.
    enum { ID_NOTEBOOK_ATTRIB = 9001, ID_NOTEBOOK_OPTION = 9002, ID_NOTEBOOK_FILTER = 9003 };
    static constexpr unsigned LAYOUT_COUNT = 5;

    TopHalfPanel_cls(wxWindow* parent, FrameMain_cls* frame);
    ~TopHalfPanel_cls() override;

    // Stores the layout type and applies it; types above 4 are only stored.
    void SplitPanel(unsigned type);
    // True when every view shown on screen has drawn the frame and step;
    // each stale shown view is asked to repaint.
    bool CheckGLRefresh(int frame, int step);
    // Marks all four views stale.
    void ClearStatusGLPanels();
    // Updates the views' controls, marks them stale and repaints them.
    void RefreshGLPanels();
    // Re-reads the attribute pages, the Option page and the Exposure page.
    void RefreshAttrib();
    // Attribute pages' hook for a changed choice: re-shows and re-lays out.
    static void FuncHookAttribHideAndShow(void* owner, void* data);
    // Fits the filter notebook to the room left in the right column. Each
    // pane keeps its scroll position, as far as its new length allows.
    void RecalcSize();
    // The filter-pane re-layout (6065): the three panes frozen around two
    // RecalcSize.
    void RelayoutFilterPanes();
    // Shows the list's page of the filter notebook, lays the panes out again
    // and scrolls the list's pane until the panel, one of its filter panels,
    // is in view.
    void ShowFilterPanel(int list, wxWindow* panel);
    GLAttributeGUI_cls* GetPCGLAttribGUI(int type);

    void ReadStrLine(wxString line);
    wxString Serialize();
    void ReDefineConfList();
    void OnMouse(wxMouseEvent& event);

    static TopHalfPanel_cls* mspCThis;

    FrameMain_cls* mpCFrameMain;
    wxSplitterWindow* mpCSplitterOuter = nullptr;
    wxSplitterWindow* mpCSplitter01 = nullptr;
    wxSplitterWindow* mpCSplitter23 = nullptr;
    GLCanvasCtrl_cls* mpCGLCanvasCtrl[4] = {nullptr, nullptr, nullptr, nullptr};
    wxNotebook* mpCNotebookAttrib = nullptr;
    wxBoxSizer* mpCSizerRight = nullptr;
    wxNotebook* mpCNotebookOption = nullptr;
    wxNotebook* mpCNotebookFilter = nullptr;
    FilterPanelPain_cls* mpCFilterPanelPain[3] = {nullptr, nullptr, nullptr};
    // Height below which the toolkit cannot lay the filter notebook out.
    int mFilterBookMinHeight = 0;
    ConfItemList_cls mCConfList;
    ConfItemUINT_cls mCPreviewPanelType;
};
