// The copy filter: copy count and lattice cells, offsets on skewed boundary
// vectors with shear drift, face masks, the depth order for a view, the
// POV-Ray translation, a disabled filter, empty, inverted and huge ranges,
// and its settings in the project section.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <sstream>

#include "CONFITEM/clsConfItemList.h"
#include "anim/ParamTestSupport.h"
#include "anim/clsParamGroup.h"
#include "data/clsPeriodicBoundary.h"
#include "filter/clsFilterCopy.h"
#include "filter/clsFilterCtrl.h"

namespace {

// Checks how the copy filter turns a range of lattice cells into numbered copies, each with an
// offset, a face mask and a place in the drawing order. The fixture joins a filter list to a box
// with skewed vectors, so a mix-up of axes changes the numbers. Expected offsets come from
// Lattice(), which works them out from the box independently of the filter, and are compared by
// ExpectOffset(). Order() wraps the depth sort, which has to be opened before the ranks are read
// and closed afterwards.
class CopyFilter : public ParamTest::Fixture {
protected:
    void SetUp() override {
        ParamTest::Fixture::SetUp();
        mList.mpCPeriodicBoundary = &mBox;
        SetVector(0, 2, 0, 0);
        SetVector(1, 1, 3, 0);
        SetVector(2, 0, 0.5f, 4);
        mpCopy = static_cast<FilterCopy_cls*>(
            mList.AddFilter(FILTER_COPYBOX, -1, nullptr, nullptr, nullptr, nullptr));
        mpData = mpCopy->GetPCCopyData();
    }
    void SetVector(int k, float x, float y, float z) {
        mBox.mBaseVector[k].mValue[0] = x;
        mBox.mBaseVector[k].mValue[1] = y;
        mBox.mBaseVector[k].mValue[2] = z;
    }
    // The upper end is not included: -1 to 2 means the cells -1, 0 and 1.
    void SetRange(int k, int min, int max) {
        mpData->mCCopyArrayMin[k].mValue = min;
        mpData->mCCopyArrayMax[k].mValue = max;
    }
    // The lattice offset of the cell, from the box vectors.
    std::vector<double> Lattice(int cx, int cy, int cz) const {
        float b[3][3];
        for (int k = 0; k < 3; ++k) mBox.GetBoundaryVector(b[k], k);
        std::vector<double> l(3);
        // Sums the box vectors weighted by the cell numbers. With the fixture's box, cell (1, 1,
        // 0) lies at (2, 0, 0) + (1, 3, 0) = (3, 3, 0).
        for (int c = 0; c < 3; ++c) l[c] = cx * b[0][c] + cy * b[1][c] + cz * b[2][c];
        return l;
    }
    void ExpectOffset(int i, double t, const std::vector<double>& expected) const {
        const std::vector<float> o = mpCopy->GetVTranslate(i, t);
        // The filter answers with an empty vector where there is no translation, so the size is
        // checked before indexing. ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(o.size(), 3u) << "copy " << i;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(o[c], expected[c], 1e-5) << "copy " << i << " [" << c << "]";
    }
    std::vector<int> Order(double x, double y, double z) {
        const double eye[3] = {0, 0, 0};
        const double direction[3] = {x, y, z};
        // Between begin and end, GetLatticeIndex(k) gives the copy to draw at place k. Without the
        // closing call the sorted ranks would stay in force for later queries.
        mpCopy->ZSortBegin(eye, direction, 0);
        std::vector<int> order;
        for (int k = 0; k < mpCopy->GetNumber(); ++k) order.push_back(mpCopy->GetLatticeIndex(k));
        mpCopy->ZSortEnd();
        return order;
    }

    // Declared ahead of the list, which keeps a pointer to it: members are destroyed in reverse
    // order, so the box outlives the list.
    PeriodicBoundary_cls mBox{nullptr, "wxART_PERIODIC"};
    FilterCtrl_cls mList{nullptr, 2};
    FilterCopy_cls* mpCopy = nullptr;
    FilterCopyData_cls* mpData = nullptr;
};

TEST_F(CopyFilter, DefaultsAreTheDataItselfUnmoved) {
    EXPECT_EQ(mpData->GetName(), "CopyBox00");
    EXPECT_TRUE(mpData->mpCRoot->mVpCChildren.empty()) << "no placement of its own";
    // The default range is 0 to 1 on each axis, which is the single cell (0, 0, 0).
    EXPECT_EQ(mpCopy->GetNumber(), 1);
    for (double t : {0.0, 7.5}) ExpectOffset(0, t, {0, 0, 0});
    EXPECT_EQ(mpCopy->GetBitBoundary(0), 0);
    EXPECT_EQ(mpCopy->GetStrPovTranslate(0, 3), "translate<0.00000000,0.00000000,0.00000000>");
    // Index 1 equals the count and is already out of range. The answer is an empty vector, not a
    // zero offset, so callers can tell the two apart.
    EXPECT_TRUE(mpCopy->GetVTranslate(1, 0).empty()) << "not a copy";
    EXPECT_TRUE(mpCopy->GetVTranslate(-1, 0).empty());
}

TEST_F(CopyFilter, ACubeOfCellsRunsFastestAlongTheFirstVector) {
    for (int k = 0; k < 3; ++k) SetRange(k, -1, 2);
    ASSERT_EQ(mpCopy->GetNumber(), 27);
    struct Case { int index, cx, cy, cz, mask; };
    // With three cells per axis, copy i is cell (i % 3 - 1, i / 3 % 3 - 1, i / 9 - 1). The mask
    // has bit 1 for x, 2 for y and 4 for z, set while another cell follows along that axis. Copy
    // 17 is (1, 1, 0): last along x and y but not z, so the mask is 4.
    const Case cases[] = {{0, -1, -1, -1, 7}, {1, 0, -1, -1, 7},  {2, 1, -1, -1, 6},
                          {3, -1, 0, -1, 7},  {13, 0, 0, 0, 7},   {17, 1, 1, 0, 4},
                          {20, 1, -1, 1, 2},  {25, 0, 1, 1, 1},   {26, 1, 1, 1, 0}};
    for (const Case& c : cases) {
        ExpectOffset(c.index, 0, Lattice(c.cx, c.cy, c.cz));
        EXPECT_EQ(mpCopy->GetBitBoundary(c.index), c.mask) << "copy " << c.index;
    }
    EXPECT_EQ(mpCopy->GetBitBoundary(27), 0) << "not a copy";

    // Axes of their own lengths: 2 x 3 x 1 cells from (3, -2, 5).
    SetRange(0, 3, 5);
    SetRange(1, -2, 1);
    SetRange(2, 5, 6);
    ASSERT_EQ(mpCopy->GetNumber(), 6);
    ExpectOffset(0, 0, Lattice(3, -2, 5));
    // The strides are now 2 along x and 6 for a full layer: copy 3 is 3 % 2 = 1 step along x and 3
    // / 2 = 1 step along y from the first cell.
    ExpectOffset(3, 0, Lattice(4, -1, 5));
    ExpectOffset(5, 0, Lattice(4, 0, 5));
    EXPECT_EQ(mpCopy->GetBitBoundary(3), 2) << "last along x and z, not along y";
    EXPECT_EQ(mpCopy->GetBitBoundary(5), 0);
}

TEST_F(CopyFilter, ShearDriftGrowsWithTheDataTimeAndTheLatticeOffset) {
    // Unit vectors make the lattice offset equal to the cell numbers, which keeps the drift easy
    // to work out by hand.
    SetVector(0, 1, 0, 0);
    SetVector(1, 0, 1, 0);
    SetVector(2, 0, 0, 1);
    SetRange(0, 0, 2);
    SetRange(1, -1, 1);
    // The last row adds nothing here: the z range stays at 0 to 1, so L.z is 0 for each of the
    // four copies.
    const float rows[3][3] = {{0, 0.5f, 0}, {0.25f, 0, 0}, {0, 0, 2}};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) mpData->mCShearArray[k].mValue[c] = rows[k][c];
    mpData->mCShearPhase.mValue = 5;
    ASSERT_EQ(mpCopy->GetNumber(), 4);
    // Copy 1 is cell (1, -1, 0), copy 2 cell (0, 0, 0), copy 3 cell (1, 0, 0).
    // At the phase the copies sit on the lattice.
    ExpectOffset(1, 5, {1, -1, 0});
    ExpectOffset(3, 5, {1, 0, 0});
    // At t = 6: L + 1 x (L.x row0 + L.y row1 + L.z row2).
    ExpectOffset(1, 6, {1 - 0.25, -1 + 0.5, 0});
    ExpectOffset(3, 6, {1, 0.5, 0});
    // Two units before the phase: (1, 0, 0) - 2 * (0, 0.5, 0) = (1, -1, 0).
    ExpectOffset(3, 3, {1, -1, 0});  // before the phase the drift runs backwards
    ExpectOffset(2, 100, {0, 0, 0});  // the cell at the origin never moves
    EXPECT_EQ(mpCopy->GetStrPovTranslate(1, 6), "translate<0.75000000,-0.50000000,0.00000000>");
}

TEST_F(CopyFilter, TheDepthOrderDrawsTheCopyFarthestAlongTheViewFirst) {
    SetRange(0, -1, 2);  // x offsets -2, 0, 2
    EXPECT_EQ(Order(1, 0, 0), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Order(-1, 0, 0), (std::vector<int>{0, 1, 2}));
    // Only the part of the offset along the view counts: 0.6 * x gives -1.2, 0 and 1.2, and the
    // largest comes first.
    EXPECT_EQ(Order(0.6, 0, -0.8), (std::vector<int>{2, 1, 0}));
    // Perpendicular to the row: equal keys, any order, every copy once.
    const std::vector<int> side = Order(0, 0, 1);
    // Order() returns three entries, so a set of three different indices rules out a copy drawn
    // twice or left out.
    EXPECT_EQ(std::set<int>(side.begin(), side.end()), (std::set<int>{0, 1, 2}));

    // Outside the bracket the ranks are the lattice indices.
    EXPECT_EQ(mpCopy->GetLatticeIndex(2), 2);
    EXPECT_EQ(mpCopy->GetLatticeIndex(3), -1);
    EXPECT_EQ(mpCopy->GetLatticeIndex(-1), -1);
}

TEST_F(CopyFilter, ADisabledFilterIsOneCopyWithoutTranslation) {
    for (int k = 0; k < 3; ++k) SetRange(k, -1, 2);
    mpData->mCFilterValid.mValue = false;
    EXPECT_EQ(mpCopy->GetNumber(), 1);
    // An enabled filter with default settings returns a zero offset; a disabled one returns none,
    // although the count is still 1 so that the data is drawn once.
    EXPECT_TRUE(mpCopy->GetVTranslate(0, 0).empty());
    EXPECT_EQ(mpCopy->GetBitBoundary(0), 0);
    EXPECT_EQ(mpCopy->GetStrPovTranslate(0, 0), "");
    EXPECT_EQ(Order(1, 0, 0), std::vector<int>{0});
}

TEST_F(CopyFilter, EmptyInvertedAndHugeRanges) {
    struct Case { int min, max, count; };
    const Case cases[] = {{0, 0, 0}, {3, 3, 0}, {2, -4, 0}, {-3, 1, 4}};
    for (const Case& c : cases) {
        SetRange(1, c.min, c.max);
        EXPECT_EQ(mpCopy->GetNumber(), c.count) << c.min << ".." << c.max;
        // Also runs the sort with no copies at all, which has to open and close without an entry.
        EXPECT_EQ(static_cast<int>(Order(1, 1, 1).size()), c.count);
    }
    // The last case left four copies, so the range is inverted again before the empty answers are
    // checked.
    SetRange(1, 2, -4);
    EXPECT_TRUE(mpCopy->GetVTranslate(0, 0).empty());
    EXPECT_EQ(mpCopy->GetStrPovTranslate(0, 0), "");
    EXPECT_EQ(mpCopy->GetLatticeIndex(0), -1);

    // Every axis at its widest: the count stays within the bound, without
    // overflow, and the first copies run along the first vector.
    for (int k = 0; k < 3; ++k) SetRange(k, INT_MIN, INT_MAX);
    EXPECT_EQ(mpCopy->GetNumber(), FilterCopy_cls::kMaxCopyNumber);
    const std::vector<float> first = mpCopy->GetVTranslate(1, 0);
    const std::vector<double> expected = Lattice(INT_MIN + 1, INT_MIN, INT_MIN);
    ASSERT_EQ(first.size(), 3u);
    // The tolerance is relative because the offsets are floats: near -6.4e9, the x value here,
    // neighbouring floats are 512 apart.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(first[c], expected[c], 1e-6 * std::fabs(expected[c]));
    // The mask follows the range and not the cut-off count: the last copy delivered still has
    // cells after it on each axis.
    EXPECT_EQ(mpCopy->GetBitBoundary(FilterCopy_cls::kMaxCopyNumber - 1), 7);
    // One huge axis with an empty one is still empty.
    SetRange(2, 1, 1);
    // A zero length has to win over the bound, whichever axis it is on.
    EXPECT_EQ(mpCopy->GetNumber(), 0);
}

TEST_F(CopyFilter, TheTenSettingsGoIntoTheProjectAndComeBack) {
    SetRange(0, -1, 2);
    SetRange(2, 0, 3);
    // 0.125 and 2.5 are exact in binary and in six decimals, so writing and reading lose nothing.
    mpData->mCShearArray[1].mValue[0] = 0.125f;
    mpData->mCShearPhase.mValue = 2.5f;
    const wxString text = mList.Serialize();
    const wxString settings =
        "CopyArrayMin0=-1\nCopyArrayMax0=2\nCopyArrayMin1=0\nCopyArrayMax1=1\n"
        "CopyArrayMin2=0\nCopyArrayMax2=3\nShearArray0=0.000000 0.000000 0.000000\n"
        "ShearArray1=0.125000 0.000000 0.000000\nShearArray2=0.000000 0.000000 0.000000\n"
        "ShearPhase=2.500000\n-ConstParamEnd\n-FilterEnd\n";
    EXPECT_NE(text.Find("FilterGUIOpen=1\n" + settings), wxNOT_FOUND) << text;

    FilterCtrl_cls other(nullptr, 2);
    // The reader gets the same box, since the offsets compared below depend on its vectors.
    other.mpCPeriodicBoundary = &mBox;
    std::wistringstream stream(text.ToStdWstring());
    wxString line;
    while (ConfReadLine(stream, line)) other.ReadStrLine(stream, line);
    ASSERT_EQ(other.GetFilterCount(), 1);
    auto* read = static_cast<FilterCopy_cls*>(other.GetIterN(0));
    EXPECT_EQ(read->GetType(), FILTER_COPYBOX);
    EXPECT_EQ(read->GetNumber(), 9);
    // Copy 4 is cell (0, 0, 1), offset (0, 0.5, 4). At 4.5, two units after the phase, the second
    // shear row adds 2 * 0.5 * 0.125 = 0.125 in x, so range, shear and phase must all have been
    // read for the texts to match.
    EXPECT_EQ(read->GetStrPovTranslate(4, 4.5), mpCopy->GetStrPovTranslate(4, 4.5));
    EXPECT_EQ(other.Serialize(), text);
}

}  // namespace
