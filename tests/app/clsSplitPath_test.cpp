// Taking paths apart: directory, base name, extension and their joins.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/clsSplitPath.h"

namespace {

// Runs a table of paths through one parameterised test, which compares the fields of SplitPath_cls
// and the results of its GetPathStr codes with the expected parts, then asks Filename_cls for the
// same codes. Separate tests cover what the table leaves out: rebuilding after an edit, the last
// directory, file types by extension, and the setting and escaping of names. The tests build their
// own objects and share no state, so their order does not matter.
struct SplitCase {
    const wchar_t* path;
    const wchar_t* noExt;
    const wchar_t* dir;
    const wchar_t* base;
    const wchar_t* ext;
};

// The last slash ends the directory and the last dot after it starts the extension: "/abs.tar.gz"
// gives an empty directory, base "abs.tar" and extension ".gz". The percent signs must come
// through as plain text, not as format specifiers.
const SplitCase kSplitCases[] = {
    {L"/data/run/snap0001.dat", L"/data/run/snap0001", L"/data/run", L"snap0001", L".dat"},
    {L"name.png", L"name", L"", L"name", L".png"},
    {L"dir/name", L"dir/name", L"dir", L"name", L""},
    {L"dir.x/name", L"dir.x/name", L"dir.x", L"name", L""},  // the "." is in the directory
    {L".png", L"", L"", L"", L".png"},
    {L"/abs.tar.gz", L"/abs.tar", L"", L"abs.tar", L".gz"},
    {L"a/b/", L"a/b/", L"a/b", L"", L""},
    {L"", L"", L"", L"", L""},
    {L"100%_run/snap%04d.dat", L"100%_run/snap%04d", L"100%_run", L"snap%04d", L".dat"},
};

class SplitPathParts : public ::testing::TestWithParam<SplitCase> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase; without it a failing case would be shown as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << wxString(c.path).utf8_str() << '"'; }

}  // namespace

TEST_P(SplitPathParts, FieldsAndCodes) {
    const SplitCase& c = GetParam();
    const SplitPath_cls split(c.path);
    EXPECT_EQ(split.mStrFullPath, c.path);
    EXPECT_EQ(split.mStrNoExt, c.noExt);
    EXPECT_EQ(split.mStrDir, c.dir);
    EXPECT_EQ(split.mStrBase, c.base);
    EXPECT_EQ(split.mStrExt, c.ext);

    // Code 0 puts a slash between the parts even if the directory is empty, so "name.png" comes
    // back as "/name.png" and differs from mStrFullPath.
    EXPECT_EQ(split.GetPathStr(0), wxString(c.dir) + "/" + c.base + c.ext);
    EXPECT_EQ(split.GetPathStr(3), c.dir);
    EXPECT_EQ(split.GetPathStr(4), c.base);
    EXPECT_EQ(split.GetPathStr(7), c.noExt);
    EXPECT_EQ(split.GetPathStr(8), c.ext);
    EXPECT_EQ(split.GetPathStr(12), wxString(c.base) + c.ext);
    // These codes select no part and fall back to the unchanged path, negative and large values
    // included.
    for (int other : {1, 2, 5, 6, 9, 11, 13, -1, 100})
        EXPECT_EQ(split.GetPathStr(other), c.path) << "code " << other;

    // Filename_cls answers with the same parts.
    const Filename_cls name(wxString(c.path));
    for (int code : {0, 3, 4, 7, 8, 12, 1})
        EXPECT_EQ(name.GetPathStr(code), split.GetPathStr(code)) << "code " << code;
}

INSTANTIATE_TEST_SUITE_P(Paths, SplitPathParts, ::testing::ValuesIn(kSplitCases));

TEST(SplitPath, RebuildWithoutDirectoryGetsLeadingSlash) {
    EXPECT_EQ(SplitPath_cls("name.png").GetPathStr(0), "/name.png");
}

TEST(SplitPath, RebuildUsesChangedBaseName) {
    SplitPath_cls split("/data/out/snapshot.png");
    // Stops here on a wrong base, since Replace would then find nothing to change.
    ASSERT_EQ(split.GetPathStr(4), "snapshot");
    split.mStrBase.Replace("snapshot", "preview%04d");
    // Code 0 joins the fields as they are at the call, so the edit shows.
    EXPECT_EQ(split.GetPathStr(0), "/data/out/preview%04d.png");
}

// The result runs from the second last slash to the last, both included; "x/c.txt" has only one
// slash and gives an empty string.
TEST(SplitPath, LastDirectoryComponent) {
    EXPECT_EQ(SplitPath_cls("a/b/c.txt").GetPathDirLast(), "/b/");
    EXPECT_EQ(SplitPath_cls("/x/c.txt").GetPathDirLast(), "/x/");
    EXPECT_EQ(SplitPath_cls("/one/two/three/f").GetPathDirLast(), "/three/");
    EXPECT_EQ(SplitPath_cls("x/c.txt").GetPathDirLast(), "");
    EXPECT_EQ(SplitPath_cls("c.txt").GetPathDirLast(), "");
}

// Extensions match in all lower or all upper case; the mixed "a.Png" is unknown.
TEST(SplitPath, ImageTypeByExactExtension) {
    const struct {
        const char* path;
        const char* type;
    } cases[] = {
        {"a.jpeg", "jpeg"}, {"a.jpg", "jpeg"}, {"a.JPEG", "jpeg"}, {"a.JPG", "jpeg"},
        {"a.png", "png"},   {"a.PNG", "png"},  {"a.gif", "gif"},   {"a.GIF", "gif"},
        {"a.tga", "tga"},   {"a.TGA", "tga"},  {"a.tiff", "tiff"}, {"a.tif", "tiff"},
        {"a.TIFF", "tiff"}, {"a.TIF", "tiff"}, {"a.hdr", "hdr"},   {"a.HDR", "hdr"},
        {"a.exr", "exr"},   {"a.EXR", "exr"},
        {"a.Png", "unknown_format"}, {"a.Jpg", "unknown_format"}, {"a.bmp", "unknown_format"},
        {"png", "unknown_format"},   {"dir.png/a", "unknown_format"}, {"", "unknown_format"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitPath_cls(c.path).GetImageTypeStr(), c.type) << c.path;
}

TEST(SplitPath, Hdf5Extension) {
    EXPECT_TRUE(SplitPath_cls("/d/snap.h5").IsHDF5File());
    EXPECT_TRUE(SplitPath_cls("snap.H5").IsHDF5File());
    EXPECT_FALSE(SplitPath_cls("snap.hdf5").IsHDF5File());
    EXPECT_FALSE(SplitPath_cls("snap.h5.dat").IsHDF5File());
    EXPECT_FALSE(SplitPath_cls("run.h5/snap").IsHDF5File());
}

TEST(Filename, ConstructSetAndCharacters) {
    EXPECT_EQ(std::wstring(Filename_cls().c_str()), L"");
    EXPECT_EQ(std::wstring(Filename_cls(static_cast<const wchar_t*>(nullptr)).c_str()), L"");
    Filename_cls name(L"/tmp/a.png");
    EXPECT_EQ(std::wstring(name.c_str()), L"/tmp/a.png");
    name.Set("b/c.tif");
    EXPECT_EQ(std::wstring(name.c_str()), L"b/c.tif");
    EXPECT_EQ(name.GetPathStr(12), "c.tif");
}

TEST(Filename, DoubleSlash) {
    // The text holds one backslash, then two; each is doubled by itself, giving two and four.
    wxString text("C:\\dir\\\\x/y");
    Filename_cls::DoubleSlash(text);
    EXPECT_EQ(text, "C:\\\\dir\\\\\\\\x/y");
    wxString none("plain/path");
    Filename_cls::DoubleSlash(none);
    EXPECT_EQ(none, "plain/path");
}
