// clsHDF5GUI.cpp -- the HDF5 file inspector.
#include "data/clsHDF5GUI.h"

#include <string>

#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "CONFITEM/clsCNumber.h"
#include "data/clsAttribItem.h"
#include "data/clsDataSetAndName.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsHDF5Checker.h"
#include "data/clsReadHDF5Data.h"
#include "gui/clsButtonEX.h"

// The windows are created in the order in which the class declares the members; the columns follow
// in the body, once both lists exist.
HDF5GUI_cls::HDF5GUI_cls(wxWindow* parent, int width)
    : mpLabelAttr(new wxStaticText(parent, wxID_ANY, _("Attribute"))),
      mpLabelBody(new wxStaticText(parent, wxID_ANY, _("Data Structure"))),
      mpListAttr(new wxListCtrlEX(parent, wxID_ANY, wxDefaultPosition, wxSize(width, 180),
                                  wxLC_REPORT | wxSUNKEN_BORDER)),
      mpListBody(new wxListCtrlEX(parent, wxID_ANY, wxDefaultPosition, wxSize(width, 180),
                                  wxLC_REPORT | wxSUNKEN_BORDER)) {
    SetColumnAttr(mpListAttr);
    SetColumnBody(mpListBody);
}

namespace {

void SetColumns(wxListCtrlEX* list, const wxString (&titles)[3], const int (&widths)[3]) {
    // Column 0 takes the row number written by AddListItemBody, so the three titled columns start
    // at index 1.
    list->InsertColumn(0, wxString(), wxLIST_FORMAT_CENTRE, 24);
    for (int k = 0; k < 3; ++k) list->InsertColumn(k + 1, titles[k], wxLIST_FORMAT_LEFT, widths[k]);
}

}  // namespace

void HDF5GUI_cls::SetColumnAttr(wxListCtrlEX* list) {
    if (list == nullptr) return;
    SetColumns(list, {_("Owner"), _("Name"), _("Value")}, {60, 100, 100});
}

void HDF5GUI_cls::SetColumnBody(wxListCtrlEX* list) {
    if (list == nullptr) return;
    SetColumns(list, {_("Group"), _("Data"), _("Information")}, {70, 60, 130});
}

void HDF5GUI_cls::AddListItemBody(wxListCtrlEX* list, int position, const wxString& c1,
                                  const wxString& c2, const wxString& c3) {
    if (list == nullptr) return;
    // The count is taken before the insertion, so a freshly cleared list numbers its rows 0, 1, 2.
    list->AddListItem(position, {CNumber_cls::Printf("%d", list->GetItemCount()), c1, c2, c3});
}

void HDF5GUI_cls::UpdateListAttr(const std::vector<AttribItem_cls*>& attributes) {
    mpListAttr->DeleteAllItems();
    wxString previous;
    for (const AttribItem_cls* attribute : attributes) {
        // The walk reads the attributes of one object together, so equal owners arrive in a run:
        // File, File, A give the cells File, blank, A.
        const bool same = attribute->mStrOwner == previous;
        AddListItemBody(mpListAttr, -1, same ? wxString() : attribute->mStrOwner, attribute->mStrName,
                        attribute->mStrValue);
        previous = attribute->mStrOwner;
    }
}

void HDF5GUI_cls::UpdateListBody(const std::vector<DataSetAndName_cls*>& objects) {
    mpListBody->DeleteAllItems();
    for (const DataSetAndName_cls* object : objects) {
        const wxString name = wxString::FromUTF8(object->mName.c_str());
        // The kind is compared as text, so the LINK that Inspect writes over a record's kind ends
        // up in the last branch.
        if (object->mStrKind == "GROUP")
            AddListItemBody(mpListBody, -1, name, wxString(), object->mStrType);
        else if (object->mStrKind == "DATASET")
            AddListItemBody(mpListBody, -1, wxString(), name, object->mStrType);
        else
            AddListItemBody(mpListBody, -1, object->mStrKind, name, object->mStrType);
    }
}

bool HDF5GUI_cls::CheckDataHDF5(const wxString& path, GrammerHDF5_cls& layout) {
    {
        // The inner block frees the records before the walker starts; they are needed only to fill
        // the two lists.
        HDF5Inspection_cls inspection;
        // A file on which the library crashes or hangs is not walked here
        // (the walk below then says so).
        if (HDF5Checker_cls::EnsureChecked(path, nullptr)) inspection.Inspect(path);
        // Both lists are refilled whatever happened above: a refused file empties them, and a walk
        // that broke off still shows what it found, since the result of Inspect is not looked at.
        UpdateListAttr(inspection.mVpCAttrib);
        UpdateListBody(inspection.mVpCDataSet);
    }
    ReadHDF5Data_cls walker;
    // The layout check runs only after a successful read; a failure of either step leads to the
    // same message call.
    const bool ok = walker.ReadHDF5Data(path) && walker.CheckGrammer(layout);
    if (!ok) walker.ShowErrorMessage();
    return ok;
}

void HDF5GUI_cls::Show(bool show) {
    mpLabelAttr->Show(show);
    mpLabelBody->Show(show);
    mpListAttr->Show(show);
    mpListBody->Show(show);
}
