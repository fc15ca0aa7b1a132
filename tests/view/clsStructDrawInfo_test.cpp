// The record of what a view drew: forced records differ from every record.
#include <gtest/gtest.h>

#include "view/clsStructDrawInfo.h"

TEST(StructDrawInfo, FreshRecordsAreEqual) {
    const StructDrawInfo a;
    const StructDrawInfo b;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetDifference(b), 0);
}

TEST(StructDrawInfo, AForcedRecordDiffersFromEveryRecord) {
    StructDrawInfo forced;
    forced.ForceNewDraw();
    const StructDrawInfo plain;
    EXPECT_FALSE(forced == forced);
    EXPECT_FALSE(forced == plain);
    EXPECT_FALSE(plain == forced);
    EXPECT_EQ(forced.GetDifference(plain), 999);
    EXPECT_EQ(forced.GetDifference(forced), 999);
    EXPECT_EQ(plain.GetDifference(forced), 998);
}
