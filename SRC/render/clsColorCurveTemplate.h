// clsColorCurveTemplate.h -- the folding panel "Color Curve Template" at the
// bottom of the colour-curve editor: nine built-in curves as named previews.
// A click on a preview copies that template's keys into the curve linked to
// the editor (one undo step); the linked curve's use flag, constant colour,
// scaling, wrap and depend type stay. The fold icon hides and shows the
// previews, keeping the editor's width. The templates are not saved; a paste
// on a preview changes that template for the rest of the run.
//
// GUI thread only.
#pragma once

#include <wx/panel.h>

#include "gui/clsWidgetCommon.h"

class BitmapPanel_cls;
class ColorCurve_cls;
class ColorCurveBtn_cls;
class ColorCurveGUI_cls;
class wxStaticText;

class ColorCurveTemplate_cls : public wxPanel, public WidgetCommon_cls {
public:
    static constexpr int kTemplateCount = 9;

    ColorCurveTemplate_cls(ColorCurveGUI_cls* dialog, wxWindow* parent, int id);
    // Deletes the template curves (the previews go with the panel).
    ~ColorCurveTemplate_cls() override;
    ColorCurveTemplate_cls(const ColorCurveTemplate_cls&) = delete;
    ColorCurveTemplate_cls& operator=(const ColorCurveTemplate_cls&) = delete;

    void OnButtonTemplate(wxCommandEvent& event);
    void OnMouseL(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);

    ColorCurveGUI_cls* mpCColorCurveGUI;
    wxStaticText* mApCTemplateName[kTemplateCount];
    BitmapPanel_cls* mpCFoldIcon;
    ColorCurveBtn_cls* mApCTemplateBtn[kTemplateCount];
    ColorCurve_cls* mApCTemplateCurve[kTemplateCount];

private:
    wxDECLARE_EVENT_TABLE();
};
