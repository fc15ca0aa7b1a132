// clsConfItemList.h -- the configuration item list of a component.
//
// The list holds pointers to items that are data members of its owner, in
// registration order; it never deletes them.  Registration order is writing
// order and the order in which items are offered lines.
#ifndef KESTRUNE_CONFITEM_CLSCONFITEMLIST_H
#define KESTRUNE_CONFITEM_CLSCONFITEMLIST_H

#include <cstddef>
#include <istream>
#include <vector>

#include <wx/string.h>

#include "clsConfItem.h"

class ConfItemList_cls
{
public:
    ConfItemList_cls() = default;
    ~ConfItemList_cls() = default;
    // The list points into its owner's members: copying it along with an
    // owner would leave the copy pointing at the original's items.
    ConfItemList_cls(const ConfItemList_cls&) = delete;
    ConfItemList_cls& operator=(const ConfItemList_cls&) = delete;

    // Registers the item (item->SetItem(key, default)) and appends it.  The
    // same item may be added more than once.  A null item is ignored.
    void Add(ConfItem_cls* item, const wxString& key, const wxString& defaultValue);

    // Empties the sequence; the items keep their keys and values.
    void Clear();

    // Serialize() of every item in order, joined with nothing between them.
    wxString SerializeAll() const;

    // Offers the line to every item in order (the offer does not stop when
    // one takes it); true when at least one item took it.
    bool ReadStrLineAll(const wxString& line);

    // The first item whose key equals `key` exactly (case matters), or null.
    ConfItem_cls* GetPCItem(const wxString& key) const;

    // For each position, the item here receives key, value text, kind and
    // typed value (arrays: dimension and all 16 slots) from the item at the
    // same position of `other`.  The lists must have the same layout (the
    // caller's obligation); positions beyond the shorter list and positions
    // whose kinds differ are left unchanged.
    void CopyListComponentFromP(const ConfItemList_cls* other);

    // The key of the integer, unsigned, float or double item whose mValue is
    // at `address`, or key + "::DIM=" + index for an element below the
    // dimension of an integer, float or double array; "" when none.
    wxString GetHeaderStrFromPointer(const void* address) const;

    // The registered items, in order.
    size_t GetCount() const { return mItems.size(); }
    ConfItem_cls* GetItem(size_t index) const { return index < mItems.size() ? mItems[index] : nullptr; }

private:
    std::vector<ConfItem_cls*> mItems;
};

// Reads one line of a settings or project text from an open wide-character
// stream: everything up to the next line feed, which is not part of the
// line; a carriage return before it is dropped too.  False at the end of
// the stream when nothing was read.  Components that read a block of lines
// after their own section line use it, so every reader splits lines alike.
bool ConfReadLine(std::wistream& stream, wxString& line);

#endif // KESTRUNE_CONFITEM_CLSCONFITEMLIST_H
