/*
 * Checks how an entity turns the answers of its components into plain results. A query sends a
 * game event with a record, the listening components fill that record in, and the entity works out
 * a bool, a position or a pointer from it. The first test asks with nobody listening, which pins
 * the defaults; the next ones install components that write chosen movement or cover records and
 * compare the outcome. The last tests look at data that needs no answering component: the entity's
 * own tags, and the mesh child that holds animation tags and supplies the eye position.
 */
#include "game/entities/DravonGameEntity.h"
#include "game/entities/RecordingComponent.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonCoverInfo.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/MeshEntity.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Calls = std::vector<std::string>;

// Answers DRAVON_EVENT_ISDURINGMOVEMENT by writing `state` into its own
// result record.
class MovementStateAnswer : public DravonComponent
{
public:
    explicit MovementStateAnswer(const DravonMovementStateInfo& state) : m_state(state)
    {
        SubscribeTo(DRAVON_EVENT_ISDURINGMOVEMENT);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void*, void* result) override
    {
        // The guard covers a send that carries no result record. The assignment replaces the whole
        // record, so the answers of two listeners can be combined only if each is given a record
        // of its own.
        if (result != nullptr)
            *static_cast<DravonMovementStateInfo*>(result) = m_state;
    }

private:
    DravonMovementStateInfo m_state;
};

// Base for the rows below: only DuringMovement differs from the defaults, so whatever else a row
// reports comes from the field it sets on top.
DravonMovementStateInfo Moving()
{
    DravonMovementStateInfo state;
    state.DuringMovement = true;
    return state;
}
} // namespace

// No component is ever added, so nothing can answer. One entity serves all rows, so a row must not
// leave behind a change that a later row could notice.
TEST(GameEntityQueries, WithoutAnAnsweringComponentEveryQueryGivesItsDefault)
{
    DravonGameEntity entity;
    struct Case
    {
        const char* query;
        // Returns true when the query gave its default. Wrapping the comparison lets queries with
        // different return types share one table, and the query name printed on failure tells
        // which row broke.
        std::function<bool(DravonGameEntity&)> holdsDefault;
    };
    // Not every default is false or zero: an unknown component id is -1, the name is INVALID, the
    // sound position falls back to the entity's own position and the volume multiplier becomes 1.
    const Case cases[] = {
        {"GetComponentId",
         [](DravonGameEntity& e) { return e.GetComponentId(NameString("DravonHPComponent")) == -1; }},
        {"IsWaitingForExitAnimation", [](DravonGameEntity& e) { return !e.IsWaitingForExitAnimation(); }},
        {"IsSleepInBed", [](DravonGameEntity& e) { return !e.IsSleepInBed(); }},
        {"IsDuringConversation", [](DravonGameEntity& e) { return !e.IsDuringConversation(); }},
        {"ShouldCloseDoor", [](DravonGameEntity& e) { return !e.ShouldCloseDoor(); }},
        {"GetMovementDestination",
         [](DravonGameEntity& e) { return e.GetMovementDestination() == Vector(); }},
        {"IsEntityOnPath", [](DravonGameEntity& e) { return !e.IsEntityOnPath(&e); }},
        {"IsRepositioning", [](DravonGameEntity& e) { return !e.IsRepositioning(); }},
        {"IsDuringMovement", [](DravonGameEntity& e) { return !e.IsDuringMovement(); }},
        {"IsRunning", [](DravonGameEntity& e) { return !e.IsRunning(); }},
        {"IsTraversingLink", [](DravonGameEntity& e) { return !e.IsTraversingLink(false); }},
        {"GetActionDuration", [](DravonGameEntity& e) { return e.GetActionDuration(3) == 0.0f; }},
        {"CanRunAction", [](DravonGameEntity& e) { return !e.CanRunAction(3, nullptr); }},
        {"IsRunningItemAction", [](DravonGameEntity& e) { return !e.IsRunningItemAction(); }},
        {"GetPendingAction", [](DravonGameEntity& e) { return e.GetPendingAction() == nullptr; }},
        {"PlaySimpleAnimation",
         [](DravonGameEntity& e) { return !e.PlaySimpleAnimation(NameString("Wave"), false, false); }},
        {"IsPlayingSimpleAnimation", [](DravonGameEntity& e) { return !e.IsPlayingSimpleAnimation(); }},
        {"Suffer", [](DravonGameEntity& e) { return !e.Suffer(NameString("Cough")); }},
        {"GetDwellerName", [](DravonGameEntity& e) { return e.GetDwellerName() == NameString("INVALID"); }},
        {"IsDialogueFinished", [](DravonGameEntity& e) { return !e.IsDialogueFinished(4); }},
        {"IsDrinker", [](DravonGameEntity& e) { return !e.IsDrinker(); }},
        {"GetSoundPosition",
         [](DravonGameEntity& e) { return e.GetSoundPosition() == e.GetGlobalPosition(); }},
        {"IsSavable", [](DravonGameEntity& e) { return !e.IsSavable(); }},
        {"IsInBothSidedCover", [](DravonGameEntity& e) { return !e.IsInBothSidedCover(); }},
        {"IsCoveredFrom",
         [](DravonGameEntity& e) { return !e.IsCoveredFrom(Vector(5.0f, 0.0f, 0.0f, 1.0f)); }},
        {"GetSoundEntryVolumeMultiplier",
         [](DravonGameEntity& e)
         {
             // Starts at a value other than 1, so the check proves that the call writes 1 even
             // when nobody answers; an untouched argument would still read 0.25.
             float multiplier = 0.25f;
             e.GetSoundEntryVolumeMultiplier(NameString("Steps"), multiplier);
             return multiplier == 1.0f;
         }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holdsDefault(entity)) << c.query;
}

TEST(GameEntityQueries, MovementQueriesAreAnAnyOfOverEveryListenersRecord)
{
    // The second record comes from a child host, so the question recurses.
    DravonMovementStateInfo running = Moving();
    // GoToMode 1 together with DuringMovement is what counts as running; the walking row leaves
    // GoToMode at its default and is not running.
    running.GoToMode = 1;
    DravonMovementStateInfo climbingAtTheEnd = Moving();
    climbingAtTheEnd.ClimbingUp = true;
    // WaitingForLink marks the end of a climb. IsClimbingUp(false) still says yes to this record,
    // while IsClimbingUp(true) leaves it out and says no.
    climbingAtTheEnd.WaitingForLink = true;
    DravonMovementStateInfo onLink = Moving();
    // The flag is negative: false means that the entity is on a link.
    onLink.NotOnLink = false;
    DravonMovementStateInfo onSpecialLink = Moving();
    // NotOnLink keeps its default here, so this record answers the special link query but not
    // IsTraversingLink.
    onSpecialLink.OnStairs = true;
    // DuringMovement stays unset, so the link and climbing flags must count for nothing: each
    // query in this row expects false.
    DravonMovementStateInfo standingOnLink;
    standingOnLink.NotOnLink = false;
    standingOnLink.ClimbingUp = true;

    struct Case
    {
        const char* name;
        DravonMovementStateInfo second;
        bool moving, running, climbing, climbingExceptFinishing, traversing, special;
    };
    const Case cases[] = {
        {"idle", DravonMovementStateInfo(), false, false, false, false, false, false},
        {"walking", Moving(), true, false, false, false, false, false},
        {"running", running, true, true, false, false, false, false},
        {"climbing at the end", climbingAtTheEnd, true, false, true, false, false, false},
        {"on a link", onLink, true, false, false, false, true, false},
        {"on a special link", onSpecialLink, true, false, false, false, false, true},
        {"standing, not moving", standingOnLink, false, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        DravonGameEntity entity;
        DravonComponentHost child;
        entity.AddChildHost(&child);
        // The entity's own component always answers idle. A true result can therefore come only
        // from the child's record, and an idle answer must not cancel it.
        entity.AddComponent(new MovementStateAnswer(DravonMovementStateInfo()));
        child.AddComponent(new MovementStateAnswer(c.second));
        EXPECT_EQ(entity.IsDuringMovement(), c.moving) << c.name;
        EXPECT_EQ(entity.IsRunning(), c.running) << c.name;
        EXPECT_EQ(entity.IsClimbingUp(false), c.climbing) << c.name;
        EXPECT_EQ(entity.IsClimbingUp(true), c.climbingExceptFinishing) << c.name;
        EXPECT_EQ(entity.IsTraversingLink(false), c.traversing) << c.name;
        EXPECT_EQ(entity.IsOnSpecialLink(true), c.special) << c.name;
        // The child is declared after the entity and so is destroyed first. Without this call the
        // entity would still list a host that no longer exists.
        entity.RemoveChildHost(&child);
    }
}

TEST(GameEntityQueries, ACoverCoversOnlyFromTheFarSideOfTheCoverItem)
{
    DravonGameEntity entity;
    DravonGameEntity coverItem;
    coverItem.SetGlobalPosition(Vector(2.0f, 0.0f, 0.0f, 1.0f));
    Calls calls;
    // The handler captures this by reference, so one component serves all rows; each row sets it
    // before asking.
    bool inCover = true;
    auto* answer = new RecordingComponent(calls, "cover", {DRAVON_EVENT_ISINCOVER});
    answer->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
    {
        auto* cover = static_cast<DravonCoverInfo*>(payload);
        cover->InCover = inCover;
        // The item is given even when InCover is false, so the last row shows that the flag
        // decides and not the presence of an item.
        cover->CoverItem = &coverItem;
    };
    entity.AddComponent(answer);

    struct Case
    {
        bool inCover;
        float pointX;
        bool covered;
    };
    // The entity stands at x 0, the cover item at x 2.
    const Case cases[] = {
        {true, 5.0f, true},  {true, -5.0f, false}, {true, 2.0f, false},
        {true, 1.0f, false}, {false, 5.0f, false},
    };
    for (const Case& c : cases)
    {
        inCover = c.inCover;
        const Vector point(c.pointX, 0.0f, 0.0f, 1.0f);
        EXPECT_EQ(entity.IsCoveredFrom(point), c.covered) << c.pointX;
        // Starts as a non-null pointer, so the rows without cover prove that the call resets it to
        // null and does not merely leave it alone.
        DravonGameEntity* between = &entity;
        EXPECT_EQ(entity.GetCoverBetween(point, between), c.covered) << c.pointX;
        EXPECT_EQ(between, c.covered ? &coverItem : nullptr) << c.pointX;
        // A plain game entity offers no item actions: it covers from one side.
        EXPECT_FALSE(entity.IsInBothSidedCover());
    }
}

TEST(GameEntityQueries, AnItemWithABothSidedCoverActionCoversFromEverySide)
{
    DravonGameEntity entity;
    DravonItemEntity wall;
    wall.SetGlobalPosition(Vector(2.0f, 0.0f, 0.0f, 1.0f));
    VCDravonItemAction* hide = wall.AddAction("HideAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(hide, nullptr);
    Calls calls;
    auto* answer = new RecordingComponent(calls, "cover", {DRAVON_EVENT_ISINCOVER});
    answer->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
    {
        auto* cover = static_cast<DravonCoverInfo*>(payload);
        cover->InCover = true;
        cover->CoverItem = &wall;
    };
    entity.AddComponent(answer);

    // The tag Cover alone keeps the item one-sided: the point at -5 is on the entity's side of the
    // wall and stays uncovered.
    hide->AddTag(NameString("Cover"));
    EXPECT_FALSE(entity.IsInBothSidedCover());
    EXPECT_FALSE(entity.IsCoveredFrom(Vector(-5.0f, 0.0f, 0.0f, 1.0f)));
    hide->AddTag(NameString("CoverBoth"));
    EXPECT_TRUE(entity.IsInBothSidedCover());
    EXPECT_TRUE(entity.IsCoveredFrom(Vector(-5.0f, 0.0f, 0.0f, 1.0f))) << "the near side too";
    DravonGameEntity* between = &entity;
    // The point at 5 is beyond the wall, where a one-sided item would be reported as the cover
    // between. For a both-sided one the call returns false and clears the pointer, although
    // IsCoveredFrom says yes from the near side as well.
    EXPECT_FALSE(entity.GetCoverBetween(Vector(5.0f, 0.0f, 0.0f, 1.0f), between));
    EXPECT_EQ(between, nullptr);
}

TEST(GameEntityQueries, ATagPrefixAgreesInSevenCharactersOrUpToTheShorterEnd)
{
    DravonGameEntity entity;
    entity.AddTag(NameString("Kid"));
    entity.AddTag(NameString("Wounded1"));
    struct Case
    {
        const char* prefix;
        bool found;
    };
    // Wounded2 matches the tag Wounded1 because the first seven characters agree and the eighth is
    // not compared. Wounde ends after six, where the tag still has a d, so it fails. For the tag
    // Kid the end itself counts: both Ki and Kidd differ from it within seven characters. Case
    // matters, and an empty or null prefix matches nothing.
    const Case cases[] = {
        {"Kid", true},      {"Ki", false},      {"Kidd", false},     {"kid", false},
        {"Wounded", true},  {"Wounded2", true}, {"Wounded1x", true}, {"Wounde", false},
        {"WoundeX", false}, {"", false},        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entity.HasTagPrefix(c.prefix), c.found) << (c.prefix != nullptr ? c.prefix : "null");

    EXPECT_EQ(entity.GetTagCount(), 2);
    EXPECT_EQ(entity.GetTag(1), NameString("Wounded1"));
    // The two tags have indexes 0 and 1; an index past the end or below zero gives an empty name.
    EXPECT_TRUE(entity.GetTag(2).IsEmpty());
    EXPECT_TRUE(entity.GetTag(-1).IsEmpty());
}

TEST(GameEntityQueries, WithoutACollidableChildAnimationTagsStillAnnounceAndTheEyeLeavesItsOutput)
{
    DravonGameEntity entity;
    entity.SetGlobalPosition(Vector(3.0f, 1.0f, 2.0f, 1.0f));
    Calls calls;
    entity.AddComponent(new RecordingComponent(calls, "tags", {DRAVON_EVENT_ANIMATIONTAGSCHANGED}));

    entity.AddAnimationTag(NameString("Limping"));
    entity.RemoveAnimationTag(NameString("Limping"));
    // Each entry is the component's label and the event id, one from adding the tag and one from
    // removing it.
    EXPECT_EQ(calls, (Calls{"tags:5", "tags:5"}));
    EXPECT_EQ(entity.GetCollidableChild(), nullptr);
    EXPECT_FALSE(entity.HasAnimationTag(NameString("Limping")));

    // A value that no default would produce, so that even a zero vector written to the outputs
    // would fail the comparison.
    const Vector untouched(7.0f, 8.0f, 9.0f, 1.0f);
    Vector position = untouched;
    Vector direction = untouched;
    entity.GetEyePosition(position);
    entity.GetEyeDirection(direction);
    EXPECT_EQ(position, untouched);
    EXPECT_EQ(direction, untouched);
}

TEST(GameEntityQueries, TheCollidableChildIsTheFirstMeshChildAndCarriesTheTagsAndTheEye)
{
    DravonGameEntity entity;
    Entity* plain = new Entity();
    // The plain entity becomes a child before the mesh does, so the lookup has to pass over it by
    // kind and cannot simply return the first child.
    plain->SetParent(&entity);
    MeshEntity* mesh = new MeshEntity();
    mesh->SetEntityKind(ENTITY_MESH);
    mesh->SetParent(&entity);
    mesh->SetGlobalPosition(Vector(4.0f, 0.0f, 2.0f, 1.0f));
    ASSERT_EQ(entity.GetCollidableChild(), mesh);

    entity.AddAnimationTag(NameString("Limping"));
    // The entity keeps the tag on the mesh: adding through the entity shows on the mesh, and the
    // entity's own query gives the same answer.
    EXPECT_TRUE(mesh->HasAnimationTag(NameString("Limping")));
    EXPECT_TRUE(entity.HasAnimationTag(NameString("Limping")));
    entity.RemoveAnimationTag(NameString("Limping"));
    EXPECT_FALSE(entity.HasAnimationTag(NameString("Limping")));

    // A mesh without the eye node: the centre of its world box, and minus
    // its third axis.
    Vector position;
    entity.GetEyePosition(position);
    EXPECT_FLOAT_EQ(position.x, 4.0f);
    EXPECT_FLOAT_EQ(position.z, 2.0f);
    Vector direction;
    entity.GetEyeDirection(direction);
    EXPECT_FLOAT_EQ(direction.x, 0.0f);
    EXPECT_FLOAT_EQ(direction.y, 0.0f);
    // The mesh is not rotated, so its third axis is (0, 0, 1) and the eye looks along (0, 0, -1).
    EXPECT_FLOAT_EQ(direction.z, -1.0f);
}
