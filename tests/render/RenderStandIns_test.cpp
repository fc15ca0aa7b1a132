// The image saver's two settings and the shadow settings shared by all
// drawers: their lines, read back; the image-sequence template ignores the
// texts "" and "None"; the display snapshot can be released when there is
// none.
#include <gtest/gtest.h>

#include "render/clsGLDrawData.h"
#include "render/clsImageIO.h"
#include "render/clsImgSequence.h"
#include "render/clsShadowVolume.h"

namespace {

// A new saver starts with 95 and 1. A line is taken only when its key is one of the two settings:
// ImageSequence=3 also begins with Image, yet it is refused.
TEST(ImageIOTest, WritesBothSettingsAndReadsThemBack) {
    ImageIO_cls saver;
    EXPECT_EQ(saver.Serialize(), "ImageJpegQuality=95\nImageMultiThrad=1\n");

    EXPECT_TRUE(saver.ReadStrLine("ImageJpegQuality=80"));
    EXPECT_TRUE(saver.ReadStrLine("ImageMultiThrad=0"));
    EXPECT_FALSE(saver.ReadStrLine("ImageSequence=3"));
    EXPECT_EQ(saver.mCJpegQuality.mValue, 80);
    EXPECT_EQ(saver.mCMultiThread.mValue, 0u);

    // A second saver given the same two lines must write the same text as the first, so those
    // lines are enough to carry the settings over.
    ImageIO_cls copy;
    for (const char* line : {"ImageJpegQuality=80", "ImageMultiThrad=0"}) copy.ReadStrLine(line);
    EXPECT_EQ(copy.Serialize(), saver.Serialize());
}

TEST(ShadowVolumeTest, ClassSettingsExistOnceInitialisedAndResetWhenInitialisedAgain) {
    // The settings are static and outlive a single test, so this call comes first and makes the
    // expected text independent of what ran before.
    ShadowVolume_cls::InitializeStaticMembers();
    EXPECT_EQ(ShadowVolume_cls::SerializeStaticMember(), "ShadowQuality=1\nShadowLength=20.000000\n");
    EXPECT_TRUE(ShadowVolume_cls::ReadStrLineStaticMember("ShadowQuality=2"));
    EXPECT_TRUE(ShadowVolume_cls::ReadStrLineStaticMember("ShadowLength=5"));
    EXPECT_EQ(ShadowVolume_cls::SerializeStaticMember(), "ShadowQuality=2\nShadowLength=5.000000\n");
    EXPECT_FALSE(ShadowVolume_cls::ReadStrLineStaticMember("Shadow=1"));

    // Initialising again replaces 2 and 5 with 1 and 20, which also leaves the defaults behind for
    // later tests in the same process.
    ShadowVolume_cls::InitializeStaticMembers();
    EXPECT_EQ(ShadowVolume_cls::SerializeStaticMember(), "ShadowQuality=1\nShadowLength=20.000000\n");
}

TEST(ImgSequenceTest, DefaultPathIgnoresEmptyAndNone) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {{"/tmp/shot0001.png", "/tmp/shot0001.png"},
                 {"", "/tmp/shot0001.png"},
                 {"None", "/tmp/shot0001.png"},
                 {"none", "none"}};
    // One object goes through the cases in order: the second and third rows expect the path the
    // first one left. The check for None respects case, so "none" is taken as a path.
    ImgSequence_cls sequence(nullptr, nullptr);
    for (const auto& c : cases) {
        sequence.SetDefaultPath(c.path);
        EXPECT_EQ(sequence.mStrTemplatePath, c.expected) << "after \"" << c.path << "\"";
    }
}

TEST(ImgSequenceTest, GeometrySetsTheOutputSizeOnlyWhenAsked) {
    ImgSequence_cls sequence(nullptr, nullptr);
    sequence.SetGeom(320, 200, 40.0f, false);
    EXPECT_EQ(sequence.mPreviewWidth, 320);
    EXPECT_EQ(sequence.mPreviewHeight, 200);
    EXPECT_FLOAT_EQ(sequence.mPreviewAngle, 40.0f);
    // The output size is still the 640 x 480 of construction because the last argument was false;
    // the next call passes true and replaces it.
    EXPECT_EQ(sequence.mOutputWidth, 640);
    EXPECT_EQ(sequence.mOutputHeight, 480);
    sequence.SetGeom(800, 600, 35.0f, true);
    EXPECT_EQ(sequence.mOutputWidth, 800);
    EXPECT_EQ(sequence.mOutputHeight, 600);
}

TEST(GLDrawDataTest, ReleasingAMissingSnapshotLeavesItNull) {
    GLDrawData_cls::DeleteSnapShot();
    EXPECT_EQ(GLDrawData_cls::mspCSnapShot, nullptr);
}

}  // namespace
