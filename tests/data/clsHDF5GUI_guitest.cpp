// The HDF5 inspector: the attribute list (owner shown where it changes),
// the structure list in walk order, a second file replacing both, a file
// failing the layout check listed before its warning, a malformed file
// refused with its message, and walks that stay bounded on links back to a
// parent, dangling links and deep nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <H5Cpp.h>
#include <wx/frame.h>

#include "data/DataTestSupport.h"
#include "data/HDF5TestFiles.h"
#include "data/ListTestSupport.h"
#include "data/clsDataSetAndName.h"
#include "data/clsGrammerHDF5.h"
#include "data/clsHDF5GUI.h"
#include "gui/clsButtonEX.h"
#include "support/TestSupport.h"

namespace {

using HDF5Test::Number;
using HDF5Test::One;
using HDF5Test::Text;
using HDF5Test::Three;
using HDF5Test::Time;
using ListTest::Rows;

class InspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        mpFrame = new wxFrame(nullptr, wxID_ANY, "inspector", wxPoint(10, 10), wxSize(700, 400));
        mpInspector = new HDF5GUI_cls(mpFrame, 300);
        mpFrame->Show();
    }
    void TearDown() override {
        delete mpInspector;
        mpFrame->Destroy();
        TestSupport::PumpEvents(20);
    }

    bool Check(const std::string& path) {
        return mpInspector->CheckDataHDF5(wxString::FromUTF8(path.c_str()), mLayout);
    }

    DataTest::TempDir mDir;
    GrammerHDF5_cls mLayout;
    wxFrame* mpFrame = nullptr;
    HDF5GUI_cls* mpInspector = nullptr;
};

TEST_F(InspectorTest, ListsAttributesAndStructureInWalkOrder) {
    const std::string path = mDir.File("a.h5");
    HDF5Test::Write(path,
                    {{"s0", {Time(0.5), Number(3), Text("note", "first", true)},
                      {Three("xyz", std::vector<double>(9, 1.0)), One("radius", {1, 2, 3})}},
                     {"s1", {Time(1.5), Number(3)},
                      {Three("xyz", std::vector<double>(9, 2.0)), One("radius", {1, 2, 3})}}},
                    {Text("code", "kestrune", false), {"version", 3, H5::PredType::NATIVE_INT}});
    DataTest::Boxes boxes;
    EXPECT_TRUE(Check(path));
    EXPECT_TRUE(boxes.mVBoxes.empty());
    EXPECT_EQ(Rows(mpInspector->mpListAttr),
              (std::vector<std::string>{"0|File|code|kestrune", "1||version|3", "2|s0|time|0.500000",
                                        "3||number|3", "4||note|first", "5|s1|time|1.500000",
                                        "6||number|3"}));
    EXPECT_EQ(Rows(mpInspector->mpListBody),
              (std::vector<std::string>{"0|s0||", "1||radius|float(3)", "2||xyz|float(3x3)", "3|s1||",
                                        "4||radius|float(3)", "5||xyz|float(3x3)"}));
    EXPECT_EQ(mLayout.mGroupNumber, 2);

    // A second file replaces both lists.
    const std::string other = mDir.File("b.h5");
    HDF5Test::Write(other, {{"only", {Time(2.0), Number(1)}, {Three("xyz", {0, 0, 0})}}});
    EXPECT_TRUE(Check(other));
    EXPECT_EQ(Rows(mpInspector->mpListAttr),
              (std::vector<std::string>{"0|only|time|2.000000", "1||number|1"}));
    EXPECT_EQ(Rows(mpInspector->mpListBody), (std::vector<std::string>{"0|only||", "1||xyz|float(1x3)"}));
}

TEST_F(InspectorTest, FilesFailingTheCheckAreListedThenRefused) {
    // Rows of "radius" differ from those of "xyz": the check fails, the lists
    // show what is there.
    const std::string mismatch = mDir.File("m.h5");
    HDF5Test::Write(mismatch, {{"s0", {Time(0), Number(3)},
                                {Three("xyz", std::vector<double>(9, 0.0)), One("radius", {1, 2})}}});
    {
        DataTest::Boxes boxes;
        EXPECT_FALSE(Check(mismatch));
        ASSERT_EQ(boxes.mVBoxes.size(), 1u);
        EXPECT_EQ(boxes.mVBoxes[0].mStrCaption, "HDF5 Format Warning.");
        EXPECT_TRUE(boxes.mVBoxes[0].mStrMessage.StartsWith("HDF5 Error."));
        EXPECT_EQ(Rows(mpInspector->mpListBody).size(), 3u);
        EXPECT_EQ(Rows(mpInspector->mpListAttr).size(), 2u);
    }
    // Not an HDF5 file at all: both lists are emptied and the file refused.
    const std::string text = mDir.File("t.h5");
    DataTest::WriteText(text, "this is not an HDF5 file\n");
    DataTest::Boxes boxes;
    EXPECT_FALSE(Check(text));
    ASSERT_EQ(boxes.mVBoxes.size(), 1u);
    EXPECT_EQ(boxes.mVBoxes[0].mStrCaption, "HDF5 Format Warning.");
    EXPECT_TRUE(boxes.mVBoxes[0].mStrMessage.Contains("Not an HDF5 file"));
    EXPECT_EQ(mpInspector->mpListAttr->GetItemCount(), 0);
    EXPECT_EQ(mpInspector->mpListBody->GetItemCount(), 0);
}

TEST_F(InspectorTest, WalkStaysBoundedOnLinksAndDeepNesting) {
    const std::string path = mDir.File("links.h5");
    {
        H5::Exception::dontPrint();
        H5::H5File file(path, H5F_ACC_TRUNC);
        H5::Group s0 = file.createGroup("s0");
        // A link from inside s0 back to the root, and one to nothing.
        ASSERT_GE(H5Lcreate_hard(file.getId(), "/", s0.getId(), "back", H5P_DEFAULT, H5P_DEFAULT), 0);
        ASSERT_GE(H5Lcreate_soft("/nowhere", s0.getId(), "dangling", H5P_DEFAULT, H5P_DEFAULT), 0);
        // Groups nested far deeper than the walk enters.
        H5::Group deep = file.createGroup("t");
        for (int level = 0; level < HDF5GUI_cls::kMaxDepth + 8; ++level) deep = deep.createGroup("d");
    }
    HDF5Inspection_cls inspection;
    ASSERT_TRUE(inspection.Inspect(wxString::FromUTF8(path.c_str())));
    std::vector<std::string> rows;
    for (const DataSetAndName_cls* object : inspection.mVpCDataSet)
        rows.push_back(object->mStrKind.ToStdString() + "|" + object->mName + "|" + object->mStrType.ToStdString());
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0], "GROUP|s0|");
    EXPECT_EQ(rows[1], "GROUP|back|(already listed)");
    EXPECT_EQ(rows[2], "LINK|dangling|(link, not followed)");
    EXPECT_EQ(rows[3], "GROUP|t|");
    // t, then kMaxDepth - 1 entered levels, then one level listed only.
    EXPECT_EQ(rows.size(), 3u + HDF5GUI_cls::kMaxDepth + 1);
    EXPECT_EQ(rows.back(), "GROUP|d|(too deep)");
}

}  // namespace
