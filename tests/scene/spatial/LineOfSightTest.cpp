#include "scene/spatial/LineOfSight.h"

#include "GridTestScene.h"
#include "scene/entities/EntityConstants.h"
#include "scene/mesh/MeshEntityScene.h"
#include "scene/spatial/LOSCandidateArray.h"
#include "scene/spatial/LOSResult.h"
#include "scene/spatial/SegmentCellWalk.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using gridtest::GridScene;

namespace
{
constexpr const char* kStartOutside = "LOS check must begin in a point within the scene bounds";

Vector SightPoint(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

// Points pass through entity matrices and their inverses: equal within
// float rounding, all four components.
void ExpectVector(const Vector& actual, const Vector& expected)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

// Blocks every segment that enters its local bounds (the default 2 x 2 x 2
// box). The hit it reports lies `HitAlong` along the segment from its start
// (a shape somewhere inside the box), or where the segment enters the box
// when negative; the normal is `Normal`, of any length.
class BoxBlocker : public Entity
{
public:
    bool TestLOS(const Vector& from, const Vector& to, u32 flags, u32 mask, LOSResult& result) override
    {
        ++Asked;
        LastFlags = flags;
        LastMask = mask;
        Vector localFrom = from;
        Vector localTo = to;
        localFrom.Transform3D(GetInversedGlobalLocationMatrix());
        localTo.Transform3D(GetInversedGlobalLocationMatrix());
        Vector hit(0.0f, 0.0f, 0.0f, 1.0f);
        if (!GetLocalBounds().CollidesWithSegment3D(localFrom, localTo, hit))
            return true;
        hit.Transform3D(GetGlobalLocationMatrix());
        if (HitAlong >= 0.0f)
            hit = from + Vector::Normalized3(to - from) * HitAlong;
        result.Result = LOSRESULT_ENTITY;
        result.Entity = this;
        result.Point = hit;
        result.Normal = Normal;
        return false;
    }

    int Asked = 0;
    u32 LastFlags = 0;
    u32 LastMask = 0;
    float HitAlong = -1.0f;
    Vector Normal{3.0f, 0.0f, -4.0f, 0.0f};
};

BoxBlocker* PlaceBlocker(GridScene& scene, const Vector& position)
{
    auto* blocker = new BoxBlocker();
    scene.Entities.push_back(blocker);
    scene.MoveTo(*blocker, position);
    return blocker;
}

// A line-of-sight query over a 100 x 100 grid of 10 x 10 cells along the
// line z = 50 (or any segment), with its own candidate buffer.
class LineOfSight : public ::testing::Test
{
protected:
    bool Query(const Vector& from, const Vector& to, u32 flags = 0, const Entity* ignored1 = nullptr,
               const Entity* ignored2 = nullptr)
    {
        Result = LOSResult{};
        Result.Point = SightPoint(-1.0f, -1.0f, -1.0f);
        return TestLineOfSight(Scene.Grid, Candidates, from, to, flags, Result, 0x30, ignored1, ignored2);
    }

    GridScene Scene;
    LOSCandidateArray Candidates;
    LOSResult Result;
    const Vector From = SightPoint(5.0f, 0.0f, 50.0f);
    const Vector To = SightPoint(95.0f, 0.0f, 50.0f);
};

using Cells = std::vector<std::pair<i32, i32>>;

Cells WalkedCells(const EntityGrid& grid, const Vector& from, const Vector& to)
{
    SegmentCellWalk walk(grid, from, to);
    Cells cells;
    if (!walk.StartsInGrid())
        return cells;
    do
        cells.emplace_back(walk.X(), walk.Z());
    while (walk.Next());
    return cells;
}
} // namespace

TEST(SegmentCellWalk, VisitsTheCellsTheSegmentCrossesInOrder)
{
    struct Case
    {
        const char* what;
        Vector from, to;
        Cells cells;
    };
    const Case cases[] = {
        {"inside one cell", SightPoint(12, 0, 12), SightPoint(18, 5, 17), {{1, 1}}},
        {"vertical", SightPoint(55, -9, 55), SightPoint(55, 9, 55), {{5, 5}}},
        {"along +X", SightPoint(5, 0, 5), SightPoint(35, 0, 5), {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"along -Z", SightPoint(5, 0, 35), SightPoint(5, 0, 5), {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        // Leaves (0, 0) through its X side, (1, 0) through its Z side, then
        // runs along the end row.
        {"shallow diagonal", SightPoint(5, 0, 5), SightPoint(25, 0, 14), {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
        {"steep diagonal backwards", SightPoint(25, 0, 25), SightPoint(16, 0, 5), {{2, 2}, {2, 1}, {1, 1}, {1, 0}}},
        // Through the corners: the X side first on every tie.
        {"through corners", SightPoint(5, 0, 5), SightPoint(25, 0, 25), {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}},
        {"ends on a cell side", SightPoint(5, 0, 5), SightPoint(20, 0, 5), {{0, 0}, {1, 0}}},
        {"leaves the grid", SightPoint(85, 0, 5), SightPoint(130, 0, 5), {{8, 0}, {9, 0}}},
        {"starts outside", SightPoint(-5, 0, 5), SightPoint(30, 0, 5), {}},
    };
    GridScene scene;
    for (const Case& c : cases)
        EXPECT_EQ(WalkedCells(scene.Grid, c.from, c.to), c.cells) << c.what;
}

TEST_F(LineOfSight, StartOutsideTheGridIsLoggedAndClear)
{
    PlaceBlocker(Scene, SightPoint(50, 0, 50));
    LogCapture log;
    EXPECT_TRUE(Query(SightPoint(-5, 0, 50), To));
    EXPECT_EQ(log.Count(kStartOutside), 1);
    EXPECT_EQ(Result.Result, LOSRESULT_NONE);
    EXPECT_EQ(Result.Entity, nullptr);
    EXPECT_FALSE(Candidates.IsTaken()) << "the buffer is given back";
}

TEST_F(LineOfSight, NearestBlockerWinsWithAUnitNormalAndLaterBoxesAreNotAsked)
{
    BoxBlocker* farther = PlaceBlocker(Scene, SightPoint(60, 0, 50));
    BoxBlocker* nearer = PlaceBlocker(Scene, SightPoint(30, 0, 50));
    EXPECT_FALSE(Query(From, To, LOSFLAG_EXACT));
    EXPECT_EQ(Result.Result, LOSRESULT_ENTITY);
    EXPECT_EQ(Result.Entity, nearer);
    ExpectVector(Result.Point, SightPoint(29, 0, 50));
    ExpectVector(Result.Normal, Vector(0.6f, 0.0f, -0.8f, 0.0f));
    EXPECT_EQ(nearer->LastFlags, LOSFLAG_EXACT);
    EXPECT_EQ(nearer->LastMask, 0x30u);
    EXPECT_EQ(farther->Asked, 0) << "the best hit lies before its box";
    EXPECT_FALSE(Candidates.IsTaken());
}

// Candidates are asked in the order their boxes are entered; without
// LOSFLAG_BINARY the truly nearest hit wins, with it the first blocker.
TEST_F(LineOfSight, BinaryTakesTheFirstBlockerInEntryOrder)
{
    struct Case
    {
        const char* what;
        Vector firstAt;
        u32 flags;
        bool firstWins;
    };
    const Case cases[] = {
        {"nearest hit", SightPoint(30, 0, 50), 0, false},
        {"binary", SightPoint(30, 0, 50), LOSFLAG_BINARY, true},
        // The start lies in this box: entry fraction 0, asked first.
        {"box around the start, binary", SightPoint(5.5f, 0, 50), LOSFLAG_BINARY, true},
        {"box around the start, nearest hit", SightPoint(5.5f, 0, 50), 0, false},
    };
    for (const Case& c : cases)
    {
        GridScene scene;
        BoxBlocker* first = PlaceBlocker(scene, c.firstAt);
        // Its shape lies deep inside: the hit is reported beyond the second.
        first->HitAlong = 60.0f;
        BoxBlocker* second = PlaceBlocker(scene, SightPoint(50, 0, 50));
        LOSCandidateArray candidates;
        LOSResult result;
        EXPECT_FALSE(TestLineOfSight(scene.Grid, candidates, From, To, c.flags, result, 0, nullptr, nullptr))
            << c.what;
        EXPECT_EQ(result.Entity, c.firstWins ? static_cast<Entity*>(first) : second) << c.what;
        EXPECT_EQ(first->Asked, 1) << c.what;
    }
}

TEST_F(LineOfSight, IgnoredAndUnlistedEntitiesAndPlainEntitiesLetTheSegmentPass)
{
    Scene.Place(SightPoint(20, 0, 50));
    BoxBlocker* ignoredFirst = PlaceBlocker(Scene, SightPoint(30, 0, 50));
    BoxBlocker* ignoredSecond = PlaceBlocker(Scene, SightPoint(40, 0, 50));
    std::vector<BoxBlocker*> unlisted;
    for (u32 flag : {kEntityFlagNoQueryEntry, ENTITYFLAG_DISABLE_UPDATE})
    {
        BoxBlocker* blocker = PlaceBlocker(Scene, SightPoint(50, 0, 50));
        blocker->SetFlags(flag);
        Scene.MoveTo(*blocker, SightPoint(50, 0, 50));
        unlisted.push_back(blocker);
    }
    EXPECT_TRUE(Query(From, To, 0, ignoredFirst, ignoredSecond));
    EXPECT_EQ(Result.Result, LOSRESULT_NONE);
    EXPECT_EQ(Result.Entity, nullptr);
    EXPECT_EQ(Result.Point, SightPoint(-1, -1, -1)) << "point untouched when clear";
    EXPECT_EQ(ignoredFirst->Asked + ignoredSecond->Asked, 0);
    for (BoxBlocker* blocker : unlisted)
        EXPECT_EQ(blocker->Asked, 0);

    // The same line with nothing ignored is blocked by the first.
    EXPECT_FALSE(Query(From, To));
    EXPECT_EQ(Result.Entity, ignoredFirst);
}

TEST_F(LineOfSight, ZeroLengthAndVerticalSegments)
{
    BoxBlocker* blocker = PlaceBlocker(Scene, SightPoint(50, 0, 50));
    EXPECT_TRUE(Query(SightPoint(50, 0, 50), SightPoint(50, 0, 50)));
    EXPECT_EQ(blocker->Asked, 0) << "a zero-length segment asks no one";

    EXPECT_FALSE(Query(SightPoint(50, 8, 50), SightPoint(50, -8, 50)));
    EXPECT_EQ(Result.Entity, blocker);
    ExpectVector(Result.Point, SightPoint(50, 1, 50));
}

TEST(LOSCandidateArray, AQueryInsideAQueryGetsNoBuffer)
{
    LOSCandidateArray candidates;
    ASSERT_NE(candidates.Take(), nullptr);
    LogCapture log;
    EXPECT_EQ(candidates.Take(), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    candidates.GiveBack();
    EXPECT_NE(candidates.Take(), nullptr);
}

// The manager's query over real mesh entities whose templates collide as
// boxes (the unit box); the mesh reports the segment's direction as its
// normal.
class ManagerLineOfSight : public meshtest::MeshScene
{
protected:
    MeshTemplate* BoxTemplate(u32 losMask)
    {
        MeshTemplate* made = MakeTemplate(meshtest::MakeMeshData({"Default"}));
        EXPECT_TRUE(made->SetPropertyFromString("Rough LOS collision type", "1"));
        EXPECT_TRUE(made->SetPropertyFromString("LOS mask", std::to_string(losMask).c_str()));
        EXPECT_TRUE(made->SetPropertyFromString("Collision bounding box non source", "-1 -1 -1 1 1 1 1 1"));
        return made;
    }
};

TEST_F(ManagerLineOfSight, BoxMeshesBlockUnlessTheMaskExcludesThem)
{
    Place(BoxTemplate(0x1), SightPoint(10, 0, 10));
    MeshEntity* solid = Place(BoxTemplate(0x0), SightPoint(20, 0, 10));
    LOSResult result;
    EXPECT_FALSE(Manager.LOS(SightPoint(0, 0, 10), SightPoint(40, 0, 10), 0, result, 0x1, nullptr, nullptr));
    EXPECT_EQ(result.Entity, solid);
    ExpectVector(result.Point, SightPoint(19, 0, 10));
    ExpectVector(result.Normal, Vector(1.0f, 0.0f, 0.0f, 0.0f));

    EXPECT_TRUE(Manager.LOS(SightPoint(0, 0, 10), SightPoint(40, 0, 10), 0, result, 0x1, solid, nullptr));
    EXPECT_EQ(result.Result, LOSRESULT_NONE);
}
