// The HDF5 walk and layout check on small files: snapshots in byte-wise
// group order, times and numbers from the attributes in walk order, the
// body list of the first group, and each failure of the check.
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "data/clsDataSetAndName.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsReadHDF5Data.h"

namespace {

using DataTest::H5Group;
using DataTest::TempDir;

std::vector<int> Body(const GrammerHDF5_cls& g) {
    return std::vector<int>(g.mGrammerBody.mValue, g.mGrammerBody.mValue + g.mGrammerBody.mDimension);
}

TEST(ReadHDF5DataTest, TwoSnapshotsWithXYZAndRadius) {
    TempDir dir;
    const std::string path = dir.File("a.h5");
    DataTest::WriteHDF5(path, {{"s0", 100, 0.0f, 100, {"radius"}}, {"s1", 100, 0.5f, 100, {"radius"}}});
    ReadHDF5Data_cls walker;
    ASSERT_TRUE(walker.ReadHDF5Data(wxString::FromUTF8(path.c_str())));
    GrammerHDF5_cls grammar;
    EXPECT_TRUE(walker.CheckGrammer(grammar)) << walker.mStrError;
    EXPECT_EQ(grammar.mGroupNumber, 2);
    EXPECT_EQ(Body(grammar), (std::vector<int>{5, 0}));  // "radius" is met before "xyz"
    EXPECT_EQ(grammar.mVTime, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(grammar.mVPNum, (std::vector<float>{100.0f, 100.0f}));
    ASSERT_NE(walker.GetPCDataSet("xyz", 1), nullptr);
    EXPECT_EQ(walker.GetPCDataSet("xyz", 1)->mStrType, "float(100x3)");
    EXPECT_EQ(walker.GetPCDataSet("xyz", 2), nullptr);
    EXPECT_TRUE(grammar.IsItemExistBody(5));
    EXPECT_FALSE(grammar.IsItemExistBody(11));
}

TEST(ReadHDF5DataTest, EveryFailureOfTheCheck) {
    const struct {
        const char* name;
        std::vector<H5Group> groups;
        const char* error;
    } cases[] = {
        {"rows differ", {{"s0", 100, 0, 100, {"radius"}}, {"s1", 100, 1, 100, {"radius"}, 99}},
         "HDF5 Error. Particle number are not same in a group.\n1:radius"},
        {"datasets differ", {{"s0", 5, 0, 5, {"radius"}}, {"s1", 5, 1, 5, {}}},
         "HDF5 Error. Dataset are not same between groups."},
        {"no xyz", {{"s0", 5, 0, 5, {"radius"}, -1, false}}, "HDF5 Error. No xyz data in group"},
        {"no group", {}, "HDF5 Error. No group detected."},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("f.h5");
        DataTest::WriteHDF5(path, c.groups);
        ReadHDF5Data_cls walker;
        ASSERT_TRUE(walker.ReadHDF5Data(wxString::FromUTF8(path.c_str()))) << c.name;
        GrammerHDF5_cls grammar;
        EXPECT_FALSE(walker.CheckGrammer(grammar)) << c.name;
        EXPECT_EQ(walker.mStrError, c.error) << c.name;
    }
}

TEST(ReadHDF5DataTest, GroupsComeInByteWiseNameOrderAndRootAttributesFirst) {
    TempDir dir;
    const std::string path = dir.File("o.h5");
    DataTest::WriteHDF5(path, {{"s2", 1, 2.0f, 1, {}}, {"s10", 1, 10.0f, 1, {}}}, true);
    ReadHDF5Data_cls walker;
    ASSERT_TRUE(walker.ReadHDF5Data(wxString::FromUTF8(path.c_str())));
    GrammerHDF5_cls grammar;
    EXPECT_TRUE(walker.CheckGrammer(grammar));
    // s10 before s2; the root's own "time" counts as the first one.
    EXPECT_EQ(grammar.mVTime, (std::vector<float>{-1.0f, 10.0f, 2.0f}));
    EXPECT_EQ(walker.GetAttributeCount("time"), 3);
}

TEST(ReadHDF5DataTest, FilesThatAreNoHDF5AreReported) {
    TempDir dir;
    DataTest::WriteText(dir.File("t.h5"), "not hdf5\n");
    for (const std::string& name : {std::string("t.h5"), std::string("missing.h5")}) {
        ReadHDF5Data_cls walker;
        EXPECT_FALSE(walker.ReadHDF5Data(dir.WxFile(name))) << name;
        EXPECT_TRUE(walker.mStrError.StartsWith("HDF5 Error.")) << walker.mStrError;
        DataTest::Boxes boxes;
        walker.ShowErrorMessage();
        walker.ShowErrorMessage();  // shown once, then empty
        EXPECT_EQ(boxes.mVBoxes.size(), 1u);
    }
}

}  // namespace
