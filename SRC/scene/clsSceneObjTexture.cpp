// clsSceneObjTexture.cpp -- the material of object and stick filters.
#include "scene/clsSceneObjTexture.h"

#include "CONFITEM/clsCNumber.h"
#include "CONFITEM/clsConfItemList.h"
#include "scene/clsPovSerialize.h"
#include "scene/clsTexProperty.h"

// Indexed by the stored pattern number, so inserting or reordering entries changes the meaning of
// saved settings. Entries from 1 on are written into the scene as POV-Ray text; entry 0 is only a
// label, and GetStrPovNormal skips it.
const wxString SceneObjTexture_cls::msAStrPattern[PATTERN_COUNT] = {
    "no normal pattern",
    "agate",
    "bozo",
    "bumps",
    "brick",
    "cells",
    "checker",
    "crackle",
    "dents",
    "facets",
    "marble",
    "function { f_ridged_mf(x, y, z, 0.07, 2.2,  7, 0.6, 0.9, 1) }",
};

// Declares f_ridged_mf, which the last pattern calls; NeedsFunctionsInclude tells when it is
// needed.
const wxString SceneObjTexture_cls::msStrPovFunctionsInclude = "#include \"functions.inc\"\n";

SceneObjTexture_cls::~SceneObjTexture_cls() {
    // Detaches the GUI so that it does not keep pointing at this object after its items are gone.
    if (mpCTexGUI != nullptr) mpCTexGUI->ReconnectTexture(nullptr, wxEmptyString);
}

void SceneObjTexture_cls::RegisterItems(ConfItemList_cls* list) {
    list->Add(&ShaderType, "ShaderType=", "2");
    list->Add(&Shininess, "Shininess=", "10");
    list->Add(&TransmitType, "TransmitType=", "0");
    list->Add(&Alpha, "Alpha=", "1");
    list->Add(&ReflectType, "ReflectType=", "0");
    list->Add(&ReflectMin, "ReflectMin=", "0.2");
    list->Add(&ReflectMax, "ReflectMax=", "0.5");
    list->Add(&IOR, "IOR=", "1");
    ConfItemUINT_cls* patterns[2] = {&NormalPattern0, &NormalPattern1};
    ConfItemFLOAT_cls* degrees[2] = {&NormalDegree0, &NormalDegree1};
    ConfItemFLOAT_cls* scales[2] = {&NormalScale0, &NormalScale1};
    for (int slot = 0; slot < 2; ++slot) {
        // The slot number becomes part of the key, so slot 1 uses "NormalPattern1=",
        // "NormalDegree1=" and "NormalScale1=".
        const wxString number = CNumber_cls::FormatInt("%d", slot);
        list->Add(patterns[slot], "NormalPattern" + number + "=", "0");
        list->Add(degrees[slot], "NormalDegree" + number + "=", "0.3");
        list->Add(scales[slot], "NormalScale" + number + "=", "1");
    }
}

void SceneObjTexture_cls::CheckNormalPatterns() {
    // Corrects the stored items themselves, whereas GetNormalPattern only maps an index that is
    // too large to 0 for its caller. The values are unsigned, so an upper bound is enough.
    for (ConfItemUINT_cls* pattern : {&NormalPattern0, &NormalPattern1})
        if (pattern->mValue >= PATTERN_COUNT) pattern->mValue = 0;
}

unsigned SceneObjTexture_cls::GetNormalPattern(int slot) const {
    const unsigned index = (slot == 0 ? NormalPattern0 : NormalPattern1).mValue;
    return index < PATTERN_COUNT ? index : 0;
}

void SceneObjTexture_cls::GetAlphaInfo(float colours[3][4]) const {
    // With transmission off, the Alpha setting is ignored and the colours are opaque. Only the
    // fourth component of each colour is written.
    const float alpha = TransmitType.mValue != 0 ? Alpha.mValue : 1.0f;
    for (int i = 0; i < 3; ++i) colours[i][3] = alpha;
}

wxString SceneObjTexture_cls::GetStrPovInteriorOptions() const {
    // An index of exactly 1, the default, does not bend light, so no text is needed.
    if (IOR.mValue == 1.0f) return wxString();
    return " ior " + PovSerialize_cls::PovOutf(IOR.mValue, 6);
}

wxString SceneObjTexture_cls::GetStrPovFinishOptions() const {
    if (ReflectType.mValue == 0) return wxString();
    return " reflection{" + PovSerialize_cls::PovOutf(ReflectMin.mValue, 6) + "," +
           PovSerialize_cls::PovOutf(ReflectMax.mValue, 6) + "}";
}

wxString SceneObjTexture_cls::GetStrPovNormalBase(int slot, const float* scale) const {
    // Expects a slot with a nonzero pattern and three scale values; the label of pattern 0 is not
    // valid scene text.
    return msAStrPattern[GetNormalPattern(slot)] + " " +
           PovSerialize_cls::PovOutf(GetDegreeItem(slot).mValue, 6) +
           PovSerialize_cls::PovOut3f(" scale ", scale, 4);
}

wxString SceneObjTexture_cls::GetStrPovNormal(const wxString& unused) const {
    (void)unused;
    wxString slotText[2];
    int used = 0;
    for (int slot = 0; slot < 2; ++slot) {
        if (GetNormalPattern(slot) == 0) continue;
        const float s = GetScaleItem(slot).mValue;
        const float scale[3] = {s, s, s};
        // Packs the used slots to the front: if only slot 1 has a pattern, its text lands in
        // slotText[0], where the single-pattern case reads it.
        slotText[used++] = GetStrPovNormalBase(slot, scale);
    }
    if (used == 0) return wxString();
    if (used == 1) return "\tnormal {" + slotText[0] + " }\n";
    // Both entries carry the weight 1.00, so the two patterns contribute equally to the averaged
    // normal.
    return "\tnormal {\n"
           "\t\taverage\n"
           "\t\t\tnormal_map {\n"
           "\t\t\t [ 1.00 " + slotText[0] + " ]\n"
           "\t\t\t [ 1.00 " + slotText[1] + " ]\n"
           "\t\t}\n"
           "\t}\n";
}

bool SceneObjTexture_cls::NeedsFunctionsInclude() const {
    // Either slot is enough. The indices go through GetNormalPattern, so one that is out of range
    // counts as no pattern.
    return GetNormalPattern(0) == PATTERN_RIDGED || GetNormalPattern(1) == PATTERN_RIDGED;
}
