// The record of what a view drew: the camera of the frame, and forced
// records that differ from every record.
#include <gtest/gtest.h>

#include "view/clsStructDrawInfo.h"

TEST(StructDrawInfo, FreshRecordsAreEqual) {
    const StructDrawInfo a;
    const StructDrawInfo b;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetDifference(b), 0);
    const double* front = a.mCCamera.mCDirection.mAFront;
    EXPECT_EQ(front[2], -1.0);
    EXPECT_EQ(a.mCCamera.mCDirection.mASide[0], 1.0);
}

TEST(StructDrawInfo, CamerasDecideUnlessARecordIsForced) {
    StructDrawInfo moved;
    moved.mCCamera.mCPosition.mAPos[1] = 0.5;
    const StructDrawInfo plain;
    EXPECT_FALSE(moved == plain);
    EXPECT_EQ(moved.GetDifference(plain), 1);
    // The pivot is not part of the camera's equality.
    StructDrawInfo pivot;
    pivot.mCCamera.mAAncPos[0] = 3;
    EXPECT_TRUE(pivot == plain);
    EXPECT_EQ(pivot.GetDifference(plain), 0);

    StructDrawInfo forced;
    forced.ForceNewDraw();
    EXPECT_FALSE(forced == forced);
    EXPECT_FALSE(forced == plain);
    EXPECT_FALSE(plain == forced);
    EXPECT_EQ(forced.GetDifference(plain), 999);
    EXPECT_EQ(forced.GetDifference(forced), 999);
    EXPECT_EQ(plain.GetDifference(forced), 998);
    EXPECT_EQ(moved.GetDifference(forced), 998);
}
