#include "renderer/meshes/MeshRayTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace meshraytest
{
using Kernel = bool (*)(const MeshRayIndices&, u32, u32, const MeshRayVertices&, MeshRayTestState&);

struct KernelKind
{
    const char* name;
    bool packed;
    bool twoSided;
    Kernel kernel;
};

const KernelKind kKernels[] = {
    {"float", false, false, &RayTestTrianglesFloat},
    {"float two-sided", false, true, &RayTestTrianglesFloatTwoSided},
    {"packed", true, false, &RayTestTrianglesPacked},
    {"packed two-sided", true, true, &RayTestTrianglesPackedTwoSided},
};

// Packed positions decode with this pair. The plane z = 1 stores 0 and
// decodes exactly; other values come back within 8 / 32767.
const Vector kOffset(0.25f, -0.5f, 1.0f, 1.0f);
const Vector kScale(8.0f, 8.0f, 8.0f, 1.0f);

Vector Point(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

i16 Quantise(float normalised)
{
    return static_cast<i16>(normalised < 0.0f ? std::lround(normalised * 32768.0f)
                                              : std::lround(normalised * 32767.0f));
}

// Vertices and triangles in both layouts: 12-byte floats padded to a
// 16-byte stride, and packed 8-byte shorts padded to 12.
struct Mesh
{
    void AddTriangle(const Vector& p, const Vector& q, const Vector& r)
    {
        for (const Vector* corner : {&p, &q, &r})
        {
            indices.push_back(static_cast<u16>(positions.size()));
            positions.push_back(*corner);
        }
    }

    // The bytes of every vertex in the kernel's layout.
    std::vector<u8> Bytes(bool packed) const
    {
        const u32 stride = Stride(packed);
        std::vector<u8> bytes(positions.size() * stride, 0xCD);
        for (size_t i = 0; i < positions.size(); ++i)
        {
            u8* vertex = bytes.data() + i * stride;
            const Vector& p = positions[i];
            if (packed)
            {
                const i16 stored[4] = {Quantise((p.x - kOffset.x) / kScale.x),
                                       Quantise((p.y - kOffset.y) / kScale.y),
                                       Quantise((p.z - kOffset.z) / kScale.z), 0};
                std::memcpy(vertex, stored, sizeof(stored));
            }
            else
            {
                const float stored[3] = {p.x, p.y, p.z};
                std::memcpy(vertex, stored, sizeof(stored));
            }
        }
        return bytes;
    }

    // Triangles (rim i, rim i + 1, centre) around a centre that is the
    // last vertex.
    void AddFan(const std::vector<Vector>& rim, const Vector& centre)
    {
        const u16 first = static_cast<u16>(positions.size());
        const u16 last = static_cast<u16>(first + rim.size());
        positions.insert(positions.end(), rim.begin(), rim.end());
        positions.push_back(centre);
        for (u16 i = first; i + 1 < last; ++i)
            indices.insert(indices.end(), {i, static_cast<u16>(i + 1), last});
    }

    static u32 Stride(bool packed) { return packed ? 12 : 16; }

    // The positions as the kernels should see them: packed ones decoded the
    // plain way.
    std::vector<Vector> Corners(bool packed) const
    {
        if (!packed)
            return positions;
        const std::vector<u8> bytes = Bytes(true);
        std::vector<Vector> corners;
        for (size_t i = 0; i < positions.size(); ++i)
        {
            i16 stored[4];
            std::memcpy(stored, bytes.data() + i * Stride(true), sizeof(stored));
            float decoded[3];
            for (int k = 0; k < 3; ++k)
            {
                const float value = static_cast<float>(stored[k]);
                decoded[k] = (value < 0.0f ? value / 32768.0f : value / 32767.0f) * kScale[k] + kOffset[k];
            }
            corners.push_back(Point(decoded[0], decoded[1], decoded[2]));
        }
        return corners;
    }

    std::vector<Vector> positions;
    std::vector<u16> indices;
};

// Runs `kind` over every triangle of the mesh.
struct KernelRun
{
    KernelRun(const Mesh& mesh, const KernelKind& kind, const Vector& start, const Vector& end,
              bool binary = false)
        : bytes(mesh.Bytes(kind.packed))
    {
        vertices.data = bytes.data();
        vertices.stride = Mesh::Stride(kind.packed);
        vertices.count = static_cast<u32>(mesh.positions.size());
        vertices.decodeOffset = kOffset;
        vertices.decodeScale = kScale;
        indices.data = mesh.indices.data();
        indices.count = static_cast<u32>(mesh.indices.size());
        state.start = start;
        state.direction = (end - start).XYZ0();
        state.stopAtFirstHit = binary;
    }

    bool Test(const KernelKind& kind, u32 firstIndex, u32 triangleCount)
    {
        return kind.kernel(indices, firstIndex, triangleCount, vertices, state);
    }

    std::vector<u8> bytes;
    MeshRayVertices vertices;
    MeshRayIndices indices;
    MeshRayTestState state;
};

// A triangle in the plane z = `z` around the z axis; `facing` winds it so
// that a segment running towards +z meets its front (every s not positive).
void AddCrossing(Mesh& mesh, float z, bool facing)
{
    const Vector p = Point(-1.0f, -1.0f, z);
    const Vector q = Point(0.0f, 1.0f, z);
    const Vector r = Point(1.0f, -1.0f, z);
    if (facing)
        mesh.AddTriangle(p, q, r);
    else
        mesh.AddTriangle(p, r, q);
}

// The plain form of the test, one triangle after the other.
struct PlainResult
{
    bool hit = false;
    float best = 1.0f;
    Vector normal;
};

PlainResult PlainTest(const std::vector<Vector>& positions, const std::vector<u16>& indices,
                      const Vector& start, const Vector& end, bool twoSided, bool binary)
{
    PlainResult result;
    const Vector d = (end - start).XYZ0();
    for (size_t i = 0; i + 3 <= indices.size(); i += 3)
    {
        const Vector corners[3] = {positions[indices[i]], positions[indices[i + 1]],
                                   positions[indices[i + 2]]};
        const Vector a = (corners[0] - start).XYZ0();
        const Vector b = (corners[1] - start).XYZ0();
        const Vector c = (corners[2] - start).XYZ0();
        const float s0 = Vector::Dot3(d, Vector::Cross3(a, b));
        const float s1 = Vector::Dot3(d, Vector::Cross3(b, c));
        const float s2 = Vector::Dot3(d, Vector::Cross3(c, a));
        const bool nonePositive = !(s0 > 0.0f) && !(s1 > 0.0f) && !(s2 > 0.0f);
        const bool allPositive = s0 > 0.0f && s1 > 0.0f && s2 > 0.0f;
        if (!(nonePositive || (twoSided && allPositive)))
            continue;
        const Vector n = Vector::Cross3(corners[2] - corners[0], corners[1] - corners[0]);
        const float t = Vector::Dot3(n, a) / Vector::Dot3(n, d);
        if (!(t >= 0.0f && t <= result.best))
            continue;
        result.hit = true;
        result.normal = n;
        result.best = t;
        if (binary)
            return result;
    }
    return result;
}
} // namespace meshraytest

using namespace meshraytest;

// One triangle at z = 1 and a segment along +z from the origin, per kernel.
TEST(MeshRayTestKernel, DistanceAndWindingDecideAHit)
{
    struct Case
    {
        const char* what;
        float startZ, endZ;
        bool facing;
        bool oneSidedHit, twoSidedHit;
        float t;
    };
    const Case cases[] = {
        {"halfway", 0.0f, 2.0f, true, true, true, 0.5f},
        {"starting exactly on it", 1.0f, 3.0f, true, true, true, 0.0f},
        {"ending exactly on it", 0.0f, 1.0f, true, true, true, 1.0f},
        {"short of it", 0.0f, 0.75f, true, false, false, 0.0f},
        {"behind the start", 2.0f, 4.0f, true, false, false, 0.0f},
        {"wound the other way", 0.0f, 2.0f, false, false, true, 0.5f},
        {"the other way, behind the start", 2.0f, 4.0f, false, false, false, 0.0f},
    };
    for (const KernelKind& kind : kKernels)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
            Mesh mesh;
            AddCrossing(mesh, 1.0f, c.facing);
            KernelRun run(mesh, kind, Point(0.0f, 0.0f, c.startZ), Point(0.0f, 0.0f, c.endZ));
            EXPECT_FALSE(run.Test(kind, 0, 1)) << "only a binary test stops";
            EXPECT_EQ(run.state.tested, 1u);
            const bool expected = kind.twoSided ? c.twoSidedHit : c.oneSidedHit;
            ASSERT_EQ(run.state.hit, expected);
            if (!expected)
            {
                EXPECT_EQ(run.state.best, 1.0f);
                continue;
            }
            EXPECT_NEAR(run.state.best, c.t, 1e-6f);
            // n = (R - P) x (Q - P): along +z for the facing winding.
            EXPECT_EQ(run.state.normal.x, 0.0f);
            EXPECT_EQ(run.state.normal.y, 0.0f);
            EXPECT_NEAR(run.state.normal.z, c.facing ? 4.0f : -4.0f, 1e-3f);
        }
    }
}

// Triangles at z = 1.5 (index 1) and z = 1 (index 6, in the second batch of
// four) along a segment from z = 0 to z = 2.
TEST(MeshRayTestKernel, BinaryStopsAtTheFirstAcceptedTriangleOthersKeepTheNearest)
{
    for (const KernelKind& kind : kKernels)
    {
        SCOPED_TRACE(kind.name);
        Mesh mesh;
        for (int i = 0; i < 8; ++i)
        {
            const float z = i == 1 ? 1.5f : i == 6 ? 1.0f : 3.0f + static_cast<float>(i) * 0.125f;
            AddCrossing(mesh, z, true);
        }
        KernelRun binary(mesh, kind, Point(0.0f, 0.0f, 0.0f), Point(0.0f, 0.0f, 2.0f), true);
        EXPECT_TRUE(binary.Test(kind, 0, 8));
        EXPECT_TRUE(binary.state.hit);
        EXPECT_NEAR(binary.state.best, 0.75f, 1e-4f) << "the first accepted triangle's distance";

        KernelRun nearest(mesh, kind, Point(0.0f, 0.0f, 0.0f), Point(0.0f, 0.0f, 2.0f));
        EXPECT_FALSE(nearest.Test(kind, 0, 8));
        EXPECT_TRUE(nearest.state.hit);
        EXPECT_NEAR(nearest.state.best, 0.5f, 1e-6f);
        EXPECT_EQ(nearest.state.tested, 8u);
    }
}

// Random triangles and segments: every kernel gives what the plain loop
// gives, taking the triangles one after the other (order within a batch of
// four, the best shrinking inside a batch, the triangles after the last
// full batch). In the fan every triangle reads the last vertex, which the
// batches read another way.
TEST(MeshRayTestKernel, KernelsAgreeWithThePlainLoop)
{
    std::mt19937 random(68);
    // Multiples of 1/8 in [-3, 3].
    std::uniform_int_distribution<int> eighths(-24, 24);
    auto randomPoint = [&]
    { return Point(eighths(random) / 8.0f, eighths(random) / 8.0f, eighths(random) / 8.0f); };
    Mesh soup;
    for (int i = 0; i < 203; ++i)
        soup.AddTriangle(randomPoint(), randomPoint(), randomPoint());
    Mesh fan;
    std::vector<Vector> rim;
    for (int i = 0; i < 204; ++i)
        rim.push_back(randomPoint());
    fan.AddFan(rim, randomPoint());

    for (const Mesh* mesh : {&soup, &fan})
    {
        const std::vector<Vector> corners[2] = {mesh->Corners(false), mesh->Corners(true)};
        const u32 triangles = static_cast<u32>(mesh->indices.size() / 3);
        int hits = 0;
        for (const KernelKind& kind : kKernels)
        {
            for (bool binary : {false, true})
            {
                for (int s = 0; s < 200; ++s)
                {
                    const Vector start = randomPoint();
                    const Vector end = randomPoint();
                    KernelRun run(*mesh, kind, start, end, binary);
                    // In two runs, as materials are: the state carries over.
                    // The first ends in three single triangles.
                    const bool stopped = run.Test(kind, 0, 99) || run.Test(kind, 297, triangles - 99);
                    const PlainResult plain =
                        PlainTest(corners[kind.packed], mesh->indices, start, end, kind.twoSided, binary);
                    SCOPED_TRACE(std::string(mesh == &fan ? "fan, " : "soup, ") + kind.name +
                                 (binary ? " binary" : "") + " segment " + std::to_string(s));
                    ASSERT_EQ(run.state.hit, plain.hit);
                    EXPECT_EQ(stopped, binary && plain.hit);
                    EXPECT_EQ(run.state.best, plain.best);
                    EXPECT_EQ(run.state.normal, plain.normal);
                    if (!binary || !plain.hit)
                    {
                        EXPECT_EQ(run.state.tested, triangles);
                    }
                    hits += plain.hit ? 1 : 0;
                }
            }
        }
        EXPECT_GT(hits, 100) << "the segments meet triangles often enough to mean something";
    }
}

TEST(MeshRayTestKernel, RunsReadNothingBeyondTheCopies)
{
    for (const KernelKind& kind : kKernels)
    {
        SCOPED_TRACE(kind.name);
        Mesh mesh;
        AddCrossing(mesh, 1.0f, true);
        AddCrossing(mesh, 1.0f, true);
        const Vector start = Point(0.0f, 0.0f, 0.0f);
        const Vector end = Point(0.0f, 0.0f, 2.0f);

        // A run reaching past the index copy is cut at it: triangle 1 and
        // nothing after.
        KernelRun beyond(mesh, kind, start, end);
        beyond.Test(kind, 3, 1000);
        EXPECT_EQ(beyond.state.tested, 1u);
        EXPECT_TRUE(beyond.state.hit);
        // A run starting past it, or an index count cutting a triangle.
        KernelRun past(mesh, kind, start, end);
        past.Test(kind, 6, 1);
        past.indices.count = 5;
        past.Test(kind, 3, 1);
        EXPECT_EQ(past.state.tested, 0u);

        // A triangle using a vertex beyond the readable ones is skipped.
        KernelRun shortCopy(mesh, kind, start, end);
        shortCopy.vertices.count = 5;
        shortCopy.Test(kind, 0, 2);
        EXPECT_EQ(shortCopy.state.tested, 1u);
        shortCopy.indices.data = nullptr;
        shortCopy.Test(kind, 0, 2);
        EXPECT_EQ(shortCopy.state.tested, 1u) << "no index copy: nothing";

        // A stride shorter than a position would read past the last vertex.
        KernelRun narrow(mesh, kind, start, end);
        narrow.vertices.stride = kind.packed ? 7 : 11;
        narrow.Test(kind, 0, 2);
        EXPECT_EQ(narrow.state.tested, 0u);
        EXPECT_FALSE(narrow.state.hit);
    }
}

TEST(MeshRayTestKernel, PackedPositionsDecodeWithTheMeshPair)
{
    struct Case
    {
        i16 stored;
        float normalised;
    };
    const Case cases[] = {
        {-32768, -1.0f}, {32767, 1.0f}, {0, 0.0f}, {-16384, -0.5f}, {16384, 16384.0f / 32767.0f}};
    for (const Case& c : cases)
    {
        const i16 vertex[4] = {c.stored, c.stored, c.stored, 99};
        const Vector decoded = DecodePackedPosition(reinterpret_cast<const u8*>(vertex), kOffset, kScale);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_FLOAT_EQ(decoded[k], c.normalised * kScale[k] + kOffset[k]) << c.stored;
        }
        EXPECT_EQ(decoded.w, 1.0f);
    }
}
