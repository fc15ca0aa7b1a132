// HDF5TestFiles.h -- small HDF5 particle files for the tests, written with
// the library's C++ interface: groups with attributes and datasets of any
// shape and stored type, plus arrays to read snapshots into.
#pragma once

#include <string>
#include <vector>

#include <H5Cpp.h>

#include "data/clsParticleDataBlock.h"

namespace HDF5Test {

// One dataset: its name, dimensions, stored type and values (row-major).
struct Set {
    std::string name;
    std::vector<hsize_t> dims;
    std::vector<double> values;
    H5::PredType type = H5::PredType::NATIVE_FLOAT;
};

// One attribute: a number of the given stored type, or a string (fixed
// length, or variable length when variable is set).
struct Attr {
    std::string name;
    double value = 0.0;
    H5::PredType type = H5::PredType::NATIVE_FLOAT;
    std::string text;
    bool isText = false;
    bool variable = false;
};

struct Group {
    std::string name;
    std::vector<Attr> attrs;
    std::vector<Set> sets;
};

inline Attr Time(double t) { return {"time", t, H5::PredType::NATIVE_FLOAT}; }
inline Attr Number(int n) { return {"number", static_cast<double>(n), H5::PredType::NATIVE_INT}; }
inline Attr Text(const std::string& name, const std::string& text, bool variable) {
    Attr a{name};
    a.text = text;
    a.isText = true;
    a.variable = variable;
    return a;
}

// A rows x 3 dataset of the values, or one value a row.
inline Set Three(const std::string& name, const std::vector<double>& values,
                 H5::PredType type = H5::PredType::NATIVE_FLOAT) {
    return {name, {values.size() / 3, 3}, values, type};
}
inline Set One(const std::string& name, const std::vector<double>& values,
               H5::PredType type = H5::PredType::NATIVE_FLOAT) {
    return {name, {values.size()}, values, type};
}

inline void WriteAttr(H5::H5Object& where, const Attr& a) {
    if (a.isText) {
        const H5::StrType type(H5::PredType::C_S1, a.variable ? H5T_VARIABLE : a.text.size() + 1);
        H5::Attribute attribute = where.createAttribute(a.name, type, H5::DataSpace(H5S_SCALAR));
        attribute.write(type, a.text);
        return;
    }
    H5::Attribute attribute = where.createAttribute(a.name, a.type, H5::DataSpace(H5S_SCALAR));
    attribute.write(H5::PredType::NATIVE_DOUBLE, &a.value);
}

inline void Write(const std::string& path, const std::vector<Group>& groups,
                  const std::vector<Attr>& rootAttrs = {}, const std::vector<Set>& rootSets = {}) {
    H5::Exception::dontPrint();
    H5::H5File file(path, H5F_ACC_TRUNC);
    const auto writeSet = [](H5::Group& where, const Set& s) {
        H5::DataSpace space(static_cast<int>(s.dims.size()), s.dims.data());
        H5::DataSet set = where.createDataSet(s.name, s.type, space);
        if (!s.values.empty()) set.write(s.values.data(), H5::PredType::NATIVE_DOUBLE);
    };
    for (const Attr& a : rootAttrs) WriteAttr(file, a);
    for (const Set& s : rootSets) writeSet(file, s);
    for (const Group& g : groups) {
        H5::Group group = file.createGroup(g.name);
        for (const Attr& a : g.attrs) WriteAttr(group, a);
        for (const Set& s : g.sets) writeSet(group, s);
    }
}

// The ten arrays of n particles, filled with a sentinel so that what a
// reading leaves alone shows.
struct Arrays {
    static constexpr float kSentinel = -777.0f;
    explicit Arrays(int n, bool aj = false, bool id = true)
        : xyz(3 * n, kSentinel), v(3 * n, kSentinel), a(aj ? 3 * n : 0, kSentinel),
          j(aj ? 3 * n : 0, kSentinel), r(n, kSentinel), dr(n, kSentinel), v1(n, kSentinel),
          dv1(n, kSentinel), type(n, 99), ids(id ? n : 0, -777) {}
    BasicDataPointers_cls Pointers() {
        return BasicDataPointers_cls(xyz.data(), v.data(), a.empty() ? nullptr : a.data(),
                                     j.empty() ? nullptr : j.data(), r.data(), dr.data(), v1.data(),
                                     dv1.data(), type.data(), ids.empty() ? nullptr : ids.data());
    }
    std::vector<float> xyz, v, a, j, r, dr, v1, dv1;
    std::vector<unsigned char> type;
    std::vector<int> ids;
};

// x of every particle (the first of its three values).
inline std::vector<float> Xs(const std::vector<float>& xyz) {
    std::vector<float> x;
    for (size_t i = 0; i < xyz.size(); i += 3) x.push_back(xyz[i]);
    return x;
}

}  // namespace HDF5Test
