#pragma once
#include "platform/Types.h"
#include "renderer/meshes/MeshMaterial.h"

#include <string>
#include <vector>

class MeshHierarchy;

// Meshes of mesh templates from readable side files. A mesh template source
// "<name>.template" may have "<name>.mesh" beside it: UTF-8 text, one
// statement a line, "#" starts a comment. Lengths are metres, the Y axis
// points up, and a triangle's front is the side from which its corners run
// clockwise (the side the renderer draws and line-of-sight tests hit).
//
//     layout position normal texcoord skin    vertex elements, in this order
//     bones 13                                skinning matrices (optional)
//
//     part Body                               a named run of triangles
//     box -0.4 0 -0.4  0.4 0.8 0.4            min x y z, max x y z
//     cylinder 0 0 0  0.3 0.9 12              base centre x y z, radius,
//                                             height, sides (3 to 64)
//     v 0 0 0  0 1 0  0 0                     x y z, normal x y z, u v
//     tri 0 1 2                               corners, numbered from the
//     edge 0 1                                part's first vertex
//
//     preset Default                          a named shader preset
//     material Body                           a material drawing one part
//     shader MeshSolid                        ...and its statements
//
//     skinning Rigid 0 1                      a skinning preset: one switch
//                                             per material of a preset
//     outlines on                             the mesh-level switches
//
// Layout: "position" (three f32) is required; "normal" (three f32),
// "texcoord" (two f32) and "skin" (four blend-index bytes, then four weight
// bytes) are optional; the vertex data holds the elements in the order given.
// Without a layout line: position normal texcoord.
//
// Geometry belongs to the part of the last "part" line. Boxes give each face
// its own four vertices (flat normals, texture coordinates 0 to 1 across the
// face) and their twelve edges; cylinders stand on the Y axis through their
// base centre with smooth sides, flat caps and their two rims as edges. Any
// geometry line may end with "bone NAME [weight NAME weight ...]": up to four
// bones of the template's skeleton (those with a palette index), weights
// summing to 1 (a single bone needs none). Every vertex of a layout with
// "skin" needs a bone; other layouts take none.
//
// Bones: the number of skinning matrices the mesh is drawn with, at most 64
// (the shaders' limit), at most the skeleton's palette entries (the entity
// draws with that palette) and above every palette index the vertices use.
// Without the line: the skeleton's palette size for a layout with "skin",
// else 0.
//
// Material statements (each material draws its part's triangles; parts must
// be defined before a material names them):
//     shader NAME              shader family (default "MeshSolid")
//     options WORD ...         shader option words
//     category C               gbuffer (default), forward or solid
//     flags WORD ...           noshadow, hidden (drawn in no scene pass),
//                              drift, refraction, colorvariation, nowalkmap,
//                              or a number (0x... for hexadecimal), ORed in
//     blend MODE               opaque (default), alpha, additive,
//                              additivealpha, inverse, subtract, multiply,
//                              darken, minimum, or the mode's number
//     cull MODE                ccw (default: back faces are dropped), cw,
//                              none
//     depthbias F              depthwrite auto|off|on     depthread on|off
//     texture STAGE NAME [clampu] [clampv] [clamp] [point|bilinear|
//                              trilinear|keep] [linear]   (default: wrap,
//                              bilinear, colour texture)
//     color R G B A            the material colour
//     pixel N X Y Z W          vector N (0 to 10) of the pixel constants
//     distortion X Y Z W       vector 0 of the vertex constants
//     uvscale U V   uvoffset U V   uvdrift U V   (a drift turns "drift" on)
//     frames ACROSS DOWN TIME  texture frame animation
//     randomcolor R G B A      target of the entity's colour variation
//                              (turns "colorvariation" on)
//     outline N                outline channel 1 to 4 (0: none)
//     attach BONE              follows the bone rigidly, unskinned
//     scalars A B   exponent E   value N
// A material of a layout with "skin" is skinned unless it is attached.
//
// Mesh-level switches ("on" or "off"): outlines (off), shadows (on), probes
// (lit by light probes, off), contextflag (off). The pass switches follow the
// materials' categories.
namespace databuild
{
constexpr const char* kMeshSourceExtension = ".mesh";

// A material's default cull mode: the device's cull-table index that drops
// counter-clockwise triangles, the backs of the clockwise fronts.
constexpr u8 kMeshSourceCullBackFaces = 2;

// The shaders skin with at most this many matrices.
constexpr u32 kMaxMeshSourceBones = 64;

enum class MeshSourceElement : u8
{
    Position,
    Normal,
    TexCoord,
    Skin,
};

struct MeshSourceVertex
{
    float position[3] = {};
    float normal[3] = {};
    float uv[2] = {};
    // Palette indices and weights (the weights sum to 255) when skinned.
    u8 bones[4] = {};
    u8 weights[4] = {};
    bool skinned = false;
};

// A run of triangles: indices firstIndex .. firstIndex + 3 x triangleCount.
struct MeshSourcePart
{
    std::string name;
    u32 firstIndex = 0;
    u32 triangleCount = 0;
};

struct MeshSourceMaterial
{
    i32 part = -1;
    std::string shaderName = "MeshSolid";
    std::string options;
    // One per entry of material.m_textures.
    std::vector<std::string> textureNames;
    // Every other field (no resources); first index and triangle count are
    // the part's, set by the conversion.
    MeshMaterial material;
};

struct MeshSourcePreset
{
    std::string name;
    std::vector<MeshSourceMaterial> materials;
};

struct MeshSourceSkinning
{
    std::string name;
    std::vector<u8> switches;
};

struct MeshSource
{
    std::vector<MeshSourceElement> layout;
    std::vector<MeshSourceVertex> vertices;
    // Three per triangle, two per edge; vertex numbers of the whole mesh.
    std::vector<u16> triangles;
    std::vector<u16> edges;
    std::vector<MeshSourcePart> parts;
    std::vector<MeshSourcePreset> presets;
    std::vector<MeshSourceSkinning> skinningPresets;
    u32 boneCount = 0;
    u8 hasOutlines = 0;
    u8 castsShadows = 1;
    u8 litByLightProbes = 0;
    u8 contextFlag40 = 0;

    bool HasElement(MeshSourceElement element) const;
};

bool IsMeshSource(const std::string& pathInMount);

// Reads a mesh source. `skeleton` (may be null) names the bones. False, with
// `error` naming `sourceName` and the line, for a statement that does not
// parse or is out of place, an unknown bone or part, a name used twice,
// weights that do not sum to 1, a skinned layout's vertex without a bone or
// a bone in another layout, more than 65,536 vertices or 64 bones; and, for
// the whole source, no triangles, no preset, a preset without materials, a
// part without triangles or more bones than the skeleton's palette holds.
bool ReadMeshSource(const std::string& text, const std::string& sourceName, const MeshHierarchy* skeleton,
                    MeshSource& source, std::string& error);
} // namespace databuild
