#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "rendercore/shaders/ShaderConstantLayout.h"

#include <vector>

// The block classes (update rates) of constant blocks and the register each
// class starts at in its stage's register file.
enum ShaderConstantBlockClass : u32
{
    kShaderBlockPerFrame = 0,    // c0
    kShaderBlockPerObject = 1,   // c46
    kShaderBlockPerDrawCall = 2, // c26
};
inline constexpr u32 kShaderBlockStartRegister[3] = {0, 46, 26};
// Registers each class may fill: per frame c0-c25, per draw call c26-c45,
// per object c46-c65 (bone matrices of skinned meshes follow from c66).
inline constexpr u32 kShaderBlockRegisterCount[3] = {26, 20, 20};

// The declared layouts of every constant block, by block name: the two
// per-frame blocks ("GlobalVertexPerFrame", "GlobalPixelPerFrame") and, per
// prefix (the drawing code a block belongs to, "Mesh", "Font", ...), four
// blocks named prefix + "VertexPerObject", "PixelPerObject",
// "VertexPerDrawCall" or "PixelPerDrawCall".
//
// One renderer-wide instance (GetShaderConstantRegistry), filled by
// DeclareLayouts when the renderer initialises and emptied by Clear when it
// closes, both on the main thread; read-only in between.
class ShaderConstantRegistry
{
public:
    // The four blocks of a prefix record, in this order.
    enum PrefixBlock : u32
    {
        kVertexPerObject = 0,
        kPixelPerObject = 1,
        kVertexPerDrawCall = 2,
        kPixelPerDrawCall = 3,
        kPrefixBlocks = 4,
    };

    struct PrefixRecord
    {
        NameString prefix;
        ShaderConstantLayout layouts[kPrefixBlocks];
    };

    // What a block name says: stage and class, and for the prefix blocks the
    // prefix's length and which of the four it is. False for a name that is
    // no block name (a bare suffix included).
    struct BlockName
    {
        bool vertexStage = false;
        u32 blockClass = kShaderBlockPerFrame;
        u32 prefixLength = 0;
        PrefixBlock prefixBlock = kVertexPerObject;
    };
    static bool ParseBlockName(const char* name, BlockName& parsed);

    // Declares every block layout of the renderer (after emptying the
    // registry, so a second call declares them once).
    void DeclareLayouts();
    // Destroys every prefix record and empties the two per-frame layouts.
    void Clear();

    // The layout of a block, made on demand: the per-frame layout emptied
    // first, or the prefix record's layout (the record created at its sorted
    // position when missing, never emptied). Null for any other name.
    ShaderConstantLayout* GetBlockLayout(const char* name);
    // The same without creating or emptying anything.
    const ShaderConstantLayout* FindBlockLayout(const char* name) const;

    const ShaderConstantLayout& GetVertexPerFrameLayout() const { return m_vertexPerFrame; }
    const ShaderConstantLayout& GetPixelPerFrameLayout() const { return m_pixelPerFrame; }
    // Sorted by prefix (byte order).
    const std::vector<PrefixRecord>& GetPrefixRecords() const { return m_prefixes; }

private:
    // The position of the prefix's record, or where it would be inserted.
    size_t LowerBound(const char* prefix, u32 length) const;

    ShaderConstantLayout m_vertexPerFrame;
    ShaderConstantLayout m_pixelPerFrame;
    std::vector<PrefixRecord> m_prefixes;
};

ShaderConstantRegistry& GetShaderConstantRegistry();
