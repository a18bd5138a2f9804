/*
 * Runs a table of observer and target set-ups through a single sensor update each and compares the
 * resulting sight list with the expected visibility and point mask. A case starts from common
 * defaults and changes only what it is about; the loop then copies it into the shared
 * configuration, main parameters and line test, builds both characters, updates the observer and
 * destroys them again. Cases are meant to be read in pairs, where one changed value turns the
 * answer.
 */
#include "SensorFixture.h"

#include <initializer_list>

// What one sight update sees, over a table of geometries in the side view's
// x/z plane: the observer stands at the origin looking along +x, its eye in
// the middle of its 1.8 m body (0.9 m up), the cone's apex 1 m behind it.
namespace sensortest
{
namespace
{
// Expected where the target counts as seen as a whole. Three tested points could set no more than
// 0b111.
constexpr u32 kAll = 0xFFFFFFFFu;

// The defaults put a target 8 m ahead of a dweller with a 90-degree cone and three points, and
// expect it unseen. A case that should see the target has to set both `seen` and `mask`.
struct SightCase
{
    const char* name;
    float sightAngle = 90.0f;
    bool omnidirectional = false;
    float fracture = 0.05f;
    i32 points = 3;
    bool snapping = true;
    u32 ownerGroups = DRAVON_GROUP_DWELLER;
    bool ownerBody = true;
    bool ownerDead = false;
    bool ownerClimbing = false;
    float targetX = 8.0f;
    float targetZ = 0.0f;
    float targetDepth = 0.0f;
    std::vector<SensorWall> walls;
    bool seen = false;
    u32 mask = 0;
};

SightCase Case(const char* name)
{
    SightCase c;
    c.name = name;
    return c;
}
} // namespace

using SensorSight = SensorScene;

TEST_F(SensorSight, SeesWhatTheGeometryShows)
{
    std::vector<SightCase> cases;
    {
        SightCase c = Case("cone, in full view");
        c.seen = true;
        // Bit 0 is the top point and bit 2 the lowest. On a target standing at z = 0 the three
        // points lie at 1.71, 0.9 and 0.09 m.
        c.mask = 0b111;
        cases.push_back(c);
    }
    {
        SightCase c = Case("cone, behind the observer");
        c.targetX = -8.0f;
        cases.push_back(c);
    }
    {
        SightCase c = Case("cone, a wall between");
        c.walls = {{4.0f, -10.0f, 10.0f, false}};
        cases.push_back(c);
    }
    {
        SightCase c = Case("cone, the wall hides the top only");
        // Seen from the eye at 0.9 m, the line to the top point passes x = 4 at about 1.3 m and
        // meets the wall, which starts at 1.2 m. The other two lines pass beneath it, so bit 0 is
        // the one missing.
        c.walls = {{4.0f, 1.2f, 10.0f, false}};
        c.seen = true;
        c.mask = 0b110;
        cases.push_back(c);
    }
    {
        SightCase c = Case("cone, one vision point");
        // Only the point count differs from the case in full view, yet the target goes unseen: one
        // unblocked point inside the cone is not enough at this angle.
        c.points = 1;
        cases.push_back(c);
    }
    {
        // The single ray from the apex to the top of a target overhead runs
        // within 15 degrees of vertical, inside a cone of 170 degrees.
        SightCase c = Case("wide cone, one vision point, target overhead");
        // From the apex at x = -1, z = 0.9 to the top point at x = 0.3, z = 7.71 the ray climbs
        // 6.81 m over 1.3 m. That is about 79 degrees off the axis, under the half angle of 85.
        c.sightAngle = 170.0f;
        c.points = 1;
        c.targetX = 0.3f;
        c.targetZ = 6.0f;
        c.seen = true;
        c.mask = 0b1;
        cases.push_back(c);
    }
    {
        SightCase c = Case("wide cone, one vision point, target level");
        c.sightAngle = 170.0f;
        c.points = 1;
        cases.push_back(c);
    }
    {
        SightCase c = Case("all round, dweller, one vision point");
        c.omnidirectional = true;
        c.points = 1;
        cases.push_back(c);
    }
    {
        SightCase c = Case("all round, non-dweller, one vision point, behind");
        c.omnidirectional = true;
        // Unlike the dweller above, this owner sees the target with one point, and the full mask
        // shows that the result does not come from testing that point.
        c.ownerGroups = DRAVON_GROUP_ENEMY;
        c.points = 1;
        c.targetX = -8.0f;
        c.seen = true;
        c.mask = kAll;
        cases.push_back(c);
    }
    {
        SightCase c = Case("all round, dweller, behind");
        c.omnidirectional = true;
        c.targetX = -8.0f;
        c.seen = true;
        c.mask = 0b111;
        cases.push_back(c);
    }
    {
        // A dweller looking all around counts no point seen through glass.
        SightCase c = Case("all round, dweller, through a see-through wall");
        c.omnidirectional = true;
        // The line test reports this wall as clear and only sets its see-through mark, so it is
        // the mark that costs the dweller its points.
        c.walls = {{4.0f, -10.0f, 10.0f, true}};
        cases.push_back(c);
    }
    {
        SightCase c = Case("climbing without an attack target looks all round");
        // The cone stays at 90 degrees and the all-round setting stays off, so the climbing answer
        // alone opens the view behind.
        c.ownerClimbing = true;
        c.targetX = -8.0f;
        c.seen = true;
        c.mask = 0b111;
        cases.push_back(c);
    }
    {
        // Rays to the first and last visible points 15.4 degrees apart.
        SightCase c = Case("no cone, spread above the threshold");
        // The outer points lie 0.81 m above and below the eye's height, and the apex is 6 m from
        // the target: 2 x atan(0.81 / 6) is about 15.4 degrees, above the threshold of 10.
        c.sightAngle = -1.0f;
        c.fracture = 10.0f;
        c.targetX = 5.0f;
        c.seen = true;
        c.mask = 0b111;
        cases.push_back(c);
    }
    {
        // 5.8 degrees apart.
        SightCase c = Case("no cone, spread below the threshold");
        c.sightAngle = -1.0f;
        c.fracture = 10.0f;
        c.targetX = 15.0f;
        cases.push_back(c);
    }
    {
        SightCase c = Case("no cone, default threshold, far off");
        c.sightAngle = -1.0f;
        // The same 5.8 degrees as in the case before, now against the table's default threshold of
        // 0.05.
        c.targetX = 15.0f;
        c.seen = true;
        c.mask = 0b111;
        cases.push_back(c);
    }
    {
        // Top and bottom lie 11.4 degrees off the axis of a 20-degree cone:
        // snapped onto its edges they are tested there.
        SightCase c = Case("narrow cone, points snapped onto the edges");
        c.sightAngle = 20.0f;
        c.targetX = 3.0f;
        c.seen = true;
        c.mask = 0b111;
        cases.push_back(c);
    }
    {
        SightCase c = Case("narrow cone, no snapping");
        c.sightAngle = 20.0f;
        // Without snapping, the outer points stay outside the 10-degree half angle and only the
        // middle one is left, which is no more use here than a single vision point.
        c.snapping = false;
        c.targetX = 3.0f;
        cases.push_back(c);
    }
    {
        SightCase c = Case("touching boxes behind a wall");
        c.targetX = 0.3f;
        // Along x the bodies span -0.25 to 0.25 and 0.05 to 0.55, so they overlap. They are 3 m
        // apart in depth and still count as touching, because depth is left out, and the wall at
        // 0.1 does not matter.
        c.targetDepth = 3.0f;
        c.walls = {{0.1f, -10.0f, 10.0f, false}};
        c.seen = true;
        c.mask = kAll;
        cases.push_back(c);
    }
    {
        SightCase c = Case("near but not touching, behind a wall");
        c.targetX = 1.0f;
        c.walls = {{0.5f, -10.0f, 10.0f, false}};
        cases.push_back(c);
    }
    {
        SightCase c = Case("out of the sight range");
        // The loop leaves the sight range alone, so the configuration's default of 20 m applies.
        c.targetX = 25.0f;
        cases.push_back(c);
    }
    {
        SightCase c = Case("dead owner");
        c.ownerDead = true;
        cases.push_back(c);
    }
    {
        SightCase c = Case("owner without a collidable child");
        c.ownerBody = false;
        cases.push_back(c);
    }

    for (const SightCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every setting is written for every case, so nothing carries over from the one before.
        // The fixture's TearDown restores the main parameters.
        Config.m_sightAngle = c.sightAngle;
        Config.m_omnidirectionalSight = c.omnidirectional;
        Config.m_fractureOfSightAngleToSee = c.fracture;
        GetDravonMainParams().m_visionPointsCount = c.points;
        GetDravonMainParams().m_visionPointsSnaping = c.snapping;
        Lines.Walls = c.walls;
        Lines.Calls = 0;

        DravonGameEntity* owner = AddCharacter("Observer", 0.0f, 0.0f, 1.0f, c.ownerGroups, c.ownerBody);
        if (c.ownerClimbing)
            owner->AddComponent(new ClimbingAnswer());
        AddSensor(*owner);
        DravonGameEntity* target =
            AddCharacter("Target", c.targetX, c.targetZ, -1.0f, DRAVON_GROUP_DWELLER, true, c.targetDepth);
        if (c.ownerDead)
            owner->SilentDie();

        Update(*owner);

        const DravonSightTargets& sight = SightOf(*owner);
        if (c.seen)
        {
            // An assertion that stops the test, since the checks below index the first target.
            ASSERT_EQ(sight.targets.Size(), 1);
            EXPECT_EQ(sight.targets[0].entity.Get(), target);
            EXPECT_EQ(sight.targets[0].state, DravonSightTarget::kInSight);
            EXPECT_EQ(sight.targets[0].visiblePoints, c.mask);
            EXPECT_TRUE(sight.targets[0].trulySeen);
        }
        else
        {
            EXPECT_EQ(sight.targets.Size(), 0);
        }
        // A dead or bodiless owner must give up before any line is tested; an empty list alone
        // would not show that.
        if (c.ownerDead || !c.ownerBody)
            EXPECT_EQ(Lines.Calls, 0);

        // Both characters go before the next case, or its observer could see a target left over
        // from this one.
        Manager.DestroyEntity(target);
        Manager.DestroyEntity(owner);
    }
}
} // namespace sensortest
