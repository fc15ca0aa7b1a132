// clsPreference.cpp -- the user's preferences.
#include "app/clsPreference.h"

#include "app/clsFrameMain.h"
#include "app/clsPreferenceGUI.h"
#include "gui/clsMultiInputPanel.h"

// Keeps the mouse bindings and performance values as configuration items in two lists, and works
// out from them which view action a mouse state means. The default setters tie each item to its
// key and starting text, and run before the window is built. Lines read from a file go to both
// lists and are then brought into range; saving joins the lists again, mouse lines first. For a
// mouse state, ModulateBTN has to run before the IsMouse4 tests, because the masked ones expect
// the emulation modifier to be cleared already. The window may be destroyed by the toolkit, so it
// is reached through GetPreferenceGUI.
int GThreadNumberReadAscii = 4;

namespace
{

// Defaults of one mouse template, in key-table order.
struct MouseTemplate_str {
    // Values are kept as text, in the form the items take as defaults. A button is an index, and a
    // modifier text holds three flags for Shift, Ctrl and Alt: centre "0" with "1 1 0" means the
    // left button with Shift and Ctrl.
    const wchar_t* gyration;
    const wchar_t* gyrationMod;
    const wchar_t* zoom;
    const wchar_t* zoomMod;
    const wchar_t* center;
    const wchar_t* centerMod;
    const wchar_t* item;
    const wchar_t* itemMod;
    const wchar_t* menu;
    const wchar_t* menuMod;
    const wchar_t* hitTest;
    const wchar_t* hitTestMod;
};

// 0 "Defalut", 1 "Blender Like".
const MouseTemplate_str kMouseTemplates[2] = {
    {L"0", L"0 0 0", L"1", L"0 0 0", L"0", L"1 1 0", L"0", L"1 0 0", L"2", L"0 0 0", L"2", L"1 0 0"},
    {L"1", L"0 0 0", L"1", L"0 1 0", L"1", L"1 0 0", L"0", L"0 0 0", L"2", L"1 0 0", L"2", L"0 0 0"},
};

// An index into a four-element mouse-state array.
inline uint32_t StateIndex(uint32_t value)
{
    // Limits the index at the point of use, because CheckValues runs only after a line was read
    // while the items are public. A value of 7 becomes 3, the element that is always false.
    return value > Preference_cls::MOUSE_INDEX_NONE ? Preference_cls::MOUSE_INDEX_NONE : value;
}

// Brings an unsigned item down to `limit`; keeps the value text in step.
void LimitUInt(ConfItemUINT_cls& item, uint32_t limit)
{
    if (item.mValue > limit) {
        item.mValue = limit;
        item.mStrItem = item.GetItemStr();
    }
}

} // namespace

Preference_cls::Preference_cls(FrameMain_cls* frameMain, Shortcut_cls* shortcut, const wxString& artId)
    : mpCFrameMain(frameMain), mpCShortcut(shortcut), mpCGUI(nullptr), mStrArtId(artId)
{
    SetToDefaultMouse(MOUSE_TEMPLATE_DEFAULT);
    SetToDefaultParam();
    // The window exists from here on, hidden until opened. Without a main
    // window (no toolkit, e.g. in headless use) none is built; OpenWindow
    // builds one then.
    if (mpCFrameMain != nullptr)
        InitGUI(mpCFrameMain);
}

Preference_cls::~Preference_cls()
{
    // This object is the window's only owner. The base's weak reference
    // reads null when the toolkit has destroyed the window already (with its
    // parent), so it is never deleted twice.
    delete GetPreferenceGUI();
    mpCGUI = nullptr;
}

PreferenceGUI_cls* Preference_cls::GetPreferenceGUI() const
{
    // mpCGUI is not reset when the toolkit destroys the window, so the base's reference decides
    // whether the pointer may still be used.
    return GetPFrame() != nullptr ? mpCGUI : nullptr;
}

FrameEXController_cls* Preference_cls::InitGUI(wxWindow* parent)
{
    // A window left from before is replaced, never leaked.
    delete GetPreferenceGUI();
    mpCGUI = new PreferenceGUI_cls(this, parent);
    // The base has to learn of the new window, since GetPreferenceGUI trusts mpCGUI only while the
    // base's reference is set.
    return SetPFrame(mpCGUI);
}

void Preference_cls::UpdateItems(bool /*flag*/)
{
    PreferenceGUI_cls* gui = GetPreferenceGUI();
    if (gui == nullptr)
        return;
    gui->GetPMouseForm()->UpdateValues(-3);
    gui->GetPPerformanceForm()->UpdateValues(-3);
}

void Preference_cls::OpenWindow(wxWindow* parent)
{
    // The base call comes first because it may build the window; only then are there forms to fill
    // and colour.
    FrameEXController_cls::OpenWindow(parent);
    UpdateItems(true);
    if (PreferenceGUI_cls* gui = GetPreferenceGUI())
        gui->SetColoring();
}

void Preference_cls::SetToDefaultMouse(int mouseTemplate)
{
    // An unknown number returns before the list is cleared, so the current values survive.
    if (mouseTemplate < 0 || mouseTemplate > 1)
        return;
    const MouseTemplate_str& t = kMouseTemplates[mouseTemplate];

    // The list is emptied first, so that a second call for another template does not register the
    // same items twice.
    mCConfListMouse.Clear();
    mCConfListMouse.Add(&mCGyration, wxS("GUI_GYRATION="), t.gyration);
    mCConfListMouse.Add(&mCGyrationMod, wxS("GUI_GYRATION_MOD="), t.gyrationMod);
    mCConfListMouse.Add(&mCGyrationInvert, wxS("GUI_GYRATION_INVERT="), wxS("0"));
    mCConfListMouse.Add(&mCZoom, wxS("GUI_ZOOM="), t.zoom);
    mCConfListMouse.Add(&mCZoomMod, wxS("GUI_ZOOM_MOD="), t.zoomMod);
    mCConfListMouse.Add(&mCZoomInvert, wxS("GUI_ZOOM_INVERT="), wxS("0"));
    mCConfListMouse.Add(&mCMoveCenter, wxS("GUI_CENTER="), t.center);
    mCConfListMouse.Add(&mCMoveCenterMod, wxS("GUI_CENTER_MOD="), t.centerMod);
    mCConfListMouse.Add(&mCMoveItem, wxS("GUI_ITEM="), t.item);
    mCConfListMouse.Add(&mCMoveItemMod, wxS("GUI_ITEM_MOD="), t.itemMod);
    mCConfListMouse.Add(&mCMenu, wxS("GUI_MENU="), t.menu);
    mCConfListMouse.Add(&mCMenuMod, wxS("GUI_MENU_MOD="), t.menuMod);
    mCConfListMouse.Add(&mCHitTest, wxS("GUI_HITTEST="), t.hitTest);
    mCConfListMouse.Add(&mCHitTestMod, wxS("GUI_HITTEST_MOD="), t.hitTestMod);
    // Both templates start with 2, which is Alt, as the emulation modifier.
    mCConfListMouse.Add(&mCMButtonEmulate, wxS("GUI_MBUTTON_EMULATE="), wxS("2"));
}

void Preference_cls::SetToDefaultParam()
{
    mCConfListPerformance.Clear();
    mCConfListPerformance.Add(&mCSortType, wxS("PREF_SORT_TYPE="), wxS("0"));
    mCConfListPerformance.Add(&mCUseFBO, wxS("PREF_USE_FBO="), wxS("1"));
    mCConfListPerformance.Add(&mCUseQuadBuffer, wxS("PREF_USE_QUADBUFFER="), wxS("1"));
    // The key has no "=", unlike the others; a changed spelling would no longer match lines
    // already saved.
    mCConfListPerformance.Add(&mCIOThread, wxS("PREF_IO_THREAD"), wxS("1"));
}

void Preference_cls::ModulateBTN(bool* modifiers, bool* buttons) const
{
    const uint32_t e = StateIndex(mCMButtonEmulate.mValue);
    // With emulation 2, Alt and left become middle alone. With 3 the test reads the always-false
    // element, so left stays left. The test has to come before the modifier is cleared below.
    if (buttons[0] && modifiers[e]) {
        buttons[0] = false;
        buttons[1] = true;
    }
    // Only the emulation modifier itself; with e = 3 this is the
    // always-false fourth element.
    if (e != MOUSE_INDEX_NONE)
        modifiers[e] = false;
}

bool Preference_cls::TestAction(const ConfItemUINT_cls& button, const ConfItemBOOLARRAY_cls& mod,
                                const bool* modifiers, const bool* buttons, bool maskEmulation) const
{
    // An unassigned button, index 3, reads the always-false element, so its action never matches.
    if (!buttons[StateIndex(button.mValue)])
        return false;
    const uint32_t e = maskEmulation ? StateIndex(mCMButtonEmulate.mValue) : MOUSE_INDEX_NONE;
    for (uint32_t k = 0; k < 3; ++k) {
        // The match is exact: a modifier held beyond the binding fails it too. With emulation 2
        // and masking, a binding of "0 0 1" counts as "0 0 0", which fits the state ModulateBTN
        // leaves behind. Without masking e is 3, which k never reaches.
        const bool wanted = (k == e) ? false : mod.mValue[k];
        if (wanted != modifiers[k])
            return false;
    }
    return true;
}

bool Preference_cls::IsMouse4Gyration(const bool* modifiers, const bool* buttons) const
{
    return TestAction(mCGyration, mCGyrationMod, modifiers, buttons, true);
}

bool Preference_cls::IsMouse4Zoom(const bool* modifiers, const bool* buttons) const
{
    return TestAction(mCZoom, mCZoomMod, modifiers, buttons, false);
}

bool Preference_cls::IsMouse4MoveCenter(const bool* modifiers, const bool* buttons) const
{
    return TestAction(mCMoveCenter, mCMoveCenterMod, modifiers, buttons, true);
}

bool Preference_cls::IsMouse4MoveItem(const bool* modifiers, const bool* buttons) const
{
    return TestAction(mCMoveItem, mCMoveItemMod, modifiers, buttons, true);
}

bool Preference_cls::IsMouse4Menu(const bool* modifiers, const bool* buttons) const
{
    return TestAction(mCMenu, mCMenuMod, modifiers, buttons, false);
}

bool Preference_cls::IsMouse4HitTest(const bool* modifiers, const bool* buttons) const
{
    return TestAction(mCHitTest, mCHitTestMod, modifiers, buttons, true);
}

int Preference_cls::GetFBODepth() const
{
    // A value of 0 gives 8 as well, just like 2.
    return mCUseFBO.mValue == 1 ? 16 : 8;
}

bool Preference_cls::ReadStrLine(const wxString& line)
{
    // Both lists are offered the line before the results are joined, so a match in the first does
    // not keep it from the second.
    const bool mouse = mCConfListMouse.ReadStrLineAll(line);
    const bool performance = mCConfListPerformance.ReadStrLineAll(line);
    if (mouse || performance)
        CheckValues();
    return mouse || performance;
}

void Preference_cls::CheckValues()
{
    LimitUInt(mCGyration, MOUSE_INDEX_NONE);
    LimitUInt(mCZoom, MOUSE_INDEX_NONE);
    LimitUInt(mCMoveCenter, MOUSE_INDEX_NONE);
    LimitUInt(mCMoveItem, MOUSE_INDEX_NONE);
    LimitUInt(mCMenu, MOUSE_INDEX_NONE);
    LimitUInt(mCHitTest, MOUSE_INDEX_NONE);
    LimitUInt(mCMButtonEmulate, MOUSE_INDEX_NONE);

    // The count is signed, so 0 and negative numbers rise to 1, and 9 comes down to 4. Value and
    // text are rewritten only when the number changed.
    int32_t threads = mCIOThread.mValue;
    if (threads < IO_THREAD_MIN)
        threads = IO_THREAD_MIN;
    if (threads > IO_THREAD_MAX)
        threads = IO_THREAD_MAX;
    if (threads != mCIOThread.mValue) {
        mCIOThread.mValue = threads;
        mCIOThread.mStrItem = mCIOThread.GetItemStr();
    }
}

wxString Preference_cls::Serialize() const
{
    return mCConfListMouse.SerializeAll() + mCConfListPerformance.SerializeAll();
}

wxString Preference_cls::SerializeForConfigure() const
{
    // The sort type is the one performance item left out here; only Serialize writes it.
    return mCUseFBO.Serialize() + mCUseQuadBuffer.Serialize() + mCIOThread.Serialize();
}
