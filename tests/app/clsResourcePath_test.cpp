// Resources are found in the program's folder first, then in the working
// directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/clsResourcePath.h"
#include "support/TempDir.h"

namespace {

TEST(ResourcePath, TheProgramFolderComesBeforeTheWorkingDirectory) {
    TestSupport::TempDir program;
    std::filesystem::create_directory(program.mPath / "GL");
    std::ofstream(program.File("GL/Phong.frag")) << "x";
    const wxString dir = program.WxFile("");
    const wxString inProgram = program.WxFile("GL/Phong.frag");
    struct Case {
        wxString name, programDir, found;
    } const cases[] = {
        {"GL/Phong.frag", dir, inProgram},       // there: the program's copy
        {"GL/Gouraud.vert", dir, "GL/Gouraud.vert"},  // not there: the working directory's
        {"GL/Phong.frag", "", "GL/Phong.frag"},  // no program folder known
        {inProgram, "/nowhere", inProgram},      // absolute names stay
        {"", dir, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourcePath_cls::Find(c.name, c.programDir), c.found) << c.name;
}

TEST(ResourcePath, KnowsTheRunningProgramsFolder) {
    const wxString dir = ResourcePath_cls::GetProgramDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.ToStdString()));
}

}  // namespace
