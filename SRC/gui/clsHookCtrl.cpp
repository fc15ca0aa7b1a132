// clsHookCtrl.cpp -- the hook registry of a form.
#include "gui/clsHookCtrl.h"

HookCtrl_cls::HookCtrl_cls(void** ppOwnerSlot) : mppOwnerSlot(ppOwnerSlot) {}

void HookCtrl_cls::SetFuncHook(FuncPointerVoidVoid pFunc, int key, int id, bool bFinalOnly,
                               void* pOwner, void* pData) {
    if (pFunc == nullptr) return;
    mVHooks.push_back(structFuncPointerVoidVoid{pFunc, id, key, bFinalOnly, pOwner, pData});
}

void HookCtrl_cls::CheckHook(int key, void* pArgument, int id, bool bFinal) {
    if (key == HookShow) return;
    // Walk by index and copy each registration before the call: a hook may
    // append registrations, which moves the vector's storage, and those new
    // registrations are visited in this same walk.
    for (std::size_t i = 0; i < mVHooks.size(); ++i) {
        const structFuncPointerVoidVoid hook = mVHooks[i];
        if (hook.mKey != key) continue;
        if (hook.mId != -1 && hook.mId != id) continue;
        if (hook.mbFinalOnly && !bFinal) continue;
        void* pOwner = hook.mpOwner;
        if (pOwner == nullptr && mppOwnerSlot != nullptr) pOwner = *mppOwnerSlot;
        void* pData = hook.mpData != nullptr ? hook.mpData : pArgument;
        hook.mpFunc(pOwner, pData);
    }
}
