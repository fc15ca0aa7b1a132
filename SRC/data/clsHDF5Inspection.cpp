// clsHDF5Inspection.cpp -- the inspector's own walk of an HDF5 file (see
// clsHDF5GUI.h). Apart from the inspector's windows, so that the checker
// program (clsHDF5Checker.h) can walk a file the way the inspector does.
#include "data/clsHDF5GUI.h"
#include "app/WholeFile.h"

#include <mutex>
#include <new>
#include <set>
#include <string>

#include <H5Cpp.h>
#include <wx/intl.h>

#include "data/clsAttribItem.h"
#include "data/clsDataSetAndName.h"
#include "data/clsHDF5Common.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

void ReadAttributes(const H5::H5Object& location, const wxString& owner,
                    std::vector<AttribItem_cls*>& out) {
    // A failure of the count is not caught here: for the file itself it ends the whole walk, for a
    // subgroup it reaches the handler of that member in Inspect.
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
    // The vector owns the record; the pointer returned stays good when the vector grows, because
    // only pointers are moved.
    auto* record = new DataSetAndName_cls(kind, name);
    record->mStrType = information;
    out.push_back(record);
    return record;
}

// One group being listed: its members are visited in index order.
struct Frame_str {
    // The open handle keeps the group usable until its frame is popped. mNext is the index to read
    // next, and mCount is the number of members found when the frame was pushed.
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
    if (!CheckRegularFile(path)) return false;
    HDF5Common_cls::SilenceLibrary();
    const Lock lock(HDF5Common_cls::GetLock());
    const std::string name(path.utf8_str());
    // Declared after the lock and so destroyed before it: group handles left here by an early exit
    // are closed while the lock is still held.
    std::vector<Frame_str> stack;
    try {
        if (name.empty() || !H5::H5File::isHdf5(name)) return false;
        H5::H5File file(name, H5F_ACC_RDONLY);
        ReadAttributes(file, "File", mVpCAttrib);
        H5::Group root = file.openGroup("/");
        // The root counts as visited from the start, so a hard link leading back to it is listed
        // but cannot send the walk round in a circle.
        std::set<std::string> visited{HDF5Common_cls::GetObjectKey(root)};
        stack.push_back({root, 0, root.getNumObjs(), 0});
        while (!stack.empty()) {
            Frame_str& frame = stack.back();
            if (frame.mNext >= frame.mCount) {
                stack.pop_back();
                continue;
            }
            // The index moves on before the member is read, so that a member that throws is passed
            // over instead of being tried again.
            const hsize_t index = frame.mNext++;
            // Declared outside the try so that the handler can name the member; it is still empty
            // when reading the name itself failed.
            std::string member;
            try {
                member = frame.mGroup.getObjnameByIdx(index);
                const H5G_obj_t type = frame.mGroup.getObjTypeByIdx(index);
                if (type == H5G_DATASET) {
                    DataSetAndName_cls* record =
                        NoteRow(mVpCDataSet, DataSetAndName_cls::KIND_DATASET, member, wxString());
                    const H5::DataSet set = frame.mGroup.openDataSet(member);
                    // The data space is attached only while GetStrDim builds its text. It is
                    // deleted under the lock, and the pointer is cleared so that the record keeps
                    // no freed object.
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
                    // The root has depth 0 and its groups depth 1, so a group at depth 32 is still
                    // entered and one at 33 only gets a row.
                    const int depth = frame.mDepth + 1;
                    if (!visited.insert(HDF5Common_cls::GetObjectKey(child)).second) {
                        NoteRow(mVpCDataSet, DataSetAndName_cls::KIND_GROUP, member, _("(already listed)"));
                    } else if (depth > HDF5GUI_cls::kMaxDepth) {
                        NoteRow(mVpCDataSet, DataSetAndName_cls::KIND_GROUP, member, _("(too deep)"));
                    } else {
                        NoteRow(mVpCDataSet, DataSetAndName_cls::KIND_GROUP, member, wxString());
                        ReadAttributes(child, wxString::FromUTF8(member.c_str()), mVpCAttrib);
                        // Counted before the push, so a throw here leaves the stack as it was and
                        // the parent goes on with its next member. Once pushed, the child is on
                        // top and its members come before the parent's remaining ones.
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
    // Also reached when single members could not be read; those show up only as rows.
    return true;
}
