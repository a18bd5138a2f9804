// A character's death: where its body comes to rest, how it is laid along
// the x axis and slides, its death animation, the state it ends in, and the
// container a dweller killed while scavenging leaves behind.
#include "core/math/BoundingBox4.h"
#include "core/random/RandomMWC.h"
#include "core/text/StringReplacement.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/MovementEventsFixture.h"
#include "game/movement/RouteLinkFixture.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/templates/MeshTemplate.h"
#include "support/SourcePaths.h"
#include "text/StringReplacementContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace movementdyingtest
{
namespace S = DravonMovementState;
using Access = DravonNewMovementComponentTestAccess;
using Movement = DravonNewMovementComponent;

// The content path of the container a dweller killed while scavenging
// leaves behind.
constexpr const char* kContainerPath = "LevelItems/SimpleContainer_KilledDweller";

// The main configuration's two lists of death animations for one scope;
// what they held comes back afterwards.
class ScopedDeathAnimations
{
public:
    ScopedDeathAnimations(std::initializer_list<const char*> ordinary,
                          std::initializer_list<const char*> closeCombat)
    {
        DravonMainParams& params = GetDravonMainParams();
        Keep(params.m_dieAnimations, m_ordinary, ordinary);
        Keep(params.m_dieInCloseCombatAnimations, m_closeCombat, closeCombat);
    }
    ~ScopedDeathAnimations()
    {
        DravonMainParams& params = GetDravonMainParams();
        Fill(params.m_dieAnimations, m_ordinary);
        Fill(params.m_dieInCloseCombatAnimations, m_closeCombat);
    }
    ScopedDeathAnimations(const ScopedDeathAnimations&) = delete;
    ScopedDeathAnimations& operator=(const ScopedDeathAnimations&) = delete;

private:
    static void Keep(DynarraySafe<NameString>& list, std::vector<NameString>& saved,
                     std::initializer_list<const char*> names)
    {
        saved.assign(list.begin(), list.end());
        std::vector<NameString> wanted;
        for (const char* name : names)
            wanted.emplace_back(name);
        Fill(list, wanted);
    }
    static void Fill(DynarraySafe<NameString>& list, const std::vector<NameString>& names)
    {
        list.Clear();
        for (const NameString& name : names)
            list.Add(name);
    }

    std::vector<NameString> m_ordinary;
    std::vector<NameString> m_closeCombat;
};

// Draws of the shared MWC generator from a known seed for one scope.
class ScopedMWCSeed
{
public:
    ScopedMWCSeed(u32 z, u32 w)
    {
        ReadRandomMWCSeed(m_z, m_w);
        SeedRandomMWC(z, w);
    }
    ~ScopedMWCSeed() { SeedRandomMWC(m_z, m_w); }
    ScopedMWCSeed(const ScopedMWCSeed&) = delete;
    ScopedMWCSeed& operator=(const ScopedMWCSeed&) = delete;

private:
    u32 m_z = 0;
    u32 m_w = 0;
};

// The generator's state as a pair, to tell how many draws were taken.
std::pair<u32, u32> MWCState()
{
    std::pair<u32, u32> state;
    ReadRandomMWCSeed(state.first, state.second);
    return state;
}

// The character's name and death note, as its personality would answer
// them: a woman called "Ada".
class DyingIdentity : public DravonComponent
{
public:
    static constexpr const char* kDeathNote = "DeathNote/Ada";

    DyingIdentity() { SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE); }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId != DRAVON_EVENT_GETPERSONALINFO_SIMPLE || payload == nullptr)
            return;
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        info->m_deathNote = NameString(kDeathNote);
        info->m_isMale = false;
        info->m_customName.Clear();
        for (const char unit : std::string("Ada"))
            info->m_customName.Add(static_cast<unichar>(unit));
    }
};

// The narrow form of a wide replacement value (ASCII only).
std::string Narrow(const Dynarray<unichar>& text)
{
    std::string narrow;
    for (const unichar unit : text)
    {
        if (unit == 0)
            break;
        narrow += static_cast<char>(unit);
    }
    return narrow;
}

// Whether the yaw (degrees, any turn count) points along `facing` within a
// hundredth of a degree.
bool FacesAlong(float yaw, float facing)
{
    constexpr double kRad = 3.14159265358979 / 180.0;
    return std::cos((static_cast<double>(yaw) - facing) * kRad) > std::cos(0.01 * kRad);
}

// A floor under x from `minX` to `maxX`, its fall line at height `z`.
struct FallFloor
{
    float minX;
    float maxX;
    float z;
};

// The dweller of the movement's event fixture, dying by its host event.
class MovementDying : public MovementEventsFixture
{
protected:
    void TearDown() override
    {
        MovementEventsFixture::TearDown();
        GetDravonGameDelegate().SetScavengeForTesting(false);
    }

    // Lays a floor in the running scene as a mesh that expands the walkable
    // area: its rectangle in the side view (0.04 thick about `floor.z`) is a
    // fall occluder, whose fall line runs along its middle (tilted by
    // 0.01 at either end).
    void LayFloor(const FallFloor& floor)
    {
        m_floorTemplates.push_back(std::make_unique<MeshTemplate>());
        MeshTemplate& floorTemplate = *m_floorTemplates.back();
        floorTemplate.SetTypeId(ENTITY_MESH);
        floorTemplate.GetRTTIClass()->FindProperty("Expands walkable area")->FromString(&floorTemplate, "1");
        Entity* slab = floorTemplate.CreateEntity();
        slab->InitFromTemplate(&floorTemplate, 0);
        slab->SetParent(Manager.GetRootEntity());
        // The unit box, and the template's unit collision boxes with it,
        // scaled onto the floor's rectangle.
        BoundingBox4 box;
        box.min = Vector(-1.0f, -1.0f, -1.0f, 1.0f);
        box.max = Vector(1.0f, 1.0f, 1.0f, 1.0f);
        slab->SetLocalBoundingBox(box);
        Matrix placement = Matrix::ONE;
        placement[0] = Vector((floor.maxX - floor.minX) * 0.5f, 0.0f, 0.0f, 0.0f);
        placement[2] = Vector(0.0f, 0.0f, 0.02f, 0.0f);
        placement[3] = Vector((floor.minX + floor.maxX) * 0.5f, 0.0f, floor.z, 1.0f);
        slab->SetGlobalLocationMatrix(placement);
        m_scene->AddEntity(slab);
    }

    // The dweller standing at `position` facing `yaw`, alive and idle.
    void StandAt(const Vector& position, float yaw = 0.0f)
    {
        m_dweller->SetGlobalPosition(position);
        Vector rotation = m_dweller->GetGlobalRotation();
        rotation.z = yaw;
        m_dweller->SetGlobalRotation(rotation);
        Access::yawInterpolator(*m_movement).SetCurrentValue(yaw);
        Access::movementState(*m_movement) = S::Idle;
        Access::sliding(*m_movement) = false;
    }

    void SendDeath(i32 kind, bool keepYaw = false, float yaw = 0.0f)
    {
        DravonDeathRequest death;
        death.cause = NameString("Test");
        death.kind = kind;
        death.keepYaw = keepYaw ? 1 : 0;
        death.yaw = yaw;
        Send(DRAVON_EVENT_DIE, &death);
    }

    float EntityYaw() const { return m_dweller->GetGlobalRotation().z; }
    MeshEntity& Body() const { return *m_dweller->GetCollidableChild(); }
    // The index of the body's animation `name`; -1 when it has none.
    i32 BodyAnimationIndex(const char* name) const
    {
        MeshEntity& body = Body();
        const MeshTemplate* source = MeshTemplate::Of(body.GetAnimationSourceTemplate());
        return source != nullptr
                   ? source->FindAnimationIndexQuiet(name, body.GetAnimationPresetName().GetText())
                   : -1;
    }

    std::vector<std::unique_ptr<MeshTemplate>> m_floorTemplates;
};

TEST_F(MovementDying, TheProbesFindTheFloorTheBodyRestsOnOrFallsTo)
{
    const ScopedDeathAnimations animations({"die"}, {"die"});
    struct Case
    {
        const char* what;
        // Feet of the character, relative to the case's own stretch of x.
        Vector position;
        i32 kind;
        std::vector<FallFloor> floors;
        float floor;
        bool falls;
    };
    const Case cases[] = {
        {"nothing below: it lies where it stands", Vector(2, 1, 4, 1), 0, {}, 4.1f, false},
        {"its own floor within 0.1", Vector(2, 1, 4, 1), 0, {{-5, 9, 4.05f}}, 4.05f, false},
        {"a floor far below: it falls", Vector(2, 3, 4, 1), 0, {{-5, 9, 0.0f}}, 0.0f, true},
        {"each probe stops at the nearest floor",
         Vector(2, 3, 4, 1),
         0,
         {{-5, 9, 0.0f}, {-5, 9, 4.05f}},
         4.05f,
         false},
        {"one probe blocked: the clear one counts as no floor",
         Vector(5, 3, 4, 1),
         0,
         {{5, 9, 1.0f}},
         1.0f,
         true},
        {"two floors, one under each probe: the lower",
         Vector(5, 3, 6, 1),
         0,
         {{-5, 4.9995f, 2.0f}, {5.0005f, 9, 1.0f}},
         1.0f,
         true},
        {"killed in close combat over a drop: it falls",
         Vector(2, 3, 4, 1),
         DravonDeathRequest::kKilledInCloseCombat,
         {{-5, 9, 0.0f}},
         0.0f,
         true},
        {"killed from behind over a drop: it stays",
         Vector(2, 3, 4, 1),
         DravonDeathRequest::kKilledFromBehind,
         {{-5, 9, 0.0f}},
         4.1f,
         false},
        {"backstabbed over a drop: it stays",
         Vector(2, 3, 4, 1),
         DravonDeathRequest::kKilledByBackstab,
         {{-5, 9, 0.0f}},
         4.1f,
         false},
    };
    // Each case on a stretch of x of its own, so that the floors of one
    // lie under nobody else.
    float offset = -90.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        offset += 20.0f;
        for (const FallFloor& floor : c.floors)
            LayFloor({floor.minX + offset, floor.maxX + offset, floor.z});
        const Vector position = c.position + Vector(offset, 0.0f, 0.0f, 0.0f);
        StandAt(position);
        SendDeath(c.kind);

        EXPECT_EQ(Access::movementState(*m_movement), S::Dying);
        // The fall lines are tilted by 0.01 at most.
        EXPECT_NEAR(Access::floorHeight(*m_movement), c.floor, 0.011f);
        const float drop = std::fabs(Access::floorHeight(*m_movement) - (position.z + 0.1f));
        EXPECT_NEAR(Access::deathFallRate(*m_movement), c.falls ? 9.0f * (position.y - 1.0f) / drop : 0.0f,
                    1e-4f);
        const bool plays = c.kind != DravonDeathRequest::kKilledFromBehind &&
                           c.kind != DravonDeathRequest::kKilledByBackstab;
        if (!plays)
            continue;
        BaseAnimation* played = NewestRootAnimation(Body());
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->GetParams().Id, static_cast<i32>(Movement::kAnimDieFall));
        EXPECT_EQ(played->GetParams().AnimationIndex, BodyAnimationIndex("die"));
        // A body that stays is laid down by its animation.
        EXPECT_EQ((played->GetParams().Flags & ANIMFLAG_POSITIONDRIVE) != 0, !c.falls);
    }
}

TEST_F(MovementDying, ABodyThatStaysFacesTheNearestOfZeroAndOneHundredEighty)
{
    const struct
    {
        float yaw;
        float snapped;
    } snaps[] = {
        {0.0f, 0.0f},     {89.0f, 0.0f},     {90.0f, 180.0f}, {180.0f, 180.0f}, {269.5f, 180.0f},
        {270.0f, 0.0f},   {359.9f, 0.0f},    {-1.0f, 0.0f},   {-90.0f, 0.0f},   {-91.0f, 180.0f},
        {450.0f, 180.0f}, {-500.0f, 180.0f}, {-1e-9f, 0.0f},  {1e9f, 0.0f},
    };
    for (const auto& snap : snaps)
        EXPECT_EQ(Access::SnapDeathYaw(snap.yaw), snap.snapped) << "yaw " << snap.yaw;
    EXPECT_EQ(Access::SnapDeathYaw(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(Access::SnapDeathYaw(std::numeric_limits<float>::infinity()), 0.0f);

    // Its own yaw snaps at once; a yaw the death names is where it starts,
    // turning from there the short way at 900 degrees a second.
    const struct
    {
        const char* what;
        float ownYaw;
        bool keepYaw;
        float yaw;
        float lies;
        float turnsTo;
    } deaths[] = {
        {"its own yaw, just past 90", 100.0f, false, 0.0f, 180.0f, 180.0f},
        {"its own yaw, just short of 270", 269.0f, false, 0.0f, 180.0f, 180.0f},
        {"its own yaw, negative", -80.0f, false, 0.0f, 0.0f, 0.0f},
        {"a named yaw of 45", 100.0f, true, 45.0f, 45.0f, 0.0f},
        {"a named yaw of 300 turns up to 360", 100.0f, true, 300.0f, 300.0f, 360.0f},
        {"a named yaw of 100", 0.0f, true, 100.0f, 100.0f, 180.0f},
        {"a named yaw that is no number is ignored", 100.0f, true, std::numeric_limits<float>::quiet_NaN(),
         180.0f, 180.0f},
    };
    for (const auto& death : deaths)
    {
        SCOPED_TRACE(death.what);
        StandAt(Vector(2, 1, 4, 1), death.ownYaw);
        SendDeath(0, death.keepYaw, death.yaw);
        EXPECT_TRUE(FacesAlong(EntityYaw(), death.lies)) << EntityYaw();
        const InterpolatedFloat& yaw = Access::yawInterpolator(*m_movement);
        if (death.lies == death.turnsTo)
        {
            EXPECT_FALSE(yaw.IsActive());
            EXPECT_TRUE(FacesAlong(yaw.GetCurrentValue(), death.lies));
            continue;
        }
        ASSERT_TRUE(yaw.IsActive());
        EXPECT_FLOAT_EQ(yaw.GetFrom(), death.lies);
        EXPECT_FLOAT_EQ(yaw.GetTo(), death.turnsTo);
        EXPECT_FLOAT_EQ(yaw.GetDuration(), std::fabs(death.turnsTo - death.lies) / 900.0f);
        EXPECT_EQ(yaw.GetKind(), static_cast<u32>(INTERPOLATION_SINE));
    }

    // A body that falls keeps its yaw.
    LayFloor({-5, 9, 0.0f});
    StandAt(Vector(2, 1, 4, 1), 100.0f);
    SendDeath(0, true, 45.0f);
    EXPECT_TRUE(FacesAlong(EntityYaw(), 100.0f)) << EntityYaw();
    EXPECT_FALSE(Access::yawInterpolator(*m_movement).IsActive());
}

TEST_F(MovementDying, TheDeathAnimationComesByKindWithOneDrawFromItsList)
{
    const ScopedDeathAnimations animations({"die", "idle", "walk"}, {"run"});
    const struct
    {
        i32 kind;
        const char* fixedName;
        const DynarraySafe<NameString>* list;
    } cases[] = {
        {0, nullptr, &GetDravonMainParams().m_dieAnimations},
        {1, nullptr, &GetDravonMainParams().m_dieAnimations},
        {5, nullptr, &GetDravonMainParams().m_dieAnimations},
        {DravonDeathRequest::kKilledInCloseCombat, nullptr,
         &GetDravonMainParams().m_dieInCloseCombatAnimations},
        {DravonDeathRequest::kKilledByBackstab, "battle-behind-die-backstab", nullptr},
        {DravonDeathRequest::kKilledFromBehind, "battle-behind-die", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        for (const u32 seed : {1u, 77u, 123456u})
        {
            const ScopedMWCSeed seeded(seed, seed * 3u + 1u);
            const std::pair<u32, u32> before = MWCState();
            const NameString chosen = Access::ChooseDeathAnimation(c.kind);
            if (c.fixedName != nullptr)
            {
                EXPECT_EQ(chosen, NameString(c.fixedName));
                EXPECT_EQ(MWCState(), before) << "a fixed animation draws nothing";
                continue;
            }
            const std::pair<u32, u32> after = MWCState();
            SeedRandomMWC(before.first, before.second);
            const u32 draw = RandomMWC();
            EXPECT_EQ(MWCState(), after) << "exactly one draw";
            EXPECT_EQ(chosen, (*c.list)[static_cast<i32>(draw % static_cast<u32>(c.list->Size()))]);
        }
    }

    // The drawn one plays; an empty list draws nothing and plays nothing,
    // and the character dies all the same.
    {
        const ScopedMWCSeed seeded(5u, 9u);
        SeedRandomMWC(5u, 9u);
        const NameString expected = Access::ChooseDeathAnimation(0);
        SeedRandomMWC(5u, 9u);
        StandAt(Vector(2, 1, 4, 1));
        SendDeath(0);
        BaseAnimation* played = NewestRootAnimation(Body());
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->GetParams().Id, static_cast<i32>(Movement::kAnimDieFall));
        EXPECT_EQ(played->GetParams().AnimationIndex, BodyAnimationIndex(expected.c_str()));
    }
    const ScopedDeathAnimations none({}, {});
    for (const i32 kind : {0, DravonDeathRequest::kKilledInCloseCombat})
    {
        SCOPED_TRACE(kind);
        StandAt(Vector(2, 1, 4, 1));
        Access::PlayIdleAnimation(*m_movement, true, false);
        const std::pair<u32, u32> before = MWCState();
        SendDeath(kind);
        EXPECT_EQ(MWCState(), before);
        EXPECT_EQ(NewestRootAnimationId(Body()), static_cast<i32>(Movement::kAnimIdle));
        EXPECT_EQ(Access::movementState(*m_movement), S::Dying);
    }
    // Killed from behind without such an animation, nothing plays either.
    m_log.Clear();
    StandAt(Vector(2, 1, 4, 1));
    SendDeath(DravonDeathRequest::kKilledFromBehind);
    EXPECT_NE(m_log.All().find("battle-behind-die"), std::string::npos) << m_log.All();
    EXPECT_EQ(Access::movementState(*m_movement), S::Dying);
}

TEST_F(MovementDying, DeathStopsWhatTheCharacterDidAndEndsInDying)
{
    // Its running action is interrupted, its walk ends and its link is
    // given up.
    VCDravonItemAction* action = MakeAction();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->Begin(m_dweller)) << m_log.All();
    Access::currentAction(*m_movement) = action;
    SetRoute({{3.0f, 0}, {4.0f, 0}});
    Access::ReserveLink(*m_movement, 7);
    ASSERT_TRUE(DravonMovementOccupancy::IsLinkOccupied(7));
    Access::movementState(*m_movement) = S::Walk;
    SendDeath(0);
    EXPECT_FALSE(action->GetIsRunning());
    EXPECT_TRUE(Access::route(*m_movement).IsEmpty());
    EXPECT_EQ(Access::reservedLinkIndex(*m_movement), -1);
    EXPECT_FALSE(DravonMovementOccupancy::IsLinkOccupied(7));
    EXPECT_EQ(Access::movementState(*m_movement), S::Dying);

    // Dying while suffering ends the suffering.
    StandAt(Vector(2, 1, 4, 1));
    Access::movementState(*m_movement) = S::Suffer;
    Access::sufferState(*m_movement) = Movement::kSuffering;
    SendDeath(0);
    EXPECT_EQ(Access::movementState(*m_movement), S::Dying);
    EXPECT_EQ(Access::sufferState(*m_movement), Movement::kSufferNone);

    // A body that falls out of a push slide falls: the slide is over.
    LayFloor({-5, 9, 0.0f});
    StandAt(Vector(2, 2, 4, 1));
    Access::sliding(*m_movement) = true;
    Access::slideRemaining(*m_movement) = 2.0f;
    SendDeath(0);
    EXPECT_GT(Access::deathFallRate(*m_movement), 0.0f);
    EXPECT_FALSE(Access::sliding(*m_movement));
}

// Deaths on the two-storey graph, whose ground goes on along x (the door at
// G5 closed unless a case opens it).
class MovementDyingSlide : public RouteLinkFixture
{
};

TEST_F(MovementDyingSlide, ABodyThatStaysSlidesUpToFourStepsBackwardsUnlessKilledFromBehind)
{
    const ScopedDeathAnimations animations({"die"}, {"die"});
    const struct
    {
        const char* what;
        i32 node;
        float yaw;
        i32 kind;
        bool doorOpen;
        // The x distance to the node the slide reaches; 0 for no slide.
        float slide;
    } cases[] = {
        {"facing +x it slides back to the end of the ground", 3, 0.0f, 0, false, 3.0f},
        {"killed from behind it slides forwards, up to the closed door", 3, 0.0f,
         DravonDeathRequest::kKilledFromBehind, false, 1.0f},
        {"backstabbed the same", 3, 0.0f, DravonDeathRequest::kKilledByBackstab, false, 1.0f},
        {"facing -x it slides back towards +x", 3, 180.0f, 0, false, 1.0f},
        {"in close combat it slides back, here into the closed door: no slide", 4, 180.0f,
         DravonDeathRequest::kKilledInCloseCombat, false, 0.0f},
        {"no more than four steps", 8, 0.0f, 0, true, 4.0f},
        {"no ground behind: no slide", 0, 0.0f, 0, false, 0.0f},
    };
    const Walker walker = SpawnAtNode(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    DravonGameEntity* door = Door();
    ASSERT_NE(door, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        door->RemoveTag(NameString("Open"));
        if (c.doorOpen)
            door->AddTag(NameString("Open"));
        PlaceAt(walker, PositionOf(G[c.node]));
        FaceYaw(walker, c.yaw);
        Access::movementState(*walker.movement) = State::Idle;
        Access::sliding(*walker.movement) = false;
        Access::slideRemaining(*walker.movement) = 0.0f;
        Access::Die(*walker.movement, c.kind, false, 0.0f);

        EXPECT_EQ(StateOf(walker), State::Dying);
        EXPECT_EQ(Access::deathFallRate(*walker.movement), 0.0f) << "nothing to fall to";
        EXPECT_EQ(Access::sliding(*walker.movement), c.slide > 0.0f);
        EXPECT_FLOAT_EQ(Access::slideRemaining(*walker.movement), c.slide);
        if (c.slide > 0.0f)
            EXPECT_EQ(Access::slideLastPosition(*walker.movement).x, PositionOf(G[c.node]).x);
    }
}

// The dweller dying while scavenging, with its identity, the sample items
// and its items.
class MovementDyingContainer : public MovementDying
{
protected:
    void SetUp() override
    {
        MovementDying::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        m_dweller->AddComponent(new DyingIdentity());
        m_character = DravonItemEntity::From(m_dweller);
        ASSERT_NE(m_character, nullptr);
        GetDravonGameDelegate().SetScavengeForTesting(true);
        m_log.Clear();
    }
    void TearDown() override
    {
        MovementDying::TearDown();
        GetDravonItemConfig().Reset();
    }

    // The item entities of the running scene.
    std::vector<DravonItemEntity*> SceneItems() const
    {
        std::vector<DravonItemEntity*> items;
        for (const SafePointer<DravonItemEntity>& item : m_scene->GetItemEntities())
        {
            if (item.Get() != nullptr)
                items.push_back(item.Get());
        }
        return items;
    }
    // The item entity of the scene that is not among `before`; null for
    // none.
    DravonItemEntity* NewSceneItem(const std::vector<DravonItemEntity*>& before) const
    {
        for (DravonItemEntity* item : SceneItems())
        {
            if (std::find(before.begin(), before.end(), item) == before.end())
                return item;
        }
        return nullptr;
    }

    DravonItemEntity* m_character = nullptr;
};

TEST_F(MovementDyingContainer, ADwellerKilledWhileScavengingLeavesAllItsItemsWhereItFell)
{
    DravonInventoryContainer& carried = m_character->GetInventoryContainer();
    ASSERT_GE(carried.AddItems(NameString("Wood"), 3), 0) << m_log.All();
    ASSERT_GE(carried.AddItems(NameString("Carbine"), 1), 0) << m_log.All();
    ASSERT_TRUE(m_character->EquipItem(NameString("Carbine"))) << m_log.All();
    LayFloor({-5, 9, 4.05f});
    StandAt(Vector(2, 1, 4, 1));
    const std::vector<DravonItemEntity*> before = SceneItems();

    m_dweller->Die(NameString("Test"), 0, false, 0.0f);

    DravonItemEntity* container = NewSceneItem(before);
    ASSERT_NE(container, nullptr) << m_log.All();
    EXPECT_NE(container, m_character);
    // Where the dweller fell, at the height of the floor it lies on.
    const Vector at = container->GetGlobalPosition();
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    EXPECT_FLOAT_EQ(at.z, Access::floorHeight(*m_movement));
    // Its story text is the dweller's death note, in the woman's form, with
    // her name.
    EXPECT_EQ(container->GetStoryString(), NameString(DyingIdentity::kDeathNote));
    EXPECT_EQ(container->GetStoryTextVariantFirst(), 1);
    EXPECT_EQ(container->GetStoryTextVariantSecond(), 1);
    const DynarraySafe<StringReplacementEntry>* replacements =
        container->GetStoryTextReplacements().GetEntries();
    ASSERT_NE(replacements, nullptr);
    ASSERT_EQ(replacements->Size(), 1);
    EXPECT_EQ((*replacements)[0].Name, NameString("CharacterName"));
    EXPECT_EQ(Narrow((*replacements)[0].WideValue), "Ada");
    // Everything moved, the gun put away first.
    DravonInventoryContainer& left = container->GetInventoryContainer();
    EXPECT_EQ(left.GetItemCount(NameString("Wood")), 3);
    EXPECT_EQ(left.GetItemCount(NameString("Carbine")), 1);
    EXPECT_EQ(carried.GetTotalItemCount(), 0);
    EXPECT_FALSE(m_character->IsEquipped(NameString("Carbine")));
    EXPECT_FALSE(container->HasTag("Empty"));
    EXPECT_EQ(Access::movementState(*m_movement), S::Dying);
}

TEST_F(MovementDyingContainer,
       AnEmptyHandedDwellerLeavesAnEmptyContainerAndOnlyADwellerWhileScavengingLeavesOne)
{
    StandAt(Vector(2, 1, 4, 1));
    std::vector<DravonItemEntity*> before = SceneItems();
    m_dweller->Die(NameString("Test"), 0, false, 0.0f);
    DravonItemEntity* container = NewSceneItem(before);
    ASSERT_NE(container, nullptr) << m_log.All();
    EXPECT_TRUE(container->HasTag("Empty"));
    EXPECT_EQ(container->GetInventoryContainer().GetTotalItemCount(), 0);
    // Without a floor below it the container stands at the body's rest.
    EXPECT_FLOAT_EQ(container->GetGlobalPosition().z, 4.1f);

    // Outside scavenging the dweller keeps its things; an enemy never
    // leaves a container.
    DravonItemEntity* other = DravonItemEntity::From(SpawnDweller(Vector(-20, 1, 4, 1)));
    ASSERT_NE(other, nullptr);
    ASSERT_GE(other->GetEquipmentContainer().AddItems(NameString("Wood"), 2), 0);
    GetDravonGameDelegate().SetScavengeForTesting(false);
    before = SceneItems();
    other->Die(NameString("Test"), 0, false, 0.0f);
    EXPECT_EQ(NewSceneItem(before), nullptr);
    EXPECT_EQ(other->GetEquipmentContainer().GetTotalItemCount(), 2);

    GetDravonGameDelegate().SetScavengeForTesting(true);
    DravonGameEntity* raider = SpawnDweller(Vector(-40, 1, 4, 1), "Characters/RaiderEntity");
    ASSERT_NE(raider, nullptr);
    Movement* raiderMovement = MovementOf(*raider);
    ASSERT_NE(raiderMovement, nullptr);
    before = SceneItems();
    raider->Die(NameString("Test"), 0, false, 0.0f);
    EXPECT_EQ(Access::movementState(*raiderMovement), S::Dying);
    EXPECT_EQ(NewSceneItem(before), nullptr);
}

// The sample data without the killed dwellers' container.
class MovementDyingWithoutContainer : public MovementDyingContainer
{
protected:
    void SetUp() override
    {
        MovementDyingContainer::SetUp();
        if (HasFatalFailure())
            return;
        // The sample data again, built without the container's template.
        GetDravonItemConfig().Reset();
        Manager.Close();
        TemplateManager::Get().UnloadAll();
        ResourceManager::Get().Close();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
        const std::filesystem::path sources = std::filesystem::path(m_home.Path()) / "data";
        std::filesystem::copy(testsupport::DataSourceDir(), sources,
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(
            std::filesystem::remove(sources / "templates" / (std::string(kContainerPath) + ".template")));
        BuildAndMount(sources.string());
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        m_scene = &DravonScene::StartNew();
        m_dweller = SpawnDweller(Vector(2.0f, 1.0f, 4.0f, 1.0f));
        ASSERT_NE(m_dweller, nullptr);
        m_movement = MovementOf(*m_dweller);
        ASSERT_NE(m_movement, nullptr);
        m_dweller->AddComponent(new DyingIdentity());
        m_character = DravonItemEntity::From(m_dweller);
        ASSERT_NE(m_character, nullptr);
        m_log.Clear();
    }
};

TEST_F(MovementDyingWithoutContainer, AContainerThatCannotBeMadeIsLoggedAndTheItemsStayOnTheBody)
{
    DravonInventoryContainer& carried = m_character->GetInventoryContainer();
    ASSERT_GE(carried.AddItems(NameString("Wood"), 3), 0) << m_log.All();
    const std::vector<DravonItemEntity*> before = SceneItems();

    m_dweller->Die(NameString("Test"), 0, false, 0.0f);

    EXPECT_EQ(NewSceneItem(before), nullptr);
    EXPECT_EQ(carried.GetItemCount(NameString("Wood")), 3);
    bool logged = false;
    for (const LogCapture::Line& line : m_log.Lines())
    {
        if (line.text.find("[ERROR]") != std::string::npos &&
            line.text.find(kContainerPath) != std::string::npos)
            logged = true;
    }
    EXPECT_TRUE(logged) << m_log.All();
    // The death itself goes on.
    EXPECT_EQ(Access::movementState(*m_movement), S::Dying);
}
} // namespace movementdyingtest
