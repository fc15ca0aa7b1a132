// Reading the warp mesh: the layout of the file, the clamps, and the
// malformed files that are refused or partly skipped with a message.
#include <gtest/gtest.h>

#include <wx/ffile.h>

#include "app/clsResourcePath.h"
#include "data/DataTestSupport.h"
#include "view/clsDistortion.h"

namespace {

// Three head lines, then the body.
wxString File(const wxString& body) { return "# head\n# head\no mesh\n" + body; }

// Two quads side by side, x from -1 to 1, z from -0.5 to 0.5.
const char* const kTwoQuads =
    "v -1 0 -0.5\nv 0 0 -0.5\nv 1 0 -0.5\nv -1 0 0.5\nv 0 0 0.5\nv 1 0 0.5\n"
    "vt 0 0\nvt 0.5 0\nvt 1 0\nvt 0 1\nvt 0.5 1\nvt 1 1\nvn 0 -1 0\n"
    "s off\n"
    "f 9/9/9 9/9/9 9/9/9 9/9/9\n"  // the separator line: never a face
    "f 1/1/1 2/2/1 5/5/1 4/4/1\n"
    "f 2/2/1 3/3/1 6/6/1 5/5/1\n";

// Follows one good file from text to index lists. Before a transform is set the mesh counts as
// default, and its transformed texture coordinates equal the ones read.
TEST(WarpMesh, AWellFormedFileGivesItsQuadsInFileOrder) {
    Distortion_cls mesh;
    EXPECT_TRUE(mesh.IsDefault());
    ASSERT_TRUE(mesh.ReadWavefrontText(File(kTwoQuads), "two"));
    EXPECT_TRUE(mesh.GetError().empty()) << mesh.GetError();
    EXPECT_EQ(mesh.mVVertexX.size(), 6u);
    EXPECT_EQ(mesh.mVTexU.size(), 6u);
    // Indices stay 1-based as in the file, four per face, one face after the other. The 9/9/9 line
    // right after the s line is swallowed as the separator, so it adds no corners and no error.
    EXPECT_EQ(mesh.mVIndexVertex, (std::vector<int>{1, 2, 5, 4, 2, 3, 6, 5}));
    EXPECT_EQ(mesh.mVIndexTex, mesh.mVIndexVertex);
    // The ranges are largest minus smallest coordinate: x from -1 to 1 gives 2, z from -0.5 to 0.5
    // gives 1.
    EXPECT_FLOAT_EQ(mesh.mRangeX, 2.0f);
    EXPECT_FLOAT_EQ(mesh.mRangeZ, 1.0f);
    EXPECT_EQ(mesh.mVTexUTransformed, mesh.mVTexU);
}

TEST(WarpMesh, VertexSectionWordsAndNumbersAreReadAsTheLayoutSays) {
    Distortion_cls mesh;
    ASSERT_TRUE(mesh.ReadWavefrontText(
        File("# a comment\ng group\nusemtl none\nv 0.5 1 2\nv 3\nvt 1.2 -0.1\nvt 0.25\n"
             "v -1 0 -1\ns 1\n\nf 1/1 2/2/1 3/1/1 1/2/1\n"),
        "words"));
    // A number missing keeps the one read from the line before.
    EXPECT_EQ(mesh.mVVertexX, (std::vector<float>{0.5f, 3.0f, -1.0f}));
    // The line "v 3" sets x alone, so y 1 and z 2 carry over from "v 0.5 1 2". The comment, g and
    // usemtl lines between add no vertex.
    EXPECT_EQ(mesh.mVVertexY, (std::vector<float>{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(mesh.mVVertexZ, (std::vector<float>{2.0f, 2.0f, -1.0f}));
    // Texture coordinates are clamped to 0 .. 1.
    EXPECT_EQ(mesh.mVTexU, (std::vector<float>{1.0f, 0.25f}));
    // "vt 1.2 -0.1" becomes (1, 0). "vt 0.25" has no second number, so its v carries over and ends
    // at 0 too.
    EXPECT_EQ(mesh.mVTexV, (std::vector<float>{0.0f, 0.0f}));
    // Here the empty line after "s 1" is the separator. Corners written with two numbers and with
    // three may be mixed in one face.
    EXPECT_EQ(mesh.mVIndexVertex.size(), 4u);
}

TEST(WarpMesh, MalformedFilesAreRefusedOrSkippedWithAMessage) {
    // One malformed text and what must be left of it. The corners are counted apart from usable
    // because a mesh can keep its faces and still be refused, as the two cases without width or
    // height do.
    struct Case {
        const char* name;
        wxString text;
        bool usable;
        size_t corners;
        const char* message;  // part of the error text; "" for none
    };
    // Four vertices and two texture coordinates, then the s line and its separator, so that
    // whatever a case appends is read as faces at once. Valid indices are therefore 1 to 4 before
    // the slash and 1 to 2 after it.
    const wxString vertices = "v -1 0 -1\nv 1 0 -1\nv 1 0 1\nv -1 0 1\nvt 0 0\nvt 1 1\ns 0\n-\n";
    // A bad corner drops its whole face, not the file: with vertex index 5 in the first face, the
    // second face still gives 4 corners and a usable mesh. When no face is left the mesh is
    // refused. The last two cases have valid indices but only one x or one z value, so a range is
    // 0.
    const Case cases[] = {
        {"shorter than its head", "v 1 2 3\n", false, 0, "holds no faces"},
        {"no s line: vertices but no faces", File("v 1 0 1\nv -1 0 -1\n"), false, 0,
         "holds no faces"},
        {"index past the vertices", File(vertices + "f 1/1/1 2/2/1 3/1/1 5/2/1\nf 1/1 2/2 3/1 4/2\n"),
         true, 4, "1 faces skipped"},
        {"index past the texture coordinates", File(vertices + "f 1/1 2/3 3/1 4/2\n"), false, 0,
         "1 faces skipped"},
        {"index 0 and negative", File(vertices + "f 0/1 2/2 3/1 4/2\nf -1/1 2/2 3/1 4/2\n"), false,
         0, "2 faces skipped"},
        {"three and five corners, text",
         File(vertices + "f 1/1 2/2 3/1\nf 1/1 2/2 3/1 4/2 1/1\nf a/b c/d e/f g/h\n\n"), false, 0,
         "3 faces skipped"},
        {"no width", File("v 0 0 -1\nv 0 0 1\nvt 0 0\ns\n-\nf 1/1 2/1 2/1 1/1\n"), false, 4,
         "no width or height"},
        {"no height", File("v -1 0 0\nv 1 0 0\nvt 0 0\ns\n-\nf 1/1 2/1 2/1 1/1\n"), false, 4,
         "no width or height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Distortion_cls mesh;
        EXPECT_EQ(mesh.ReadWavefrontText(c.text, "mesh.obj"), c.usable);
        EXPECT_EQ(mesh.IsUsable(), c.usable);
        // Loaded means that a text was read, not that it can be drawn: it is true for the refused
        // texts as well.
        EXPECT_TRUE(mesh.mbLoaded);
        EXPECT_EQ(mesh.mVIndexVertex.size(), c.corners);
        // Both index lists must keep the same length, since corner i takes its vertex from one and
        // its texture coordinate from the other.
        EXPECT_EQ(mesh.mVIndexTex.size(), c.corners);
        EXPECT_NE(mesh.GetError().find(c.message), wxString::npos) << mesh.GetError();
        EXPECT_TRUE(mesh.GetError().EndsWith("\n"));
    }
}

TEST(WarpMesh, AMissingFileChangesNothingAndSaysSo) {
    Distortion_cls mesh;
    ASSERT_TRUE(mesh.ReadWavefrontText(File(kTwoQuads), "two"));
    EXPECT_FALSE(mesh.ReadWavefrontObject("no/such/warp.obj"));
    // A file that cannot be opened leaves the earlier mesh whole, with its two faces of four
    // corners; just the error text tells of the failure.
    EXPECT_TRUE(mesh.IsUsable());
    EXPECT_EQ(mesh.mVIndexVertex.size(), 8u);
    EXPECT_NE(mesh.GetError().find("no/such/warp.obj"), wxString::npos);

    Distortion_cls fresh;
    EXPECT_FALSE(fresh.ReadWavefrontObject("no/such/warp.obj"));
    // Unlike a malformed text, a missing file does not set mbLoaded on a new mesh.
    EXPECT_FALSE(fresh.mbLoaded);
}

TEST(WarpMesh, TheShippedMeshAndAFileOnDiskRead) {
    Distortion_cls shipped;
    EXPECT_TRUE(shipped.ReadWavefrontObject(ResourcePath_cls::Find("Resource/distortion.obj")))
        << shipped.GetError();
    EXPECT_TRUE(shipped.GetError().empty()) << shipped.GetError();
    EXPECT_EQ(shipped.mVIndexVertex.size() % 4, 0u);

    DataTest::TempDir dir;
    const wxString path = dir.WxFile("warp.obj");
    wxFFile out(path, "wb");
    ASSERT_TRUE(out.Write(File(kTwoQuads)));
    // Closing flushes the buffered text to disk, so the read below finds the whole file.
    out.Close();
    Distortion_cls mesh;
    EXPECT_TRUE(mesh.ReadWavefrontObject(path));
    EXPECT_EQ(mesh.mVIndexVertex.size(), 8u);
}

TEST(WarpMesh, TheTextureTransformRotatesAndTiltsTheDome) {
    Distortion_cls mesh;
    ASSERT_TRUE(mesh.ReadWavefrontText(File(kTwoQuads), "two"));
    // No rotation, no tilt and 180 is the neutral setting, which must give back the coordinates
    // exactly, not just nearly.
    mesh.UpdateTransformedTex(0, 0, 180);
    EXPECT_TRUE(mesh.IsDefault());
    EXPECT_EQ(mesh.mVTexUTransformed, mesh.mVTexU);
    // A quarter turn about the centre: (1, 0) goes to (1, 1).
    mesh.UpdateTransformedTex(90, 0, 180);
    EXPECT_FALSE(mesh.IsDefault());
    // Element 2 is the third texture coordinate, "vt 1 0". Measured from the centre (0.5, 0.5) it
    // is (0.5, -0.5), which a quarter turn takes to (0.5, 0.5), hence (1, 1).
    EXPECT_NEAR(mesh.mVTexUTransformed[2], 1.0f, 1e-4);
    EXPECT_NEAR(mesh.mVTexVTransformed[2], 1.0f, 1e-4);
    // The centre of the dome stays where it is without a tilt, and moves
    // towards the rim with one.
    Distortion_cls centre;
    // The single texture coordinate is the centre itself, so element 0 is the point to watch. Two
    // vertices on a diagonal are enough to give the mesh a width and a height.
    ASSERT_TRUE(centre.ReadWavefrontText(
        File("v -1 0 -1\nv 1 0 1\nvt 0.5 0.5\ns\n-\nf 1/1 2/1 2/1 1/1\n"), "centre"));
    centre.UpdateTransformedTex(0, 0, 150);
    EXPECT_NEAR(centre.mVTexUTransformed[0], 0.5f, 1e-4);
    EXPECT_NEAR(centre.mVTexVTransformed[0], 0.5f, 1e-4);
    centre.UpdateTransformedTex(0, 30, 180);
    EXPECT_NEAR(centre.mVTexUTransformed[0], 0.5f, 1e-4);
    // A tilt of 30 out of 180 shifts v by 30/180, about 0.167, while u stays. The absolute value
    // leaves the direction of the shift open.
    EXPECT_NEAR(std::abs(centre.mVTexVTransformed[0] - 0.5f), 30.0f / 180.0f, 1e-3);
}

}  // namespace
