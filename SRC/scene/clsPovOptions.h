// clsPovOptions.h -- what the POV-Ray option groups share.
//
// The POV-Ray controller keeps the options it hands to the renderer in six
// small groups (output format, render range, radiosity, photons, focal blur,
// advanced). PovOptions_cls is the common part of the five that own a page
// of the POV-Ray settings dialog: the page, the group's configuration list,
// the freeze/thaw bracket of a show/hide step and the ranges that values
// read from a project are held to (the same ranges as the page's controls).
//
// Plain class, no virtual functions; GUI thread only.
#pragma once

#include <vector>

#include <wx/string.h>
#include <wx/weakref.h>

#include "CONFITEM/clsConfItem.h"
#include "CONFITEM/clsConfItemList.h"

class MultiInputPanel_cls;
class PovRayGUI_cls;

class PovOptions_cls {
public:
    PovOptions_cls() = default;
    PovOptions_cls(const PovOptions_cls&) = delete;
    PovOptions_cls& operator=(const PovOptions_cls&) = delete;

    // Re-fits the settings dialog after rows of a page were shown or hidden:
    // freezes the panel and the dialog, lets the dialog recompute its
    // notebook heights and fit itself again, thaws both. The panel is the
    // first argument every form hook receives. Nothing without a dialog.
    static void RecalcSize(MultiInputPanel_cls* panel);

    // Freeze the page; lay it out again and thaw it. Every show/hide step of
    // a group runs between the two. Nothing while the page does not exist.
    void HideAndShowBegin();
    void HideAndShowEnd();
    // Enables or disables every row of the page.
    void EnableAll(bool enable);

    // Offers the line to the settings list; a value that was taken is then
    // held to its range.
    void ReadStrLine(const wxString& line);
    // The settings list's lines.
    wxString Serialize() const;
    // Holds every value with a registered range to it.
    void ClampToRanges();

    // The group's page (also the form's owner slot): null until the dialog
    // builds it. It is a notebook page of the dialog and belongs to the
    // window tree; GetPage answers it only while that dialog exists.
    MultiInputPanel_cls* mpCMInputPanel = nullptr;
    ConfItemList_cls mCConfList;

    // The page while the settings dialog holding it exists, else null.
    MultiInputPanel_cls* GetPage() const;

    // The settings dialog; set by the POV-Ray controller once it has built it.
    static wxWeakRef<PovRayGUI_cls> mspCDialogLink;

protected:
    ~PovOptions_cls() = default;

    // Creates the group's page on the parent (MultiInputPanel_cls::Initialize)
    // and keeps it; returns it.
    MultiInputPanel_cls* InitializePanel(wxWindow* parent);

    // The body of every group's static show/hide hook: the show/hide step
    // of the group's single instance, then the dialog is re-fitted.
    template <class Group>
    static void HookHideAndShowOf(void* panel) {
        if (Group::mspCThis == nullptr) return;
        Group::mspCThis->HideAndShow();
        RecalcSize(static_cast<MultiInputPanel_cls*>(panel));
    }

    // Registers the range that a value read from a file is clamped to
    // (integer, unsigned and float items).
    void AddRange(ConfItem_cls* item, double min, double max);

private:
    struct Range_str {
        ConfItem_cls* mpItem;
        double mMin;
        double mMax;
    };
    std::vector<Range_str> mVRanges;
};

// The same clamping for item lists outside an option group.
void PovClampItem(ConfItem_cls* item, double min, double max);
