// The shadow settings shared by all drawers: their lines, read back; the
// display snapshot can be released when there is none.
#include <gtest/gtest.h>

#include "render/clsGLDrawData.h"
#include "render/clsShadowVolume.h"

namespace {

TEST(ShadowVolumeTest, ClassSettingsExistOnceInitialisedAndResetWhenInitialisedAgain) {
    ShadowVolume_cls::InitializeStaticMembers();
    EXPECT_EQ(ShadowVolume_cls::SerializeStaticMember(), "ShadowQuality=1\nShadowLength=20.000000\n");
    EXPECT_TRUE(ShadowVolume_cls::ReadStrLineStaticMember("ShadowQuality=2"));
    EXPECT_TRUE(ShadowVolume_cls::ReadStrLineStaticMember("ShadowLength=5"));
    EXPECT_EQ(ShadowVolume_cls::SerializeStaticMember(), "ShadowQuality=2\nShadowLength=5.000000\n");
    EXPECT_FALSE(ShadowVolume_cls::ReadStrLineStaticMember("Shadow=1"));

    ShadowVolume_cls::InitializeStaticMembers();
    EXPECT_EQ(ShadowVolume_cls::SerializeStaticMember(), "ShadowQuality=1\nShadowLength=20.000000\n");
}

TEST(GLDrawDataTest, ReleasingAMissingSnapshotLeavesItNull) {
    GLDrawData_cls::DeleteSnapShot();
    EXPECT_EQ(GLDrawData_cls::mspCSnapShot, nullptr);
}

}  // namespace
