// clsHDF5GUI.h -- the HDF5 file inspector of the "Data Loader" dialog: two
// labels and two lists on the dialog, one listing every attribute of a file
// (owner, name, value), one its structure (groups, datasets and named types
// with their type and size), and the layout check run before a file opens.
//
// The inspector reads the file itself, on request, with a walk of its own:
// depth-first from the root in the members' index order (each subgroup's
// members right after it), the attributes of the file ("File") and of every
// group, at most kMaxDepth groups deep, every group visited once (a group
// reached again through another link is listed but not entered), soft and
// external links listed ("LINK") but not followed, every library failure
// caught (a member that cannot be read is listed as such).
// The walk holds HDF5Common_cls::GetLock() throughout. The layout check
// itself belongs to the HDF5 walker (ReadHDF5Data_cls::CheckGrammer).
//
// GUI thread only.
#pragma once

#include <vector>

#include <wx/string.h>

class AttribItem_cls;
class DataSetAndName_cls;
class GrammerHDF5_cls;
class wxListCtrlEX;
class wxStaticText;
class wxWindow;

// What one walk of the inspector found, in walk order; owns its records.
class HDF5Inspection_cls {
public:
    HDF5Inspection_cls() = default;
    ~HDF5Inspection_cls();
    HDF5Inspection_cls(const HDF5Inspection_cls&) = delete;
    HDF5Inspection_cls& operator=(const HDF5Inspection_cls&) = delete;

    // Walks the file at the path. False (the records hold what was found
    // before) when it is not an HDF5 file or cannot be opened.
    bool Inspect(const wxString& path);

    std::vector<AttribItem_cls*> mVpCAttrib;
    std::vector<DataSetAndName_cls*> mVpCDataSet;
};

class HDF5GUI_cls {
public:
    // Groups deeper than this are listed but not entered.
    static constexpr int kMaxDepth = 32;

    // Creates the labels "Attribute" and "Data Structure" and the two lists
    // (report style, sunken border, width x 180 pixels) on the parent, with
    // their columns. The windows belong to the parent.
    HDF5GUI_cls(wxWindow* parent, int width);
    HDF5GUI_cls(const HDF5GUI_cls&) = delete;
    HDF5GUI_cls& operator=(const HDF5GUI_cls&) = delete;

    // Columns: "" 24 centred, then "Owner" 60, "Name" 100, "Value" 100
    // (attributes) or "Group" 70, "Data" 60, "Information" 130 (structure).
    static void SetColumnAttr(wxListCtrlEX* list);
    static void SetColumnBody(wxListCtrlEX* list);
    // Inserts a row at the position (-1: at the first selected row, or at
    // the end): column 0 the row count before the insertion, then the three
    // texts.
    static void AddListItemBody(wxListCtrlEX* list, int position, const wxString& c1,
                                const wxString& c2, const wxString& c3);
    // Refill the attribute list (owner shown only where it changes from the
    // row above) and the structure list (a group's name in "Group", a
    // dataset's in "Data", another kind's text in "Group" and its name in
    // "Data"; the type and size text in "Information").
    void UpdateListAttr(const std::vector<AttribItem_cls*>& attributes);
    void UpdateListBody(const std::vector<DataSetAndName_cls*>& objects);

    // Lists the file's attributes and structure, then runs the layout check
    // into the layout; a failed check shows the walker's message (title
    // "HDF5 Format Warning."). Returns the check's result.
    bool CheckDataHDF5(const wxString& path, GrammerHDF5_cls& layout);

    // Shows or hides the two labels and the two lists.
    void Show(bool show);

    wxStaticText* mpLabelAttr;
    wxStaticText* mpLabelBody;
    wxListCtrlEX* mpListAttr;
    wxListCtrlEX* mpListBody;
};
