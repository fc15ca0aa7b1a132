// clsPovObjectMesh.h -- the triangle mesh of an object filter: read from a
// POV-Ray mesh2 text file (".pov") or a Wavefront OBJ file (".obj"), drawn
// in OpenGL and written as POV-Ray text.
//
// Mesh files are outside input. Every scan is bounded by the end of the
// buffer; numbers are read in the C conventions, exponents and long
// mantissas included; faces that name a vertex outside the vertex list are
// dropped; counts and byte-offset hints are checked against the file. A
// file that cannot be read or that holds malformed parts is reported once
// (standard error and a message box after the paint); what could be read
// stays, and the path is remembered, so that it is not read again on every
// paint until another path is asked for.
//
// OBJ files: records start at line starts ("v", "vn", "f", "o"; "#"
// comments and every other keyword are skipped); a face keeps the vertex
// indices of its first three corners (texture and normal indices after "/"
// are passed over); negative indices count back from the last vertex read.
// The file is parsed chunk by chunk while it is read (no copy of the whole
// file); numbers are converted in place, plain short decimals and indices
// without std::from_chars but with the same results.
//
// mesh2 files: the word after "#declare" names the mesh; "vertex_vectors",
// "normal_vectors" and "face_indices" are read, other blocks are skipped.
// With the header hints "//normal_start_at=" and "//index_start_at=" (the
// byte offsets of the text after the vertex list and after the normal list,
// as GetMesh2FormatRef writes them) the vertex and normal lists are parsed
// on worker threads while the calling thread reads the faces; without them
// (or with hints that do not fit the file) the lists are read in order.
//
// Drawing needs one normal per vertex: a mesh read with none, or with a
// normal count that differs from its vertex count, gets normals built from
// its faces.
//
// GUI thread only (the mesh2 workers only read the buffer and fill their
// own list while the calling thread waits for them); GLDraw needs a current
// GL context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

class PovRayCtrl_cls;

class PovObjectMesh_cls {
public:
    PovObjectMesh_cls() = default;
    ~PovObjectMesh_cls();
    PovObjectMesh_cls(const PovObjectMesh_cls&) = delete;
    PovObjectMesh_cls& operator=(const PovObjectMesh_cls&) = delete;

    // Reads the file by its extension: ".pov" or ".POV" as mesh2, ".obj" or
    // ".OBJ" as OBJ; any other extension leaves the mesh unchanged. Nothing
    // happens when the path equals the one asked for last.
    void ReadMeshFromFile(const wxString& path);
    void ReadMesh2File(const wxString& path);
    void ReadObjFile(const wxString& path);
    // The whole file into bytes (mesh2 files are read so); false when it
    // cannot be read (bytes then empty). Sets mBufferSize.
    bool GetMemoryBufferFromFile(const wxString& path, std::string& bytes);

    // The parsers on bytes in memory, replacing the mesh; true when nothing
    // was malformed (else mStrError says what was wrong). They neither
    // touch mLoadedPath nor report.
    bool ReadObjBytes(const char* data, size_t size);
    bool ReadMesh2Bytes(const char* data, size_t size);

    // One unit normal per vertex: the mean of the unit normals of the faces
    // around it; (0, 0, 1) for a vertex without faces (faces of zero area
    // give no direction and do not count).
    void ConstructNormalVectors();
    // Empties the four lists and releases their storage.
    void ClearMesh();
    // The triangles with their normals, in batches of 50; nothing without
    // vertices.
    void GLDraw() const;

    // The POV-Ray text that brings the mesh into a scene file: for a mesh2
    // file read without faults an include line of the file, relative to the
    // POV-Ray working folder (mDeclareName is the file's identifier);
    // otherwise the mesh itself as a mesh2 declaration named
    // mStrOwnDeclareName (an empty union without vertices), which
    // mDeclareName then holds.
    wxString GetStrPovInclude();
    // Appends a mesh2 declaration "MESH2OBJ_<name>" with the header hints
    // filled in (byte offsets from the start of the appended text, ten
    // digits), so that the text saved as a file reads back by seeking.
    static void GetMesh2FormatRef(wxString& out, const wxString& name, bool withNormals,
                                  const std::vector<float>& vertex, const std::vector<float>& normal,
                                  const std::vector<uint32_t>& index);

    int GetVertexCount() const { return static_cast<int>(mVertex.size() / 3); }
    int GetTriangleCount() const { return static_cast<int>(mIndex.size() / 3); }
    // The last read found the file and nothing malformed in it.
    bool IsLoadedClean() const { return mbLoaded && mStrError.empty(); }

    std::vector<uint32_t> mIndex;        // three vertex indices per triangle, 0-based
    std::vector<uint32_t> mNormalIndex;  // not filled by the readers; kept empty
    std::vector<float> mVertex;          // x, y, z per vertex
    std::vector<float> mNormal;          // x, y, z per normal
    wxString mLoadedPath;                // the path asked for last ("" none)
    wxString mDeclareName;               // the identifier the scene text names
    wxString mStrOwnDeclareName = "MESH_OBJECT";  // set by the owner, unique per scene
    wxString mStrError;                  // what was wrong with the last file; "" none
    int32_t mBufferSize = 0;
    bool mbLoaded = false;               // the last path could be read

    // The POV-Ray controller, set once by the central controller; null before
    // (include paths are then written as they are).
    static PovRayCtrl_cls* mspCPovRayLink;

private:
    // Reads the path with the parser and reports its faults.
    void ReadWith(const wxString& path, bool mesh2);
    // Reads an OBJ file chunk by chunk; false when it cannot be read (clean
    // then tells whether its text was sound).
    bool ReadObjInChunks(const wxString& path, bool* clean);
    // Empties the mesh and reserves its lists for a text of size bytes.
    void StartObj(size_t size);
    // Notes the faults of an OBJ text and builds its normals; true when none.
    bool FinishObj(bool badNumber, bool badFace);
    // Builds the normals when their count does not fit the vertices.
    void FinishNormals();
};
