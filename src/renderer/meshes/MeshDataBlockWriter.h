#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

#include <string>

class MeshMaterial;
class MeshTemplateRenderingData;

// One buffer's description and contents as a mesh data block stores them.
// `vertexFormat` is written for vertex buffers only.
struct MeshBufferRecord
{
    u32 format = 0;
    u32 type = 0;
    u32 usage = 0;
    u32 pool = 0;
    u32 vertexFormat = 0;
    const u8* data = nullptr;
    u32 size = 0;
};

// The texts a material's record holds that a live material derives from its
// loaded resources: the writer asks for them through this interface, so that
// the content tools can write blocks from their sources without a device or
// a resource manager.
class MeshMaterialTexts
{
public:
    virtual ~MeshMaterialTexts() = default;
    virtual void GetShaderTexts(const MeshMaterial& material, std::string& name,
                                std::string& options) const = 0;
    // Empty for a texture slot without a resource.
    virtual std::string GetTextureName(const MeshMaterial& material, u32 textureIndex) const = 0;
};

// Appends a version-61 mesh data block for `data` with the given buffer
// contents (the declarations, counts, presets and switches come from
// `data`). `modeFlags` are the kMeshWrite* flags. False, nothing appended,
// when memory runs out or the block would not read again: a declaration of
// more than 15 elements, a texture or shader text of more than 259 bytes, a
// record with a size but no data, more lines than the line indices hold.
bool WriteMeshDataBlock(Dynarray<u8>& out, const MeshTemplateRenderingData& data,
                        const MeshBufferRecord& vertices, const MeshBufferRecord& triangleIndices,
                        const MeshBufferRecord& lineIndices, const MeshMaterialTexts& texts, u32 modeFlags);
