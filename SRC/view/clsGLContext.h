// clsGLContext.h -- the GL context of a view, which knows its share group.
//
// A context made with another one shares its display lists, textures and
// buffers, and so its share group (ShapeList_cls); one made alone, or with
// a context that is not a GLContext_cls, starts a new group. Making it
// current (through the canvas or the context) enters its group, so that
// the shape lists are built again where lists of an earlier group would be
// called.
//
// GUI thread only.
#pragma once

#include <wx/glcanvas.h>

class GLContext_cls : public wxGLContext {
public:
    explicit GLContext_cls(wxGLCanvas* canvas, const wxGLContext* shared = nullptr);

    bool SetCurrent(const wxGLCanvas& canvas) const override;

    unsigned ShareGroup() const { return mShareGroup; }

private:
    unsigned mShareGroup;
};
