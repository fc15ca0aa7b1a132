// Preferences: the mouse bindings of both templates under every emulation
// mode, the off-screen buffer depth, reading lines and what is written to
// the configuration file and to a project.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/tokenzr.h>

#include "app/clsPreference.h"

namespace {

// One mouse state before emulation, and the actions it must mean after it.
// Expected actions as letters: G gyration, Z zoom, C move centre, I move
// item, M menu, H hit test.
struct MouseCase {
    // Index given to SetToDefaultMouse: 0 or 1.
    int mouseTemplate;
    // Modifier that stands in for the middle button: 0 Shift, 1 Ctrl, 2 Alt, 3 none.
    uint32_t emulate;
    bool shift, ctrl, alt;
    bool left, middle, right;
    // Compared as a whole string, so the letters must stand in the order in which Actions appends
    // them: "MH" can match, "HM" cannot. An empty string means that no action fires.
    const char* expected;
};

// Asks all six predicates separately, because several can hold for one state. The arrays must
// already have been through ModulateBTN if emulation is to count.
std::string Actions(const Preference_cls& pref, const bool* mod, const bool* btn)
{
    std::string s;
    if (pref.IsMouse4Gyration(mod, btn)) s += 'G';
    if (pref.IsMouse4Zoom(mod, btn)) s += 'Z';
    if (pref.IsMouse4MoveCenter(mod, btn)) s += 'C';
    if (pref.IsMouse4MoveItem(mod, btn)) s += 'I';
    if (pref.IsMouse4Menu(mod, btn)) s += 'M';
    if (pref.IsMouse4HitTest(mod, btn)) s += 'H';
    return s;
}

std::string Describe(const MouseCase& c)
{
    std::string s = "template " + std::to_string(c.mouseTemplate) + " emulate " + std::to_string(c.emulate) + ":";
    if (c.shift) s += " Shift";
    if (c.ctrl) s += " Ctrl";
    if (c.alt) s += " Alt";
    if (c.left) s += " left";
    if (c.middle) s += " middle";
    if (c.right) s += " right";
    return s;
}

constexpr bool T = true;
// Inside ForEveryState the template parameter F hides this constant.
constexpr bool F = false;

// Columns are template, emulation mode, then Shift, Ctrl, Alt, then left, middle, right. An
// example with template 0 and Shift emulation: Shift + right loses its Shift and keeps the right
// button. Menu wants right without modifiers and matches. Hit test wants right + Shift, but Shift
// is not compared there, so it matches too, giving "MH". Left alone gives "GI" for the same
// reason, while move centre still lacks its Ctrl.
const MouseCase kMouseCases[] = {
    // Template 0, emulation Alt (the default).
    {0, 2, F, F, F, T, F, F, "G"},
    {0, 2, T, F, F, T, F, F, "I"},
    {0, 2, T, T, F, T, F, F, "C"},
    {0, 2, F, T, F, T, F, F, ""},
    {0, 2, F, F, F, F, T, F, "Z"},
    {0, 2, F, F, F, F, F, T, "M"},
    {0, 2, T, F, F, F, F, T, "H"},
    {0, 2, F, F, T, T, F, F, "Z"},   // Alt + left acts as middle alone
    {0, 2, F, F, T, F, F, T, "M"},   // Alt is cleared, right alone
    {0, 2, T, F, T, T, F, F, ""},    // middle + Shift: nothing
    {0, 2, F, F, F, F, F, F, ""},
    {0, 2, F, F, F, T, F, T, "GM"},  // each test looks at its own button
    {0, 2, T, T, T, F, F, F, ""},
    // Template 1, emulation Alt.
    {1, 2, F, F, F, F, T, F, "G"},
    {1, 2, F, T, F, F, T, F, "Z"},
    {1, 2, T, F, F, F, T, F, "C"},
    {1, 2, F, F, F, T, F, F, "I"},
    {1, 2, F, F, F, F, F, T, "H"},
    {1, 2, T, F, F, F, F, T, "M"},
    {1, 2, F, F, T, T, F, F, "G"},
    {1, 2, F, T, T, T, F, F, "Z"},
    // Template 1, emulation Ctrl: the zoom binding names Ctrl and can never match.
    {1, 1, F, T, F, F, T, F, "G"},
    {1, 1, F, T, F, T, F, F, "G"},
    {1, 1, F, F, T, T, F, F, ""},
    {1, 1, T, F, F, F, T, F, "C"},
    {1, 1, T, T, F, F, T, F, "C"},
    {1, 1, F, F, F, T, F, F, "I"},
    // Template 0, emulation Shift: Shift in rotate/centre/item/pick bindings is ignored.
    {0, 0, T, F, F, T, F, F, "Z"},
    {0, 0, T, T, F, T, F, F, ""},
    {0, 0, F, F, T, T, F, F, ""},
    {0, 0, T, F, F, F, F, T, "MH"},
    {0, 0, F, F, F, T, F, F, "GI"},
    {0, 0, F, T, F, T, F, F, "C"},
    // Emulation off: every binding is compared with all three modifiers.
    {0, 3, F, F, T, T, F, F, ""},
    {0, 3, F, F, T, F, T, F, ""},
    {0, 3, F, F, F, T, F, F, "G"},
    {0, 3, T, F, F, T, F, F, "I"},
    {0, 3, T, T, F, T, F, F, "C"},
    {1, 3, F, T, F, F, T, F, "Z"},
};

TEST(PreferenceMouse, ActionsOfEveryTemplateAndEmulation)
{
    for (const MouseCase& c : kMouseCases) {
        Preference_cls pref(nullptr, nullptr, wxS("wxART_PREFERENCE"));
        // Loading a template also sets the emulation mode back to 2, so the mode of the case has
        // to be assigned afterwards.
        pref.SetToDefaultMouse(c.mouseTemplate);
        pref.mCMButtonEmulate.mValue = c.emulate;
        // Index 0 is Shift, 1 Ctrl, 2 Alt. The fourth slot stays false, and the checks below make
        // sure that ModulateBTN does not write to it.
        bool mod[4] = {c.shift, c.ctrl, c.alt, false};
        bool btn[4] = {c.left, c.middle, c.right, false};
        // Rewrites both arrays in place, so the predicates must be asked after it.
        pref.ModulateBTN(mod, btn);
        EXPECT_EQ(Actions(pref, mod, btn), c.expected) << Describe(c);
        EXPECT_FALSE(mod[3]) << Describe(c);
        EXPECT_FALSE(btn[3]) << Describe(c);
    }
}

TEST(PreferenceMouse, EmulationMovesLeftToMiddleAndClearsItsModifier)
{
    struct Case {
        uint32_t emulate;
        bool mod[4], btn[4];
        bool modAfter[4], btnAfter[4];
    };
    // In the second row Alt is held with left and right. Left turns into middle, right stays
    // pressed, Alt is cleared and Shift is kept. With mode 1, Ctrl + middle only loses its Ctrl,
    // since there is no left button to move.
    const Case cases[] = {
        {2, {F, F, T, F}, {T, F, F, F}, {F, F, F, F}, {F, T, F, F}},
        {2, {T, F, T, F}, {T, F, T, F}, {T, F, F, F}, {F, T, T, F}},
        {2, {F, F, T, F}, {F, F, T, F}, {F, F, F, F}, {F, F, T, F}},  // no left: only cleared
        {2, {T, T, F, F}, {T, F, F, F}, {T, T, F, F}, {T, F, F, F}},
        {0, {T, F, T, F}, {T, F, F, F}, {F, F, T, F}, {F, T, F, F}},
        {1, {F, T, F, F}, {F, T, F, F}, {F, F, F, F}, {F, T, F, F}},
        {3, {T, T, T, F}, {T, F, F, F}, {T, T, T, F}, {T, F, F, F}},
        {9, {T, T, T, F}, {T, F, F, F}, {T, T, T, F}, {T, F, F, F}},  // above 3: none
    };
    Preference_cls pref(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    for (const Case& c : cases) {
        pref.mCMButtonEmulate.mValue = c.emulate;
        // Working copies, because ModulateBTN changes its arguments and the table is constant.
        bool mod[4], btn[4];
        std::copy(c.mod, c.mod + 4, mod);
        std::copy(c.btn, c.btn + 4, btn);
        pref.ModulateBTN(mod, btn);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(mod[k], c.modAfter[k]) << "emulate " << c.emulate << " modifier " << k;
            EXPECT_EQ(btn[k], c.btnAfter[k]) << "emulate " << c.emulate << " button " << k;
        }
    }
}

// Every combination of three modifiers and three buttons.
template <class F>
void ForEveryState(F f)
{
    // Bits 0 to 2 are Shift, Ctrl, Alt and bits 3 to 5 are left, middle, right. For example 37 =
    // 32 + 4 + 1 means Shift + Alt with the right button. The arrays are rebuilt on each pass, so
    // the callback may change them.
    for (int bits = 0; bits < 64; ++bits) {
        bool mod[4] = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, false};
        bool btn[4] = {(bits & 8) != 0, (bits & 16) != 0, (bits & 32) != 0, false};
        f(mod, btn);
    }
}

TEST(PreferenceMouse, UnassignedButtonNeverFires)
{
    // 3 is the first value past the three real buttons, 4 already lies outside the four-slot
    // array, and the largest value would turn into -1 if taken as signed. None of them may be used
    // to pick a button.
    for (uint32_t value : {3u, 4u, 4294967295u}) {
        Preference_cls pref(nullptr, nullptr, wxS("wxART_PREFERENCE"));
        for (ConfItemUINT_cls* b : {&pref.mCGyration, &pref.mCZoom, &pref.mCMoveCenter, &pref.mCMoveItem,
                                    &pref.mCMenu, &pref.mCHitTest})
            b->mValue = value;
        ForEveryState([&](bool* mod, bool* btn) {
            EXPECT_EQ(Actions(pref, mod, btn), "") << "button value " << value;
        });
    }
}

TEST(PreferenceMouse, EmulationModifierInZoomOrMenuBindingNeverMatches)
{
    Preference_cls pref(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    pref.mCZoomMod.mValue[2] = true;  // middle + Alt, and Alt is the emulation modifier
    pref.mCMenuMod.mValue[2] = true;
    ForEveryState([&](bool* mod, bool* btn) {
        // Clears Alt in every state, so a zoom or menu binding that asks for Alt finds it missing.
        // Item and hit-test bindings differ: there the emulation modifier is left out of the
        // comparison.
        pref.ModulateBTN(mod, btn);
        EXPECT_FALSE(pref.IsMouse4Zoom(mod, btn));
        EXPECT_FALSE(pref.IsMouse4Menu(mod, btn));
    });
}

// ---------------------------------------------------------------------------

TEST(PreferenceFBO, DepthIsSixteenOnlyForValueOne)
{
    // 2 and 3 are listed to show that the depth depends on the value being exactly 1, not on its
    // being non-zero.
    const struct {
        uint32_t fbo;
        int depth;
    } cases[] = {{0, 8}, {1, 16}, {2, 8}, {3, 8}};
    Preference_cls pref(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    EXPECT_EQ(pref.GetFBODepth(), 16);  // default 1
    for (const auto& c : cases) {
        pref.mCUseFBO.mValue = c.fbo;
        EXPECT_EQ(pref.GetFBODepth(), c.depth) << c.fbo;
    }
}

// ---------------------------------------------------------------------------

const char* const kDefaultProjectPart =
    "GUI_GYRATION=0\n"
    "GUI_GYRATION_MOD=0 0 0\n"
    "GUI_GYRATION_INVERT=0\n"
    "GUI_ZOOM=1\n"
    "GUI_ZOOM_MOD=0 0 0\n"
    "GUI_ZOOM_INVERT=0\n"
    "GUI_CENTER=0\n"
    "GUI_CENTER_MOD=1 1 0\n"
    "GUI_ITEM=0\n"
    "GUI_ITEM_MOD=1 0 0\n"
    "GUI_MENU=2\n"
    "GUI_MENU_MOD=0 0 0\n"
    "GUI_HITTEST=2\n"
    "GUI_HITTEST_MOD=1 0 0\n"
    "GUI_MBUTTON_EMULATE=2\n"
    "PREF_SORT_TYPE=0\n"
    "PREF_USE_FBO=1\n"
    "PREF_USE_QUADBUFFER=1\n"
    "PREF_IO_THREAD1\n";

std::vector<wxString> Lines(const wxString& text)
{
    std::vector<wxString> lines;
    // With only whitespace as delimiter the tokenizer drops empty tokens, so the final newline
    // adds no empty line. Such a line would fail the callers, because ReadStrLine returns false
    // for it.
    wxStringTokenizer tok(text, wxS("\n"));
    while (tok.HasMoreTokens())
        lines.push_back(tok.GetNextToken());
    return lines;
}

TEST(PreferenceSerialize, DefaultsWriteThreeConfigurationLinesAndNineteenProjectLines)
{
    Preference_cls pref(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    EXPECT_EQ(pref.SerializeForConfigure(), wxS("PREF_USE_FBO=1\nPREF_USE_QUADBUFFER=1\nPREF_IO_THREAD1\n"));
    EXPECT_EQ(pref.Serialize(), wxString(kDefaultProjectPart));
    EXPECT_EQ(pref.GetPConfListMouse()->GetCount(), 15u);
    // Four items but three configuration lines: the sort type is written to the project only.
    // Together with the 15 mouse items they give the 19 project lines.
    EXPECT_EQ(pref.GetPConfListPerformance()->GetCount(), 4u);
    EXPECT_EQ(pref.GetArtId(), wxS("wxART_PREFERENCE"));
    EXPECT_EQ(GThreadNumberReadAscii, 4);
}

TEST(PreferenceSerialize, TemplateOneLinesAndReturnToTemplateZero)
{
    Preference_cls pref(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    // All of these differ from the defaults. The four performance values must survive a change of
    // template, whereas the zoom inversion and the emulation mode are mouse values and must be
    // reset by it.
    pref.mCSortType.mValue = 2;
    pref.mCUseFBO.mValue = 0;
    pref.mCUseQuadBuffer.mValue = 0;
    pref.mCIOThread.mValue = 3;
    pref.mCZoomInvert.mValue = true;
    pref.mCMButtonEmulate.mValue = 0;
    // Taken before the templates are switched, to show later that they leave the configuration
    // values alone.
    const wxString configuration = pref.SerializeForConfigure();

    pref.SetToDefaultMouse(1);
    EXPECT_EQ(pref.GetPConfListMouse()->SerializeAll(),
              wxS("GUI_GYRATION=1\nGUI_GYRATION_MOD=0 0 0\nGUI_GYRATION_INVERT=0\n"
                  "GUI_ZOOM=1\nGUI_ZOOM_MOD=0 1 0\nGUI_ZOOM_INVERT=0\n"
                  "GUI_CENTER=1\nGUI_CENTER_MOD=1 0 0\nGUI_ITEM=0\nGUI_ITEM_MOD=0 0 0\n"
                  "GUI_MENU=2\nGUI_MENU_MOD=1 0 0\nGUI_HITTEST=2\nGUI_HITTEST_MOD=0 0 0\n"
                  "GUI_MBUTTON_EMULATE=2\n"));
    pref.SetToDefaultMouse(0);
    pref.SetToDefaultMouse(7);  // no such template: nothing changes
    pref.SetToDefaultMouse(-1);

    // An untouched object supplies the expected text of template 0.
    Preference_cls fresh(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    EXPECT_EQ(pref.GetPConfListMouse()->SerializeAll(), fresh.GetPConfListMouse()->SerializeAll());
    EXPECT_EQ(pref.SerializeForConfigure(), configuration);
    EXPECT_EQ(pref.mCSortType.mValue, 2u);

    // The mouse items are back at their defaults by now, so what this call still has to restore is
    // the performance values, such as the sort type from 2 to 0.
    pref.SetToDefaultParam();
    EXPECT_EQ(pref.Serialize(), wxString(kDefaultProjectPart));
}

TEST(PreferenceSerialize, ProjectRestoresAllConfigurationOnlyMachineValues)
{
    Preference_cls source(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    // Comes first because loading a template would overwrite the single mouse changes made below.
    source.SetToDefaultMouse(1);
    source.mCGyrationInvert.mValue = true;
    source.mCMButtonEmulate.mValue = 1;
    source.mCHitTestMod.mValue[2] = true;
    source.mCSortType.mValue = 3;
    source.mCUseFBO.mValue = 2;
    source.mCUseQuadBuffer.mValue = 0;
    source.mCIOThread.mValue = 4;

    // Project: everything comes back.
    Preference_cls project(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    for (const wxString& line : Lines(source.Serialize()))
        EXPECT_TRUE(project.ReadStrLine(line)) << line;
    EXPECT_EQ(project.Serialize(), source.Serialize());

    // Configuration file: only the three machine-wide values.
    Preference_cls configured(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    const std::vector<wxString> lines = Lines(source.SerializeForConfigure());
    ASSERT_EQ(lines.size(), 3u);
    for (const wxString& line : lines)
        EXPECT_TRUE(configured.ReadStrLine(line)) << line;
    EXPECT_EQ(configured.SerializeForConfigure(), source.SerializeForConfigure());
    // The source holds 3, but the sort type is not among the configuration lines, so the default
    // stays.
    EXPECT_EQ(configured.mCSortType.mValue, 0u);
    EXPECT_EQ(configured.GetPConfListMouse()->SerializeAll(),
              Preference_cls(nullptr, nullptr, wxS("")).GetPConfListMouse()->SerializeAll());
}

TEST(PreferenceRead, LinesAreTakenAndCheckedBeforeUse)
{
    const struct {
        const char* line;
        // Tells whether the key was recognised, not whether the value was acceptable:
        // "GUI_GYRATION=7" is taken and stored as 3.
        bool taken;
        // May name an item other than the one in the line, to show that a neighbour kept its
        // value. For a line that is not taken, the item must still hold its default.
        const char* key;     // item to look at
        const char* value;   // its value text afterwards
    } cases[] = {
        {"GUI_GYRATION=2", true, "GUI_GYRATION=", "2"},
        {"GUI_GYRATION=7", true, "GUI_GYRATION=", "3"},
        {"GUI_HITTEST=-1", true, "GUI_HITTEST=", "3"},
        {"GUI_MBUTTON_EMULATE=5", true, "GUI_MBUTTON_EMULATE=", "3"},
        {"GUI_MBUTTON_EMULATE=1", true, "GUI_MBUTTON_EMULATE=", "1"},
        {"GUI_ZOOM_MOD=1 0 1", true, "GUI_ZOOM_MOD=", "1 0 1"},
        {"GUI_ZOOM_INVERT=1", true, "GUI_ZOOM_INVERT=", "1"},
        {"GUI_ZOOM=0", true, "GUI_ZOOM_MOD=", "0 0 0"},  // the longer key is not touched
        {"PREF_IO_THREAD3", true, "PREF_IO_THREAD", "3"},
        {"PREF_IO_THREAD0", true, "PREF_IO_THREAD", "1"},
        {"PREF_IO_THREAD9", true, "PREF_IO_THREAD", "4"},
        {"PREF_IO_THREAD-2", true, "PREF_IO_THREAD", "1"},
        {"PREF_USE_QUADBUFFER=0\r", true, "PREF_USE_QUADBUFFER=", "0"},
        {"PREF_USE_FBO=2", true, "PREF_USE_FBO=", "2"},
        {"PREF_SORT_TYPE=3", true, "PREF_SORT_TYPE=", "3"},
        {"SOMETHING_ELSE=5", false, "GUI_GYRATION=", "0"},
        {"", false, "PREF_IO_THREAD", "1"},
    };
    for (const auto& c : cases) {
        Preference_cls pref(nullptr, nullptr, wxS("wxART_PREFERENCE"));
        EXPECT_EQ(pref.ReadStrLine(wxString(c.line)), c.taken) << c.line;
        // The lookup gives null for a key that the list does not hold, so the performance list is
        // tried next.
        ConfItem_cls* item = pref.GetPConfListMouse()->GetPCItem(c.key);
        if (item == nullptr)
            item = pref.GetPConfListPerformance()->GetPCItem(c.key);
        ASSERT_NE(item, nullptr) << c.key;
        EXPECT_EQ(item->GetItemStr(), wxString(c.value)) << c.line;
        // The newline marks the end of the value, so a longer number that merely starts with the
        // expected digits would not match.
        EXPECT_NE(pref.Serialize().Find(wxString(c.key) + c.value + "\n"), wxNOT_FOUND) << c.line;
    }
}

TEST(PreferenceRead, NoKeyIsContainedInAnother)
{
    Preference_cls pref(nullptr, nullptr, wxS("wxART_PREFERENCE"));
    std::vector<wxString> keys;
    for (ConfItemList_cls* list : {pref.GetPConfListMouse(), pref.GetPConfListPerformance()})
        for (size_t i = 0; i < list->GetCount(); ++i)
            keys.push_back(list->GetItem(i)->mStrHeader);
    // Without this count, empty lists would let the loops below pass without comparing anything.
    ASSERT_EQ(keys.size(), 19u);
    // Both orders of a pair are tried, since containment works one way only. The equals sign
    // matters here: "GUI_ZOOM" alone would be part of "GUI_ZOOM_MOD=", but "GUI_ZOOM=" is not.
    // Duplicate keys fail as well.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = 0; j < keys.size(); ++j)
            if (i != j) EXPECT_EQ(keys[i].Find(keys[j]), wxNOT_FOUND) << keys[i] << " / " << keys[j];
}

}  // namespace
