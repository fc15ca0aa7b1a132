// clsConfItemList.cpp -- the configuration item list of a component.
#include "clsConfItemList.h"

#include <algorithm>
#include <cstring>

#include "clsCNumber.h"

namespace
{

void CopyBase(ConfItem_cls* to, const ConfItem_cls* from)
{
    to->mStrHeader = from->mStrHeader;
    to->mStrItem = from->mStrItem;
    to->mKind = from->mKind;
}

template <class T>
void CopySingle(ConfItem_cls* to, const ConfItem_cls* from)
{
    T* target = static_cast<T*>(to);
    const T* source = static_cast<const T*>(from);
    CopyBase(to, from);
    target->mValue = source->mValue;
}

template <class T>
void CopyArray(ConfItem_cls* to, const ConfItem_cls* from)
{
    T* target = static_cast<T*>(to);
    const T* source = static_cast<const T*>(from);
    CopyBase(to, from);
    target->mDimension = source->mDimension;
    std::copy(std::begin(source->mValue), std::end(source->mValue), std::begin(target->mValue));
}

template <class T>
bool IsValueOf(const ConfItem_cls* item, const void* address)
{
    return static_cast<const void*>(&static_cast<const T*>(item)->mValue) == address;
}

// The element index of `address` in the array item's first mDimension
// elements, or -1.
template <class T>
int ArrayIndexOf(const ConfItem_cls* item, const void* address)
{
    const T* array = static_cast<const T*>(item);
    const uint32_t count = std::min(array->mDimension, ConfArray_cls::MAX_DIMENSION);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (static_cast<const void*>(&array->mValue[i]) == address)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void ConfItemList_cls::Add(ConfItem_cls* item, const wxString& key, const wxString& defaultValue)
{
    if (item == nullptr)
        return;
    item->SetItem(key, defaultValue);
    mItems.push_back(item);
}

void ConfItemList_cls::Clear()
{
    mItems.clear();
}

wxString ConfItemList_cls::SerializeAll() const
{
    wxString result;
    for (const ConfItem_cls* item : mItems)
        result += item->Serialize();
    return result;
}

bool ConfItemList_cls::ReadStrLineAll(const wxString& line)
{
    bool taken = false;
    for (ConfItem_cls* item : mItems)
    {
        if (item->ReadStrLine(line))
            taken = true;
    }
    return taken;
}

ConfItem_cls* ConfItemList_cls::GetPCItem(const wxString& key) const
{
    for (ConfItem_cls* item : mItems)
    {
        if (item->mStrHeader.length() == key.length() && item->mStrHeader == key)
            return item;
    }
    return nullptr;
}

void ConfItemList_cls::CopyListComponentFromP(const ConfItemList_cls* other)
{
    if (other == nullptr || other == this)
        return;
    const size_t count = std::min(mItems.size(), other->mItems.size());
    for (size_t i = 0; i < count; ++i)
    {
        ConfItem_cls* to = mItems[i];
        const ConfItem_cls* from = other->mItems[i];
        if (to == from || to->mKind != from->mKind)
            continue;
        switch (to->mKind)
        {
        case ConfItem_cls::KIND_STR: CopyBase(to, from); break;
        case ConfItem_cls::KIND_INT: CopySingle<ConfItemINT_cls>(to, from); break;
        case ConfItem_cls::KIND_UINT: CopySingle<ConfItemUINT_cls>(to, from); break;
        case ConfItem_cls::KIND_FLOAT: CopySingle<ConfItemFLOAT_cls>(to, from); break;
        case ConfItem_cls::KIND_DOUBLE: CopySingle<ConfItemDOUBLE_cls>(to, from); break;
        case ConfItem_cls::KIND_BOOL: CopySingle<ConfItemBOOL_cls>(to, from); break;
        case ConfItem_cls::KIND_INTARRAY: CopyArray<ConfItemINTARRAY_cls>(to, from); break;
        case ConfItem_cls::KIND_UINTARRAY: CopyArray<ConfItemUINTARRAY_cls>(to, from); break;
        case ConfItem_cls::KIND_FLOATARRAY: CopyArray<ConfItemFLOATARRAY_cls>(to, from); break;
        case ConfItem_cls::KIND_DOUBLEARRAY: CopyArray<ConfItemDOUBLEARRAY_cls>(to, from); break;
        case ConfItem_cls::KIND_BOOLARRAY: CopyArray<ConfItemBOOLARRAY_cls>(to, from); break;
        default: break; // any other code: nothing
        }
    }
}

wxString ConfItemList_cls::GetHeaderStrFromPointer(const void* address) const
{
    wxString result;
    if (address == nullptr)
        return result;
    for (const ConfItem_cls* item : mItems)
    {
        int index = -1;
        switch (item->mKind)
        {
        case ConfItem_cls::KIND_INT:
            if (IsValueOf<ConfItemINT_cls>(item, address))
                result = item->mStrHeader;
            break;
        case ConfItem_cls::KIND_UINT:
            if (IsValueOf<ConfItemUINT_cls>(item, address))
                result = item->mStrHeader;
            break;
        case ConfItem_cls::KIND_FLOAT:
            if (IsValueOf<ConfItemFLOAT_cls>(item, address))
                result = item->mStrHeader;
            break;
        case ConfItem_cls::KIND_DOUBLE:
            if (IsValueOf<ConfItemDOUBLE_cls>(item, address))
                result = item->mStrHeader;
            break;
        case ConfItem_cls::KIND_INTARRAY: index = ArrayIndexOf<ConfItemINTARRAY_cls>(item, address); break;
        case ConfItem_cls::KIND_FLOATARRAY: index = ArrayIndexOf<ConfItemFLOATARRAY_cls>(item, address); break;
        case ConfItem_cls::KIND_DOUBLEARRAY: index = ArrayIndexOf<ConfItemDOUBLEARRAY_cls>(item, address); break;
        default: break; // text, unsigned array, bool, bool array: never examined
        }
        if (index >= 0)
            result = item->mStrHeader + wxS("::DIM=") + CNumber_cls::Printf("%d", index);
    }
    return result;
}

bool ConfReadLine(std::wistream& stream, wxString& line)
{
    std::wstring text;
    if (!std::getline(stream, text, L'\n'))
    {
        line.clear();
        return false;
    }
    if (!text.empty() && text.back() == L'\r')
        text.pop_back();
    line = wxString(text);
    return true;
}
