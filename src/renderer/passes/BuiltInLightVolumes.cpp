// The closed light volumes: the sphere of point lights, the cone of spot
// lights and the tube of tube lights. Each is a little larger than the
// solid it bounds only where its flat facets cut inside the curve; the
// light pass scales them by the light's range.
#include "renderer/passes/BuiltInMeshGeometry.h"

#include <cmath>

namespace
{
constexpr double kVolumePi = 3.14159265358979323846;
// Sixteen meridians lie 22.5 degrees apart. BuildSphereGeometry writes that step out as pi / 8, so
// a new count needs a new divisor there, or the sphere no longer closes.
constexpr u32 kSphereMeridians = 16;
// Fifteen rings split pole to pole into 16 steps, the pi / 16 in BuildSphereGeometry; the two must
// change together.
constexpr u32 kSphereRings = 15; // vertices per meridian, poles excluded
constexpr u32 kVolumeSegments = 128;

BuiltInVertex VolumeVertex(double x, double y, double z)
{
    return BuiltInVertex{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// Narrows to 16 bits without a check, so a mesh must stay within 65,536 vertices. The highest
// index here is 257, the tube's far centre.
void VolumeTriangle(std::vector<u16>& indices, u32 a, u32 b, u32 c)
{
    indices.push_back(static_cast<u16>(a));
    indices.push_back(static_cast<u16>(b));
    indices.push_back(static_cast<u16>(c));
}

void VolumeLine(std::vector<u16>& indices, u32 a, u32 b)
{
    indices.push_back(static_cast<u16>(a));
    indices.push_back(static_cast<u16>(b));
}
} // namespace

// Ring k (from 0) of meridian m is vertex 2 + 15 * m + k, after the two poles: m = 3, k = 4 is
// vertex 51. The index loops rely on that order.
BuiltInMeshGeometry BuildSphereGeometry()
{
    BuiltInMeshGeometry mesh;
    mesh.vertices.reserve(2 + kSphereMeridians * kSphereRings);
    mesh.vertices.push_back(VolumeVertex(0.0, -1.0, 0.0));
    mesh.vertices.push_back(VolumeVertex(0.0, 1.0, 0.0));
    for (u32 m = 0; m < kSphereMeridians; ++m)
    {
        const double angle = m * kVolumePi / 8.0;
        for (u32 k = 1; k <= kSphereRings; ++k)
        {
            // The latitude runs from -78.75 degrees at k = 1 through the equator at k = 8 to
            // +78.75 at k = 15. k = 0 and 16 would be the poles, which are stored once each.
            const double y = std::sin(k * kVolumePi / 16.0 - kVolumePi / 2.0);
            const double r = std::sqrt(1.0 - y * y);
            mesh.vertices.push_back(VolumeVertex(r * std::cos(angle), y, r * std::sin(angle)));
        }
    }
    for (u32 m = 0; m < kSphereMeridians; ++m)
    {
        const u32 b = 2 + kSphereRings * m;
        // The modulo closes the sphere: for m = 15, b is 227 and n is 2, the first meridian again.
        const u32 n = 2 + kSphereRings * ((m + 1) % kSphereMeridians);
        VolumeTriangle(mesh.triangleIndices, 0, n, b);
        // Fifteen vertices leave 14 gaps, each a quad of two triangles. The vertex order keeps
        // every normal pointing inward; swapping two indices would break the light pass's culling.
        for (u32 k = 0; k + 1 < kSphereRings; ++k)
        {
            VolumeTriangle(mesh.triangleIndices, b + k + 1, b + k, n + k);
            VolumeTriangle(mesh.triangleIndices, b + k + 1, n + k, n + k + 1);
        }
        VolumeTriangle(mesh.triangleIndices, 1, b + kSphereRings - 1, n + kSphereRings - 1);

        VolumeLine(mesh.lineIndices, 0, b);
        for (u32 k = 0; k + 1 < kSphereRings; ++k)
            VolumeLine(mesh.lineIndices, b + k, b + k + 1);
        VolumeLine(mesh.lineIndices, b + kSphereRings - 1, 1);
        for (u32 k = 0; k < kSphereRings; ++k)
            VolumeLine(mesh.lineIndices, b + k, n + k);
    }
    return mesh;
}

BuiltInMeshGeometry BuildConeGeometry()
{
    BuiltInMeshGeometry mesh;
    mesh.vertices.reserve(kVolumeSegments + 2);
    mesh.vertices.push_back(VolumeVertex(0.0, 0.0, 0.0));
    for (u32 i = 0; i < kVolumeSegments; ++i)
    {
        const double angle = i * 2.0 * kVolumePi / kVolumeSegments;
        mesh.vertices.push_back(VolumeVertex(std::cos(angle), std::sin(angle), 1.0));
    }
    const u32 baseCentre = kVolumeSegments + 1;
    mesh.vertices.push_back(VolumeVertex(0.0, 0.0, 1.0));
    for (u32 j = 0; j < kVolumeSegments; ++j)
    {
        // Rim vertices are 1 to 128, so the 1 is added after the modulo: j = 127 gives 1, not the
        // apex at 0.
        const u32 next = (j + 1) % kVolumeSegments + 1;
        VolumeTriangle(mesh.triangleIndices, 0, j + 1, next);
        // The base disc closes the cone at z = 1, its normals facing the apex.
        VolumeTriangle(mesh.triangleIndices, j + 1, baseCentre, next);
    }
    return mesh;
}

BuiltInMeshGeometry BuildTubeGeometry()
{
    BuiltInMeshGeometry mesh;
    mesh.vertices.reserve(2 * kVolumeSegments + 2);
    for (u32 j = 0; j < kVolumeSegments; ++j)
    {
        const double angle = j * 2.0 * kVolumePi / kVolumeSegments;
        mesh.vertices.push_back(VolumeVertex(std::cos(angle), std::sin(angle), -1.0));
        mesh.vertices.push_back(VolumeVertex(std::cos(angle), std::sin(angle), 1.0));
    }
    const u32 nearCentre = 2 * kVolumeSegments;
    const u32 farCentre = nearCentre + 1;
    mesh.vertices.push_back(VolumeVertex(0.0, 0.0, -1.0));
    mesh.vertices.push_back(VolumeVertex(0.0, 0.0, 1.0));
    for (u32 j = 0; j < kVolumeSegments; ++j)
    {
        // Even indices are the ring at z = -1, odd ones the ring at z = 1. For j = 127 this wraps
        // to 0.
        const u32 n = 2 * ((j + 1) % kVolumeSegments);
        VolumeTriangle(mesh.triangleIndices, 2 * j, 2 * j + 1, n);
        VolumeTriangle(mesh.triangleIndices, n, 2 * j + 1, n + 1);
        VolumeTriangle(mesh.triangleIndices, 2 * j, n, nearCentre);
        // The far cap runs in the opposite order to the near one, so that both face inward.
        VolumeTriangle(mesh.triangleIndices, 2 * j + 1, farCentre, n + 1);

        if (j % 8 == 0)
            VolumeLine(mesh.lineIndices, 2 * j, 2 * j + 1);
        VolumeLine(mesh.lineIndices, 2 * j, n);
        VolumeLine(mesh.lineIndices, 2 * j + 1, n + 1);
    }
    return mesh;
}
