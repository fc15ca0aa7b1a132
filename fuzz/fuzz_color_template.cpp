// Fuzz target of the colour-curve templates: the input is curve text pasted
// on a template preview (a "-ParamGroup=" block, UTF-8), which is then
// applied to a curve as a click on the preview applies it. The template's
// copy text read by another template gives the same text, the applied
// curve has the template's keys, and for both the prepared evaluation
// equals the curve's own colours.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <wx/string.h>

#include "FuzzColor.h"
#include "FuzzSupport.h"
#include "anim/clsParamGroup.h"
#include "anim/clsParameters.h"
#include "app/clsUndoManager.h"
#include "render/clsColorCurveGUI.h"

namespace {

// The rows of the first template ("Rainbow"-like: five keys).
const double kKeys[][5] = {{0.0, 0.0, 0.0, 1.0, 1.0},
                           {0.25, 0.0, 1.0, 1.0, 1.0},
                           {0.5, 0.0, 1.0, 0.0, 1.0},
                           {0.75, 1.0, 1.0, 0.0, 1.0},
                           {1.0, 1.0, 0.0, 0.0, 1.0}};

ColorCurve_cls* NewTemplate() {
    auto* curve = new ColorCurve_cls("", "Template", "1 0.8 0.6 1", 5, kKeys);
    curve->mCUseColorCurve.mValue = true;
    return curve;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    Parameters_cls::msbUndoCommandMake = false;
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    ColorCurve_cls* preview = NewTemplate();
    ColorCurve_cls* second = NewTemplate();
    {
        ColorCurveBtn_cls button(Fuzz::SwatchParent(), preview, false, true, true);
        ColorCurveBtn_cls other(Fuzz::SwatchParent(), second, false, true, true);
        button.PasteColorText(text);
        const wxString copied = button.GetColorText();
        other.PasteColorText(copied);
        if (other.GetColorText() != copied) std::abort();
        // Applied as the editor applies a template, keeping the settings.
        ColorCurve_cls target("Pre", "Color", "1 0.8 0.6 1");
        target.mCUseColorCurve.mValue = true;
        target.CopyColorFromP(preview, true);
        for (int c = 0; c < 4; ++c) {
            const Parameters_cls* a = preview->mpCParamGroup->GetPCParam(c);
            const Parameters_cls* b = target.mpCParamGroup->GetPCParam(c);
            if (a->GetKeyNumber() != b->GetKeyNumber()) std::abort();
        }
        Fuzz::CheckPreparedEqualsOwn(*preview);
        Fuzz::CheckPreparedEqualsOwn(target);
    }
    delete preview;
    delete second;
    GCUndoList.Clear();
    return 0;
}
