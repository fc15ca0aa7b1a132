// clsHDF5GUI.cpp -- the HDF5 file inspector.
#include "data/clsHDF5GUI.h"

#include <mutex>
#include <new>
#include <set>
#include <string>

#include <H5Cpp.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "CONFITEM/clsCNumber.h"
#include "data/clsAttribItem.h"
#include "data/clsDataSetAndName.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsHDF5Common.h"
#include "data/clsReadHDF5Data.h"
#include "gui/clsButtonEX.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The identity of an object in its file (file number and address), so that
// a group reached through two links is entered once.
std::string ObjectKey(hid_t id) {
#if H5_VERSION_GE(1, 12, 0)
    H5O_info2_t info;
    if (H5Oget_info3(id, &info, H5O_INFO_BASIC) < 0) return std::string();
    return std::to_string(info.fileno) + ":" +
           std::string(reinterpret_cast<const char*>(&info.token), sizeof info.token);
#else
    H5O_info_t info;
    if (H5Oget_info2(id, &info, H5O_INFO_BASIC) < 0) return std::string();
    return std::to_string(info.fileno) + ":" + std::to_string(static_cast<unsigned long long>(info.addr));
#endif
}

void ReadAttributes(const H5::H5Object& location, const wxString& owner,
                    std::vector<AttribItem_cls*>& out) {
    const int count = location.getNumAttrs();
    for (int i = 0; i < count; ++i) {
        try {
            const H5::Attribute attribute = location.openAttribute(static_cast<unsigned>(i));
            out.push_back(new AttribItem_cls(owner, attribute));
        } catch (const H5::Exception&) {
            // An attribute that cannot be opened is left out.
        }
    }
}

DataSetAndName_cls* NoteRow(std::vector<DataSetAndName_cls*>& out, int kind, const std::string& name,
                            const wxString& information) {
    auto* record = new DataSetAndName_cls(kind, name);
    record->mStrType = information;
    out.push_back(record);
    return record;
}

// One group being listed: its members are visited in index order.
struct Frame_str {
    H5::Group mGroup;
    hsize_t mNext;
    hsize_t mCount;
    int mDepth;
};

}  // namespace

HDF5Inspection_cls::~HDF5Inspection_cls() {
    for (AttribItem_cls* attribute : mVpCAttrib) delete attribute;
    for (DataSetAndName_cls* object : mVpCDataSet) delete object;
}

bool HDF5Inspection_cls::Inspect(const wxString& path) {
    HDF5Common_cls::SilenceLibrary();
    const Lock lock(HDF5Common_cls::GetLock());
    const std::string name(path.utf8_str());
    std::vector<Frame_str> stack;
    try {
        if (name.empty() || !H5::H5File::isHdf5(name)) return false;
        H5::H5File file(name, H5F_ACC_RDONLY);
        ReadAttributes(file, "File", mVpCAttrib);
        H5::Group root = file.openGroup("/");
        std::set<std::string> visited{ObjectKey(root.getId())};
        stack.push_back({root, 0, root.getNumObjs(), 0});
        while (!stack.empty()) {
            Frame_str& frame = stack.back();
            if (frame.mNext >= frame.mCount) {
                stack.pop_back();
                continue;
            }
            const hsize_t index = frame.mNext++;
            std::string member;
            try {
                member = frame.mGroup.getObjnameByIdx(index);
                const H5G_obj_t type = frame.mGroup.getObjTypeByIdx(index);
                if (type == H5G_DATASET) {
                    DataSetAndName_cls* record =
                        NoteRow(mVpCDataSet, DataSetAndName_cls::KIND_DATASET, member, wxString());
                    const H5::DataSet set = frame.mGroup.openDataSet(member);
                    record->mpDataSpace = new H5::DataSpace(set.getSpace());
                    record->mStrType = HDF5Common_cls::GetStrType(set.getDataType()) + record->GetStrDim();
                    delete record->mpDataSpace;
                    record->mpDataSpace = nullptr;
                } else if (type == H5G_TYPE) {
                    const H5::DataType named = frame.mGroup.openDataType(member);
                    NoteRow(mVpCDataSet, DataSetAndName_cls::KIND_TYPE, member,
                            HDF5Common_cls::GetStrType(named));
                } else if (type == H5G_GROUP) {
                    H5::Group child = frame.mGroup.openGroup(member);
                    const int depth = frame.mDepth + 1;
                    if (!visited.insert(ObjectKey(child.getId())).second) {
                        NoteRow(mVpCDataSet, DataSetAndName_cls::KIND_GROUP, member, _("(already listed)"));
                    } else if (depth > HDF5GUI_cls::kMaxDepth) {
                        NoteRow(mVpCDataSet, DataSetAndName_cls::KIND_GROUP, member, _("(too deep)"));
                    } else {
                        NoteRow(mVpCDataSet, DataSetAndName_cls::KIND_GROUP, member, wxString());
                        ReadAttributes(child, wxString::FromUTF8(member.c_str()), mVpCAttrib);
                        const hsize_t count = child.getNumObjs();
                        // frame is not used after the push (the stack may move).
                        stack.push_back({child, 0, count, depth});
                    }
                } else {
                    // Soft and external links are listed, not followed.
                    NoteRow(mVpCDataSet, -1, member, _("(link, not followed)"))->mStrKind = wxS("LINK");
                }
            } catch (const H5::Exception&) {
                // A dangling link, a missing external file, a damaged object.
                NoteRow(mVpCDataSet, DataSetAndName_cls::KIND_DATASET, member, _("(cannot be read)"));
            }
        }
    } catch (const H5::Exception&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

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
    list->AddListItem(position, {CNumber_cls::Printf("%d", list->GetItemCount()), c1, c2, c3});
}

void HDF5GUI_cls::UpdateListAttr(const std::vector<AttribItem_cls*>& attributes) {
    mpListAttr->DeleteAllItems();
    wxString previous;
    for (const AttribItem_cls* attribute : attributes) {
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
        HDF5Inspection_cls inspection;
        inspection.Inspect(path);
        UpdateListAttr(inspection.mVpCAttrib);
        UpdateListBody(inspection.mVpCDataSet);
    }
    ReadHDF5Data_cls walker;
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
