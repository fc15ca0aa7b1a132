// ListTestSupport.h -- what a report list shows and which rows are
// selected, for the tests of the layout lists and the HDF5 inspector.
#pragma once

#include <string>
#include <vector>

#include <wx/listctrl.h>

namespace ListTest {

// Columns 0 to 3 of every row, "a|b|c|d" each.
inline std::vector<std::string> Rows(wxListCtrl* list) {
    std::vector<std::string> rows;
    for (long r = 0; r < list->GetItemCount(); ++r) {
        std::string row;
        for (int c = 0; c < 4; ++c) row += (c ? "|" : "") + list->GetItemText(r, c).ToStdString();
        rows.push_back(row);
    }
    return rows;
}

// Selects exactly the rows.
inline void Select(wxListCtrl* list, const std::vector<long>& rows) {
    for (long r = 0; r < list->GetItemCount(); ++r) list->SetItemState(r, 0, wxLIST_STATE_SELECTED);
    for (long r : rows) list->SetItemState(r, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

inline std::vector<long> Selected(wxListCtrl* list) {
    std::vector<long> rows;
    for (long r = 0; r < list->GetItemCount(); ++r)
        if (list->GetItemState(r, wxLIST_STATE_SELECTED)) rows.push_back(r);
    return rows;
}

}  // namespace ListTest
