// clsReadHDF5Data.cpp -- HDF5 particle file walk and layout check.
#include "data/clsReadHDF5Data.h"

#include <algorithm>
#include <mutex>

#include <H5Cpp.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "CONFITEM/clsCNumber.h"
#include "app/MsgBox.h"
#include "data/clsAttribItem.h"
#include "data/clsDataSetAndName.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsHDF5Common.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Dataset names with their item codes, in the order the check compares them.
struct NamedCode_str {
    const char* mName;
    int mCode;
};
const NamedCode_str kBodyNames[] = {
    {"index", 9}, {"xyz", 0}, {"vxvyvz", 1}, {"axayaz", 10}, {"jxjyjz", 11},
    {"ID", 6},    {"radius", 5}, {"dradius", 12}, {"value1", 8}, {"dvalue1", 13},
};
// Datasets whose rows must equal those of the snapshot's "xyz", in the
// order the mismatches are listed.
const char* const kRowNames[] = {"index",  "vxvyvz",  "axayaz", "jxjyjz", "ID",
                                 "radius", "dradius", "value1", "dvalue1"};

}  // namespace

ReadHDF5Data_cls::ReadHDF5Data_cls() { HDF5Common_cls::SilenceLibrary(); }

ReadHDF5Data_cls::~ReadHDF5Data_cls() {
    CloseProcess();
    delete[] mpIndexList;
}

bool ReadHDF5Data_cls::ReadHDF5Data(const wxString& path) {
    const Lock lock(HDF5Common_cls::GetLock());
    CloseProcess();
    const std::string name(path.utf8_str());
    try {
        if (name.empty() || !H5::H5File::isHdf5(name)) {
            mStrError = _("HDF5 Error. Not an HDF5 file:") + " " + path;
            return false;
        }
        mpCFile = new H5::H5File(name, H5F_ACC_RDONLY);
        ReadAttrib(*mpCFile, "File");
        ReadGroup(*mpCFile);
    } catch (const H5::Exception&) {
        CloseProcess();
        mStrError = _("HDF5 Error. The file cannot be read:") + " " + path;
        return false;
    }
    return true;
}

void ReadHDF5Data_cls::ReadGroup(H5::Group& group) {
    const hsize_t count = group.getNumObjs();
    for (hsize_t i = 0; i < count; ++i) {
        const std::string name = group.getObjnameByIdx(i);
        const H5G_obj_t type = group.getObjTypeByIdx(i);
        if (type == H5G_GROUP) {
            mVpCDataSet.push_back(new DataSetAndName_cls(DataSetAndName_cls::KIND_GROUP, name));
            H5::Group child = group.openGroup(name);
            ReadAttrib(child, wxString::FromUTF8(name.c_str()));
            ReadGroup(child);
            child.close();
        } else if (type == H5G_DATASET) {
            auto* record = new DataSetAndName_cls(DataSetAndName_cls::KIND_DATASET, name);
            mVpCDataSet.push_back(record);
            record->mpDataSet = new H5::DataSet(group.openDataSet(name));
            record->mpDataSpace = new H5::DataSpace(record->mpDataSet->getSpace());
            const H5::DataType dataType = record->mpDataSet->getDataType();
            record->mStrType = HDF5Common_cls::GetStrType(dataType) + record->GetStrDim();
        } else if (type == H5G_TYPE) {
            auto* record = new DataSetAndName_cls(DataSetAndName_cls::KIND_TYPE, name);
            mVpCDataSet.push_back(record);
            record->mpDataType = new H5::DataType(group.openDataType(name));
        }
    }
}

void ReadHDF5Data_cls::ReadAttrib(const H5::H5Object& location, const wxString& owner) {
    const int count = location.getNumAttrs();
    for (int i = 0; i < count; ++i) {
        const H5::Attribute attribute = location.openAttribute(static_cast<unsigned>(i));
        mVpCAttrib.push_back(new AttribItem_cls(owner, attribute));
    }
}

bool ReadHDF5Data_cls::CheckGrammer(GrammerHDF5_cls& grammar) {
    const Lock lock(HDF5Common_cls::GetLock());
    grammar.Clear();
    const int groups = static_cast<int>(
        std::count_if(mVpCDataSet.begin(), mVpCDataSet.end(),
                      [](const DataSetAndName_cls* o) { return o->mStrKind == "GROUP"; }));
    if (groups == 0) {
        mStrError = _("HDF5 Error. No group detected.");
        return false;
    }

    // The item codes of every group's datasets, in walk order.
    std::vector<std::vector<int>> codes;
    for (const DataSetAndName_cls* object : mVpCDataSet) {
        if (object->mStrKind == "GROUP") {
            codes.emplace_back();
            continue;
        }
        if (object->mStrKind != "DATASET" || codes.empty()) continue;
        for (const NamedCode_str& named : kBodyNames)
            if (object->mName == named.mName) {
                codes.back().push_back(named.mCode);
                break;
            }
    }
    const std::vector<int>& first = codes.front();
    const size_t kept = std::min(first.size(), static_cast<size_t>(ConfArray_cls::MAX_DIMENSION));
    for (size_t i = 0; i < kept; ++i) grammar.mGrammerBody.mValue[i] = first[i];
    grammar.mGrammerBody.mDimension = static_cast<uint32_t>(kept);
    const bool sameDatasets =
        std::all_of(codes.begin(), codes.end(), [&](const std::vector<int>& c) { return c == first; });

    for (int k = 0; k < groups; ++k)
        if (GetPCDataSet("xyz", k) == nullptr) {
            mStrError = _("HDF5 Error. No xyz data in group");
            return false;
        }

    wxString detail;
    for (int k = 0; k < groups; ++k) {
        const int rows = GetPCDataSet("xyz", k)->mFirstDim;
        for (const char* name : kRowNames) {
            const DataSetAndName_cls* object = GetPCDataSet(name, k);
            if (object != nullptr && object->mFirstDim != rows)
                detail += CNumber_cls::Printf("%d", k) + ":" + name;
        }
    }

    grammar.mGroupNumber = groups;
    for (const AttribItem_cls* attribute : mVpCAttrib) {
        if (attribute->mStrName == "time") grammar.mVTime.push_back(attribute->mFloatValue);
        if (attribute->mStrName == "number")
            grammar.mVPNum.push_back(static_cast<float>(attribute->mIntValue));
    }

    if (!detail.empty()) {
        mStrError = _("HDF5 Error. Particle number are not same in a group.") + "\n" + detail;
        return false;
    }
    if (!sameDatasets) {
        mStrError = _("HDF5 Error. Dataset are not same between groups.");
        return false;
    }
    return true;
}

void ReadHDF5Data_cls::ShowErrorMessage() {
    if (mStrError.empty()) return;
    const wxString message = mStrError;
    mStrError.clear();
    MsgBox(nullptr, message, wxS("HDF5 Format Warning."));
}

DataSetAndName_cls* ReadHDF5Data_cls::GetPCDataSet(const wxString& name, int k) const {
    const std::string wanted(name.utf8_str());
    int seen = 0;
    for (DataSetAndName_cls* object : mVpCDataSet)
        if (object->mName == wanted && seen++ == k) return object;
    return nullptr;
}

int ReadHDF5Data_cls::GetAttributeCount(const wxString& name) const {
    return static_cast<int>(std::count_if(mVpCAttrib.begin(), mVpCAttrib.end(),
                                          [&](const AttribItem_cls* a) { return a->mStrName == name; }));
}

void ReadHDF5Data_cls::CloseProcess() {
    const Lock lock(HDF5Common_cls::GetLock());
    for (DataSetAndName_cls* object : mVpCDataSet) delete object;
    mVpCDataSet.clear();
    for (AttribItem_cls* attribute : mVpCAttrib) delete attribute;
    mVpCAttrib.clear();
    if (mpCFile != nullptr) {
        try {
            mpCFile->close();
        } catch (const H5::Exception&) {
            // The file goes with the object below.
        }
        delete mpCFile;
        mpCFile = nullptr;
    }
}
