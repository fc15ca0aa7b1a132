// The object and grid filters in a filter pane: settings and defaults, the
// rows an imported mesh shows, the mesh file chooser and the vector dialog
// as undo steps, and their POV-Ray text (object blocks per pass, mesh
// declarations and includes, grid unions).
#include <gtest/gtest.h>

#include <fstream>

#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/UndoTestSupport.h"
#include "app/clsUndoManager.h"
#include "filter/clsFilterCtrl.h"
#include "filter/clsFilterGrid.h"
#include "filter/clsFilterObject.h"
#include "filter/clsFilterPanelPain.h"
#include "gui/FormTestSupport.h"
#include "gui/clsButtonEX.h"
#include "gui/clsFileDialogEX.h"
#include "gui/clsMultiInputDialog.h"
#include "gui/clsMultiInputPanel.h"
#include "render/clsColorCurve.h"
#include "render/clsColorCurveGUI.h"
#include "scene/PovRayTestSupport.h"
#include "support/TempDir.h"
#include "support/TestSupport.h"
#include "view/clsMainGLCanvas.h"
#include "view/clsPositionAndDirection.h"

using namespace FormTest;

namespace {

// Works a pane of object and grid filters without a user and checks the stored settings, the undo
// list and the POV-Ray text. The fixture puts a filter pane over a list of its own; tests add
// filters through Add, then change them through the panel's controls and dialogs or directly in
// the data. Objects gathers the list's text for one pass, and the last test hands that text to the
// renderer. AnswerForm plays the user at the vector dialog by running a given function on it. The
// undo list and the file dialog pointer are global, so SetUp and TearDown reset them around each
// test.
class AnswerForm : public wxExpectModalBase<MultiInputDialog_cls, AnswerForm> {
public:
    explicit AnswerForm(std::function<int(MultiInputDialog_cls*)> actions) : mActions(std::move(actions)) {}

protected:
    // wxTEST_DIALOG runs this instead of waiting for a user, and the returned id is what ShowModal
    // gives back to the code that opened the dialog.
    int OnInvoked(MultiInputDialog_cls* dialog) const override { return mActions(dialog); }

private:
    std::function<int(MultiInputDialog_cls*)> mActions;
};

class ObjectGridFilters : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        Parameters_cls::msCurrentDoubleIndex = 0;
        mpFrame = new wxFrame(nullptr, wxID_ANY, "objects", wxPoint(10, 10), wxSize(400, 900));
        mpList = new FilterCtrl_cls(nullptr, 1);
        mpPane = new FilterPanelPain_cls(mpFrame, mpList);
        // The global pointer is kept and put back in TearDown, so the dialog made here serves this
        // test alone.
        mpOldDialog = GpCFileDialog;
        GpCFileDialog = new wxFileDialogEX(mpFrame);
        mpFrame->Show();
    }
    void TearDown() override {
        // Undo steps may refer to the filters that go away below, so the list is emptied first.
        UndoTest::ResetUndoList();
        delete GpCFileDialog;
        GpCFileDialog = mpOldDialog;
        mpFrame->Destroy();
        // Destroy on a frame is deferred until events are handled. The pane still works on mpList
        // until then, so the list is deleted after its link to the pane has become null.
        EXPECT_TRUE(TestSupport::PumpUntil([this] { return mpList->mpCFilterPanelPain == nullptr; }));
        delete mpList;
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }
    // A filter as the add menu makes it: with a scale key (1, 1, 1).
    FilterBase_cls* Add(int type) {
        FilterBase_cls* f = mpList->AddFilter(type, -1, nullptr, nullptr, nullptr, nullptr);
        {
            // The guard's scope covers the scale key alone and ends before Settle handles what the
            // new filter left pending.
            ParamCommandsOff_cls quiet;
            f->GetPCData()->SetInitValueScale(1, 1, 1);
        }
        Settle();
        return f;
    }
    FilterObject_cls* AddObject() { return static_cast<FilterObject_cls*>(Add(FILTER_OBJECT)); }
    FilterGrid_cls* AddGrid() { return static_cast<FilterGrid_cls*>(Add(FILTER_GRID)); }
    // A row without a window counts as hidden. IsShown reads the window's own flag, so a row
    // scrolled out of sight still counts as shown.
    static bool Shown(MultiInputPanel_cls* panel, int row) {
        wxWindow* w = panel->GetPCwxWindow(row);
        return w != nullptr && w->IsShown();
    }
    // The object list's POV-Ray text of one pass.
    wxString Objects(bool copyPass) {
        wxString out;
        mpList->GetStrPovRealObject(out, 0.0, copyPass, 1, mCamera);
        return out;
    }

    wxFrame* mpFrame = nullptr;
    FilterCtrl_cls* mpList = nullptr;
    FilterPanelPain_cls* mpPane = nullptr;
    wxFileDialogEX* mpOldDialog = nullptr;
    PositionAndDirection_cls mCamera{0, 0, 10, 0, 0, 0, 0, 0, -1, 0, 1, 0, 1, 0, 0};
};

TEST_F(ObjectGridFilters, ObjectDefaultsAndTheRowsOfAnImport) {
    FilterObject_cls* object = AddObject();
    FilterObjectData_cls* data = object->GetPCObjectData();
    EXPECT_EQ(data->GetName(), "Object00");
    // The text is cut at the first hyphen, which follows the constant settings. This works because
    // no object default is negative; a value such as -1 would end the comparison early.
    EXPECT_EQ(object->Serialize().BeforeFirst('-').utf8_string(),
              "FilterType=2\nFilterValid=1\nFilterName=Object00\nFilterGUIOpen=1\n"
              "ObjectType=0\nImportPath=NONE\nArrayVector0=1.000000 0.000000 0.000000\n"
              "ArrayVector1=0.000000 1.000000 0.000000\nArrayVector2=0.000000 0.000000 1.000000\n"
              "ShaderType=2\nShininess=10\nTransmitType=0\nAlpha=1.000000\nReflectType=0\n"
              "ReflectMin=0.200000\nReflectMax=0.500000\nIOR=1.000000\nNormalPattern0=0\n"
              "NormalDegree0=0.300000\nNormalScale0=1.000000\nNormalPattern1=0\n"
              "NormalDegree1=0.300000\nNormalScale1=1.000000\n");
    // The first curve is a fifth of the other two in red, green and blue: 1, 0.8, 0.2 become 0.2,
    // 0.16, 0.04, while alpha stays 1.
    const float colours[3][4] = {{0.2f, 0.16f, 0.04f, 1}, {1, 0.8f, 0.2f, 1}, {1, 0.8f, 0.2f, 1}};
    // Fatal, because the loop below indexes three curves.
    ASSERT_EQ(data->mVpCColorCurve.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        float c[4];
        data->mVpCColorCurve[i]->GetColor4fNormal(c, 0);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(c[k], colours[i][k]) << i;
    }
    EXPECT_EQ(data->mpCRoot->mVpCChildren.size(), 3u) << "placement on the timeline";

    auto* gui = static_cast<FilterObjectGUI_cls*>(object->mpCFilterGUI);
    MultiInputPanel_cls* panel = gui->mpCMInputPanel;
    EXPECT_EQ(panel->GetPCItem(gui->mRowObjShader)->mStrLabel, "Obj/Shader");
    EXPECT_EQ(panel->GetPCItem(gui->mRowAffine)->mStrLabel, "Affine map");
    EXPECT_NE(dynamic_cast<ColorCurveBtn_cls*>(panel->GetPCwxWindow(panel->GetItemCount() - 1)), nullptr);
    wxWindow* kind = panel->GetPCwxWindow(gui->mRowObjShader + 1);
    // The import kind is chosen, left and chosen again, so the rows must hide as well as reappear;
    // the entry's position is also the stored type.
    const struct {
        int entry;
        bool shown;
    } steps[] = {{3, true}, {2, false}, {3, true}};
    EXPECT_FALSE(Shown(panel, gui->mRowPath + 1));
    EXPECT_FALSE(Shown(panel, gui->mRowAffine));
    for (const auto& s : steps) {
        SCOPED_TRACE(s.entry);
        ChooseEntry(kind, s.entry);
        EXPECT_EQ(data->mCObjectType.mValue, static_cast<unsigned>(s.entry));
        EXPECT_EQ(Shown(panel, gui->mRowPath + 1), s.shown);
        EXPECT_EQ(Shown(panel, gui->mRowPath + 2), s.shown);
        EXPECT_EQ(Shown(panel, gui->mRowAffine), s.shown);
    }
    // Folding hides the rows; unfolding an import shows its path again.
    wxWindow* fold = panel->GetPCwxWindow(2);
    ClickButton(fold);
    EXPECT_FALSE(Shown(panel, gui->mRowPath + 1));
    ClickButton(fold);
    EXPECT_TRUE(Shown(panel, gui->mRowPath + 1));
    EXPECT_TRUE(Shown(panel, gui->mRowAffine));
}

TEST_F(ObjectGridFilters, ChoosingTheMeshFileIsOneUndoStep) {
    FilterObject_cls* object = AddObject();
    auto* gui = static_cast<FilterObjectGUI_cls*>(object->mpCFilterGUI);
    FilterObjectData_cls* data = object->GetPCObjectData();
    wxWindow* button = gui->mpCMInputPanel->GetPCwxWindow(gui->mRowPath + 2);
    ASSERT_NE(button, nullptr);
    // Adding the filter may have recorded steps of its own; the counts below start from none.
    GCUndoList.Clear();
    FileDialogRequest_cls asked;
    int result = wxID_CANCEL;
    // Both locals are captured by reference, so setting result later changes the answer of the
    // same answerer. The path is supplied on cancel too, which shows that the result code decides
    // and not the presence of a path.
    ScopedFileDialogAnswerer_cls answer([&](const FileDialogRequest_cls& r) {
        asked = r;
        FileDialogAnswer_cls a;
        a.mResult = result;
        a.mArrPaths.Add("/meshes/part%04d.pov");
        return a;
    });
    ClickButton(button);
    EXPECT_EQ(asked.mStrMessage, "Select Mesh File");
    EXPECT_EQ(asked.mStrWildcard, "PovMesh (*.pov)|*.pov|Wavefront Object (*.obj)|*.obj");
    EXPECT_EQ(data->mCImportPath.mStrItem, "NONE");
    EXPECT_EQ(UndoSteps(), 0) << "cancelled: nothing recorded";

    result = wxID_OK;
    ClickButton(button);
    EXPECT_EQ(data->mCImportPath.mStrItem, "/meshes/part%04d.pov");
    EXPECT_EQ(UndoSteps(), 1);
    // The frame fills the number in; a path with another conversion stays
    // as it is.
    EXPECT_EQ(data->GetMeshPath(7), "/meshes/part0007.pov");
    // In a printf-style format %s and %n both expect a pointer, which a frame number is not. The
    // path is written directly to the data, so the last undo step is still the file choice and
    // undoing it gives NONE.
    data->mCImportPath.mStrItem = "/m/%s%n.obj";
    EXPECT_EQ(data->GetMeshPath(7), "/m/%s%n.obj");
    GCUndoList.UndoCurrent();
    EXPECT_EQ(data->mCImportPath.mStrItem, "NONE");
}

TEST_F(ObjectGridFilters, TheVectorDialogIsOneUndoStep) {
    FilterObject_cls* object = AddObject();
    auto* gui = static_cast<FilterObjectGUI_cls*>(object->mpCFilterGUI);
    FilterObjectData_cls* data = object->GetPCObjectData();
    GCUndoList.Clear();
    // OK without changes, then Cancel after a change: nothing recorded.
    wxTEST_DIALOG(gui->ArrayVectorDialog(), AnswerForm([](MultiInputDialog_cls* d) {
                      EXPECT_EQ(d->GetTitle(), "Array Vector");
                      EXPECT_EQ(d->mpCMInputPanel->GetPCItem(4)->mStrLabel, "Array 1");
                      // The click works on the dialog's own button, but the id returned next is
                      // what the caller sees as the result.
                      ClickButton(d->mpCButtonOK);
                      return wxID_OK;
                  }));
    wxTEST_DIALOG(gui->ArrayVectorDialog(), AnswerForm([](MultiInputDialog_cls* d) {
                      // Enter commits the value inside the dialog before it is cancelled, so the
                      // caller has a real change to drop.
                      TypeAndEnter(d->mpCMInputPanel->GetPCwxWindow(7), "2");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(UndoSteps(), 0);
    // Vector 1 becomes (0, 0, 2): one step, undone as a whole.
    wxTEST_DIALOG(gui->ArrayVectorDialog(), AnswerForm([](MultiInputDialog_cls* d) {
                      // Vector 1 has its heading in row 4 and its second and third components in
                      // rows 6 and 7, so (0, 1, 0) becomes (0, 0, 2). Two edited fields must still
                      // make one step.
                      TypeText(d->mpCMInputPanel->GetPCwxWindow(6), "0");
                      TypeText(d->mpCMInputPanel->GetPCwxWindow(7), "2");
                      ClickButton(d->mpCButtonOK);
                      return wxID_OK;
                  }));
    EXPECT_EQ(UndoSteps(), 1);
    // The three vectors stand one after another in the text, followed by a zero translation; the
    // edited vector is the middle group.
    EXPECT_EQ(data->GetStrPovMatrix(),
              "\tmatrix<1.000000,0.000000,0.000000,0.000000,0.000000,2.000000,0.000000,0.000000,1.000000,0,0,0>");
    float m[16];
    // Vector 1 fills m[4] to m[6], the second column in OpenGL's order, and that column is where
    // the y axis goes.
    data->GetAffineMatrix(m);
    // The mesh point (0, 1, 0) goes to (0, 0, 2).
    EXPECT_FLOAT_EQ(m[4], 0.0f);
    EXPECT_FLOAT_EQ(m[6], 2.0f);
    GCUndoList.UndoCurrent();
    EXPECT_EQ(data->GetStrPovMatrix(),
              "\tmatrix<1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000,0,0,0>");
}

TEST_F(ObjectGridFilters, ObjectBlocksOfEachPass) {
    // Default names follow the order of adding: the box is Object00 and the mesh Object01, the
    // name expected in the declarations below.
    FilterObject_cls* box = AddObject();
    FilterObject_cls* mesh = AddObject();
    mesh->GetPCObjectData()->mCObjectType.mValue = 3;
    // Box: once, in the pass with the flag clear; the mesh in every copy
    // pass, with the copy's translation.
    mpList->mStrCopyTranslate = "translate <1,0,0>";
    const wxString plain = Objects(false);
    const wxString copy = Objects(true);
    EXPECT_TRUE(plain.StartsWith("\tbox { <-0.5, -0.5, -0.5>, <0.5, 0.5, 0.5>\n\t\ttexture {")) << plain;
    EXPECT_TRUE(plain.EndsWith("\t\ttranslate <1,0,0>\n\t}\n")) << plain;
    // An unbalanced brace in one block would break the whole scene, so the opening and closing
    // ones must cancel out.
    EXPECT_EQ(plain.Freq('{') - plain.Freq('}'), 0) << plain;
    EXPECT_EQ(plain.Find("MESH_OBJECT"), wxNOT_FOUND);
    // The NONE path reads nothing: the include declares an empty union
    // under the filter's own name, which the block names.
    EXPECT_EQ(mpList->GetStrPovInclude(), "#declare MESH_OBJECT_Object01=union{};\n");
    // Read again after the include text, so the name in the block is checked against the one just
    // declared.
    const wxString meshBlock = Objects(true);
    EXPECT_TRUE(meshBlock.StartsWith("\tobject {\n\tMESH_OBJECT_Object01\n\tmatrix<1.000000,")) << meshBlock;
    EXPECT_EQ(meshBlock.Find("box {"), wxNOT_FOUND);
    EXPECT_NE(copy.Find("matrix<"), wxNOT_FOUND);

    // A sphere scaled by 2: its head, the material, then the scale line.
    FilterObjectData_cls* data = box->GetPCObjectData();
    data->mCObjectType.mValue = 2;
    const double two[3] = {2, 2, 2};
    {
        ParamCommandsOff_cls quiet;
        data->mpCScale->SetKeyFrame(two, true, -1);
    }
    mpList->mStrCopyTranslate.clear();
    // Asked of the filter directly, the block starts without the tab that the list's text showed
    // above.
    const wxString sphere = box->GetStrPovRealObject(0.0, "", false, "");
    EXPECT_TRUE(sphere.StartsWith("sphere { <0, 0, 0>, 0.5\n")) << sphere;
    EXPECT_TRUE(sphere.EndsWith("\tscale<2.0000,2.0000,2.0000>\n}\n")) << sphere;
    EXPECT_EQ(box->GetStrPovRealObject(0.0, "", true, ""), "");

    // Disabled: no block, the include text still there.
    mesh->GetPCObjectData()->mCFilterValid.mValue = false;
    // A POV-Ray declaration that nothing refers to draws nothing, so leaving it in place does not
    // bring the disabled mesh back.
    EXPECT_EQ(mesh->GetStrPovRealObject(0.0, "", true, ""), "");
    EXPECT_EQ(mesh->GetStrPovInclude(), "#declare MESH_OBJECT_Object01=union{};\n");
    // A kind no version writes: nothing.
    data->mCObjectType.mValue = 7;
    EXPECT_EQ(box->GetStrPovRealObject(0.0, "", false, ""), "");
    EXPECT_EQ(box->GetStrPovRealObject(0.0, "", true, ""), "");
}

TEST_F(ObjectGridFilters, TwoImportedObjMeshesKeepTheirOwnNames) {
    TestSupport::TempDir folder;
    const char* const meshes[2] = {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "v 0 0 0\nv 2 0 0\nv 0 2 0\nf 1 2 3\n"};
    FilterObject_cls* objects[2];
    for (int k = 0; k < 2; ++k) {
        const std::string path = folder.File("m" + std::to_string(k) + ".obj");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(path) << meshes[k];
        objects[k] = AddObject();
        FilterObjectData_cls* data = objects[k]->GetPCObjectData();
        data->mCObjectType.mValue = 3;
        data->mCImportPath.mStrItem = wxString::FromUTF8(path.c_str());
        // Read here directly, so the triangle count can be checked before any text is asked for.
        data->mCMesh.ReadMeshFromFile(data->GetMeshPath(0));
        ASSERT_EQ(data->mCMesh.GetTriangleCount(), 1);
    }
    const wxString include = mpList->GetStrPovInclude();
    EXPECT_NE(include.Find("#declare MESH_OBJECT_Object00=mesh2{"), wxNOT_FOUND) << include;
    EXPECT_NE(include.Find("#declare MESH_OBJECT_Object01=mesh2{"), wxNOT_FOUND) << include;
    const wxString blocks = Objects(true);
    // The tab and newline around the name make this match a whole line, not part of a longer name.
    EXPECT_NE(blocks.Find("\tMESH_OBJECT_Object00\n"), wxNOT_FOUND);
    EXPECT_NE(blocks.Find("\tMESH_OBJECT_Object01\n"), wxNOT_FOUND);
}

TEST_F(ObjectGridFilters, GridDefaultsAndItsUnion) {
    FilterGrid_cls* grid = AddGrid();
    FilterGridData_cls* data = grid->GetPCGridData();
    EXPECT_EQ(data->GetName(), "Grid00");
    // Compared by its beginning rather than cut at a hyphen as for the object, since GridMin is
    // negative and holds one itself.
    EXPECT_TRUE(grid->Serialize().StartsWith(
              "FilterType=3\nFilterValid=1\nFilterName=Grid00\nFilterGUIOpen=1\n"
              "GridType=0\nGridMin=-1.000000\nGridMax=1.000000\nGridLineNum=20\nGridCoord=1\n-ConstParamEnd\n"))
        << grid->Serialize();
    float c[4];
    data->GetColor(c);
    EXPECT_FLOAT_EQ(c[0], 0.5f);
    EXPECT_FLOAT_EQ(c[3], 1.0f);

    // Width 5 gives boxes 0.02 thick, from -1.01 to -0.99 about the first line. The member is
    // static, so a test that depends on the thickness sets it itself.
    MainGLCanvas_cls::msCLineWidth.mValue = 5;
    const wxString text = Objects(false);
    EXPECT_TRUE(text.StartsWith("\tunion {\n\t\tbox{<-1,-1.01,-0.01>,<1,-0.99,0.01>}\n")) << text;
    EXPECT_EQ(text.Freq('\n') > 42, true);
    size_t boxes = 0;
    for (size_t at = text.find("box{"); at != wxString::npos; at = text.find("box{", at + 1)) ++boxes;
    // Twenty divisions need 21 lines in each of two directions, so 42 boxes in all.
    EXPECT_EQ(boxes, 42u);
    EXPECT_NE(text.Find("\t\tno_shadow\n"), wxNOT_FOUND);
    EXPECT_TRUE(text.EndsWith("\t}\n"));
    EXPECT_EQ(Objects(true), "") << "a grid is written once, not per copy";

    // The coordinate tags do not enter the text; the placement does.
    data->mCGridCoord.mValue = false;
    EXPECT_EQ(Objects(false), text);
    const double moved[3] = {0, 0, 3};
    {
        ParamCommandsOff_cls quiet;
        data->mpCTrans->SetKeyFrame(moved, true, -1);
    }
    // The translation comes last inside the union and so moves all of its boxes together.
    EXPECT_TRUE(Objects(false).EndsWith("\t\tno_shadow\n\t\ttranslate<0.0000,0.0000,3.0000>\n\t}\n"))
        << Objects(false);

    // The sphere writes only the texture; disabled or hidden grids nothing.
    data->mCGridType.mValue = 5;
    const wxString sphere = Objects(false);
    EXPECT_EQ(sphere.Find("box{"), wxNOT_FOUND);
    EXPECT_NE(sphere.Find("texture {"), wxNOT_FOUND);
    data->mpCRoot->mbVisible = false;
    EXPECT_EQ(Objects(false), "");
    // Made visible again before it is disabled, so each switch is shown to silence the grid on its
    // own.
    data->mpCRoot->mbVisible = true;
    data->mCFilterValid.mValue = false;
    EXPECT_EQ(Objects(false), "");
}

// The text of both filters in a small hand-made scene, rendered by the real
// renderer: an OBJ mesh, a mesh2 file included, a box and a grid, each where
// the views put it.
TEST_F(ObjectGridFilters, TheRendererDrawsMeshesBoxAndGrid) {
    ASSERT_TRUE(PovRayTest::Available()) << PovRayTest::kPovRay << " is needed";
    PovRayTest::TempDir folder;
    // A square of side 0.6 about (1.5, 1.5) as OBJ, the same about
    // (-1.5, 1.5) as mesh2.
    const std::string obj = folder.File("square.obj");
    // The second face covers half of the first again, so the square is filled whether a reader
    // splits the quad or takes just its first three corners.
    std::ofstream(obj) << "v 1.2 1.2 0\nv 1.8 1.2 0\nv 1.8 1.8 0\nv 1.2 1.8 0\nf 1 2 3 4\nf 1 3 4\n";
    wxString mesh2;
    // Four corners and two triangles, 0 1 2 and 0 2 3, which share the diagonal.
    PovObjectMesh_cls::GetMesh2FormatRef(mesh2, "left", false, {-1.8f, 1.2f, 0, -1.2f, 1.2f, 0, -1.2f, 1.8f, 0, -1.8f, 1.8f, 0},
                                         {}, {0, 1, 2, 0, 2, 3});
    const std::string pov = folder.File("left.pov");
    std::ofstream(pov) << mesh2.utf8_string();
    for (const std::string& path : {obj, pov}) {
        FilterObjectData_cls* data = AddObject()->GetPCObjectData();
        data->mCObjectType.mValue = 3;
        data->mCImportPath.mStrItem = wxString::FromUTF8(path.c_str());
        data->mCMesh.ReadMeshFromFile(data->GetMeshPath(0));
    }
    // A box of edge 1 moved to (1.5, -1.5); a grid of lines 0.5 apart.
    FilterObjectData_cls* box = AddObject()->GetPCObjectData();
    // The unit box then spans 1 to 2 in x and -2 to -1 in y, inside the view and clear of the
    // grid's interior.
    const double where[3] = {1.5, -1.5, 0};
    {
        ParamCommandsOff_cls quiet;
        box->mpCTrans->SetKeyFrame(where, true, -1);
    }
    FilterGridData_cls* grid = AddGrid()->GetPCGridData();
    // Four divisions of the range -1 to 1 put lines at -1, -0.5, 0, 0.5 and 1.
    grid->mCGridLineNum.mValue = 4;
    MainGLCanvas_cls::msCLineWidth.mValue = 25;  // lines 0.1 thick

    // The orthographic camera sees 4 by 4 units about the origin, so x and y from -2 to 2 map
    // evenly onto the image. The light stands on the camera's side and lights the faces it sees.
    wxString scene =
        "#version 3.7;\n"
        "global_settings { assumed_gamma 1.0 }\n"
        "background { rgb 0 }\n"
        "camera { orthographic location <0,0,-5> direction z right x*4 up y*4 }\n"
        "light_source { <0,0,-10> rgb 1 }\n";
    // The declarations come before the union, because POV-Ray must know a name before a block uses
    // it.
    scene += mpList->GetStrPovInclude();
    // Both passes are needed: the meshes are written in the copy pass, the box and the grid in the
    // other.
    scene += "union {\n" + Objects(true) + Objects(false) + "}\n";
    constexpr int kSize = 80;
    const PovRayTest::Result result = PovRayTest::Render(folder, "scene", scene, kSize, kSize);
    ASSERT_TRUE(result.Ok()) << scene << "\n" << result.mLog;
    const PovRayTest::PpmImage image(result.mImage);
    // Image rows run downwards, so y is flipped: at 80 pixels the point (1.5, 1.5) falls in column
    // 70, row 10.
    auto at = [&](double x, double y) {
        return image.At(static_cast<int>((x + 2) / 4 * kSize), static_cast<int>((2 - y) / 4 * kSize));
    };
    auto lit = [&](double x, double y) { return at(x, y).Brightness() > 60; };
    EXPECT_TRUE(lit(1.5, 1.5)) << "the OBJ mesh";
    EXPECT_TRUE(lit(-1.5, 1.5)) << "the mesh2 file";
    EXPECT_TRUE(lit(1.5, -1.5)) << "the box";
    // This point lies on the line x = 0.5, halfway between two horizontal lines; the next lies on
    // y = -1, halfway between two vertical ones. Each therefore tests one direction.
    EXPECT_TRUE(lit(0.5, 0.25)) << "a grid line";
    EXPECT_TRUE(lit(-0.25, -1.0)) << "a grid line";
    // The centre of a cell is 0.25 from the nearest lines, far more than their half thickness of
    // 0.05.
    EXPECT_FALSE(lit(0.25, 0.25)) << "between the grid lines";
    EXPECT_FALSE(lit(-1.5, -1.5)) << "nothing there";
}

}  // namespace
