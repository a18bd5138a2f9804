#pragma once
#include "filesystem/checksum/LittleEndian.h"
#include "platform/Types.h"

#include <array>
#include <string>
#include <vector>

// Builds light-probe map files (".lpd") byte by byte, as the file's table
// lays them out, for tests that need maps of a chosen shape or damage.
// Written independently of the reader and the data build's converter.
struct LightProbeFileBytes
{
    // Six colours of (r, g, b) bytes: -x, +x, -y, +y, -z, +z.
    using Probe = std::array<u8, 18>;
    struct Layer
    {
        std::vector<u32> cells; // x + z * width
        std::vector<Probe> probes;
        // When set, written as the layer's count in place of probes.size().
        bool overrideCount = false;
        u32 count = 0;
    };

    u32 magic = 0x4C504400u;
    u16 version = 4;
    u16 layerCount = 4;
    u16 width = 0;
    u16 depth = 0;
    float bounds[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Layer layers[4];

    // Every side and channel of the probe set to the same byte.
    static Probe Uniform(u8 value)
    {
        Probe probe;
        probe.fill(value);
        return probe;
    }

    std::vector<u8> Bytes() const
    {
        std::vector<u8> out;
        AppendLE32(out, magic);
        AppendLE16(out, version);
        AppendLE16(out, layerCount);
        AppendLE16(out, width);
        AppendLE16(out, depth);
        for (const Layer& layer : layers)
            AppendLE32(out, layer.overrideCount ? layer.count : static_cast<u32>(layer.probes.size()));
        for (float bound : bounds)
            AppendLEFloat(out, bound);
        for (const Layer& layer : layers)
        {
            for (u32 cell : layer.cells)
                AppendLE32(out, cell);
            for (const Probe& probe : layer.probes)
                out.insert(out.end(), probe.begin(), probe.end());
        }
        return out;
    }
    std::string Text() const
    {
        const std::vector<u8> bytes = Bytes();
        return std::string(bytes.begin(), bytes.end());
    }
};
