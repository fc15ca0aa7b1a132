// The mesh of object filters: OBJ records and their corner forms, normals
// built from faces, mesh2 files read by seeking and in order, the malformed
// files of the corpus (a message each and a running program), reading a
// path once, and the POV-Ray text of both kinds.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/MsgBox.h"
#include "scene/clsPovObjectMesh.h"
#include "scene/clsPovRayCtrl.h"
#include "support/TempDir.h"
#include "support/TestSupport.h"

namespace {

using Floats = std::vector<float>;
using Indices = std::vector<uint32_t>;

// Binary mode keeps the bytes as given, so a "\r\n" in a test text reaches the reader unchanged.
// An existing file is replaced, and the stream closes on return, so the text is complete on disk
// before a mesh opens it.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Counts the message boxes shown while it lives; Wait lets the queued ones
// arrive.
class BoxCounter {
public:
    // The callback holds this object's address, so a BoxCounter must stay where it was built.
    // Answering wxID_OK at once means that no box waits for a user.
    BoxCounter()
        : mAnswer([this](const MsgBoxRequest_cls& r) {
              mMessages.push_back(r.mStrMessage);
              return wxID_OK;
          }) {}
    // n is a total since construction, as the list is not cleared here. A caller that expects one
    // more box passes the size it noted before plus one.
    bool Wait(size_t n) {
        return TestSupport::PumpUntil([&] { return mMessages.size() >= n; });
    }
    // Declared before mAnswer: members are built in this order and destroyed in reverse, so the
    // list exists for as long as the callback can write to it.
    std::vector<wxString> mMessages;

private:
    ScopedMsgBoxAnswerer_cls mAnswer;
};

TEST(PovObjectMeshObj, RecordsAndCornerForms) {
    // clean is both the value ReadObjBytes must return and whether mStrError must stay empty;
    // faces holds the expected indices counted from 0.
    struct Case {
        const char* name;
        std::string text;
        Indices faces;
        bool clean;
    };
    // Four vertices in spite of the name, so valid OBJ indices run from 1 to 4 and relative ones
    // from -4 to -1.
    const std::string three = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n";
    // OBJ counts from 1 and the mesh from 0, so "f 4 3 2" becomes {3, 2, 1}. A relative index
    // counts back from the vertices read so far: with four of them, -4 gives 4 - 4 = 0, while -5
    // gives -1 and loses its face. In "1/4/7" only the first number is kept; the others may name
    // entries that do not exist without making a fault. A face ahead of its vertices is good, so
    // the upper bound can be tested only once the whole text is read.
    const Case cases[] = {
        {"plain", three + "f 1 2 3\n", {0, 1, 2}, true},
        {"texture and normal indices", three + "vt 0 0\nvn 0 0 1\nf 1/4/7 2/5/8 3/6/9\n", {0, 1, 2}, true},
        {"double slash", three + "f 1//1 2//1 3//1\n", {0, 1, 2}, true},
        {"four corners keep three", three + "f 1 2 3 4\n", {0, 1, 2}, true},
        {"relative indices", three + "f -4 -3 -2\n", {0, 1, 2}, true},
        {"comments, objects and other keywords",
         "# f 9 9 9\no cube f 1 2 3\n" + three + "g side\nusemtl red\ns off\nvp 1 2\nf 2 3 4\n", {1, 2, 3}, true},
        {"records start at line starts", three + "x f 1 2 3\n  f\t1 3 4\r\n", {0, 2, 3}, true},
        {"last line without line end", three + "f 4 3 2", {3, 2, 1}, true},
        {"an index past the vertices drops its face", three + "f 1 2 5\nf 1 2 3\n", {0, 1, 2}, false},
        {"index 0 and a relative index before the first vertex", three + "f 0 1 2\nf -5 1 2\n", {}, false},
        {"a face may name a vertex that follows", "f 1 2 3\n" + three, {0, 1, 2}, true},
        {"two corners", three + "f 1 2\n", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PovObjectMesh_cls mesh;
        // The return value reports faults, not whether the mesh can be used: a text with one bad
        // face returns false and still delivers its good faces.
        EXPECT_EQ(mesh.ReadObjBytes(c.text.data(), c.text.size()), c.clean) << mesh.mStrError;
        EXPECT_EQ(mesh.mIndex, c.faces);
        EXPECT_EQ(mesh.mStrError.empty(), c.clean);
    }
}

// The last line has a word where a number belongs. Its vertex is kept as 1, 0, 3 with 0 in the
// place of the word, because dropping it would shift the index of each vertex after it and make
// faces point at the wrong corners.
TEST(PovObjectMeshObj, NumbersInTheCConventions) {
    const std::string text =
        "v 1.5e-3 -2.5E+2 0.123456789012345\n"
        "v +7 -0 123456789012.5\n"
        "v\t.5 1. -3\n"
        "v 1 x 3\n";
    PovObjectMesh_cls mesh;
    EXPECT_FALSE(mesh.ReadObjBytes(text.data(), text.size())) << "one number does not read";
    const Floats expected = {1.5e-3f, -250.0f, 0.123456789012345f, 7.0f, 0.0f, 123456789012.5f,
                             0.5f,    1.0f,    -3.0f,              1.0f, 0.0f, 3.0f};
    // Fatal on purpose of the loop below, which indexes mVertex by the expected size and would run
    // past a shorter vector.
    ASSERT_EQ(mesh.mVertex.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(mesh.mVertex[i], expected[i]) << i;
}

// The normal of vertex i.
std::vector<float> NormalOf(const PovObjectMesh_cls& mesh, size_t i) {
    // Normals lie in one flat array, three floats a vertex, parallel to mVertex. There is no range
    // check: the caller must know that the mesh has a normal for vertex i.
    return {mesh.mNormal[3 * i], mesh.mNormal[3 * i + 1], mesh.mNormal[3 * i + 2]};
}

void ExpectNormal(const PovObjectMesh_cls& mesh, size_t i, double x, double y, double z) {
    const std::vector<float> n = NormalOf(mesh, i);
    EXPECT_NEAR(n[0], x, 1e-5) << "vertex " << i;
    EXPECT_NEAR(n[1], y, 1e-5) << "vertex " << i;
    EXPECT_NEAR(n[2], z, 1e-5) << "vertex " << i;
}

// Face 1 2 3 has the cross product (0, 0, 100) and face 1 6 4 has (0.01, 0, 0). As unit vectors
// they add up to (1, 0, 1), which is (0.7071, 0, 0.7071) at length 1; weighted by area, vertex 0
// would point almost straight along z. Face 1 1 2 has a zero cross product, and dividing by its
// length would spread NaN to vertices 0 and 1.
TEST(PovObjectMeshObj, NormalsFromFaces) {
    // Vertex 0 is shared by a large face in the x-y plane and a small one
    // in the y-z plane: the mean of their unit normals, not weighted by
    // area. Vertex 4 has no face; the face of zero area adds nothing.
    const std::string text =
        "v 0 0 0\nv 10 0 0\nv 0 10 0\nv 0 0 0.1\nv 5 5 5\nv 0 0.1 0\n"
        "f 1 2 3\nf 1 6 4\nf 1 1 2\n";
    PovObjectMesh_cls mesh;
    ASSERT_TRUE(mesh.ReadObjBytes(text.data(), text.size())) << mesh.mStrError;
    ASSERT_EQ(mesh.mNormal.size(), mesh.mVertex.size());
    const double h = std::sqrt(0.5);
    ExpectNormal(mesh, 0, h, 0, h);
    ExpectNormal(mesh, 1, 0, 0, 1);
    ExpectNormal(mesh, 3, 1, 0, 0);
    // A vertex that no face uses gets the z axis as its normal, so the array has no zero vector or
    // gap.
    ExpectNormal(mesh, 4, 0, 0, 1);

    // A cone of 300 triangles around its apex: the apex's normal points
    // along the axis; every rim vertex's normal has unit length.
    std::string cone = "v 0 0 1\n";
    // The apex belongs to all 300 faces, far more than the one or two faces a vertex has in the
    // first mesh, so the sum over faces must have no small limit.
    const int n = 300;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * M_PI * k / n;
        cone += "v " + std::to_string(std::cos(a)) + " " + std::to_string(std::sin(a)) + " 0\n";
    }
    // Rim vertices have the OBJ indices 2 to 301. The modulo closes the ring: for k = 299 the last
    // corner is 300 % 300 + 2 = 2, the first rim vertex. The corners run counter-clockwise seen
    // from above, which makes the apex normal point to +z.
    for (int k = 0; k < n; ++k)
        cone += "f 1 " + std::to_string(k + 2) + " " + std::to_string((k + 1) % n + 2) + "\n";
    PovObjectMesh_cls coneMesh;
    ASSERT_TRUE(coneMesh.ReadObjBytes(cone.data(), cone.size()));
    ASSERT_EQ(coneMesh.GetTriangleCount(), n);
    ExpectNormal(coneMesh, 0, 0, 0, 1);
    // Steps of 37 sample nine rim vertices, from 1 to 297. The sum of squares is compared with 1,
    // so no direction is tested here.
    for (size_t i = 1; i <= static_cast<size_t>(n); i += 37) {
        const std::vector<float> v = NormalOf(coneMesh, i);
        EXPECT_NEAR(v[0] * v[0] + v[1] * v[1] + v[2] * v[2], 1.0, 1e-5);
    }
}

// The face lies in the x-y plane and would give (0, 0, 1), so a result of (0, 1, 0) can only come
// from the vn records.
TEST(PovObjectMeshObj, GivenNormalsAreKeptWhenTheyFitTheVertices) {
    const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 1 0\nvn 0 1 0\nvn 0 1 0\nf 1 2 3\n";
    PovObjectMesh_cls mesh;
    ASSERT_TRUE(mesh.ReadObjBytes(text.data(), text.size()));
    ExpectNormal(mesh, 2, 0, 1, 0);
    // One normal for three vertices: normals are built instead.
    const std::string fewer = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 1 0\nf 1//1 2//1 3//1\n";
    // The same mesh object is read a second time, so the three normals of the first text must be
    // gone. The corners do name normal 1, but a list of one does not match three vertices and the
    // face decides again.
    ASSERT_TRUE(mesh.ReadObjBytes(fewer.data(), fewer.size()));
    ASSERT_EQ(mesh.mNormal.size(), 9u);
    ExpectNormal(mesh, 2, 0, 0, 1);
}

// A small mesh whose coordinates the writer's five decimals hold exactly.
struct SmallMesh {
    Floats vertex = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0.5f, -2.25f, 3, 1};
    // The fourth normal, (0, 0.5, 0.75), has a length of about 0.90. Finding it unchanged after a
    // read shows that normals given by a file are not brought to unit length.
    Floats normal = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0.5f, 0.75f, 1, 0, 0};
    Indices index = {0, 1, 2, 1, 3, 2, 2, 3, 4, 0, 4, 1, 4, 3, 0};
};

// Runs the program's own writer, so the mesh2 tests read what it really produces. The text is
// turned into UTF-8 bytes because the reader works on bytes and a length.
std::string Mesh2Text(const SmallMesh& m, bool normals) {
    wxString out;
    PovObjectMesh_cls::GetMesh2FormatRef(out, "part", normals, m.vertex, m.normal, m.index);
    return out.utf8_string();
}

// The writer first holds ten "#" characters where each hint goes; finding none left shows that
// they were replaced. The declared name is the given one with MESH2OBJ_ in front.
TEST(PovObjectMeshMesh2, WrittenTextReadsBackBySeekingAndInOrder) {
    const SmallMesh m;
    const std::string text = Mesh2Text(m, true);
    EXPECT_EQ(text.find("##########"), std::string::npos) << "the hints are filled in";
    EXPECT_NE(text.find("#declare MESH2OBJ_part=mesh2{\n"), std::string::npos);

    // The hints removed, the lists on one line each, or the hints pointing
    // elsewhere: the same mesh, read in order.
    std::string noHints = text;
    // Cuts each hint line from its marker through its line end; the + 1 takes the line feed along.
    // If a marker were not in the text, erase would throw and end the test instead of passing a
    // variant that still has its hints.
    for (const char* hint : {"//normal_start_at=", "//index_start_at="}) {
        const size_t at = noHints.find(hint);
        noHints.erase(at, noHints.find('\n', at) + 1 - at);
    }
    std::string oneLine = noHints;
    // Three characters replace three, so the length stays the same, and the search can go on from
    // the same place because the new text no longer matches.
    for (size_t at = oneLine.find(">,\n"); at != std::string::npos; at = oneLine.find(">,\n", at))
        oneLine.replace(at, 3, ">, ");
    std::string wrongHints = text;
    // The marker is 18 characters long, so this is the first digit of the hint. Ten digits replace
    // ten, which leaves all other text where it was; only the normal hint is wrong, the index hint
    // still fits.
    const size_t at = wrongHints.find("//normal_start_at=") + 18;
    wrongHints.replace(at, 10, "0000000007");
    const struct {
        const char* name;
        std::string text;
    } variants[] = {{"hints", text}, {"no hints", noHints}, {"one line", oneLine}, {"wrong hints", wrongHints}};
    // A wrong or absent hint is no fault: each variant must return true. Floats are compared
    // exactly, which works only because SmallMesh holds values that survive being written as
    // decimals.
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        PovObjectMesh_cls mesh;
        EXPECT_TRUE(mesh.ReadMesh2Bytes(v.text.data(), v.text.size())) << mesh.mStrError;
        EXPECT_EQ(mesh.mDeclareName, "MESH2OBJ_part");
        EXPECT_EQ(mesh.mVertex, m.vertex);
        EXPECT_EQ(mesh.mNormal, m.normal);
        EXPECT_EQ(mesh.mIndex, m.index);
    }

    // Without a normal list the normals are built from the faces.
    const std::string bare = Mesh2Text(m, false);
    PovObjectMesh_cls mesh;
    EXPECT_TRUE(mesh.ReadMesh2Bytes(bare.data(), bare.size())) << mesh.mStrError;
    EXPECT_EQ(mesh.mIndex, m.index);
    ASSERT_EQ(mesh.mNormal.size(), mesh.mVertex.size());
    // Fifteen floats make five vertices. Only the length of the normals is tested, as SmallMesh's
    // faces do not share a plane.
    for (size_t i = 0; i < m.vertex.size() / 3; ++i) {
        const std::vector<float> n = NormalOf(mesh, i);
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-5) << i;
    }
}

// What follows the vertices depends on the writer's flag: the normal list if it is there,
// otherwise the faces. Reading must print that word with a line feed, so a change to this output
// breaks the test.
TEST(PovObjectMeshMesh2, TheWordAfterTheVertexListGoesToStandardOutput) {
    const SmallMesh m;
    const struct {
        bool normals;
        const char* word;
    } cases[] = {{true, "normal_vectors\n"}, {false, "face_indices\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string text = Mesh2Text(m, c.normals);
        PovObjectMesh_cls mesh;
        // Capture surrounds just the read and must be ended by GetCapturedStdout before the next
        // round, since only one capture can be active at a time.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(mesh.ReadMesh2Bytes(text.data(), text.size())) << mesh.mStrError;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.word), std::string::npos) << out;
    }
}

// Opening a FIFO for reading normally waits until somebody opens it for writing. Nobody does here,
// so a reader that opens the path in the plain way would hang the test. A folder is the other
// case: on POSIX it can be opened for reading, but reading from it fails.
TEST(PovObjectMeshFiles, AFifoOrAFolderIsRefusedWithAMessageWithoutBlocking) {
    TestSupport::TempDir folder;
    ASSERT_EQ(::mkfifo(folder.File("pipe.pov").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.File("pipe.obj").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.mPath / "dir.obj");
    BoxCounter boxes;
    for (const char* name : {"pipe.pov", "pipe.obj", "dir.obj"}) {
        SCOPED_TRACE(name);
        const size_t before = boxes.mMessages.size();
        PovObjectMesh_cls mesh;
        mesh.ReadMeshFromFile(folder.WxFile(name));
        EXPECT_EQ(mesh.GetVertexCount(), 0);
        // Fatal, because back() on an empty vector is undefined when no message has come.
        ASSERT_TRUE(boxes.Wait(before + 1));
        EXPECT_NE(boxes.mMessages.back().find(folder.WxFile(name)), wxString::npos)
            << boxes.mMessages.back();
    }
}

// The commented declarations open braces that they never close, so a reader that counted them
// would lose its place or return the name Fake. Inside the mesh, a comment stands between a vector
// and its comma, the texture list nests braces three deep, and the 0 after <0,1,2> is a texture
// index that must not end up in mIndex.
TEST(PovObjectMeshMesh2, OtherBlocksAndCommentsArePassedOver) {
    const std::string text =
        "// #declare Fake=mesh2{ vertex_vectors{ 9,\n"
        "/* #declare Other=mesh2{ */\n"
        "#version 3.7;\n"
        "#declare Leaf = mesh2 {\n"
        "  vertex_vectors { 3, <0,0,0>, <1, 0, 0> // the second\n , <0,1,0> }\n"
        "  uv_vectors { 2, <0,0>, <1,1> }\n"
        "  texture_list { 1, texture { pigment { rgb 1 } } }\n"
        "  face_indices { 1, <0,1,2>, 0 }  // with its texture index\n"
        "  inside_vector <0,0,1>\n"
        "}\n";
    PovObjectMesh_cls mesh;
    EXPECT_TRUE(mesh.ReadMesh2Bytes(text.data(), text.size())) << mesh.mStrError;
    // The name is taken as it stands in the file; the MESH2OBJ_ prefix belongs to the writer and
    // is not required for reading.
    EXPECT_EQ(mesh.mDeclareName, "Leaf");
    EXPECT_EQ(mesh.mVertex, (Floats{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(mesh.mIndex, (Indices{0, 1, 2}));
}

// The malformed files: each gives a message, keeps what could be read and
// leaves the program running. Files of the corpus folder (among them the
// inputs the fuzz runs found) are read as well.
TEST(PovObjectMeshMalformed, EveryFileGivesAMessage) {
    const SmallMesh m;
    const std::string good = Mesh2Text(m, true);
    std::string garbage;
    // The same bytes on each run. As 7919 is odd, 256 steps in a row give each byte value once, so
    // the 4096 bytes hold each value 16 times, NUL and line ends included.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    // The order counts: the end of the test takes short_list.pov as files[6], so new entries
    // belong after it. cut_in_number.pov ends after "<1.0". huge_count.pov announces 4000000000
    // vectors, more than a signed 32-bit number holds and 48 GB at three floats each, while it
    // contains one; the count must not be believed before memory is taken. The hint in
    // bad_hint.pov has twenty digits and does not fit into 64 bits. A negative index is a fault in
    // mesh2, unlike in OBJ.
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"cut.pov", good.substr(0, good.size() / 2)},
        {"cut_in_number.pov", good.substr(0, good.find("<1.00000,0.00000,0.00000>") + 4)},
        {"no_declaration.pov", "sphere { <0,0,0>, 1 }\n"},
        {"not_a_mesh.pov", "#declare Ball = sphere { <0,0,0>, 1 }\n"},
        {"bad_name.pov", "#declare 9x = mesh2 { vertex_vectors { 1, <0,0,0> } }\n"},
        {"huge_count.pov", "#declare M = mesh2 { vertex_vectors { 4000000000, <0,0,0> } face_indices { 1, <0,0,0> } }\n"},
        {"short_list.pov", "#declare M = mesh2 { vertex_vectors { 3, <0,0,0>, <1,0,0> } face_indices { 1, <0,1,2> } }\n"},
        {"long_list.pov", "#declare M = mesh2 { vertex_vectors { 1, <0,0,0>, <1,0,0> } }\n"},
        {"bad_index.pov", "#declare M = mesh2 { vertex_vectors { 3, <0,0,0>, <1,0,0>, <0,1,0> } face_indices { 2, <0,1,2>, <0,1,7> } }\n"},
        {"negative_index.pov", "#declare M = mesh2 { vertex_vectors { 3, <0,0,0>, <1,0,0>, <0,1,0> } face_indices { 1, <0,-1,2> } }\n"},
        {"bad_hint.pov", "//normal_start_at=99999999999999999999\n#declare M = mesh2 { vertex_vectors { 1, <0,0,x> } }\n"},
        {"garbage.pov", garbage},
        {"garbage.obj", garbage},
        {"bad_index.obj", "v 0 0 0\nv 1 0 0\nf 1 2 3\nf 1 2 -9\n"},
        {"bad_number.obj", "v 0 0 nan\nv 1e999 0 0\nf 1 2\n"},
        {"empty.pov", ""},
    };
    TestSupport::TempDir folder;
    std::vector<std::string> paths;
    for (const auto& f : files) {
        paths.push_back(folder.File(f.name));
        WriteFile(paths.back(), f.text);
    }
    // Relative to the folder the test is started from. Where it does not exist, is_directory
    // returns false and only the files written above are read.
    const std::filesystem::path corpus = "tests/scene/mesh_corpus";
    std::vector<std::string> found;
    if (std::filesystem::is_directory(corpus))
        for (const auto& entry : std::filesystem::directory_iterator(corpus))
            if (entry.path().extension() == ".pov" || entry.path().extension() == ".obj")
                found.push_back(entry.path().string());
    // The order of a directory listing is unspecified. Adding these paths at the end keeps cut.pov
    // first, which the test of the first message below relies on.
    paths.insert(paths.end(), found.begin(), found.end());

    BoxCounter boxes;
    size_t expected = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        PovObjectMesh_cls mesh;
        mesh.ReadMeshFromFile(wxString::FromUTF8(path.c_str()));
        EXPECT_FALSE(mesh.mStrError.empty());
        // The path is remembered for a bad file too; otherwise each further call with it would
        // read the file and show its message again.
        EXPECT_EQ(mesh.mLoadedPath, wxString::FromUTF8(path.c_str()));
        // Whoever draws the mesh uses these indices to reach into mVertex, so a face with even one
        // index outside must not be left in the list, whatever the file said.
        for (uint32_t i : mesh.mIndex) EXPECT_LT(i, static_cast<uint32_t>(mesh.GetVertexCount()));
        EXPECT_EQ(mesh.mNormal.size(), mesh.mVertex.size());
        // The scene text of what could be read is the mesh itself.
        EXPECT_FALSE(mesh.GetStrPovInclude().StartsWith("#include"));
        // One box per file, after the paint; let it arrive before the next.
        ++expected;
        // Waiting in each round ties a box to its file: a file without a message stops the test
        // under its own trace instead of being covered by the next one's box.
        ASSERT_TRUE(boxes.Wait(expected));
    }
    EXPECT_TRUE(boxes.mMessages.front().StartsWith("The mesh file is malformed:\n")) << boxes.mMessages.front();

    // What the short vertex list held is kept; its face is dropped.
    PovObjectMesh_cls shortList;
    // The list announces three vectors and holds two. Both are kept, and face <0,1,2> goes because
    // index 2 has no vertex.
    const std::string text = files[6].text;
    EXPECT_FALSE(shortList.ReadMesh2Bytes(text.data(), text.size()));
    EXPECT_EQ(shortList.mVertex, (Floats{0, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(shortList.mIndex.empty());
}

// Only the last path is remembered. Asking for b.pov in between is what makes the second request
// for a.obj read the disk again, and the result is then the rewritten file with its one vertex and
// no face.
TEST(PovObjectMeshFiles, APathIsReadOnceUntilAnotherIsAsked) {
    TestSupport::TempDir folder;
    const wxString obj = folder.WxFile("a.obj");
    const wxString pov = folder.WxFile("b.pov");
    WriteFile(folder.File("a.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    WriteFile(folder.File("b.pov"), Mesh2Text(SmallMesh(), true));
    BoxCounter boxes;

    PovObjectMesh_cls mesh;
    mesh.ReadMeshFromFile(obj);
    EXPECT_EQ(mesh.GetTriangleCount(), 1);
    // The same path again is not read again, even when the file changed.
    WriteFile(folder.File("a.obj"), "v 0 0 0\n");
    mesh.ReadMeshFromFile(obj);
    EXPECT_EQ(mesh.GetTriangleCount(), 1);
    mesh.ReadMeshFromFile(pov);
    EXPECT_EQ(mesh.GetTriangleCount(), 5);
    mesh.ReadMeshFromFile(obj);
    EXPECT_EQ(mesh.GetVertexCount(), 1);
    // Other extensions leave the mesh alone.
    for (const char* other : {"c.Obj", "c.txt", "NONE", "c.pov.bak"}) {
        // None of these files exists, yet no message is expected: the extension is looked at
        // before the disk. "c.Obj" is passed over while "gone.OBJ" below is taken, so lower and
        // upper case count but a mixture does not.
        mesh.ReadMeshFromFile(folder.WxFile(other));
        EXPECT_EQ(mesh.GetVertexCount(), 1) << other;
    }
    EXPECT_TRUE(boxes.mMessages.empty());

    // A missing file of either kind: one message, then remembered.
    for (const char* missing : {"gone.pov", "gone.OBJ"}) {
        SCOPED_TRACE(missing);
        const size_t before = boxes.mMessages.size();
        // A failed read empties the mesh, so the vertex from a.obj must not stay visible under the
        // new path.
        mesh.ReadMeshFromFile(folder.WxFile(missing));
        EXPECT_EQ(mesh.GetVertexCount(), 0);
        ASSERT_TRUE(boxes.Wait(before + 1));
        EXPECT_TRUE(boxes.mMessages.back().StartsWith("The mesh file cannot be read:\n")) << boxes.mMessages.back();
        mesh.ReadMeshFromFile(folder.WxFile(missing));
        // The first box has arrived already, so waiting for a count would return at once. Running
        // events for a while gives an unwanted second box the time to show up.
        TestSupport::PumpEvents(100);
        EXPECT_EQ(boxes.mMessages.size(), before + 1);
        // An empty union still declares the name, so a scene that uses the object can be parsed.
        EXPECT_EQ(mesh.GetStrPovInclude(), "#declare MESH_OBJECT=union{};\n");
    }
}

TEST(PovObjectMeshText, InlineDeclarationAndInclude) {
    PovObjectMesh_cls mesh;
    EXPECT_EQ(mesh.GetStrPovInclude(), "#declare MESH_OBJECT=union{};\n");
    const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0.25\nf 1 2 3\n";
    ASSERT_TRUE(mesh.ReadObjBytes(text.data(), text.size()));
    mesh.mStrOwnDeclareName = "MESH_OBJECT_Object00";
    // The edges (1, 0, 0) and (0, 1, 0.25) have the cross product (0, -0.25, 1) of length 1.0308,
    // which gives (0, -0.2425, 0.9701) and is written as -0.24 and 0.97. Positions have eight
    // decimals and normals two.
    EXPECT_EQ(mesh.GetStrPovInclude(),
              "#declare MESH_OBJECT_Object00=mesh2{\n"
              "\tvertex_vectors{\t\t3,\n"
              "<0.00000000,0.00000000,0.00000000>,\n"
              "<1.00000000,0.00000000,0.00000000>,\n"
              "<0.00000000,1.00000000,0.25000000>,\n"
              "\t}\n"
              "\tnormal_vectors{\t\t3,\n"
              "<0.00,-0.24,0.97>,\n<0.00,-0.24,0.97>,\n<0.00,-0.24,0.97>,\n"
              "\t}\n"
              "\tface_indices{\t\t1,\n"
              "<0,1,2>,\n"
              "\t}\n"
              "};\n");
    EXPECT_EQ(mesh.mDeclareName, "MESH_OBJECT_Object00");

    // A mesh2 file read without faults is included and keeps its name; the
    // path is written as a POV-Ray string.
    TestSupport::TempDir folder;
    // The quotes are part of the real file name. In the scene text each needs a backslash, or
    // POV-Ray would take the first one as the end of the string.
    const std::string path = folder.File("say \"hi\".pov");
    WriteFile(path, Mesh2Text(SmallMesh(), false));
    mesh.ReadMeshFromFile(wxString::FromUTF8(path.c_str()));
    EXPECT_EQ(mesh.GetStrPovInclude(),
              "#include \"" + wxString::FromUTF8(folder.File("say \\\"hi\\\".pov").c_str()) + "\"\n");
    // mStrOwnDeclareName is still set from above but does not apply: an included file declares its
    // own name, and the scene has to use that one.
    EXPECT_EQ(mesh.mDeclareName, "MESH2OBJ_part");
    // With the POV-Ray controller the path is relative to its working folder.
    PovRayCtrl_cls pov(nullptr, "wxART_POVRAY");
    // The file lies one level above the folder "work", hence the leading "../" in the expected
    // text.
    pov.mCPathPovWork.mStrItem = wxString::FromUTF8((folder.mPath / "work").string().c_str());
    PovObjectMesh_cls::mspCPovRayLink = &pov;
    EXPECT_EQ(mesh.GetStrPovInclude(), "#include \"../say \\\"hi\\\".pov\"\n");
    // The pointer is static and shared by all meshes, while pov ends with this test. Left set, it
    // would dangle for the tests that follow. Only EXPECT is used in between, so a failed check
    // cannot return before this line.
    PovObjectMesh_cls::mspCPovRayLink = nullptr;
}

// Lines read with a long text after them (found by their blanks at once)
// and the same lines padded past 64 bytes (read byte by byte) give the same
// mesh, bit for bit, with the same fault.
TEST(PovObjectMeshObj, LinesFarFromTheEndAndLongLinesReadTheSame) {
    // Good and bad records are mixed, as both ways of reading must also agree on what they reject
    // and what they put in its place. 16777217 is one above 2 to the 24th, the first whole number
    // a float cannot hold, so rounding is compared as well.
    const char* const lines[] = {
        "v 0.123456 -0.099999 7.070000", "v 1 2 3", "v -0 +7 .5", "v 1. 5e2 1E-3",
        "v 16777216 16777217 1.6777217", "v 9999999.9 0.00000001 123456789012.5",
        "v 0.1234567890123 00000000000000000001.5 -3", "v 1.5x 2 3", "v 1,5 2 3", "v nan inf 1e999",
        "v +-1 - +", "v 1 2", "v\t4\t5\t6\r", "  v 7 8 9 10", "vn 0 0 1", "vn 0.5 0.25", "vt 0.5 0.5",
        "f 1 2 3", "f 1/1/1 2/2/2 3/3/3 4/4/4", "f 4//4 5//5 6//6", "f -1 -2 -3", "f +1 2 3", "f 1 2 x",
        "f 0 1 2", "f 12345678 1 2", "f 99999999999999999999 1 2", "f 1 2", "f\t2\t3\t4", "f 1 2 3 # end",
        "# f 1 2 3", "o name", "s off", "usemtl x", "x", "", "   ", "v 1 2 3 # end", "f 1 -1 2",
    };
    std::string windowed;
    std::string padded;
    for (const char* line : lines) {
        windowed += std::string(line) + "\n";
        // Seventy blanks take even the empty line past 64 bytes without adding anything that
        // belongs to a record.
        padded += std::string(line) + std::string(70, ' ') + "\n";
    }
    // A closing comment of more than 100 bytes gives the last of the short lines enough text after
    // it as well.
    windowed += "# " + std::string(100, '-') + "\n";
    PovObjectMesh_cls a;
    PovObjectMesh_cls b;
    EXPECT_FALSE(a.ReadObjBytes(windowed.data(), windowed.size()));
    EXPECT_FALSE(b.ReadObjBytes(padded.data(), padded.size()));
    EXPECT_EQ(a.mStrError, b.mStrError);
    ASSERT_EQ(a.mVertex.size(), b.mVertex.size());
    // Comparing bytes tells -0 from 0 and accepts equal NaN patterns, where == does the opposite.
    // The sizes are tested first so that memcmp stays inside both arrays.
    EXPECT_EQ(std::memcmp(a.mVertex.data(), b.mVertex.data(), a.mVertex.size() * sizeof(float)), 0);
    ASSERT_EQ(a.mNormal.size(), b.mNormal.size());
    EXPECT_EQ(std::memcmp(a.mNormal.data(), b.mNormal.data(), a.mNormal.size() * sizeof(float)), 0);
    EXPECT_EQ(a.mIndex, b.mIndex);
    // Two readers that both rejected all faces would agree as well, so some faces must have come
    // through.
    EXPECT_FALSE(a.mIndex.empty());

    // The record cases hold with a long text after them, too.
    PovObjectMesh_cls mesh;
    const std::string three = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\n";
    const std::string tail = "\n# " + std::string(100, '-') + "\n";
    const struct {
        std::string text;
        Indices faces;
        bool clean;
    } cases[] = {
        {three + "f 1/4/7 2/5/8 3/6/9", {0, 1, 2}, true},
        {three + "f 1 2 3 4", {0, 1, 2}, true},
        {three + "f -4 -3 -2", {0, 1, 2}, true},
        {three + "x f 1 2 3\n  f\t1 3 4\r", {0, 2, 3}, true},
        {three + "f 1 2 5\nf 1 2 3", {0, 1, 2}, false},
        {three + "f 0 1 2\nf -5 1 2", {}, false},
        {"f 1 2 3\n" + three, {0, 1, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text + tail;
        EXPECT_EQ(mesh.ReadObjBytes(text.data(), text.size()), c.clean) << mesh.mStrError;
        EXPECT_EQ(mesh.mIndex, c.faces);
    }
}

// Every number reads as std::from_chars reads it, bit for bit (short
// decimals are converted without it).
TEST(PovObjectMeshObj, NumbersReadAsFromChars) {
    const char* const numbers[] = {
        "0", "-0", "7", "0.1", "-0.099999", "7.070000", "0.5", "123.4567", "1234567.5", "16777216", "16777217",
        "1.6777217", "16777.219", "0.00000001", "0.000000001", "0.3333333", "9999999.9", "-1.000001",
        "3.14159265358979", "1e5", "1E-3", "2.5e+2", "0.1e1", "+5", "+0.25", "5.", ".5", "-.5",
        "00000000000000000001.5", "123456789012.5", "340282346638528859811704183484516925440",
    };
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        const std::string written = number;
        // std::from_chars does not accept a leading plus sign, but the OBJ reader does, so the
        // sign is removed for the reference value only.
        const std::string plain = written[0] == '+' ? written.substr(1) : written;
        float expected = 0.0f;
        ASSERT_EQ(std::from_chars(plain.data(), plain.data() + plain.size(), expected).ec, std::errc());
        // Short (read byte by byte) and with a long text after it.
        for (const std::string& text : {"v " + written + " " + written + " 1\n",
                                        "v " + written + " " + written + " 1\n#" + std::string(80, '-') + "\n"}) {
            PovObjectMesh_cls mesh;
            EXPECT_TRUE(mesh.ReadObjBytes(text.data(), text.size())) << mesh.mStrError;
            ASSERT_EQ(mesh.mVertex.size(), 3u);
            for (int k = 0; k < 2; ++k) {
                uint32_t got = 0, want = 0;
                // The bit patterns are compared: a difference in the last place or in the sign of
                // zero fails, where a comparison of floats would let the zero pass.
                std::memcpy(&got, &mesh.mVertex[k], 4);
                std::memcpy(&want, &expected, 4);
                EXPECT_EQ(got, want) << mesh.mVertex[k] << " for " << expected;
            }
        }
    }
}

// A file larger than the chunks it is read in, with a line longer than a
// chunk and a last line without its line end, gives the mesh its bytes give.
TEST(PovObjectMeshFiles, LargeFileReadInChunksGivesTheMeshOfItsBytes) {
    // The grid has 120 * 120 = 14400 vertices. The long comment stands between vertices and faces,
    // so a reader that lost its place in it would damage the faces.
    std::string text;
    const int side = 120;
    char line[96];
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            std::snprintf(line, sizeof line, "v %.6f %.7g %d\n", i * 0.013, j * 1e-3 + 1e-9 * i, i - j);
            text += line;
        }
    text += "# " + std::string(700000, 'c') + "\n";
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            // The corners of one grid cell, counted from 1: the first cell has 1, 2, 121 and 122.
            // The third corner of the second face is written relative to the end: c = 121 becomes
            // -(14400 - 121 + 1) = -14280, which leads back to index 120 from 0. With at most five
            // digits a number, both lines fit into the buffer.
            const int a = j * side + i + 1, b = a + 1, c = a + side, d = c + 1;
            std::snprintf(line, sizeof line, "f %d/%d/%d %d//%d %d\nf %d %d -%d\n", a, a, a, b, b, d, a, d,
                          side * side - c + 1);
            text += line;
        }
    text += "f 1 2 3";
    ASSERT_GT(text.size(), 1500000u);

    TestSupport::TempDir folder;
    WriteFile(folder.File("large.obj"), text);
    BoxCounter boxes;
    PovObjectMesh_cls fromFile;
    fromFile.ReadObjFile(folder.WxFile("large.obj"));
    PovObjectMesh_cls fromBytes;
    ASSERT_TRUE(fromBytes.ReadObjBytes(text.data(), text.size())) << fromBytes.mStrError;
    EXPECT_TRUE(fromFile.IsLoadedClean()) << fromFile.mStrError;
    // The size is that of the whole file, not of the last chunk read.
    EXPECT_EQ(fromFile.mBufferSize, static_cast<int32_t>(text.size()));
    EXPECT_EQ(fromFile.GetVertexCount(), side * side);
    // Two triangles for each of the 119 * 119 cells and one for the last line make 28323. Without
    // the + 1, a final face lost for want of a line end would go unnoticed.
    EXPECT_EQ(fromFile.GetTriangleCount(), 2 * (side - 1) * (side - 1) + 1);
    EXPECT_EQ(fromFile.mVertex, fromBytes.mVertex);
    EXPECT_EQ(fromFile.mIndex, fromBytes.mIndex);
    EXPECT_EQ(fromFile.mNormal, fromBytes.mNormal);
    TestSupport::PumpEvents(50);
    EXPECT_TRUE(boxes.mMessages.empty());
}

}  // namespace
