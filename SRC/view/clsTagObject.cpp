// clsTagObject.cpp -- projecting and drawing a view's text tags.
#include "view/clsTagObject.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "render/clsColorCurve.h"
#include "view/clsGLString2D.h"

// Draws text labels at the places where their 3-D positions fall in the window. CalcTagCoordinate
// has to run before DrawTags and while the scene's matrices are current, because it fills both the
// window positions and the viewport that DrawTags subtracts. The colour and the font are static
// and shared by the views; InitializeStaticMembers sets them up.
ColorCurve_cls* TagObjectCtrl_cls::mspCClrCurveTag = nullptr;
ConfItemUINT_cls TagObjectCtrl_cls::msCTagFontIndex;
ConfItemList_cls TagObjectCtrl_cls::msCConfListStatic;

void TagObjectCtrl_cls::InitializeStaticMembers() {
    if (mspCClrCurveTag == nullptr) mspCClrCurveTag = new ColorCurve_cls("TagColor", "", "1 1 1 1");
    // Cleared first so that a repeated call does not register the font entry twice; the null test
    // above does the same for the curve.
    msCConfListStatic.Clear();
    msCConfListStatic.Add(&msCTagFontIndex, "TagFontIndex=", "4");
}

void TagObjectCtrl_cls::DestructStaticMembers() {
    delete mspCClrCurveTag;
    // The null pointer makes the other methods skip the curve and lets a later
    // InitializeStaticMembers create a new one.
    mspCClrCurveTag = nullptr;
}

wxString TagObjectCtrl_cls::SerializeStaticMember() {
    wxString text = msCConfListStatic.SerializeAll();
    if (mspCClrCurveTag != nullptr) text += mspCClrCurveTag->Serialize();
    return text;
}

bool TagObjectCtrl_cls::ReadStrLineStaticMember(std::wistream& stream, const wxString& line) {
    // Taking the line here does not end the search: the curve is offered it as well.
    bool taken = msCConfListStatic.ReadStrLineAll(line);
    if (mspCClrCurveTag != nullptr && mspCClrCurveTag->ReadStrLine(stream, line)) taken = true;
    return taken;
}

void* TagObjectCtrl_cls::GetFont(unsigned index) {
    switch (index) {
    case 0: return GLUT_BITMAP_HELVETICA_10;
    case 1: return GLUT_BITMAP_HELVETICA_12;
    case 2: return GLUT_BITMAP_HELVETICA_18;
    case 3: return GLUT_BITMAP_TIMES_ROMAN_10;
    default: return GLUT_BITMAP_TIMES_ROMAN_24;
    }
}

void TagObjectCtrl_cls::UpdateViewInformation() {
    glGetDoublev(GL_MODELVIEW_MATRIX, mModelView);
    glGetDoublev(GL_PROJECTION_MATRIX, mProjection);
    glGetIntegerv(GL_VIEWPORT, mViewport);
}

void TagObjectCtrl_cls::CalcTagCoordinate() {
    if (mVCTag.empty()) return;
    UpdateViewInformation();
    for (TagObject_cls& tag : mVCTag)
        gluProject(tag.mX, tag.mY, tag.mZ, mModelView, mProjection, mViewport, &tag.mWinX,
                   &tag.mWinY, &tag.mWinZ);
}

void TagObjectCtrl_cls::DrawTags(GLStrings2D_cls* strings) {
    if (strings == nullptr || mVCTag.empty()) return;
    void* font = GetFont(msCTagFontIndex.mValue);
    float rgb[3] = {1.0f, 1.0f, 1.0f};
    if (mspCClrCurveTag != nullptr)
        for (int k = 0; k < 3; ++k) rgb[k] = mspCClrCurveTag->mCConstantColor.mValue[k];
    // The projection counts from the viewport's corner; the text drawer
    // counts over the viewport it is given.
    strings->SetWindowGeometry(mViewport[2], mViewport[3]);
    // With lighting on, GL would derive the raster colour from lights and material instead of
    // glColor4f. This method does not switch it back on.
    glDisable(GL_LIGHTING);
    glColor4f(rgb[0], rgb[1], rgb[2], 1.0f);
    for (const TagObject_cls& tag : mVCTag) {
        // Truncated first, then made relative to the viewport: a window x of 350.7 in a viewport
        // starting at 100 gives 250.
        const double x = std::trunc(tag.mWinX) - mViewport[0];
        const double y = std::trunc(tag.mWinY) - mViewport[1];
        // Far outside the view (or behind a degenerate projection) nothing
        // would show anyway.
        if (!(std::fabs(x) < 1.0e6 && std::fabs(y) < 1.0e6)) continue;
        // The casts stay within int, since the test above drops values of a million or more, and
        // NaN too, which fails every comparison.
        strings->Draw(font, tag.mstrText.ToAscii(), static_cast<int>(x), static_cast<int>(y), 0);
    }
}
