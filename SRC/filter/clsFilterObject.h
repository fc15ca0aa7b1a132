// clsFilterObject.h -- the object filter (type 2, object list): a box, a
// square plane, a sphere or a triangle mesh imported from a mesh2 or OBJ
// file, placed by the filter's translation, rotation and scale, coloured by
// the curves "Ambient", "Diffuse" and "Specular" and dressed with a
// material.
//
// An imported mesh is first mapped linearly by "ArrayVector0=" to
// "ArrayVector2=" (the images of the x, y and z axes), in the views and in
// POV-Ray alike. Its path ("ImportPath=") may hold one integer conversion
// ("mesh%04d.pov"), replaced by the frame drawn; the mesh is read when a
// view draws a path other than the one read last.
//
// Object passes: the views and the POV-Ray scene go over the object list
// once per periodic copy with the copy-pass flag set and once more with it
// clear. A mesh belongs to the data and is drawn and written in the copy
// passes (once per periodic copy), a box, plane or sphere only in the pass
// with the flag clear. A disabled filter draws no object and writes no
// object block; its gizmo follows the timeline's visible switch alone.
//
// Each filter declares its mesh under a POV-Ray name of its own
// ("MESH_OBJECT_" and the filter name), so that several imported meshes can
// meet in one scene; a mesh2 file read without faults is included as it is
// and keeps its own identifier.
//
// GUI thread only; drawing needs a current GL context.
#pragma once

#include <wx/string.h>

#include "CONFITEM/clsConfItem.h"
#include "filter/clsFilterBase.h"
#include "scene/clsPovObjectMesh.h"
#include "scene/clsSceneObjTexture.h"

class FilterObject_cls;
class FilterPanelPain_cls;
class wxBoxSizer;
class wxWindow;

class FilterObjectData_cls : public FilterData_cls {
public:
    // Groups under the root; after the common items "ObjectType=" "0",
    // "ImportPath=" "NONE", "ArrayVector0=" "1 0 0", "ArrayVector1=" "0 1
    // 0", "ArrayVector2=" "0 0 1" and the material's items; the curves
    // "Ambient" ("0.2 0.16 0.04 1"), "Diffuse" and "Specular" ("1 0.8 0.2
    // 1"); the name pattern "Object%02d".
    FilterObjectData_cls();

    // The mesh path of the frame: the one integer conversion of
    // "ImportPath=" replaced by the frame, or the path as it is.
    wxString GetMeshPath(int frame) const;
    // Reads the mesh of the frame unless it is the one read last, then
    // draws it through the affine map with face culling off.
    void DrawMesh(int frame);
    // "\tmatrix<" with the nine vector values ("%f", each followed by ","),
    // the translation 0,0,0 and ">".
    wxString GetStrPovMatrix() const;
    // The column-major GL matrix of the affine map.
    void GetAffineMatrix(float* m) const;
    // The three colours at 0 with the material's alpha.
    void GetColours(float colours[3][4]) const;

    ConfItemUINT_cls mCObjectType;  // 0 box, 1 plane, 2 sphere, 3 imported mesh
    ConfItemSTR_cls mCImportPath;
    SceneObjTexture_cls mCMaterial;
    PovObjectMesh_cls mCMesh;
    ConfItemFLOATARRAY_cls mCArrayVector[3];
};

class FilterObjectGUI_cls : public FilterGUI_cls {
public:
    // Builds the panel on the pane, then applies the row rule once.
    FilterObjectGUI_cls(FilterObject_cls* owner, FilterPanelPain_cls* pane);

    // The common header, "Obj/Shader", the path with its ".." button, the
    // "Affine map" button, the S, R, T rows and the three material swatches.
    void SetMNumPanel(wxBoxSizer* sizer, wxWindow* parent, int unused);
    // The path rows and the "Affine map" button show for an imported mesh
    // while the panel is open.
    void HideAndShow();
    // The shared file dialog for the mesh file; a chosen path is set as one
    // undo step.
    void PathSelection();
    // The "Array Vector" dialog of the nine vector values.
    void ArrayVectorDialog();
    // When any of the nine values differs from its setting: one undo step
    // setting all nine. False when nothing changed.
    bool ApplyArrayVector(const float values[9]);

    static void FuncHookType(void* owner, void* argument);
    static void FuncHookButton(void* owner, void* argument);
    static void FuncHookArrayVector(void* owner, void* argument);

    FilterObject_cls* mpCFilterObject;
    int mRowObjShader = -1;
    int mRowPath = -1;
    int mRowAffine = -1;
};

class FilterObject_cls : public FilterBase_cls {
public:
    // "FilterType=" 2, new default data and, with a pane, the panel on it.
    FilterObject_cls(FilterCtrl_cls* list, FilterPanelPain_cls* pane);

    FilterData_cls* GetPCData() override { return mpCFilterData; }
    FilterObjectData_cls* GetPCObjectData() { return static_cast<FilterObjectData_cls*>(mpCFilterData); }

    // The gizmo at t while the root group is visible: the wire cube of the
    // placement, yellow when selected, else green.
    void GLDraw(double t, double unused1, bool unused2);
    // The object of the pass (see above) with the material's shader.
    void GLDrawRealObject(int frame, double t, int lights, bool copyPass);
    // The include text of an imported mesh (see PovObjectMesh_cls); "" for
    // the other kinds.
    wxString GetStrPovInclude();
    // The object block of the pass; "" while disabled or in the other pass.
    wxString GetStrPovRealObject(double t, const wxString& copyTranslate, bool copyPass,
                                 const wxString& indent);
    // Shows the material in the material editor.
    void OnSelected();
};
