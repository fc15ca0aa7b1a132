// FormTestSupport.h -- shared by the form tests: a shown host frame holding
// a form panel, a hook recorder, and the input a user gives each kind of
// row, sent through the controls' own event paths (the controls then report
// to the form exactly as they do for real input).
#pragma once

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "app/UndoTestSupport.h"
#include "app/clsUndoManager.h"
#include "gui/clsDualSlider.h"
#include "gui/clsHookCtrl.h"
#include "gui/clsIconSelector.h"
#include "gui/clsInputItem.h"
#include "gui/clsMultiInputPanel.h"
#include "support/TestSupport.h"

namespace FormTest {

// One hook call as it arrived.
struct HookCall {
    int key;
    void* owner;
    void* argument;
    int assignIndex;  // HookAssign: the int the argument points to
    int eventId;      // keys whose argument is an event: the event's id
    InputItem_cls* row;  // HookAssignItem: the row
};

// Records every hook call; registered with itself as owner (or none).
class HookLog {
public:
    std::vector<HookCall> mCalls;

    template <int Key>
    static void Hook(void* owner, void* argument) {
        HookLog* log = msActive;
        if (log == nullptr) return;
        HookCall call{Key, owner, argument, 0, 0, nullptr};
        if (Key == HookAssign && argument != nullptr) call.assignIndex = *static_cast<int*>(argument);
        if (Key == HookAssignItem) call.row = static_cast<InputItem_cls*>(argument);
        if ((Key == HookComboBox || Key == HookCheckBox || Key == HookComboBoxChanged ||
             Key == HookButton || Key == HookMouse || Key == HookClick) &&
            argument != nullptr)
            call.eventId = static_cast<wxEvent*>(argument)->GetId();
        log->mCalls.push_back(call);
    }

    // Registers a recorder for every key, for any control, not final-only.
    void RegisterAll(MultiInputBase_cls* form) {
        form->SetFuncHook(&Hook<HookComboBox>, HookComboBox, -1);
        form->SetFuncHook(&Hook<HookMouse>, HookMouse, -1);
        form->SetFuncHook(&Hook<HookAssignItem>, HookAssignItem, -1);
        form->SetFuncHook(&Hook<HookShow>, HookShow, -1);
        form->SetFuncHook(&Hook<HookCheckBox>, HookCheckBox, -1);
        form->SetFuncHook(&Hook<HookComboBoxChanged>, HookComboBoxChanged, -1);
        form->SetFuncHook(&Hook<HookButton>, HookButton, -1);
        form->SetFuncHook(&Hook<HookAssign>, HookAssign, -1);
        form->SetFuncHook(&Hook<HookClick>, HookClick, -1);
    }

    int Count(int key) const {
        int n = 0;
        for (const HookCall& c : mCalls) n += c.key == key;
        return n;
    }
    std::vector<HookCall> Of(int key) const {
        std::vector<HookCall> out;
        for (const HookCall& c : mCalls)
            if (c.key == key) out.push_back(c);
        return out;
    }
    // The keys in call order, e.g. "8 2".
    std::string Keys() const {
        std::string s;
        for (const HookCall& c : mCalls) s += (s.empty() ? "" : " ") + std::to_string(c.key);
        return s;
    }

    static HookLog* msActive;
};

inline HookLog* HookLog::msActive = nullptr;

// A shown frame with a form panel on it; everything is destroyed and the
// undo list reset after each test.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UndoTest::ResetUndoList();
        mpFrame = new wxFrame(nullptr, wxID_ANY, "form test", wxPoint(20, 20), wxSize(520, 640));
        MultiInputPanel_cls::Initialize(&mpForm, mpFrame);
        mpFrame->Show();
        HookLog::msActive = &mLog;
    }

    void TearDown() override {
        HookLog::msActive = nullptr;
        if (mpFrame != nullptr) mpFrame->Destroy();
        TestSupport::PumpEvents(10);
        UndoTest::ResetUndoList();
        EXPECT_EQ(GCUndoList.GetBlockDepth(), 0);
        EXPECT_EQ(TestSupport::UnexpectedModalCount(), 0);
    }

    // Builds the form, lays the frame out, registers the recorders and
    // refreshes every row, as owners do.
    void Build(bool recordHooks = true) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        mpForm->FinishSetting(sizer);
        mpFrame->SetSizer(sizer);
        mpFrame->Layout();
        if (recordHooks) mLog.RegisterAll(mpForm);
        mpForm->UpdateValues(-3);
        TestSupport::PumpEvents(20);
    }

    template <class T>
    T* Control(int row) {
        return dynamic_cast<T*>(mpForm->GetPCwxWindow(row));
    }

    wxFrame* mpFrame = nullptr;
    MultiInputPanel_cls* mpForm = nullptr;
    HookLog mLog;
};

// ---- input -------------------------------------------------------------------

// Lets the events queued by the controls reach the form.
inline void Settle() { TestSupport::PumpEvents(30); }

// A character event as the toolkit sends it to the focused control.
inline void SendChar(wxWindow* control, int keyCode) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = keyCode;
    event.m_uniChar = static_cast<wxChar>(keyCode);
    event.SetId(control->GetId());
    event.SetEventObject(control);
    control->HandleWindowEvent(event);
}

// Types the text into a text field (replacing its text) without committing.
inline void TypeText(wxWindow* control, const wxString& text) {
    if (auto* field = dynamic_cast<wxTextCtrl*>(control))
        field->ChangeValue(text);
    else if (auto* spin = dynamic_cast<wxSpinCtrl*>(control))
        spin->SetValue(text);
}

// Types the text and presses Enter.
inline void TypeAndEnter(wxWindow* control, const wxString& text) {
    TypeText(control, text);
    SendChar(control, WXK_RETURN);
    Settle();
}

// Clicks a check box: the state flips and the click event is sent.
inline void ClickCheckBox(wxWindow* control) {
    auto* box = dynamic_cast<wxCheckBox*>(control);
    ASSERT_NE(box, nullptr);
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetInt(box->GetValue() ? 1 : 0);
    event.SetEventObject(box);
    box->HandleWindowEvent(event);
    Settle();
}

// Chooses the list entry: selection and the selected event.
inline void ChooseEntry(wxWindow* control, int index) {
    auto* combo = dynamic_cast<wxComboBox*>(control);
    ASSERT_NE(combo, nullptr);
    combo->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetInt(index);
    event.SetEventObject(combo);
    combo->HandleWindowEvent(event);
    Settle();
}

// A scroll event of the type at the slider's current position, handled by
// the slider first and then propagated to the form, as the toolkit does.
inline void SendScroll(wxSlider* slider, wxEventType type) {
    wxScrollEvent event(type, slider->GetId(), slider->GetValue(), wxHORIZONTAL);
    event.SetEventObject(slider);
    slider->HandleWindowEvent(event);
}

// A drag of the thumb over the positions, then the release.
inline void DragSlider(wxWindow* control, const std::vector<int>& positions) {
    auto* slider = dynamic_cast<wxSlider*>(control);
    ASSERT_NE(slider, nullptr);
    for (int position : positions) {
        slider->SetValue(position);
        SendScroll(slider, wxEVT_SCROLL_THUMBTRACK);
    }
    SendScroll(slider, wxEVT_SCROLL_THUMBRELEASE);
    SendScroll(slider, wxEVT_SCROLL_CHANGED);
    Settle();
}

// A page click: the thumb moves and only page and scroll-changed events
// follow.
inline void PageSlider(wxWindow* control, int position) {
    auto* slider = dynamic_cast<wxSlider*>(control);
    ASSERT_NE(slider, nullptr);
    slider->SetValue(position);
    SendScroll(slider, wxEVT_SCROLL_PAGEDOWN);
    SendScroll(slider, wxEVT_SCROLL_CHANGED);
    Settle();
}

inline wxMouseEvent MouseAt(wxWindow* window, wxEventType type, int x, int y, bool leftDown) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.m_leftDown = leftDown;
    event.SetId(window->GetId());
    event.SetEventObject(window);
    return event;
}

// Drags a thumb of a dual slider from its pixel to the pixel of a position.
inline void DragDualThumb(wxWindow* control, int thumb, int toPosition) {
    auto* dual = dynamic_cast<DualSlider_cls*>(control);
    ASSERT_NE(dual, nullptr);
    ASSERT_TRUE(dual->HasScale());
    const int from = dual->GetSliderPosition(dual->GetPos(thumb));
    const int to = dual->GetSliderPosition(toPosition);
    wxMouseEvent down = MouseAt(dual, wxEVT_LEFT_DOWN, from, 10, true);
    dual->HandleWindowEvent(down);
    wxMouseEvent move = MouseAt(dual, wxEVT_MOTION, to, 10, true);
    dual->HandleWindowEvent(move);
    wxMouseEvent up = MouseAt(dual, wxEVT_LEFT_UP, to, 10, false);
    dual->HandleWindowEvent(up);
    Settle();
}

// A left click on a cell of an icon selector.
inline void ClickIcon(wxWindow* control, int cell) {
    auto* icons = dynamic_cast<IconSelector_cls*>(control);
    ASSERT_NE(icons, nullptr);
    wxMouseEvent down = MouseAt(icons, wxEVT_LEFT_DOWN,
                                cell * IconSelector_cls::kCellSize + IconSelector_cls::kCellSize / 2,
                                5, true);
    icons->HandleWindowEvent(down);
    Settle();
}

// A button click as the toolkit sends it.
inline void ClickButton(wxWindow* control) {
    wxCommandEvent event(wxEVT_BUTTON, control->GetId());
    event.SetEventObject(control);
    control->HandleWindowEvent(event);
    Settle();
}

// Undo steps on the list up to its position (plain commands outside any
// block and outermost blocks count one each).
inline int UndoSteps() {
    int steps = 0, depth = 0;
    for (std::size_t i = 0; i < GCUndoList.GetPosition(); ++i) {
        const int type = GCUndoList.GetPCDoCommand(i)->mType;
        if (type == CommandItem_cls::TYPE_BLOCK_OPEN) {
            if (depth++ == 0) ++steps;
        } else if (type == CommandItem_cls::TYPE_BLOCK_CLOSE) {
            --depth;
        } else if (depth == 0) {
            ++steps;
        }
    }
    return steps;
}

// The do-commands recorded that are not block markers.
inline std::vector<CommandItem_cls*> ValueCommands() {
    std::vector<CommandItem_cls*> out;
    for (std::size_t i = 0; i < GCUndoList.GetSize(); ++i) {
        CommandItem_cls* c = GCUndoList.GetPCDoCommand(i);
        if (c->mType == CommandItem_cls::TYPE_PLAIN) out.push_back(c);
    }
    return out;
}

// Undoes every step on the list.
inline void UndoAll() {
    while (GCUndoList.CanUndo()) GCUndoList.UndoCurrent();
}

// Redoes every step on the list.
inline void RedoAll() {
    while (GCUndoList.CanRedo()) GCUndoList.ExecCurrent();
}

}  // namespace FormTest
