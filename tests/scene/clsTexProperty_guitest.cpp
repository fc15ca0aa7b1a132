// The "Texture" editor: idle and disabled without a material, bound to the
// material it is given (title, values, both links), its rows edit the
// material as undo steps (upper form 0x5002, pages without refresh bits),
// rows show and hide with the transmit, mirror and pattern choices, and the
// notebook keeps the height of its tallest page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <wx/combobox.h>

#include "CONFITEM/clsConfItemList.h"

#include "gui/FormTestSupport.h"
#include "scene/ToolDialogChecks.h"
#include "scene/clsSceneObjTexture.h"
#include "scene/clsTexProperty.h"

namespace {

using namespace FormTest;

// A material with the defaults its owners register.
struct Material {
    // The list is emptied before RegisterItems adds the texture's items, so it holds just this
    // texture's items.
    Material() {
        list.Clear();
        texture.RegisterItems(&list);
    }
    // Declared before texture, so it is built first and destroyed last: the list the texture
    // registered with is still there while the texture is being destroyed.
    ConfItemList_cls list;
    SceneObjTexture_cls texture;
};

// Opens the editor afresh for each test, with no material bound; a test binds one itself through
// mCtrl.ReconnectTexture. The undo list is global, so it is emptied on both sides of a test to
// keep steps from leaking into the next one.
class TextureEditor : public ToolDialogChecks::OwnerTest {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        ToolDialogChecks::OwnerTest::SetUp();
        // The base SetUp has to come first, because the window is opened on mpOwner.
        mCtrl.OpenWindow(mpOwner);
        mpDialog = mCtrl.mpCDialog.get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use mpDialog
        // without checking it again.
        ASSERT_NE(mpDialog, nullptr);
        Settle();
    }
    void TearDown() override {
        ToolDialogChecks::OwnerTest::TearDown();
        UndoTest::ResetUndoList();
    }

    // These four look a row up by its plain index in one form. Mind the offset: most callers pass
    // a stored row plus 1 or 2, but the pattern lists sit at mARowNormal itself.
    wxWindow* Upper(int row) { return mpDialog->mpCMInputPanel->GetPCwxWindow(row); }
    wxWindow* Bump(int row) { return mpDialog->mpCBumpPanel->GetPCwxWindow(row); }
    wxWindow* Mirror(int row) { return mpDialog->mpCMirrorPanel->GetPCwxWindow(row); }
    wxWindow* Interior(int row) { return mpDialog->mpCInteriorPanel->GetPCwxWindow(row); }
    // Takes the entry index of a list row. The window must be a wxComboBox, as the result of the
    // cast is used directly.
    int Choice(wxWindow* combo) { return dynamic_cast<wxComboBox*>(combo)->GetSelection(); }

    TexPropertyCtrl_cls mCtrl{nullptr, "wxART_PROPERTY"};
    // Borrowed from mCtrl, which holds the dialog in a smart pointer; do not delete it here.
    TexPropertyGUI_cls* mpDialog = nullptr;
};

TEST_F(TextureEditor, WithoutMaterialEveryRowIsIdleAndDisabled) {
    EXPECT_EQ(mpDialog->GetTitle(), "Texture::Not selected");
    EXPECT_EQ(mpDialog->mpCNotebook->GetId(), 9007);
    // Fatal on purpose: the texts of pages 0 to 2 are read next and need those pages to exist.
    ASSERT_EQ(mpDialog->mpCNotebook->GetPageCount(), 3u);
    EXPECT_EQ(mpDialog->mpCNotebook->GetPageText(0), "Bump Map");
    EXPECT_EQ(mpDialog->mpCNotebook->GetPageText(1), "Mirror");
    EXPECT_EQ(mpDialog->mpCNotebook->GetPageText(2), "Interior");
    // Goes through all four forms. An index for which the form gives no window is skipped, so only
    // real controls are checked; the number in a failure message is the index within its form.
    for (MultiInputPanel_cls* form : {mpDialog->mpCMInputPanel, mpDialog->mpCBumpPanel,
                                      mpDialog->mpCMirrorPanel, mpDialog->mpCInteriorPanel})
        for (int i = 0; i < form->GetItemCount(); ++i)
            if (wxWindow* control = form->GetPCwxWindow(i)) EXPECT_FALSE(control->IsEnabled()) << i;
    // Without a material the rows still show values: shader entry 2 and shininess 10.
    EXPECT_EQ(Choice(Upper(mpDialog->mRowShader + 1)), 2);
    EXPECT_EQ(mpDialog->mpCMInputPanel->GetPCItem(mpDialog->mRowShininess + 1)->GetValueInt(), 10);
    // Nothing optional shows without a material.
    EXPECT_FALSE(Upper(mpDialog->mRowAlpha + 1)->IsShown());
    EXPECT_FALSE(Mirror(mpDialog->mRowReflectMin + 1)->IsShown());
    EXPECT_FALSE(Bump(mpDialog->mARowDegree[0] + 1)->IsShown());
    EXPECT_FALSE(Interior(mpDialog->mRowIOR + 1)->IsShown());
}

// Passes the editor from a to b and then to c, which dies while shown. After each step both ends
// of the link are checked: the dialog's mpCTexture and the material's mpCTexGUI.
TEST_F(TextureEditor, ConnectingBindsTheMaterialAndItsTitle) {
    Material a, b;
    // Set before connecting, and different from the 10 shown when idle, so a 42 in the row can
    // only have been read from the material while binding it.
    a.texture.Shininess.mValue = 42;
    a.texture.TransmitType.mValue = 1;
    mCtrl.ReconnectTexture(&a.texture, "Object00");
    EXPECT_EQ(mpDialog->GetTitle(), "Texture::Object00");
    EXPECT_EQ(mpDialog->mpCTexture, &a.texture);
    EXPECT_EQ(a.texture.mpCTexGUI, mpDialog);
    EXPECT_TRUE(Upper(mpDialog->mRowShader + 1)->IsEnabled());
    EXPECT_TRUE(Bump(mpDialog->mARowNormal[1])->IsEnabled());
    EXPECT_EQ(mpDialog->mpCMInputPanel->GetPCItem(mpDialog->mRowShininess + 1)->GetValueInt(), 42);
    EXPECT_TRUE(Upper(mpDialog->mRowAlpha + 1)->IsShown()) << "a transparent material shows alpha";
    EXPECT_TRUE(Interior(mpDialog->mRowIOR + 1)->IsShown());

    mCtrl.ReconnectTexture(&b.texture, "Stick01");
    EXPECT_EQ(mpDialog->GetTitle(), "Texture::Stick01");
    EXPECT_EQ(a.texture.mpCTexGUI, nullptr) << "the material shown before is let go";
    // b keeps its registered transmit type, so the alpha row that a made visible has to go again:
    // visibility follows the new material.
    EXPECT_FALSE(Upper(mpDialog->mRowAlpha + 1)->IsShown());

    // The shown material dies: the editor shows none and keeps no link.
    {
        // c is destroyed at the closing brace with the editor still bound to it. Nothing tells the
        // editor by hand, so the checks below rest on what the texture's destruction does.
        Material c;
        mCtrl.ReconnectTexture(&c.texture, "Object02");
    }
    EXPECT_EQ(mpDialog->mpCTexture, nullptr);
    EXPECT_EQ(mpDialog->GetTitle(), "Texture::Not selected");
    EXPECT_FALSE(Upper(mpDialog->mRowShader + 1)->IsEnabled());
    EXPECT_EQ(b.texture.mpCTexGUI, nullptr);
}

// Every list choice is one undo step on the material; the upper form's
// carry 0x5002, the pages' only the editor's own refresh (0x4000); each
// shows or hides its dependent rows, also when an undo is refreshed.
TEST_F(TextureEditor, ChoicesEditTheMaterialAndShowTheirRows) {
    Material m;
    mCtrl.ReconnectTexture(&m.texture, "Object00");
    SceneObjTexture_cls& t = m.texture;
    // One list choice and what it must cause. value points into m.texture, so the loop can compare
    // the material directly; shows holds the rows that must be visible afterwards and may be
    // empty, as for the shader.
    struct Case {
        const char* what;
        MultiInputPanel_cls* form;
        int list;
        int entry;
        uint32_t* value;
        unsigned mask;
        std::vector<wxWindow*> shows;
    };
    // The order matters, since the cases share one material and each leaves its choice in force.
    // "filtered" therefore starts from transmit type 1, and undoing it must give 1 again, not the
    // default.
    const std::vector<Case> cases = {
        {"transmit", mpDialog->mpCMInputPanel, mpDialog->mRowTransmit + 1, 1,
         &t.TransmitType.mValue, 0x5002u, {Upper(mpDialog->mRowAlpha + 1), Interior(mpDialog->mRowIOR + 1)}},
        {"filtered", mpDialog->mpCMInputPanel, mpDialog->mRowTransmit + 1, 2,
         &t.TransmitType.mValue, 0x5002u, {Upper(mpDialog->mRowAlpha + 1), Interior(mpDialog->mRowIOR + 1)}},
        {"mirror like", mpDialog->mpCMirrorPanel, mpDialog->mRowReflectType + 1, 1,
         &t.ReflectType.mValue, 0x4000u,
         {Mirror(mpDialog->mRowReflectMin + 1), Mirror(mpDialog->mRowReflectMax + 2)}},
        {"bumps in slot 1", mpDialog->mpCBumpPanel, mpDialog->mARowNormal[1], 3,
         &t.NormalPattern1.mValue, 0x4000u,
         {Bump(mpDialog->mARowDegree[1] + 1), Bump(mpDialog->mARowScale[1] + 2)}},
        {"shader", mpDialog->mpCMInputPanel, mpDialog->mRowShader + 1, 3, &t.ShaderType.mValue,
         0x5002u, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the counts of one step and one command below refer to
        // this choice alone.
        UndoTest::ResetUndoList();
        const uint32_t before = *c.value;
        ChooseEntry(c.form->GetPCwxWindow(c.list), c.entry);
        EXPECT_EQ(*c.value, static_cast<uint32_t>(c.entry));
        for (wxWindow* row : c.shows) EXPECT_TRUE(row->IsShown());
        EXPECT_EQ(UndoSteps(), 1);
        ASSERT_EQ(ValueCommands().size(), 1u);
        // Compared exactly, not bit by bit: 0x5002 is 0x4000 + 0x1000 + 0x0002, so a page row that
        // also carried the upper form's bits would fail.
        EXPECT_EQ(ValueCommands()[0]->mUpdateBit, c.mask);
        GCUndoList.UndoCurrent();
        EXPECT_EQ(*c.value, before);
        // Carries the undone step out again, which leaves the value set for the later cases and
        // for the checks after the loop.
        GCUndoList.ExecCurrent();
    }
    EXPECT_FALSE(Bump(mpDialog->mARowDegree[0] + 1)->IsShown()) << "slot 0 has no pattern";

    // Undone choices, refreshed as the texture refresh command does.
    FormTest::UndoAll();
    UndoTest::ResetUndoList();
    // Each case emptied the undo list, so undoing can reach no further back than the shader step.
    // The transmit and mirror types are therefore put back by hand, while pattern 1 stays at 3.
    t.TransmitType.mValue = 0;
    t.ReflectType.mValue = 0;
    // The fields were written directly, past the editor's rows, so the lists and the row
    // visibility have to be refreshed explicitly.
    mpDialog->UpdateValuesAll();
    EXPECT_EQ(Choice(Upper(mpDialog->mRowTransmit + 1)), 0);
    EXPECT_FALSE(Upper(mpDialog->mRowAlpha + 1)->IsShown());
    EXPECT_FALSE(Mirror(mpDialog->mRowReflectMin + 1)->IsShown());
    EXPECT_TRUE(Bump(mpDialog->mARowDegree[1] + 1)->IsShown()) << "slot 1 still has bumps";
    t.NormalPattern1.mValue = 3;
    mpDialog->UpdateValuesAll();
    // Transmit and mirror go back to entry 1, with pattern 1 at 3, so that choosing entry 0 below
    // really has visible rows to hide.
    ChooseEntry(Upper(mpDialog->mRowTransmit + 1), 1);
    ChooseEntry(Mirror(mpDialog->mRowReflectType + 1), 1);

    ChooseEntry(Upper(mpDialog->mRowTransmit + 1), 0);
    EXPECT_FALSE(Upper(mpDialog->mRowAlpha + 1)->IsShown()) << "\"no transmit\" hides alpha";
    EXPECT_FALSE(Interior(mpDialog->mRowIOR + 1)->IsShown()) << "and the IOR";
    ChooseEntry(Mirror(mpDialog->mRowReflectType + 1), 0);
    EXPECT_FALSE(Mirror(mpDialog->mRowReflectMin + 1)->IsShown());
    ChooseEntry(Bump(mpDialog->mARowNormal[1]), 0);
    EXPECT_FALSE(Bump(mpDialog->mARowScale[1] + 1)->IsShown());

    // A typed value goes the same way.
    UndoTest::ResetUndoList();
    TypeAndEnter(Upper(mpDialog->mRowShininess + 1), "55");
    EXPECT_EQ(t.Shininess.mValue, 55);
    GCUndoList.UndoCurrent();
    // 10 is the registered shininess; no earlier step in this test changed it.
    EXPECT_EQ(t.Shininess.mValue, 10);
}

TEST_F(TextureEditor, NotebookFitsItsTallestPage) {
    Material m;
    // Patterns in both slots and a mirror type bring up the optional rows of the first two pages,
    // so the heights are measured with those rows showing.
    m.texture.NormalPattern0.mValue = 2;
    m.texture.NormalPattern1.mValue = 4;
    m.texture.ReflectType.mValue = 1;
    mCtrl.ReconnectTexture(&m.texture, "Object00");
    // Takes the largest best height over all pages, not just the selected one. The notebook's
    // minimum height must be exactly 30 more: a tallest page of 200 would need 230.
    int tallest = 0;
    for (size_t i = 0; i < mpDialog->mpCNotebook->GetPageCount(); ++i) {
        wxWindow* page = mpDialog->mpCNotebook->GetPage(i);
        tallest = std::max(tallest, page->GetBestSize().GetHeight());
    }
    EXPECT_EQ(mpDialog->mpCNotebook->GetMinSize().GetHeight(), tallest + 30);
    // Taken before the switch to page 2, "Interior", whose best height may differ from that of the
    // page shown first.
    const wxSize size = mpDialog->GetSize();
    mpDialog->mpCNotebook->SetSelection(2);
    Settle();
    EXPECT_EQ(mpDialog->GetSize(), size) << "switching pages does not resize the dialog";
}

}  // namespace
