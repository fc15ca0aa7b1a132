// clsButtonEX.cpp -- toolkit controls with the program's event routing.
#include "gui/clsButtonEX.h"

#include "gui/clsWidgetCommon.h"

// ---------------------------------------------------------------------------
// wxButtonEX

wxButtonEX::wxButtonEX(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style, const wxValidator& validator,
                       const wxString& name)
    : wxButton(parent, id, label, pos, size, style, validator, name) {
    // GetId() rather than the parameter, because an id of wxID_ANY has been replaced by a
    // generated one by now.
    Bind(wxEVT_KEY_DOWN, &wxButtonEX::OnKeyDown, this, GetId());
    Bind(wxEVT_RIGHT_DOWN, &wxButtonEX::OnRightDown, this, GetId());
}

void wxButtonEX::OnKeyDown(wxKeyEvent& event) {
    // Key events do not propagate to parent windows by themselves, so a key that NavigateOnTab
    // does not take has to be passed on explicitly.
    if (!NavigateOnTab(event)) ProcessKeyEvent(event);
}

void wxButtonEX::OnRightDown(wxMouseEvent& event) {
    WidgetCommon_cls::SendMouseEvent(GetParent(), event);
    // Skipping keeps the toolkit's own handling of the press; the parent works on its separate
    // copy.
    event.Skip();
}

// ---------------------------------------------------------------------------
// wxBitmapButtonEX

wxBitmapButtonEX::wxBitmapButtonEX(wxWindow* parent, int id, const wxBitmap& bitmap,
                                   const wxPoint& pos, const wxSize& size, long style,
                                   const wxValidator& validator, const wxString& name)
    : wxBitmapButton(parent, id, bitmap, pos, size, style, validator, name) {
    Bind(wxEVT_KEY_DOWN, &wxBitmapButtonEX::OnKeyDown, this, GetId());
    Bind(wxEVT_RIGHT_DOWN, &wxBitmapButtonEX::OnRightDown, this, GetId());
}

void wxBitmapButtonEX::OnKeyDown(wxKeyEvent& event) {
    if (!NavigateOnTab(event)) ProcessKeyEvent(event);
}

void wxBitmapButtonEX::OnRightDown(wxMouseEvent& event) {
    WidgetCommon_cls::SendMouseEvent(GetParent(), event);
    event.Skip();
}

// ---------------------------------------------------------------------------
// wxCheckBoxEX

wxCheckBoxEX::wxCheckBoxEX(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, long style, const wxValidator& validator,
                           const wxString& name)
    : wxCheckBox(parent, id, label, pos, size, style, validator, name) {
    Bind(wxEVT_KEY_DOWN, &wxCheckBoxEX::OnKeyDown, this, GetId());
    Bind(wxEVT_CHECKBOX, &wxCheckBoxEX::OnCheckBox, this, GetId());
}

void wxCheckBoxEX::DropThemePadding() {
#ifdef __WXGTK3__
    GTKApplyCssStyle("checkbutton { padding: 0; margin: 0; min-height: 0; } check { margin: 0; }");
    // The best size is cached, so one measured with the old padding would otherwise stay in use.
    InvalidateBestSize();
#endif
}

void wxCheckBoxEX::OnKeyDown(wxKeyEvent& event) {
    if (!NavigateOnTab(event)) ProcessKeyEvent(event);
}

void wxCheckBoxEX::OnCheckBox(wxCommandEvent& event) {
    // The transfer comes before Skip, so a parent handler that reads the validator's variable
    // already finds the new state.
    if (wxValidator* validator = GetValidator()) validator->TransferFromWindow();
    event.Skip();
}

// ---------------------------------------------------------------------------
// wxStaticTextEX

wxStaticTextEX::wxStaticTextEX(wxWindow* parent, int id, const wxString& label,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
    : wxStaticText(parent, id, label, pos, size, style, name) {
    Bind(wxEVT_LEFT_DOWN, &wxStaticTextEX::OnMouse, this, GetId());
    Bind(wxEVT_RIGHT_DOWN, &wxStaticTextEX::OnMouse, this, GetId());
    // The toolkit reports the second press of a double click as a DCLICK event instead of another
    // DOWN, so without these two bindings the parent would miss it.
    Bind(wxEVT_LEFT_DCLICK, &wxStaticTextEX::OnMouse, this, GetId());
    Bind(wxEVT_RIGHT_DCLICK, &wxStaticTextEX::OnMouse, this, GetId());
}

void wxStaticTextEX::OnMouse(wxMouseEvent& event) {
    WidgetCommon_cls::SendMouseEvent(GetParent(), event);
    event.Skip();
}

// ---------------------------------------------------------------------------
// wxListCtrlEX

wxListCtrlEX::wxListCtrlEX(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxListCtrl(parent, id, pos, size, style, wxDefaultValidator, wxListCtrlNameStr) {
    // The rows are drawn by a child window of the list, which receives the
    // mouse events there; catch the releases on the list and on its children.
    Bind(wxEVT_RIGHT_UP, &wxListCtrlEX::OnRightUp, this);
    // Bound without an id, since the children have ids of their own. Only children that exist at
    // this point are covered.
    for (wxWindow* child : GetChildren())
        child->Bind(wxEVT_RIGHT_UP, &wxListCtrlEX::OnRightUp, this);
}

// The copy reads as the list's own event: the list's id and object, the
// position in the list's client coordinates. The release does not continue.
void wxListCtrlEX::OnRightUp(wxMouseEvent& event) {
    wxWindow* parent = GetParent();
    if (parent == nullptr) return;
    wxMouseEvent copy(event);
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source != nullptr && source != this) {
        // Converts through screen coordinates, as both windows have their own origin: a release at
        // (10, 5) in a child placed at (0, 24) in the list's client area becomes (10, 29).
        const wxPoint pos = ScreenToClient(source->ClientToScreen(event.GetPosition()));
        copy.SetPosition(pos);
    }
    // Id and object are set before sending, because the parent handles a queued copy and later
    // changes would not reach it.
    copy.SetId(GetId());
    copy.SetEventObject(this);
    WidgetCommon_cls::SendMouseEvent(parent, copy);
}

// Settles the row first, then inserts, then fills the other columns. In a list of four rows, row 9
// appends at 4. Row -1 with row 2 selected inserts at 2 and moves the selected row down to 3; with
// nothing selected it appends at 4.
long wxListCtrlEX::AddListItem(int row, std::vector<wxString> texts) {
    if (texts.empty()) return -1;
    const long count = GetItemCount();
    long index = row;
    if (index == -1) {
        index = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (index == -1) index = count;
    }
    // Also catches negative rows other than -1, which append as well. An index equal to count is
    // valid and means the end.
    if (index < 0 || index > count) index = count;
    // The index returned replaces the one requested, since a sorting list may place the row
    // elsewhere and the texts below must go to the actual row.
    index = InsertItem(index, texts[0]);
    if (index < 0) return -1;
    // Texts beyond the list's columns have nowhere to go.
    const size_t columns = InReportView() ? static_cast<size_t>(GetColumnCount()) : 1;
    // Starts at 1 because InsertItem has already set texts[0]. Four texts in a three-column list
    // fill columns 1 and 2 here and drop the last. Outside report view the limit is 1, so the loop
    // does not run.
    for (size_t k = 1; k < texts.size() && k < columns; ++k)
        SetItem(index, static_cast<int>(k), texts[k]);
    return index;
}
