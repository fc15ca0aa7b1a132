// LayoutChecks.h -- whether a window shows the whole text of its controls at
// the toolkit's font: walks the shown child windows and names every static
// text, check box, button and list that is narrower than its text's extent
// (the longest choice for a list) plus a least share for the control's own
// parts (box, arrow), and every control that reaches past the right edge of
// the window holding it. Also saves what the screen shows of a window.
#pragma once

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

namespace LayoutChecks {

// The least width a control needs besides its text: the check mark of a check
// box, the arrow button of a list. Lower than the toolkit's default theme
// draws them, so that a failure is a real cut.
constexpr int kCheckMark = 12;
constexpr int kListArrow = 32;
// The margins a report list's cell draws beside its text.
constexpr int kListCellMargins = 8;

inline std::string Describe(wxWindow* window, const wxString& text, int width, int needed) {
    const wxString name = window->GetClassInfo() != nullptr
                              ? wxString(window->GetClassInfo()->GetClassName())
                              : wxString("window");
    return (name + " \"" + text + "\" is " + wxString::Format("%d", width) + " px wide, its text needs " +
            wxString::Format("%d", needed))
        .utf8_string();
}

// The least width the toolkit draws a spin field at (its entry and both
// buttons side by side), read from the toolkit library loaded in this
// process; -1 when not available. A field given less draws its buttons across
// whatever lies to its right.
inline int SpinLeastWidth(wxWindow* window) {
    if (dynamic_cast<wxSpinCtrl*>(window) == nullptr && dynamic_cast<wxSpinCtrlDouble*>(window) == nullptr)
        return -1;
    using Fn = void (*)(void*, int*, int*);
    static const auto width = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_preferred_width"));
    if (width == nullptr || window->GetHandle() == nullptr) return -1;
    int least = 0, natural = 0;
    width(window->GetHandle(), &least, &natural);
    return least;
}

inline std::string Name(wxWindow* window) {
    wxString name = window->GetClassInfo() != nullptr ? wxString(window->GetClassInfo()->GetClassName())
                                                      : wxString("window");
    const wxString label = window->GetLabel();
    if (!label.empty() && label.Find('\n') == wxNOT_FOUND) name += " \"" + label + "\"";
    return name.utf8_string();
}

inline std::string RectText(const wxRect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
           std::to_string(r.y);
}

// Appends to `faults` one line for each pair of shown windows directly below
// `window` that overlap (a spin field as wide as the toolkit draws it). Pages
// of a notebook and the frame of a static box lie over others by design and
// are left out.
inline void CollectOverlaps(wxWindow* window, std::vector<std::string>& faults) {
    if (dynamic_cast<wxBookCtrlBase*>(window) != nullptr) return;
    std::vector<std::pair<wxWindow*, wxRect>> drawn;
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || dynamic_cast<wxStaticBox*>(child) != nullptr)
            continue;
        wxRect rect = child->GetRect();
        if (rect.width <= 0 || rect.height <= 0) continue;
        rect.width = std::max(rect.width, SpinLeastWidth(child));
        for (const auto& other : drawn)
            if (rect.Intersects(other.second))
                faults.push_back(Name(child) + " at " + RectText(rect) + " overlaps " + Name(other.first) +
                                 " at " + RectText(other.second));
        drawn.emplace_back(child, rect);
    }
}

// Appends to `faults` one line for each cut control below `window`.
inline void CollectCut(wxWindow* window, std::vector<std::string>& faults) {
    CollectOverlaps(window, faults);
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        const int width = child->GetSize().x;
        wxString text;
        int needed = -1;
        // A drop-down list needs its longest entry and the arrow.
        const auto widestEntry = [&](const wxItemContainerImmutable& list) {
            for (unsigned i = 0; i < list.GetCount(); ++i) {
                const int w = child->GetTextExtent(list.GetString(i)).x + kListArrow;
                if (w > needed) {
                    needed = w;
                    text = list.GetString(i);
                }
            }
        };
        if (auto* combo = dynamic_cast<wxComboBox*>(child)) {
            widestEntry(*combo);
        } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            widestEntry(*choice);
        } else if (auto* box = dynamic_cast<wxCheckBox*>(child)) {
            text = box->GetLabelText();
            if (!text.empty()) needed = box->GetTextExtent(text).x + kCheckMark;
        } else if (auto* button = dynamic_cast<wxButton*>(child)) {
            text = button->GetLabelText();
            if (!text.empty()) needed = button->GetTextExtent(text).x;
        } else if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            text = label->GetLabelText();
            if (!text.empty() && text.Find('\n') == wxNOT_FOUND)
                needed = label->GetTextExtent(text).x;
        }
        if (needed > width) faults.push_back(Describe(child, text, width, needed));
        // A report list's column shows each of its entries whole.
        if (auto* list = dynamic_cast<wxListCtrl*>(child); list != nullptr && list->InReportView()) {
            for (int column = 0; column < list->GetColumnCount(); ++column) {
                const int room = list->GetColumnWidth(column);
                for (long row = 0; row < std::min(list->GetItemCount(), 500); ++row) {
                    const wxString entry = list->GetItemText(row, column);
                    const int need = list->GetTextExtent(entry).x + kListCellMargins;
                    if (need > room) {
                        faults.push_back(Describe(child, entry, room, need) + " in column " +
                                         std::to_string(column));
                        break;
                    }
                }
            }
        }
        // A label, check box or button lower than its text shows part of
        // it; rows squeezed that way run into each other.
        if (!text.empty() && text.Find('\n') == wxNOT_FOUND &&
            (dynamic_cast<wxCheckBox*>(child) != nullptr ||
                              dynamic_cast<wxButton*>(child) != nullptr ||
                              dynamic_cast<wxStaticText*>(child) != nullptr)) {
            const int height = child->GetTextExtent(text).y;
            if (height > child->GetSize().y)
                faults.push_back(Name(child) + " is " + std::to_string(child->GetSize().y) +
                                 " px high, its text needs " + std::to_string(height));
        }
        const int spin = SpinLeastWidth(child);
        if (spin > width)
            faults.push_back(Name(child) + " is " + std::to_string(width) + " px wide, the toolkit draws it " +
                             std::to_string(spin));
        // Inside a window that does not scroll, a control ends at its right edge.
        if (dynamic_cast<wxScrolledWindow*>(window) == nullptr &&
            dynamic_cast<wxScrolledCanvas*>(window) == nullptr && needed > 0) {
            const int right = child->GetPosition().x + width;
            const int room = window->GetClientSize().x;
            if (right > room)
                faults.push_back(Describe(child, text, width, needed) + ", and ends at " +
                                 std::to_string(right) + " past its window's " + std::to_string(room));
        }
        CollectCut(child, faults);
    }
}

// Every page of every notebook below `window`, in turn: `visit` is called
// once with no page turned and once after each page is turned to.
template <class Visit>
void ForEachPage(wxWindow* window, Visit visit) {
    std::vector<wxBookCtrlBase*> books;
    std::vector<wxWindow*> pending{window};
    while (!pending.empty()) {
        wxWindow* w = pending.back();
        pending.pop_back();
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(w)) books.push_back(book);
        for (wxWindow* child : w->GetChildren())
            if (!child->IsTopLevel()) pending.push_back(child);
    }
    visit(wxString());
    for (wxBookCtrlBase* book : books) {
        const int kept = book->GetSelection();
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
            book->SetSelection(i);
            visit(book->GetPageText(i));
        }
        if (kept != wxNOT_FOUND) book->SetSelection(static_cast<size_t>(kept));
    }
}

// Saves what the screen shows of the whole of `window` (frame included) as a
// PNG at `path`; false when it cannot be taken.
inline bool SaveShot(wxWindow* window, const wxString& path) {
    const wxRect rect = window->GetScreenRect();
    const wxString crop =
        wxString::Format("%dx%d+%d+%d", rect.width, rect.height, std::max(rect.x, 0), std::max(rect.y, 0));
    const wxString target = "png:" + path;
    const wchar_t* argv[] = {L"/usr/bin/import", L"-window", L"root", L"-crop", crop.wc_str(),
                             L"+repage", target.wc_str(), nullptr};
    return wxExecute(argv, wxEXEC_SYNC | wxEXEC_NODISABLE) == 0 && wxFileName::FileExists(path);
}

}  // namespace LayoutChecks
