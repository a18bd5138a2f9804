/*
 * Checks the gatherer's query forms against small grid scenes. One table describes the forms by a
 * place that must be gathered and one that must not, and the first three tests run it to check
 * boundaries, group masks and group changes made after listing. The remaining tests use fixed
 * scenes for result order, flags, destroyed entities, bad indices and a grid without cells. A test
 * places entities, runs a query on a gatherer bound to the scene's grid, then compares entity
 * pointers in order, so a wrong order fails as surely as a wrong member.
 */
#include "scene/spatial/NearEntitiesGatherer.h"

#include "GridTestScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using gridtest::GridScene;

namespace
{
constexpr u32 kGathererGroup = 0x4;
// Lies on a cell border in both x and z: cells are 10 wide, so default bounds here span 49 to 51
// and touch cells 4 and 5 on each axis, four cells in all.
const Vector kCentre(50.0f, 0.0f, 50.0f, 1.0f);

// Keeps the gatherer's order and copies a null entry as null, so comparisons see both.
std::vector<Entity*> Results(const NearEntitiesGatherer& gatherer)
{
    std::vector<Entity*> entities;
    for (i32 i = 0; i < gatherer.GetEntitiesNumber(); ++i)
        entities.push_back(gatherer.GetEntity(i));
    return entities;
}

using Form = std::function<void(NearEntitiesGatherer&, u32 groupMask)>;

// One query form with a place exactly on its boundary (gathered) and one just
// beyond it (not gathered). Entities carry their default 2 x 2 x 2 bounds.
struct FormCase
{
    const char* name;
    Form run;
    Vector onBoundary;
    Vector beyond;
    // False for a form that takes no mask; its `run` drops the argument, and the group tests
    // expect it to gather regardless or skip it.
    bool usesGroups = true;
};

std::vector<FormCase> AllForms()
{
    // The three box forms describe the same volume, x and z from 40 to 60 and y from -5 to 5: here
    // as corners, next as offsets from kCentre, last as a centre with half-length axes.
    const BoundingBox4 box{Vector(40.0f, -5.0f, 40.0f, 1.0f), Vector(60.0f, 5.0f, 60.0f, 1.0f)};
    const BoundingBox4 offsets{Vector(-10.0f, -5.0f, -10.0f, 1.0f), Vector(10.0f, 5.0f, 10.0f, 1.0f)};
    const OBBox4 oriented{kCentre, Vector(10.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, 5.0f, 0.0f, 0.0f),
                          Vector(0.0f, 0.0f, 10.0f, 0.0f)};
    // Box and plain radius forms test the entity's position: at x = 60.5 its bounds still reach
    // back to 59.5, inside the box, yet it is not gathered. The later forms measure to its bounds,
    // so the limit moves out by the half size of 1: with range 4, an entity at z = 55 has its near
    // face at 54, exactly 4 away, while 55.5 leaves 4.5. The extents 4, 2, 8 likewise reach y = 3
    // and z = 59.
    return {
        {"box", [box](NearEntitiesGatherer& g, u32 m) { g.Init(m, box); }, Vector(60.0f, 5.0f, 60.0f, 1.0f),
         Vector(60.5f, 0.0f, 50.0f, 1.0f)},
        {"position and box", [offsets](NearEntitiesGatherer& g, u32 m) { g.Init(m, kCentre, offsets); },
         Vector(40.0f, -5.0f, 60.0f, 1.0f), Vector(50.0f, 5.5f, 50.0f, 1.0f)},
        {"oriented box", [oriented](NearEntitiesGatherer& g, u32 m) { g.Init(m, oriented); },
         Vector(60.0f, 5.0f, 40.0f, 1.0f), Vector(50.0f, 0.0f, 60.5f, 1.0f)},
        // Y never selects cells and the test is horizontal: high above counts.
        {"radius", [](NearEntitiesGatherer& g, u32 m) { g.Init(m, kCentre, 4.0f); },
         Vector(54.0f, 30.0f, 50.0f, 1.0f), Vector(54.5f, 0.0f, 50.0f, 1.0f)},
        {"oriented bounds in range",
         [](NearEntitiesGatherer& g, u32 m) { g.InitWithEntitiesWhoesOBBIsWithinRange(m, kCentre, 4.0f); },
         Vector(50.0f, 30.0f, 55.0f, 1.0f), Vector(50.0f, 0.0f, 55.5f, 1.0f)},
        {"oriented bounds in range 3D",
         [](NearEntitiesGatherer& g, u32 m) { g.InitWithEntitiesWhoesOBBIsWithinRange3D(m, kCentre, 4.0f); },
         Vector(50.0f, 5.0f, 50.0f, 1.0f), Vector(50.0f, 5.5f, 50.0f, 1.0f)},
        {"all oriented bounds in range 3D",
         [](NearEntitiesGatherer& g, u32) { g.InitWithAllEntitiesWhoesOBBIsWithinRange3D(kCentre, 4.0f); },
         Vector(45.0f, 0.0f, 50.0f, 1.0f), Vector(44.5f, 0.0f, 50.0f, 1.0f), false},
        {"within extents",
         [](NearEntitiesGatherer& g, u32 m) { g._InitWithinExtents(m, kCentre, 4.0f, 2.0f, 8.0f); },
         Vector(50.0f, 3.0f, 59.0f, 1.0f), Vector(50.0f, 3.5f, 50.0f, 1.0f)},
        {"world box in radius", [](NearEntitiesGatherer& g, u32 m) { g._InitWithinBox(m, kCentre, 4.0f); },
         Vector(55.0f, 40.0f, 50.0f, 1.0f), Vector(55.5f, 0.0f, 50.0f, 1.0f)},
    };
}
} // namespace

TEST(NearEntitiesGatherer, EachFormGathersExactlyAtItsBoundary)
{
    for (const FormCase& form : AllForms())
    {
        GridScene scene;
        Entity* inside = scene.Place(form.onBoundary, kGathererGroup);
        scene.Place(form.beyond, kGathererGroup);
        NearEntitiesGatherer gatherer(scene.Grid);
        // The extra bit 0x100 belongs to neither entity: sharing one bit with the mask is enough,
        // a full match is not needed.
        form.run(gatherer, kGathererGroup | 0x100);
        EXPECT_EQ(Results(gatherer), std::vector<Entity*>{inside}) << form.name;
    }
}

TEST(NearEntitiesGatherer, GroupsDecideUnlessTheFormIgnoresThem)
{
    for (const FormCase& form : AllForms())
    {
        GridScene scene;
        Entity* inside = scene.Place(form.onBoundary, kGathererGroup);
        NearEntitiesGatherer gatherer(scene.Grid);
        // Each form is expected to find nothing under both masks below, since 0 and 0x9 share no
        // bit with 0x4; the form without groups still finds the entity.
        const std::vector<Entity*> expected = form.usesGroups ? std::vector<Entity*>{} : std::vector{inside};
        form.run(gatherer, 0);
        EXPECT_EQ(Results(gatherer), expected) << form.name << " with mask 0";
        form.run(gatherer, 0x1 | 0x8);
        EXPECT_EQ(Results(gatherer), expected) << form.name << " with other groups";
    }
}

// The cells hold a copy of each entity's groups; every way the groups can
// change after the entity was listed must reach the next query.
TEST(NearEntitiesGatherer, GroupsChangedAfterPlacementDecideTheNextQuery)
{
    struct Change
    {
        const char* name;
        std::function<void(GridScene&, Entity&, u32 group)> apply;
    };
    const std::vector<Change> changes = {
        {"while listed", [](GridScene&, Entity& entity, u32 group) { entity.SetGroup(group); }},
        {"while out of the query lists",
         [](GridScene&, Entity& entity, u32 group)
         {
             // The order matters: the groups change while the flag is up, so clearing it must list
             // the entity with its present groups, not those it had when it was taken out.
             entity.RaiseFlag(ENTITYFLAG_DISABLE_UPDATE, false);
             entity.SetGroup(group);
             entity.ClearFlag(ENTITYFLAG_DISABLE_UPDATE, false);
         }},
        {"before a move to other cells",
         [](GridScene& scene, Entity& entity, u32 group)
         {
             // Held by value, so the place to return to survives the first move.
             const Vector was = entity.GetGlobalPosition();
             entity.SetGroup(group);
             scene.MoveTo(entity, Vector(5.0f, 0.0f, 5.0f, 1.0f));
             scene.MoveTo(entity, was);
         }},
    };
    for (const FormCase& form : AllForms())
    {
        if (!form.usesGroups)
            continue;
        for (const Change& change : changes)
        {
            GridScene scene;
            // Listed in four cells before its groups change.
            Entity* entity = scene.Place(form.onBoundary, 0x10);
            NearEntitiesGatherer gatherer(scene.Grid);
            // Groups go from 0x10 to 0x14 and later back to 0x10. Only bit 0x4 is queried, so the
            // unchanged 0x10 can't cause a match.
            change.apply(scene, *entity, kGathererGroup | 0x10);
            form.run(gatherer, kGathererGroup);
            EXPECT_EQ(Results(gatherer), std::vector<Entity*>{entity}) << form.name << ", joined " << change.name;
            change.apply(scene, *entity, 0x10);
            form.run(gatherer, kGathererGroup);
            EXPECT_EQ(Results(gatherer), std::vector<Entity*>{}) << form.name << ", left " << change.name;
        }
    }
}

TEST(NearEntitiesGatherer, ResultsFollowTheWalkAndListEachEntityOnce)
{
    GridScene scene;
    // Cells are walked x first, then z: (4, 6) comes before (5, 4); the wide
    // entity is met first in (4, 4) and then skipped in its other cells.
    Entity* later = scene.Place(Vector(55.0f, 0.0f, 45.0f, 1.0f), kGathererGroup);
    // Placement order is the reverse of the expected order, so a result listed by placement would
    // fail.
    Entity* earlier = scene.Place(Vector(45.0f, 0.0f, 65.0f, 1.0f), kGathererGroup);
    Entity* wide = scene.Place(Vector(50.0f, 0.0f, 50.0f, 1.0f), kGathererGroup);
    NearEntitiesGatherer gatherer(scene.Grid);
    gatherer.Init(kGathererGroup, BoundingBox4{Vector(40.0f, -1.0f, 40.0f, 1.0f), Vector(70.0f, 1.0f, 70.0f, 1.0f)});
    EXPECT_EQ(Results(gatherer), (std::vector<Entity*>{wide, earlier, later}));
}

// The query ignores groups and its range of 1000 covers every entity placed, so neither mask nor
// distance can explain an absence. The entity at x = 150 is missing because it is off the grid.
TEST(NearEntitiesGatherer, HiddenFromQueriesByFlagsOrByLeavingTheGrid)
{
    GridScene scene;
    Entity* excluded = scene.Place(kCentre, kGathererGroup);
    excluded->SetFlags(kEntityFlagNoQueryEntry);
    // Membership is brought up to date after the flags are set, because the query reads what the
    // grid lists.
    UpdateGridMembership(scene.Grid, *excluded, gridtest::WorldBoxOf(*excluded));
    Entity* disabled = scene.Place(kCentre, kGathererGroup);
    disabled->SetFlags(ENTITYFLAG_DISABLE_UPDATE);
    UpdateGridMembership(scene.Grid, *disabled, gridtest::WorldBoxOf(*disabled));
    Entity* drawnOnly = scene.Place(kCentre, kGathererGroup);
    drawnOnly->SetFlags(ENTITYFLAG_NORENDERINGCONTEXT);
    UpdateGridMembership(scene.Grid, *drawnOnly, gridtest::WorldBoxOf(*drawnOnly));
    scene.Place(Vector(150.0f, 0.0f, 50.0f, 1.0f), kGathererGroup);

    NearEntitiesGatherer gatherer(scene.Grid);
    gatherer.InitWithAllEntitiesWhoesOBBIsWithinRange3D(kCentre, 1000.0f);
    EXPECT_EQ(Results(gatherer), std::vector<Entity*>{drawnOnly});
}

TEST(NearEntitiesGatherer, ResultsAreWeakAndANewQueryReplacesThem)
{
    GridScene scene;
    Entity* first = scene.Place(kCentre, kGathererGroup);
    Entity* second = scene.Place(Vector(51.0f, 0.0f, 51.0f, 1.0f), kGathererGroup);
    NearEntitiesGatherer gatherer(scene.Grid);
    gatherer.Init(kGathererGroup, kCentre, 5.0f);
    ASSERT_EQ(gatherer.GetEntitiesNumber(), 2);

    scene.Destroy(first);
    // Destroying an entity empties its slot without closing the gap: the count stays 2 and
    // `second` keeps index 1. Callers must therefore check each entry for null.
    EXPECT_EQ(gatherer.GetEntitiesNumber(), 2);
    EXPECT_EQ(gatherer.GetEntity(0), nullptr);
    EXPECT_EQ(gatherer.GetEntity(1), second);

    // Nothing lies within 5 of this point, so a count of 0 shows that the old entries were
    // dropped, not added to.
    gatherer.Init(kGathererGroup, Vector(10.0f, 0.0f, 10.0f, 1.0f), 5.0f);
    EXPECT_EQ(gatherer.GetEntitiesNumber(), 0);
}

TEST(NearEntitiesGatherer, AnIndexOutsideTheResultGivesNone)
{
    GridScene scene;
    scene.Place(kCentre, kGathererGroup);
    NearEntitiesGatherer gatherer(scene.Grid);
    for (i32 index : {0, -1, 1})
        EXPECT_EQ(gatherer.GetEntity(index), nullptr) << "before any query, index " << index;
    gatherer.Init(kGathererGroup, kCentre, 5.0f);
    ASSERT_EQ(gatherer.GetEntitiesNumber(), 1);
    // Besides the neighbours of the one valid index, this tries 1 << 30, which times a four-byte
    // element is 2^32 and wraps to 0 in 32-bit arithmetic; the index has to be checked before any
    // such scaling.
    for (i32 index : {-1, 1, 1 << 30, -(1 << 30)})
        EXPECT_EQ(gatherer.GetEntity(index), nullptr) << "index " << index;
}

TEST(NearEntitiesGatherer, AGridWithoutCellsGathersNothing)
{
    EntityGrid grid;
    NearEntitiesGatherer gatherer(grid);
    // The range is far beyond any i32 cell index, and its square overflows a float, so an empty
    // grid must yield nothing even for extreme bounds.
    gatherer.InitWithAllEntitiesWhoesOBBIsWithinRange3D(kCentre, 1.0e30f);
    EXPECT_EQ(gatherer.GetEntitiesNumber(), 0);
}
