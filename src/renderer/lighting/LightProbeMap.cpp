#include "renderer/lighting/LightProbeMap.h"

#include "core/log/GameConsole.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/path/LogicalPath.h"
#include "filesystem/stream/FileReader.h"
#include "renderer/lighting/LightProbeMapFile.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace
{
// Cells are 10 world units square; the layers lie at heights 5, 15, 25, 35.
constexpr float kProbeCellScale = 0.1f;
constexpr float kProbeCellSize = 10.0f;
constexpr float kProbeLowestHeight = 5.0f;
constexpr float kProbeHighestHeight = 35.0f;
// A colour byte b stands for b * 2 / 255; sampling reads it from this table
// (byte times the scale, worked out once) instead of converting each time.
constexpr float kProbeByteScale = 0.007843138f;
constexpr std::array<float, 256> MakeProbeByteLight()
{
    std::array<float, 256> light{};
    for (u32 b = 0; b < 256; ++b)
        light[b] = static_cast<float>(b) * kProbeByteScale;
    return light;
}
constexpr std::array<float, 256> kProbeByteLight = MakeProbeByteLight();
// Lighting is kept while the box centre stays this close on every axis.
constexpr float kProbeCacheReach = 0.1f;
// The six side samples lie at 0.7 half-extents from the centre; gradients
// are the difference over 1.4 half-extents.
constexpr float kProbeSideReach = 0.7f;
constexpr float kProbeGradientScale = 0.71428573f;
// Extents below this give no gradient (the difference would be divided by
// next to nothing).
constexpr float kProbeMinimumExtent = 1e-6f;
// Longest "<name><suffix>" the loader takes, as its 260-byte buffer allows.
constexpr size_t kProbeNameBuffer = 260;

constexpr Vector kProbeWhite(1.0f, 1.0f, 1.0f, 1.0f);

// `value` limited to [low, high]; NaN gives `low`, so every result can be
// turned into a cell number.
float ProbeClamp(float value, float low, float high)
{
    return value >= low ? (value <= high ? value : high) : low;
}

// trunc(scaled) limited to [0, last], computed in float first so that no
// out-of-range value is ever converted to an integer.
u32 ProbeCell(float scaled, u32 last)
{
    const float cell = std::trunc(scaled);
    if (!(cell > 0.0f))
        return 0;
    return cell >= static_cast<float>(last) ? last : static_cast<u32>(cell);
}

u32 ProbeNextCell(u32 cell, u32 last)
{
    return cell < last ? cell + 1 : last;
}

u16 ProbeLoad16(const u8* bytes)
{
    return static_cast<u16>(bytes[0] | (bytes[1] << 8));
}

float ProbeLoadFloat(const u8* bytes)
{
    const u32 bits = LoadLE32(bytes);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Byte `offset` of the eight corner records, weighted and summed in corner
// order (one running sum, which stays in a register).
float BlendProbeByte(const u8* const (&records)[8], const float (&weights)[8], u32 offset)
{
    float sum = 0.0f;
    for (u32 corner = 0; corner < 8; ++corner)
        sum += weights[corner] * kProbeByteLight[records[corner][offset]];
    return sum;
}

// Names handed to the loader come from scene data: they must name a file of
// the "scenes" mount, never a host path or one that climbs out of the mount.
bool ProbeNameStaysInMount(const char* name)
{
    if (name[0] == '/' || name[0] == '\\' || IsPhysicalPath(name))
        return false;
    return IsInsideMount(name);
}
} // namespace

bool LightProbeMap::Load(const char* name, const char* suffix)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelResources, "Loading game light probe map %s",
                              name != nullptr ? name : "(null)");
    Clear();
    if (name == nullptr)
        return false;
    const char* tail = suffix != nullptr ? suffix : "";
    char fileName[kProbeNameBuffer];
    const int length = std::snprintf(fileName, sizeof(fileName), "%s%s", name, tail);
    if (length < 0 || static_cast<size_t>(length) >= sizeof(fileName))
    {
        GameConsole::PrintErrorMessage(kChannelResources,
                                       "[LightProbeMap::Load] Name too long, not loaded: %s%s", name, tail);
        return false;
    }
    if (fileName[0] == '\0')
        return false;
    if (!ProbeNameStaysInMount(fileName))
    {
        GameConsole::PrintErrorMessage(kChannelResources,
                                       "[LightProbeMap::Load] Name leaves the %s mount, not loaded: %s",
                                       kLightProbeFileMount, fileName);
        return false;
    }

    FileReader reader;
    if (!reader.OpenData(fileName, kLightProbeFileExtension, kLightProbeFileMount, kFileFlagNone))
        return false;
    // Read whole: one read of the whole entry is what lets a container check
    // a compressed file to its end before anything of it is used.
    const u32 size = reader.GetSize();
    u8* image = new (std::nothrow) u8[size != 0 ? size : 1];
    FileCheck check = FileCheck::kNoMemory;
    if (image != nullptr)
        check = reader.Read(image, size) ? ReadFileImage(image, size) : FileCheck::kDamaged;
    delete[] image;

    switch (check)
    {
    case FileCheck::kLoaded:
        GameConsole::PrintMessage(kLogSuccess, kChannelResources, "Loaded game light probe map (%dx%d)",
                                  static_cast<int>(m_width), static_cast<int>(m_depth));
        return true;
    case FileCheck::kNotAProbeMap:
        return false;
    case FileCheck::kDamaged:
        GameConsole::PrintWarningMessage(
            kChannelResources, "[LightProbeMap::Load] %s.%s is cut short or inconsistent, not loaded",
            fileName, kLightProbeFileExtension);
        return false;
    case FileCheck::kNoMemory:
        GameConsole::PrintErrorMessage(kChannelResources, "[LightProbeMap::Load] Out of memory for %s.%s",
                                       fileName, kLightProbeFileExtension);
        return false;
    }
    return false;
}

bool LightProbeMap::LoadFromMemory(const u8* bytes, size_t size)
{
    return ReadFileImage(bytes, size) == FileCheck::kLoaded;
}

LightProbeMap::FileCheck LightProbeMap::ReadFileImage(const u8* bytes, size_t size)
{
    Clear();
    if (bytes == nullptr || size < kLightProbeFileHeaderBytes)
        return FileCheck::kDamaged;
    if (LoadLE32(bytes) != kLightProbeFileMagic || ProbeLoad16(bytes + 4) != kLightProbeFileVersion ||
        ProbeLoad16(bytes + 6) != kLightProbeFileLayers)
        return FileCheck::kNotAProbeMap;

    const u32 width = ProbeLoad16(bytes + 8);
    const u32 depth = ProbeLoad16(bytes + 10);
    u32 counts[kLayers];
    for (u32 layer = 0; layer < kLayers; ++layer)
        counts[layer] = LoadLE32(bytes + 12 + 4 * layer);
    float bounds[4];
    for (u32 i = 0; i < 4; ++i)
        bounds[i] = ProbeLoadFloat(bytes + 28 + 4 * i);
    // Sampling clamps points between the bounds: they must be an ordered box.
    for (u32 i = 0; i < 4; ++i)
    {
        if (!std::isfinite(bounds[i]))
            return FileCheck::kDamaged;
    }
    if (bounds[0] > bounds[2] || bounds[1] > bounds[3])
        return FileCheck::kDamaged;

    // The whole layout must lie inside the image before anything is
    // allocated: 16-bit sides and 32-bit counts cannot overflow 64 bits.
    const u64 cellCount = u64{width} * depth;
    u64 needed = kLightProbeFileHeaderBytes;
    for (u32 layer = 0; layer < kLayers; ++layer)
        needed += cellCount * 4 + u64{counts[layer]} * kLightProbeRecordBytes;
    if (needed > size)
        return FileCheck::kDamaged;

    const u8* cursor = bytes + kLightProbeFileHeaderBytes;
    for (u32 layer = 0; layer < kLayers; ++layer)
    {
        // Every cell must name a probe of its layer.
        for (u64 cell = 0; cell < cellCount; ++cell)
        {
            if (LoadLE32(cursor + cell * 4) >= counts[layer])
                return FileCheck::kDamaged;
        }
        if (cellCount != 0)
        {
            m_cells[layer] = new (std::nothrow) u32[cellCount];
            if (m_cells[layer] == nullptr)
            {
                Clear();
                return FileCheck::kNoMemory;
            }
            for (u64 cell = 0; cell < cellCount; ++cell)
                m_cells[layer][cell] = LoadLE32(cursor + cell * 4);
        }
        cursor += cellCount * 4;
        const u64 probeBytes = u64{counts[layer]} * kLightProbeRecordBytes;
        if (probeBytes != 0)
        {
            m_probes[layer] = new (std::nothrow) u8[probeBytes];
            if (m_probes[layer] == nullptr)
            {
                Clear();
                return FileCheck::kNoMemory;
            }
            std::memcpy(m_probes[layer], cursor, probeBytes);
        }
        cursor += probeBytes;
        m_probeCounts[layer] = counts[layer];
    }
    m_width = width;
    m_depth = depth;
    std::memcpy(m_bounds, bounds, sizeof(m_bounds));
    return FileCheck::kLoaded;
}

void LightProbeMap::Clear()
{
    for (u32 layer = 0; layer < kLayers; ++layer)
    {
        delete[] m_cells[layer];
        delete[] m_probes[layer];
        m_cells[layer] = nullptr;
        m_probes[layer] = nullptr;
        m_probeCounts[layer] = 0;
    }
    m_width = 0;
    m_depth = 0;
    m_bounds[0] = 0.0f;
    m_bounds[1] = 0.0f;
    m_bounds[2] = 1.0f;
    m_bounds[3] = 1.0f;
}

void LightProbeMap::FindCorners(const Vector& point, const u8* (&records)[8], float (&weights)[8]) const
{
    const float x = ProbeClamp(point.x, m_bounds[0], m_bounds[2]) - m_bounds[0];
    const float z = ProbeClamp(point.z, m_bounds[1], m_bounds[3]) - m_bounds[1];
    const float y = ProbeClamp(point.y, kProbeLowestHeight, kProbeHighestHeight) - kProbeLowestHeight;

    const u32 lastX = m_width - 1;
    const u32 lastZ = m_depth - 1;
    const u32 lastY = kLayers - 1;
    const u32 cx = ProbeCell(x * kProbeCellScale, lastX);
    const u32 cz = ProbeCell(z * kProbeCellScale, lastZ);
    const u32 cy = ProbeCell(y * kProbeCellScale, lastY);

    const float fx = ProbeClamp((x - kProbeCellSize * static_cast<float>(cx)) * kProbeCellScale, 0.0f, 1.0f);
    const float fz = ProbeClamp((z - kProbeCellSize * static_cast<float>(cz)) * kProbeCellScale, 0.0f, 1.0f);
    const float fy = ProbeClamp((y - kProbeCellSize * static_cast<float>(cy)) * kProbeCellScale, 0.0f, 1.0f);

    // Corners (dx, dz, dy) in the order (0,0,0), (1,0,0), (0,1,0), (1,1,0),
    // (0,0,1), (1,0,1), (0,1,1), (1,1,1); a corner's weight is the product of
    // (1 - fx or fx), (1 - fz or fz) and (1 - fy or fy) as its offsets say.
    const u32 x0 = cx;
    const u32 x1 = ProbeNextCell(cx, lastX);
    const u32 row0 = cz * m_width;
    const u32 row1 = ProbeNextCell(cz, lastZ) * m_width;
    const u32 layers[2] = {cy, ProbeNextCell(cy, lastY)};
    const float wxz[4] = {(1.0f - fx) * (1.0f - fz), fx * (1.0f - fz), (1.0f - fx) * fz, fx * fz};
    const float wy[2] = {1.0f - fy, fy};
    for (u32 dy = 0; dy < 2; ++dy)
    {
        const u32* cells = m_cells[layers[dy]];
        const u8* probes = m_probes[layers[dy]];
        const u32 first = dy * 4;
        records[first + 0] = probes + size_t{cells[x0 + row0]} * kLightProbeRecordBytes;
        records[first + 1] = probes + size_t{cells[x1 + row0]} * kLightProbeRecordBytes;
        records[first + 2] = probes + size_t{cells[x0 + row1]} * kLightProbeRecordBytes;
        records[first + 3] = probes + size_t{cells[x1 + row1]} * kLightProbeRecordBytes;
        for (u32 i = 0; i < 4; ++i)
            weights[first + i] = wxz[i] * wy[dy];
    }
}

void LightProbeMap::SampleAmbientCube(const Vector& point, Vector (&out)[6]) const
{
    const u8* records[8];
    float weights[8];
    FindCorners(point, records, weights);
    for (u32 side = 0; side < 6; ++side)
    {
        for (u32 channel = 0; channel < 3; ++channel)
            out[side][static_cast<int>(channel)] = BlendProbeByte(records, weights, side * 3 + channel);
        out[side].w = 0.0f;
    }
}

void LightProbeMap::ComputeLighting(LightProbeLighting& result, const BoundingBox4& localBox,
                                    const Matrix& world, bool force) const
{
    if (IsEmpty())
    {
        for (Vector& colour : result.cube)
            colour = kProbeWhite;
        result.centre = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        for (Vector& gradient : result.gradients)
            gradient = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    Vector centre;
    Vector extent;
    localBox.TransformToCentreExtent(centre, extent, world);
    if (!force && std::fabs(result.centre.x - centre.x) <= kProbeCacheReach &&
        std::fabs(result.centre.y - centre.y) <= kProbeCacheReach &&
        std::fabs(result.centre.z - centre.z) <= kProbeCacheReach)
        return;

    Vector atCentre[6];
    SampleAmbientCube(centre, atCentre);
    // The samples at -x, +x, -y, +y, -z, +z: of these only the +y colour
    // (colour 3) is used, so only it is blended.
    constexpr u32 kUpColour = 3 * 3;
    Vector sideUp[6];
    for (u32 side = 0; side < 6; ++side)
    {
        const int axis = static_cast<int>(side / 2);
        const float direction = (side & 1) != 0 ? 1.0f : -1.0f;
        Vector point = centre;
        point[axis] += kProbeSideReach * extent[axis] * direction;
        const u8* records[8];
        float weights[8];
        FindCorners(point, records, weights);
        sideUp[side] = Vector(BlendProbeByte(records, weights, kUpColour),
                              BlendProbeByte(records, weights, kUpColour + 1),
                              BlendProbeByte(records, weights, kUpColour + 2), 0.0f);
    }

    result.centre = centre;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float reach = extent[axis];
        result.gradients[axis] = reach >= kProbeMinimumExtent ? (sideUp[2 * axis + 1] - sideUp[2 * axis]) *
                                                                    (kProbeGradientScale / reach)
                                                              : Vector(0.0f, 0.0f, 0.0f, 0.0f);
    }
    for (u32 side = 0; side < 6; ++side)
        result.cube[side] = atCentre[side];
}
