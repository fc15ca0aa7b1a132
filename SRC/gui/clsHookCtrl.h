// clsHookCtrl.h -- the hook registry of a form.
//
// A form tells its owner what happened through hooks: plain functions taking
// two untyped pointers (owner, argument), registered for a hook key and,
// optionally, for one control id. The form raises a key with an argument, the
// id of the control concerned and a final flag; the registry calls the
// matching functions in registration order. Owners write their hooks as
// static member functions (named FuncHook... by convention) that cast the
// first pointer back to the owner and the second to what the key passes.
//
// GUI thread only: hooks run synchronously inside the form's event handlers.
#pragma once

#include <cstddef>
#include <vector>

// What a form raises, and what it passes with each key:
//   key                  argument                          id              final
//   HookComboBox         the combo-box event               control id      true
//   HookMouse            the mouse event                   -1              true
//   HookAssignItem       the row (InputItem_cls*)          -1              true
//   HookShow             never raised; registrations for it are never called
//   HookCheckBox         the check-box event               control id      true
//   HookComboBoxChanged  the combo-box event               control id      true
//   HookButton           the button event                  button id       true
//   HookAssign           int* holding the row index given  row control id  false while a
//                        to the write-back (-3: all rows)                   slider is dragged
//   HookClick            the mouse event                   -1              true
// Key 7 is not used.
enum HookKey {
    HookComboBox = 0,
    HookMouse = 1,
    HookAssignItem = 2,
    HookShow = 3,
    HookCheckBox = 4,
    HookComboBoxChanged = 5,
    HookButton = 6,
    HookAssign = 8,
    HookClick = 9,
};

// The signature of a hook: (owner, argument).
typedef void (*FuncPointerVoidVoid)(void* pOwner, void* pArgument);

// One registration.
struct structFuncPointerVoidVoid {
    FuncPointerVoidVoid mpFunc;  // the hook
    int mId;                     // window id of the control listened to; -1 = any
    int mKey;                    // the HookKey answered
    bool mbFinalOnly;            // skipped while the raised event is not final (slider drag)
    void* mpOwner;               // first argument; null = what the owner slot holds (the form)
    void* mpData;                // second argument; null = the raised argument
};

class HookCtrl_cls {
public:
    // An empty registry. ppOwnerSlot is the address of the owner's variable
    // that holds the form panel; it is read each time a hook without owner of
    // its own is called, so it may still be empty now. It may be null: such
    // hooks then receive null as their owner.
    explicit HookCtrl_cls(void** ppOwnerSlot);

    // Appends a registration. id -1 listens to every control. A null function
    // is not registered.
    void SetFuncHook(FuncPointerVoidVoid pFunc, int key, int id = -1, bool bFinalOnly = false,
                     void* pOwner = nullptr, void* pData = nullptr);

    // Raises a key: calls, in registration order, every registration whose key
    // equals the key, whose id is -1 or equal to the id, and that is not
    // final-only unless the raise is final. Registrations added by a hook
    // during the walk are visited in the same walk. HookShow is never raised.
    void CheckHook(int key, void* pArgument, int id, bool bFinal);

    // Observers.
    std::size_t GetHookCount() const { return mVHooks.size(); }
    const structFuncPointerVoidVoid& GetHook(std::size_t i) const { return mVHooks.at(i); }

private:
    void** mppOwnerSlot;                           // not owned
    std::vector<structFuncPointerVoidVoid> mVHooks;  // registrations in order
};
