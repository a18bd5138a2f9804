#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// A sight line test: whether nothing that hides what lies behind it stands
// on the segment from-to in the side view's x/z plane. `passedSeeThrough`
// (may be null) is set true when the clear segment passed an occluder one
// can see through, else left as it is; `hitPoint` (may be null) receives
// where a blocked segment was blocked.
class DravonSightLineTest
{
public:
    virtual ~DravonSightLineTest() = default;
    virtual bool IsClear(const Vector& from, const Vector& to, bool* passedSeeThrough, Vector* hitPoint) = 0;
};

// The bit of a mesh template's "LOS mask" that makes its entities
// see-through occluders for sight: a segment passes them, and says so.
inline constexpr u32 kDravonSeeThroughSightMask = 0x1;

// The dwellers' field of vision and its rendering.
//
// The line test runs over the scene's line-of-sight query
// (EntityManager::LOS): the segment is taken at the depth of its start, so
// that only x and z matter; the parts of game entities (characters, items)
// never hide anything; meshes whose template carries
// kDravonSeeThroughSightMask are see-through; anything else blocks. A
// replacement test (SetLineTest) answers instead, for code that must not
// depend on a scene.
//
// The rest is a least stand-in until the game runs this system: those
// operations only record their call in the game-system call log
// (GameSystemCallLog.h).
//
// Main thread only; the line test is not re-entrant.
class DravonFieldOfVision
{
public:
    // Sets the field of vision up.
    void SetUp();
    // Empties what its rendering holds.
    void ClearRendering();
    // Shuts the field of vision down.
    void ShutDown();

    // The line test (DravonSightLineTest::IsClear); clear without a scene.
    bool LineTest(const Vector& from, const Vector& to, bool* passedSeeThrough = nullptr,
                  Vector* hitPoint = nullptr)
    {
        // Inline: sight asks this for every test point of every candidate.
        if (m_lineTest != nullptr)
            return m_lineTest->IsClear(from, to, passedSeeThrough, hitPoint);
        return SceneLineTest(from, to, passedSeeThrough, hitPoint);
    }
    // The scene's own line test, whatever replacement is set.
    static bool SceneLineTest(const Vector& from, const Vector& to, bool* passedSeeThrough, Vector* hitPoint);
    // `test` (not owned; null: the scene's) answers LineTest from now on.
    // Answers the previous replacement.
    DravonSightLineTest* SetLineTest(DravonSightLineTest* test);

private:
    DravonSightLineTest* m_lineTest = nullptr;
};

// The game's one field of vision, built before main and destroyed at exit.
DravonFieldOfVision& GetDravonFieldOfVision();
