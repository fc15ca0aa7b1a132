// DataTestSupport.h -- shared by the particle data tests: a temporary
// folder, small Simple and HDF5 fixture files, the loader link, and the
// message boxes recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <H5Cpp.h>
#include <wx/string.h>

#include "app/MsgBox.h"
#include "app/clsFileSequence.h"
#include "data/clsDataLoader.h"
#include "data/clsGrammerBase.h"
#include "data/clsParticleDataBlock.h"
#include "support/TempDir.h"

namespace DataTest {

using TestSupport::TempDir;

// A numbered sequence run_1000.dat, run_1001.dat, ... of Simple Binary files
// with n particles each (header: time and count; body: position, velocity,
// radius, value, type and ID). Particle i of file f lies at x = f + i; file f
// holds the time 0.5 f.
inline void WriteRunSequence(const TempDir& dir, int files, int n) {
    for (int f = 0; f < files; ++f) {
        std::vector<float> xyz(3 * n, 0.0f), v(3 * n, 0.0f), r(n, 1.0f), v1(n, 0.0f);
        std::vector<unsigned char> type(n, 0);
        std::vector<int> id(n);
        for (int i = 0; i < n; ++i) {
            xyz[3 * i] = static_cast<float>(f + i);
            id[i] = i;
        }
        const BasicDataPointers_cls p(xyz.data(), v.data(), nullptr, nullptr, r.data(), nullptr, v1.data(),
                                      nullptr, type.data(), id.data());
        ASSERT_TRUE(GrammerBase_cls::WriteSimpleFile(dir.WxFile("run_" + std::to_string(1000 + f) + ".dat"), 0,
                                                     {0, 1}, {0, 1, 5, 6, 7, 8}, 0.5 * f, n, 1, p));
    }
}

// The loader's layout of those files, opened as one sequence.
inline void SetRunLayout(DataLoader_cls* loader) {
    loader->ReadStrLine("DataLoadDataType=0");
    loader->ReadStrLine("DataLoadGrammerHead=0 1");
    loader->ReadStrLine("DataLoadGrammerBody=0 1 5 6 7 8");
    loader->mReadAsSequence.mValue = 1;
    loader->SetLoadInfo();
}

// Little-endian bytes of a Simple Binary file.
class Bytes {
public:
    Bytes& F(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return U(bits);
    }
    Bytes& I(int32_t value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return U(bits);
    }
    Bytes& U(uint32_t bits) {
        for (int k = 0; k < 4; ++k) mData.push_back(static_cast<char>((bits >> (8 * k)) & 0xff));
        return *this;
    }
    void WriteTo(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        out.write(mData.data(), static_cast<std::streamsize>(mData.size()));
    }
    std::vector<char> mData;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One snapshot group of an HDF5 fixture.
struct H5Group {
    std::string name;
    int rows;                       // rows of "xyz" (and of the others unless given)
    float time;
    int number;
    std::vector<std::string> extra;  // further datasets: "radius", "vxvyvz", "jxjyjz", ...
    int extraRows = -1;              // rows of the extra datasets (-1: rows)
    bool withXYZ = true;
};

// Writes an HDF5 file with one group per entry; "xyz" holds x = row index.
inline void WriteHDF5(const std::string& path, const std::vector<H5Group>& groups,
                      bool rootTime = false) {
    H5::Exception::dontPrint();
    H5::H5File file(path, H5F_ACC_TRUNC);
    const auto attribute = [](H5::H5Object& where, const char* name, const H5::PredType& type,
                              const void* value) {
        H5::Attribute a = where.createAttribute(name, type, H5::DataSpace(H5S_SCALAR));
        a.write(type, value);
    };
    if (rootTime) {
        const float t = -1.0f;
        attribute(file, "time", H5::PredType::NATIVE_FLOAT, &t);
    }
    for (const H5Group& g : groups) {
        H5::Group group = file.createGroup(g.name);
        attribute(group, "time", H5::PredType::NATIVE_FLOAT, &g.time);
        attribute(group, "number", H5::PredType::NATIVE_INT, &g.number);
        const auto dataset = [&](const std::string& name, int rows) {
            const bool three = name == "xyz" || name == "vxvyvz" || name == "axayaz" || name == "jxjyjz";
            hsize_t dims[2] = {static_cast<hsize_t>(rows), 3};
            H5::DataSpace space(three ? 2 : 1, dims);
            H5::DataSet set = group.createDataSet(name, H5::PredType::NATIVE_FLOAT, space);
            std::vector<float> values(static_cast<size_t>(rows) * (three ? 3 : 1), 0.0f);
            for (int r = 0; r < rows; ++r) values[static_cast<size_t>(r) * (three ? 3 : 1)] = static_cast<float>(r);
            set.write(values.data(), H5::PredType::NATIVE_FLOAT);
        };
        if (g.withXYZ) dataset("xyz", g.rows);
        for (const std::string& name : g.extra) dataset(name, g.extraRows < 0 ? g.rows : g.extraRows);
    }
}

// Links a loader as the blocks' loader for one scope.
class LoaderLink {
public:
    explicit LoaderLink(DataLoader_cls* loader) : mpSaved(PDataBlock_cls::mspCDataLoaderLink) {
        PDataBlock_cls::mspCDataLoaderLink = loader;
    }
    ~LoaderLink() { PDataBlock_cls::mspCDataLoaderLink = mpSaved; }
    LoaderLink(const LoaderLink&) = delete;
    LoaderLink& operator=(const LoaderLink&) = delete;

private:
    DataLoader_cls* mpSaved;
};

// Records every message box (and the sequence probe's report) instead of
// showing it; each is answered with OK.
class Boxes {
public:
    Boxes()
        : mAnswerer([this](const MsgBoxRequest_cls& r) {
              mVBoxes.push_back(r);
              return wxID_OK;
          }),
          mSavedReport(FileSequence_cls::SetReportFunc(&Report)) {
        msActive = this;
    }
    ~Boxes() {
        FileSequence_cls::SetReportFunc(mSavedReport);
        msActive = nullptr;
    }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    // The captions and messages so far, "caption|message" each.
    std::vector<wxString> Texts() const {
        std::vector<wxString> texts;
        for (const MsgBoxRequest_cls& r : mVBoxes) texts.push_back(r.mStrCaption + "|" + r.mStrMessage);
        return texts;
    }

    std::vector<MsgBoxRequest_cls> mVBoxes;

private:
    static void Report(const wxString& caption, const wxString& message) {
        if (msActive) msActive->mVBoxes.push_back(MsgBoxRequest_cls{nullptr, caption, message, 0});
    }
    static inline Boxes* msActive = nullptr;
    ScopedMsgBoxAnswerer_cls mAnswerer;
    FileSequence_cls::ReportFunc mSavedReport;
};

}  // namespace DataTest
