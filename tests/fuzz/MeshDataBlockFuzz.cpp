// Feeds arbitrary bytes to the mesh data block reader without a renderer:
// the whole input at the current data version, and the input after its
// first byte at the version that byte names. Nothing may be read past the
// input. An accepted block holds what the drawing and ray-test code rely
// on: declarations with their end marker, an index copy of the index data's
// length, material ranges inside it, a collision copy of a known format.
//
// With VX_FUZZ_WRITE_SEED set, writes seed blocks (the tests' small mesh at
// versions 61, 40 and 8, each after its version byte) to files named by that
// path plus a suffix and exits: scripts/fuzz uses them as the seed corpus.
#include "../renderer/meshes/OldMeshBlock.h"
#include "reflection/SolidStream.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void WriteSeeds(const char* path)
{
    for (u32 version : {61u, 40u, 8u})
    {
        meshblocktest::OldMeshBlock block;
        block.version = version;
        block.declarationCount = 2;
        std::vector<u8> bytes = block.Build();
        bytes.insert(bytes.begin(), static_cast<u8>(version));
        const std::string name = std::string(path) + "_v" + std::to_string(version);
        FILE* file = std::fopen(name.c_str(), "wb");
        if (file == nullptr)
            std::exit(1);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    std::exit(0);
}

void CheckLoaded(const MeshTemplateRenderingData& data)
{
    for (const VertexDeclarationDesc* declaration :
         {&data.m_vertexDeclarationDesc, &data.m_instancingDeclarationDesc})
    {
        if (declaration->elements[VertexDeclarationDesc::kMaxElements - 1].type != 17)
            __builtin_trap();
    }
    if ((data.m_collisionIndices == nullptr) != (data.m_collisionIndexCount == 0))
        __builtin_trap();
    if (data.m_collisionIndexCount != data.m_triangleIndexDescription.size / 2)
        __builtin_trap();
    const u32 stride = data.m_collisionVertexStride;
    if (stride != 0 && stride != 8 && stride != 12 && stride != 16 && stride != 20)
        __builtin_trap();
    if ((data.m_collisionVertices == nullptr) != (stride == 0))
        __builtin_trap();
    if (data.m_boneCount > kMaxSkinningBones)
        __builtin_trap();
    for (const MeshShaderPreset& preset : data.m_shaderPresets)
    {
        for (const MeshMaterial& material : preset.m_materials)
        {
            if (u64(material.m_firstIndex) + u64(material.m_triangleCount) * 3 > data.m_collisionIndexCount)
                __builtin_trap();
        }
    }
    // The system copies are read whole: a sanitizer catches a short one.
    u32 sum = 0;
    for (u32 i = 0; i < data.m_collisionIndexCount; ++i)
        sum += data.m_collisionIndices[i];
    for (u32 i = 0; i < data.m_collisionVertexCount * stride; ++i)
        sum += data.m_collisionVertices[i];
    if (sum == 0xFFFFFFFFu)
        std::printf("%u\n", sum);
}

void ReadOne(const std::vector<u8>& bytes, u32 version)
{
    auto* data = new MeshTemplateRenderingData();
    SolidReader reader(bytes.empty() ? nullptr : bytes.data(), static_cast<u32>(bytes.size()), 0);
    const bool read = data->LoadBinary(reader, version, "Fuzz");
    if (reader.GetPosition() > bytes.size())
        __builtin_trap();
    if (read)
        CheckLoaded(*data);
    // Without a render thread the retirement runs here.
    data->Destroy(true, false);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // Private copies, so reading past the input is caught by the sanitizer.
    ReadOne(std::vector<u8>(data, data + size), kMeshDataVersion);
    if (size > 0)
        ReadOne(std::vector<u8>(data + 1, data + size), data[0]);
    return 0;
}
