// Fuzz target of the mesh files of object filters: the first byte chooses
// the reader (even: OBJ, odd: mesh2), the rest is the file's bytes. The
// mesh read must name only vertices it holds and have one normal per
// vertex; its POV-Ray text is made, and for mesh2 input the writer's text
// of the mesh must read back to the same mesh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <wx/string.h>

#include "FuzzSupport.h"
#include "scene/clsPovObjectMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    if (size == 0) return 0;
    const bool mesh2 = (data[0] & 1) != 0;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    PovObjectMesh_cls mesh;
    if (mesh2)
        mesh.ReadMesh2Bytes(bytes, size - 1);
    else
        mesh.ReadObjBytes(bytes, size - 1);
    const size_t vertices = mesh.mVertex.size() / 3;
    if (mesh.mVertex.size() % 3 != 0 || mesh.mIndex.size() % 3 != 0) std::abort();
    for (uint32_t i : mesh.mIndex)
        if (i >= vertices) std::abort();
    if (mesh.mNormal.size() != mesh.mVertex.size()) std::abort();
    (void)mesh.GetStrPovInclude();
    if (mesh2 && vertices > 0) {
        wxString text;
        PovObjectMesh_cls::GetMesh2FormatRef(text, "F", true, mesh.mVertex, mesh.mNormal, mesh.mIndex);
        const wxScopedCharBuffer utf8 = text.utf8_str();
        PovObjectMesh_cls again;
        if (!again.ReadMesh2Bytes(utf8.data(), utf8.length())) std::abort();
        if (again.mIndex != mesh.mIndex || again.GetVertexCount() != mesh.GetVertexCount()) std::abort();
    }
    return 0;
}
