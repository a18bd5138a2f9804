#pragma once
#include "resources/Resource.h"
#include "resources/animation/AnimationData.h"

// An animation (resource type 2): "Animations/<name>.bin", read on whichever
// thread loads it into an AnimationData kept with the resource. A failed load
// leaves the data empty; the resource still ends loaded (see Resource).
//
// File header, little-endian: u32 magic 0xA3B9550F, u32 version, 8 bytes
// kept unchanged and not interpreted; the body follows (AnimationData::Read).
class ResourceAnimation final : public Resource
{
public:
    static constexpr u32 kMagic = 0xA3B9550F;
    static constexpr const char* kFolder = "Animations";
    static constexpr const char* kExtension = "bin";
    static constexpr u32 kHeaderSize = 16;
    static constexpr u32 kHeaderExtraSize = 8;

    explicit ResourceAnimation(const char* name) : Resource(name) {}

    u32 GetResourceType() const override { return kResourceAnimation; }
    bool _Load() override;
    void Preheat() override;

    // Content made in memory (tests, benches, tools): reads `body` as the
    // part of a file of `version` after its header, with the checks of a
    // load, and marks the resource loaded with no reference taken. Only
    // before a pool holds the resource. False, logged, with no data.
    bool ReadBodyFromMemory(const u8* body, u32 size, u32 version);

    const AnimationData& GetAnimationData() const { return m_data; }
    const u8* GetHeaderExtra() const { return m_headerExtra; }
    u32 GetVersion() const { return m_version; }

private:
    AnimationData m_data;
    u8 m_headerExtra[kHeaderExtraSize] = {};
    u32 m_version = 0;
};
