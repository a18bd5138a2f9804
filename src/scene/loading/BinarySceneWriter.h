#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class RTTIPolyBaseClass;
class WalkMap;

// Writes a "BinaryScene" image (BinarySceneFormat.h) section by section with
// the engine's solid serialisers: the data build's scene sources, test
// fixtures and benchmarks use it. Call the sections in file order: layers,
// root, BeginEntities and its records, BeginSets and its sets, the walk map,
// the sequences. Counts are written as given; the caller writes that many
// records. Any thread, one writer per thread.
class BinarySceneWriter
{
public:
    explicit BinarySceneWriter(u32 mode = 0) : m_mode(mode) {}

    // The layer system's block (any object for a test that wants another).
    bool WriteLayers(RTTIPolyBaseClass& layers);
    // The root's block, its own class level only.
    bool WriteRoot(RTTIPolyBaseClass& root);
    void BeginEntities(u32 count);
    // One record; a null entity writes a payload of 0 bytes (the entity
    // keeps its defaults).
    bool WriteEntity(const SimpleGUID& templateGUID, u32 filterBits, RTTIPolyBaseClass* entity);
    // A record with its payload as given: for fixtures that need broken ones.
    void WriteEntityRaw(const SimpleGUID& templateGUID, u32 filterBits, const u8* payload, u32 size);
    void BeginSets(u32 count);
    bool WriteSet(RTTIPolyBaseClass& set);
    // The flag byte, then the block when `walkMap` is not null.
    void WriteWalkMap(const WalkMap* walkMap);
    // The flag byte and a block built from its parts: `tiles` holds
    // width * height flag bytes.
    void WriteWalkMapBlock(u32 width, u32 height, const float origin[4], float tileSize, const u8* tiles);
    // The sequences size and block (none for a null block or size 0).
    void WriteSequences(const u8* block, u32 size);

    void WriteU32(u32 value);
    void WriteU8(u8 value) { WriteBytes(&value, 1); }
    void WriteBytes(const void* bytes, u32 count);

    const Dynarray<u8>& GetImage() const { return m_image; }
    const u8* GetData() const { return m_image.Size() > 0 ? &m_image[0] : nullptr; }
    u32 GetSize() const { return static_cast<u32>(m_image.Size()); }
    // True when memory ran out at some write: the image is then incomplete.
    bool HasFailed() const { return m_failed; }

private:
    bool WriteSizedBlock(RTTIPolyBaseClass& object, u32 mode);
    // Grows the image by `count` bytes; `at` is their start (null for 0).
    bool Extend(u32 count, u8*& at);

    u32 m_mode;
    Dynarray<u8> m_image;
    bool m_failed = false;
};
