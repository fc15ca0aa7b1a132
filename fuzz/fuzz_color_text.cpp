// Fuzz target of pasted colour text ("Paste Color" on a colour swatch): the
// input is the clipboard's bytes, decoded as the paste decodes them (bytes
// that are not UTF-8 are no text). What a paste changes is one undo
// step that brings the curve back as it was; the curve's own "Copy Color"
// text pasted on a fresh curve gives that curve the same text; the
// prepared evaluation equals the curve's own colours.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/string.h>

#include "FuzzColor.h"
#include "FuzzSupport.h"
#include "anim/clsParameters.h"
#include "app/clsUndoManager.h"
#include "gui/clsClipboardText.h"
#include "render/clsColorCurveGUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    Parameters_cls::msbUndoCommandMake = true;
    wxString text;
    ClipboardText_cls::FromBytes(std::string(reinterpret_cast<const char*>(data), size), text);
    {
        ColorCurve_cls curve("Pre", "Color", "1 0.8 0.6 1");
        ColorCurveBtn_cls swatch(Fuzz::SwatchParent(), &curve, true, true, false);
        GCUndoList.Clear();
        const wxString before = swatch.GetColorText();
        const wxString beforeSettings = curve.Serialize();
        const bool changed = swatch.PasteColorText(text);
        if (!changed && swatch.GetColorText() != before) std::abort();
        if (changed) {
            const wxString after = swatch.GetColorText();
            // One undo step back, and forward again.
            GCUndoList.UndoCurrent();
            if (swatch.GetColorText() != before || curve.Serialize() != beforeSettings) std::abort();
            GCUndoList.ExecCurrent();
            if (swatch.GetColorText() != after) std::abort();
            // Copy and paste again: the same text.
            ColorCurve_cls again("Pre", "Color", "1 0.8 0.6 1");
            again.mCUseColorCurve.mValue = curve.mCUseColorCurve.mValue;
            ColorCurveBtn_cls other(Fuzz::SwatchParent(), &again, true, true, false);
            if (!other.PasteColorText(after) || other.GetColorText() != after) std::abort();
        }
        curve.mCUseColorCurve.mValue = true;
        Fuzz::CheckPreparedEqualsOwn(curve);
        GCUndoList.Clear();
    }
    Parameters_cls::msbUndoCommandMake = false;
    return 0;
}
