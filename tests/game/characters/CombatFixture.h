/*
 * Builds the scene, the fighters and the controls that the combat tests share.
 * CombatScene::AddFighter gives an entity a body, a CombatSpy and a real DravonCombatComponent; a
 * test then sets the spy's answers, loads the random draw and sends events through Attack or Step.
 * What the combat component asks or orders reaches the spy as events too, and it answers them or
 * records them in one log for all fighters, so order can be checked across them. Generators, clock
 * and main parameters are global, so they are restored or reset after each test.
 */
#pragma once
#include "app/game/Game.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/characters/DravonCombatComponent.h"
#include "game/characters/DravonCombatComponentConfig.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCoverInfo.h"
#include "game/movement/DravonItemActionState.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Fighters for the combat component: game entities with one body looking
// along +x or -x, a real combat component and a spy that stands in for the
// components a character's other parts would bring (health, movement,
// controller, sensor): it answers their questions from its fields and
// writes down what the combat asks of them, in order.
namespace combattest
{
// Answers a fighter's questions and records what reaches it.
class CombatSpy : public DravonComponent
{
public:
    // The log belongs to the scene and is held by reference, so it has to outlive the spy.
    CombatSpy(std::vector<std::string>& log, std::string owner) : m_log(log), m_owner(std::move(owner))
    {
        // An event missing here never reaches the spy. Those down to ISINCROUCHMODE are questions
        // with a case of their own in HandleGameEvent; the rest fall to its default and are
        // recorded. UPDATE is not among them, so a step writes no line of its own.
        for (const i32 id : {DRAVON_EVENT_GETHP,
                             DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION,
                             DRAVON_EVENT_HASATTACKEDFROMBACK,
                             DRAVON_EVENT_ISATTACKINGFROMSHADOW,
                             DRAVON_EVENT_ISINRANGE,
                             DRAVON_EVENT_ISDURINGMOVEMENT,
                             DRAVON_EVENT_ISINCOVER,
                             DRAVON_EVENT_ISRUNNINGITEMACTION,
                             DRAVON_EVENT_GETCARRIEDITEM,
                             DRAVON_EVENT_ISINCROUCHMODE,
                             DRAVON_EVENT_REDUCEHP,
                             DRAVON_EVENT_ENTERCLOSECOMBATSTATE,
                             DRAVON_EVENT_LEAVECLOSECOMBATSTATE,
                             DRAVON_EVENT_REDUCESTAMINA,
                             DRAVON_EVENT_PUSHAFTERCLOSECOMBAT,
                             DRAVON_EVENT_PUSHDOWN,
                             DRAVON_EVENT_BEGINCLOSECOMBATSCHEDULE,
                             DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE,
                             DRAVON_EVENT_BEGINCOMBATCOOLDOWN,
                             DRAVON_EVENT_ENDCOMBATCOOLDOWN,
                             DRAVON_EVENT_FINISHCLOSECOMBAT,
                             DRAVON_EVENT_FORCECLOSECOMBAT,
                             DRAVON_EVENT_NOTIFYCLOSECOMBAT})
            SubscribeTo(id);
    }

    // The payload is untyped, so each case must cast to exactly what the sender of that event
    // passes. Questions are answered in place and leave no line in the log.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void* result) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_GETHP:
            // When off, the query goes back to the sender as it came.
            if (AnswersHP)
            {
                static_cast<DravonHPQuery*>(payload)->Current = Health;
                static_cast<DravonHPQuery*>(payload)->Maximum = MaxHealth;
            }
            return;
        case DRAVON_EVENT_ISDURINGCLOSECOMBATANIMATION:
            *static_cast<bool*>(payload) = Animating;
            return;
        case DRAVON_EVENT_HASATTACKEDFROMBACK:
            *static_cast<bool*>(payload) = AttackedFromBack;
            return;
        case DRAVON_EVENT_ISATTACKINGFROMSHADOW:
            *static_cast<DravonShadowAttackInfo*>(payload) = Shadow;
            return;
        case DRAVON_EVENT_ISINRANGE:
            static_cast<DravonInRangeQuery*>(payload)->TrulySeen = SeesEveryone;
            return;
        case DRAVON_EVENT_ISDURINGMOVEMENT:
            // This answer goes through `result` and not the payload, and a null one is left alone.
            if (result != nullptr)
                *static_cast<DravonMovementStateInfo*>(result) = Movement;
            return;
        case DRAVON_EVENT_ISINCOVER:
            static_cast<DravonCoverInfo*>(payload)->InCover = FullyInCover;
            return;
        case DRAVON_EVENT_ISRUNNINGITEMACTION:
            *static_cast<DravonItemActionState*>(payload) = Action;
            return;
        case DRAVON_EVENT_GETCARRIEDITEM:
            *static_cast<DravonCarriedItemQuery*>(payload) = Carried;
            return;
        case DRAVON_EVENT_ISINCROUCHMODE:
            *static_cast<bool*>(payload) = Crouching;
            return;
        default:
            Record(eventId, payload);
            return;
        }
    }

    // Answers.
    bool AnswersHP = true;
    float Health = 10.0f;
    float MaxHealth = 10.0f;
    // While either fighter's flag is on, an update leaves their fight running, provided both still
    // exist.
    bool Animating = false;
    bool AttackedFromBack = false;
    DravonShadowAttackInfo Shadow;
    bool SeesEveryone = false;
    DravonMovementStateInfo Movement;
    bool FullyInCover = false;
    DravonItemActionState Action;
    DravonCarriedItemQuery Carried;
    bool Crouching = false;
    // Every hit kills (as the health component answers a fatal one).
    bool DiesOfHits = false;

    // What it received.
    std::vector<DravonCloseCombatStateInfo> States;
    std::vector<DravonDamageEvent> Hits;
    std::vector<float> Stamina;

private:
    // Copies what the payload holds into the list of its kind, then writes one line. The copy
    // matters because the payload belongs to the sender, which may keep it no longer than the
    // call.
    void Record(i32 eventId, void* payload)
    {
        const char* name = GetGameEventName(eventId);
        // An event without a name is written as its number, so it still shows in the log.
        std::string line = m_owner + ": " + (name != nullptr ? name : std::to_string(eventId));
        switch (eventId)
        {
        case DRAVON_EVENT_ENTERCLOSECOMBATSTATE:
            States.push_back(*static_cast<const DravonCloseCombatStateInfo*>(payload));
            break;
        case DRAVON_EVENT_REDUCEHP:
        {
            auto& hit = *static_cast<DravonDamageEvent*>(payload);
            // Written into the sender's own event, so the sender can read there whether the hit
            // killed, and set before the copy so that the record says the same.
            hit.Killed = DiesOfHits;
            Hits.push_back(hit);
            break;
        }
        case DRAVON_EVENT_REDUCESTAMINA:
            Stamina.push_back(*static_cast<const float*>(payload));
            break;
        default:
            break;
        }
        m_log.push_back(line);
    }

    std::vector<std::string>& m_log;
    std::string m_owner;
};

// A fighter: the entity, its combat component (of its own configuration)
// and its spy.
struct Fighter
{
    // Nothing resets these pointers, so they must not be followed once a test has destroyed the
    // entity.
    DravonGameEntity* Entity = nullptr;
    // Held by value while the component gets its address: a Fighter must stay where it is in
    // memory and outlive its component.
    DravonCombatComponentConfig Config;
    DravonCombatComponent* Combat = nullptr;
    CombatSpy* Spy = nullptr;
};

// Keeps the main parameters a test changes and puts them back.
class MainParamsGuard
{
public:
    MainParamsGuard() = default;
    // Newest first, so that a member set twice gets its first value back.
    ~MainParamsGuard()
    {
        // If the scene sets 0.4 and a test then 0.9, this puts back 0.4 first and the value from
        // before both last. It runs when the fixture is destroyed, after TearDown.
        for (auto saved = m_floats.rbegin(); saved != m_floats.rend(); ++saved)
            GetDravonMainParams().*saved->member = saved->value;
        for (auto saved = m_bools.rbegin(); saved != m_bools.rend(); ++saved)
            GetDravonMainParams().*saved->member = saved->value;
    }
    // A copy would put the parameters back a second time, perhaps over values set since.
    MainParamsGuard(const MainParamsGuard&) = delete;
    MainParamsGuard& operator=(const MainParamsGuard&) = delete;

    void Set(float DravonMainParams::*member, float value)
    {
        // Reads the old value before the next line overwrites it. A member already saved gets a
        // further entry, which the reverse order in the destructor relies on.
        m_floats.push_back({member, GetDravonMainParams().*member});
        GetDravonMainParams().*member = value;
    }
    void Set(bool DravonMainParams::*member, bool value)
    {
        m_bools.push_back({member, GetDravonMainParams().*member});
        GetDravonMainParams().*member = value;
    }

private:
    struct Saved
    {
        float DravonMainParams::*member;
        float value;
    };
    struct SavedBool
    {
        bool DravonMainParams::*member;
        bool value;
    };
    std::vector<Saved> m_floats;
    std::vector<SavedBool> m_bools;
};

class CombatScene : public ::testing::Test
{
protected:
    // Brings the globals the fights depend on into a known state. The LCG's seed is only saved,
    // not set, so a test that simulates a fight seeds it itself.
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f), Vector(100.0f, 20.0f, 100.0f, 1.0f), 10.0f));
        GetGame().GetGameplayTimer().Reset();
        // Read before the reseeding below, or TearDown would put back this scene's seeds and not
        // the earlier ones.
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        m_savedLCG = ReadRandomLCGSeed();
        SeedRandomMWC(1, 1);
        Scene = &DravonScene::StartNew();
        GetDravonDiary().Clear();
        GetDravonGameDelegate().ClearPendingVibration();
        // Fights here are tuned by the test alone: no fluctuation, damage of
        // 3 whatever the odds, no weak-combat tags unless a test asks.
        Params.Set(&DravonMainParams::m_closeCombatBaseDamage, 3.0f);
        Params.Set(&DravonMainParams::m_closeCombatProbabilityPowerForDamage, 0.0f);
        Params.Set(&DravonMainParams::m_weakCloseCombatThreshold, 0.0f);
        Params.Set(&DravonMainParams::m_closeCombatProbabilityAddFromDominance, 0.2f);
        Params.Set(&DravonMainParams::m_closeCombatProbabilityMultiplierFromDamage, -0.1f);
        Params.Set(&DravonMainParams::m_closeCombatBackAttackInstantKillProbabilityThreshold, 0.4f);
        Params.Set(&DravonMainParams::m_closeCombatBackAttackMiminalTimeSinceDwellerInSight, 10.0f);
        Params.Set(&DravonMainParams::m_closeCombatBackAttackMaxRange, 10.0f);
        Params.Set(&DravonMainParams::m_closeCombatAttackFromShadowRange, 1.0f);
        Params.Set(&DravonMainParams::m_closeCombatAttackFromShadowProbMultiplier, 1.5f);
        // The three animation ranges differ, so the distance between two fighters tells which one
        // was used: 1.0 for an ordinary fight, 0.8 for a surprise, 1.1 for the push.
        Params.Set(&DravonMainParams::m_closeCombatAnimationRange, 1.0f);
        Params.Set(&DravonMainParams::m_closeCombatBackAttackAnimationRange, 0.8f);
        Params.Set(&DravonMainParams::m_closeCombatInitialPushAnimationRange, 1.1f);
        Params.Set(&DravonMainParams::m_depthOfMovement, 0.0f);
    }
    void TearDown() override
    {
        // Done while the configurations in m_fighters and the log still exist, as components hold
        // pointers or references to them; both last until the fixture itself is destroyed.
        Manager.Close();
        DravonScene::StartNew();
        GetDravonDiary().Clear();
        GetDravonGameDelegate().ClearPendingVibration();
        SeedRandomMWC(m_savedZ, m_savedW);
        SeedRandomLCG(m_savedLCG);
        GetGame().GetGameplayTimer().Reset();
    }

    // A fighter standing at (x, 0, 0) whose body looks along `lookX`, of
    // the groups given, with a close-combat probability of `closeCombat`.
    Fighter& AddFighter(const char* name, float x, float lookX, u32 groups, float closeCombat = 0.5f)
    {
        // Allocated one by one, so references handed out earlier and the components' pointers to
        // Config stay good when the vector grows.
        m_fighters.emplace_back(new Fighter());
        Fighter& fighter = *m_fighters.back();
        auto* entity = new DravonGameEntity();
        entity->SetName(name);
        entity->SetGroup(entity->GetGroup() | groups);
        entity->SetParent(Manager.GetRootEntity());
        auto* body = new MeshEntity();
        body->SetEntityKind(ENTITY_MESH);
        body->SetParent(entity);
        BoundingBox4 box;
        box.min = Vector(-0.25f, 0.0f, -0.25f, 1.0f);
        box.max = Vector(0.25f, 1.8f, 0.25f, 1.0f);
        body->SetLocalBoundingBox(box);
        fighter.Entity = entity;
        // Needs the body to be parented already, because Place finds it as the entity's collidable
        // child.
        Place(fighter, x, 0.0f, lookX);
        fighter.Config.m_baseCloseCombatHitProbability = closeCombat;
        fighter.Spy = new CombatSpy(Log, name);
        entity->AddComponent(fighter.Spy);
        fighter.Combat = new DravonCombatComponent(&fighter.Config);
        entity->AddComponent(fighter.Combat);
        return fighter;
    }

    // Moves the fighter and its body (the body's local y up, looking along
    // `lookX`; `lookY` turns it into the depth instead).
    static void Place(Fighter& fighter, float x, float z, float lookX, float lookY = 0.0f)
    {
        // Height is z here and depth is y. The body's matrix is a global one and is set after the
        // entity has moved, so the parent's move cannot shift it.
        fighter.Entity->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        MeshEntity* body = fighter.Entity->GetCollidableChild();
        Matrix world = Matrix::ONE;
        // The rows are the body's axes in the world, and it looks along its own -z. For lookX 1
        // they are (0, -1, 0), (0, 0, 1) and (-1, 0, 0), so -z points along +x. Together lookX and
        // lookY need a length of 1, or the body is scaled.
        world[0] = Vector(lookY, -lookX, 0.0f, 0.0f);
        world[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
        world[2] = Vector(-lookX, -lookY, 0.0f, 0.0f);
        world[3] = Vector(x, 0.0f, z, 1.0f);
        body->SetGlobalLocationMatrix(world);
    }

    // Seeds the shared multiply-with-carry generator so that its next draw
    // leaves `remainder` after division by 100.
    static void SeedNextDrawRemainder(u32 remainder)
    {
        // Tries one w after another until the draw fits. The remainder must lie in 0 to 99; with
        // 100 the loop would never end.
        for (u32 w = 1;; ++w)
        {
            SeedRandomMWC(7, w);
            if (RandomMWC() % 100u == remainder)
            {
                // The trial has used up the draw, so the same seeds are set again and the next
                // draw repeats it.
                SeedRandomMWC(7, w);
                return;
            }
        }
    }

    // Gameplay time passes; then one update of each fighter given.
    static void Step(float seconds, std::initializer_list<Fighter*> fighters)
    {
        // The clock moves once for all, then the updates run in the order listed, which decides
        // whose update ends a fight. A fighter not listed gets no update although time has passed.
        GetGame().GetGameplayTimer().Tick(seconds);
        for (Fighter* fighter : fighters)
            fighter->Entity->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, false);
    }

    static void Attack(Fighter& attacker, Fighter& target)
    {
        // The target entity itself is the payload, not the address of a variable holding it. Tests
        // read the outcome right after this returns, without a step.
        attacker.Entity->SendGameEvent(DRAVON_EVENT_BEGINCLOSECOMBAT, target.Entity, false);
    }

    static i32 LastResult(Fighter& fighter)
    {
        // Reads 1 after a win and 2 after a loss.
        return fighter.Entity->GetAIBlackboard().GetInt("LastCloseCombatResult");
    }

    EntityManager& Manager = GetEntityManager();
    DravonScene* Scene = nullptr;
    MainParamsGuard Params;
    std::vector<std::string> Log;
    LogCapture Lines;

private:
    // Keeps each Fighter for the whole test, also when its entity is destroyed halfway.
    std::vector<std::unique_ptr<Fighter>> m_fighters;
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
    u32 m_savedLCG = 0;
};
} // namespace combattest
