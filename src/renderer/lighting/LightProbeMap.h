#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

#include <cstddef>

// What a rendering context keeps of the probe lighting it was last given: the
// six ambient-cube colours (-x, +x, -y, +y, -z, +z), the centre they were
// sampled at and the gradients along x, y and z.
struct LightProbeLighting
{
    Vector cube[6];
    Vector centre{0.0f, 0.0f, 0.0f, 0.0f};
    Vector gradients[3];
};

// A scene's baked light probes: a grid of 10-unit cells over the ground in
// four height layers (5, 15, 25 and 35), each cell naming one probe of its
// layer; a probe is six colours. Render thread only.
class LightProbeMap
{
public:
    LightProbeMap() = default;
    ~LightProbeMap() { Clear(); }
    LightProbeMap(const LightProbeMap&) = delete;
    LightProbeMap& operator=(const LightProbeMap&) = delete;

    // Reads "<name><suffix>.lpd" from the "scenes" mount, replacing what the
    // map held. False, with the map empty, when the file is missing, not a
    // probe map or inconsistent.
    bool Load(const char* name, const char* suffix);
    // Reads a whole probe-map file image, replacing what the map held, with
    // the same checks and result as Load (which reads the file whole and
    // hands it here). Logs nothing.
    bool LoadFromMemory(const u8* bytes, size_t size);
    // Empties the map: no cells, bounds (0, 0, 1, 1).
    void Clear();
    bool IsEmpty() const { return m_width == 0 || m_depth == 0; }

    // The trilinear blend of the eight probes around `point` (clamped onto
    // the grid). The map must not be empty.
    void SampleAmbientCube(const Vector& point, Vector (&out)[6]) const;
    // The lighting of `localBox` under `world`; keeps `result` when its
    // centre moved by no more than 0.1 on every axis, unless `force`.
    void ComputeLighting(LightProbeLighting& result, const BoundingBox4& localBox, const Matrix& world,
                         bool force) const;

    u32 GetWidth() const { return m_width; }
    u32 GetDepth() const { return m_depth; }
    // (minimum x, minimum z, maximum x, maximum z).
    const float* GetBounds() const { return m_bounds; }

    static constexpr u32 kLayers = 4;

private:
    enum class FileCheck : u8
    {
        kLoaded,
        kNotAProbeMap, // wrong magic, version or layer count
        kDamaged,      // cut short or inconsistent
        kNoMemory,
    };
    // LoadFromMemory with the reason of a refusal; the map is empty unless
    // the result is kLoaded.
    FileCheck ReadFileImage(const u8* bytes, size_t size);
    // The probe records of the eight corners around `point` (clamped onto
    // the grid) and their trilinear weights, in SampleAmbientCube's corner
    // order. The map must not be empty.
    void FindCorners(const Vector& point, const u8* (&records)[8], float (&weights)[8]) const;

    u32 m_width = 0;
    u32 m_depth = 0;
    float m_bounds[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    u32* m_cells[kLayers] = {};
    u8* m_probes[kLayers] = {};
    u32 m_probeCounts[kLayers] = {};
};
