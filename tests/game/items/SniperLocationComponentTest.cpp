// The sniper's location over real gameplay triggers in the entity manager:
// who it aims at as characters enter and leave the field and its covers,
// when its shots fall and what they carry, the triggers its delegates go
// to, the required trigger, the instant kill through the real health
// component, and the sweep of dead and vanished characters.
#include "../bt/SceneTaskFixture.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/entities/DravonTriggerTemplates.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/entities/components/DravonHPComponent.h"
#include "game/items/equipment/DravonSniperLocationComponent.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "effects/sfx/SFXEntity.h"
#include "effects/sfx/SFXTemplate.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/triggers/TriggerEntity.h"

#include <string>
#include <vector>

namespace sniperlocationtest
{
// One shot as the victim received it.
struct ReceivedHit
{
    // Kept as a name, so that a record stays readable after its entity is destroyed.
    std::string victim;
    float time = 0.0f;
    float damage = 0.0f;
    // The location for a shot, null for a kill by the instant-kill trigger.
    Entity* attacker = nullptr;
    bool critical = false;
    i32 kind = 0;
    bool instantKill = false;
    std::string animation;
    bool suffer = false;
};

// A seed whose first fraction drawn is exactly 0.5.
constexpr u32 kHalfDrawSeed = 0x80000000u;

// Holds one sniper location with a "Field" and a "Cover" trigger and records what its characters
// receive. A test fills m_config, creates further triggers, calls Attach, then moves characters
// with Enter and Exit and the clock with StepTo. Since characters enter by hand, their positions
// do not decide who is inside.
class SniperLocation : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        // The state of this generator is global: it is saved here and put back in TearDown, and
        // the fixed seed makes the draws repeat from run to run.
        ReadRandomMWCSeed(m_savedMwcZ, m_savedMwcW);
        SeedRandomMWC(7u, 11u);
        m_config.m_sniperTriggerName = NameString("Field");
        m_config.m_coverTriggersName = NameString("Cover");
        // The order counts: the delegate test relies on m_triggers[0] being "Field" and
        // m_triggers[1] being "Cover".
        m_field = MakeTrigger("Field");
        m_cover = MakeTrigger("Cover");
        m_location = PlaceCharacter("Sniper", Vector(0.0f, 0.0f, 60.0f, 1.0f));
    }
    void TearDown() override
    {
        // The characters were put inside by hand, without the trigger
        // records through which a destroyed entity leaves its triggers.
        for (DravonTriggerEntity* trigger : m_triggers)
            trigger->ClearInsideList();
        SeedRandomMWC(m_savedMwcZ, m_savedMwcW);
        SceneTaskFixture::TearDown();
        RenderTaskStream::FlushTasks(true);
    }

    DravonTriggerEntity* MakeTrigger(const char* name)
    {
        Entity* made = GetEntityManager()._CreateEntityInGame(&m_triggerTemplate, nullptr, Matrix::ONE, 0,
                                                              SafePointer<Player>());
        DravonTriggerEntity* trigger = DravonTriggerEntity::From(made);
        EXPECT_NE(trigger, nullptr);
        // EXPECT_NE records the failure but does not leave the function, so a null has to be
        // turned back here before it is used or stored in m_triggers, whose entries TearDown
        // dereferences.
        if (trigger == nullptr)
            return nullptr;
        trigger->SetName(name);
        m_triggers.push_back(trigger);
        return trigger;
    }
    // The configuration and the triggers have to be ready before this call, because adding the
    // component is what hands the matching triggers their delegates.
    void Attach()
    {
        m_component = new DravonSniperLocationComponent(&m_config);
        m_location->AddComponent(m_component);
    }
    // A character whose hits and crouch requests are recorded.
    DravonGameEntity* Character(const char* name, u32 groups = 0, const char* tag = nullptr)
    {
        DravonGameEntity* character = PlaceCharacter(name, Vector(0.0f, 0.0f, 0.0f, 1.0f), groups);
        if (tag != nullptr)
            character->AddTag(NameString(tag));
        // Copied into both lambdas, so that a record depends neither on the caller's pointer nor
        // on the entity.
        const std::string victim = name;
        character->AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_REDUCEHP, [this, victim](void* payload) {
            const auto& hit = *static_cast<DravonDamageEvent*>(payload);
            m_hits.push_back({victim, Now(), hit.Damage, hit.Attacker.Get(), hit.Critical, hit.HitKind,
                              hit.InstantKill, hit.HitAnimation.c_str(), hit.SufferFlag});
        }));
        character->AddComponent(
            new SceneTaskEventAnswer(DRAVON_EVENT_PLAYSIMPLEANIMATION, [this, victim](void* payload) {
                const auto& request = *static_cast<DravonSimpleAnimationRequest*>(payload);
                // Requests of any other shape are dropped without a record, so an empty m_crouches
                // says nothing about other animations.
                if (request.Loop == 1 && request.Duration == -1.0f && request.Force == 0)
                    m_crouches.push_back(victim + ":" + request.Name.c_str());
            }));
        return character;
    }
    // The clock moved on to `seconds`, then one update of the location.
    void StepTo(float seconds)
    {
        // The time is absolute and must not lie before Now(). One update is sent however large the
        // step is, so a test that cares about a moment has to step to just before and just after
        // it.
        Advance(seconds - Now());
        m_location->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, false);
    }
    std::vector<std::string> Victims() const
    {
        std::vector<std::string> names;
        for (const ReceivedHit& hit : m_hits)
            names.push_back(hit.victim);
        return names;
    }
    // The tag name is fixed here, so a test that asks for it has to put "Firing" into
    // m_tagAddedAfterShotForOneSecond.
    bool LocationTagged() const { return m_location->HasTag("Firing"); }

    // Declared first, destroyed last: the triggers use it.
    DravonTriggerTemplate m_triggerTemplate;
    DravonSniperLocationComponentConfig m_config;
    std::vector<DravonTriggerEntity*> m_triggers;
    DravonTriggerEntity* m_field = nullptr;
    DravonTriggerEntity* m_cover = nullptr;
    DravonGameEntity* m_location = nullptr;
    // Borrowed: the location owns the component once it is added, so this pointer is stale from
    // RemoveAllComponents until the next Attach.
    DravonSniperLocationComponent* m_component = nullptr;
    std::vector<ReceivedHit> m_hits;
    std::vector<std::string> m_crouches;
    u32 m_savedMwcZ = 0;
    u32 m_savedMwcW = 0;
};

// Anna and Bruno walk through the field and Anna's cover; each step says
// which shot falls when, at whom, and why.
TEST_F(SniperLocation, AScriptedWalkThroughFieldAndCoverDecidesTargetsAndShotTimes)
{
    // Equal bounds leave nothing to chance: whatever number is drawn, the interval is the one
    // given, and the times below can be worked out by hand.
    m_config.m_reloadTimeMin = m_config.m_reloadTimeMax = 2.0f;
    m_config.m_coveredReloadTimeMin = m_config.m_coveredReloadTimeMax = 4.0f;
    m_config.m_aimTimeMin = m_config.m_aimTimeMax = 1.0f;
    m_config.m_damageMin = 1.0f;
    m_config.m_damageMax = 3.0f;
    m_config.m_damageMultiplierForDweller = 3.0f;
    m_config.m_coverHitOnCoveredPeopleProbability = 0.0f;
    m_config.m_tagAddedAfterShotForOneSecond = NameString("Firing");
    m_config.m_tagAddedToTargetAfterShot = NameString("Shot");
    m_config.m_overrideSufferAnimation = NameString("Flinch");
    m_config.m_animationName = NameString("Duck");
    Attach();
    // The two differ on purpose: Anna is in the dweller group without the "Dweller" tag, Bruno has
    // the tag without the group. The damage multiplier follows the tag (Anna takes 2, Bruno 6),
    // crouching follows the group.
    DravonGameEntity* anna = Character("Anna", DRAVON_GROUP_DWELLER);
    DravonGameEntity* bruno = Character("Bruno", 0, "Dweller");

    // Anna is the first in: the wait is scheduled before she is the target,
    // so it is the covered interval (4 s); aiming ends at 1 s.
    m_field->Enter(*anna);
    // The target is an index into GetTargets(), with -1 for none, so the same number can mean
    // another character once entries are removed.
    EXPECT_EQ(m_component->GetCurrentTarget(), 0);
    EXPECT_EQ(m_component->GetOccupants(), 1);
    // Aiming ended at 1 s and the plain reload would have ended at 2 s, so silence at 3.95 s shows
    // that the covered interval is the one running.
    StepTo(3.95f);
    EXPECT_TRUE(m_hits.empty());
    // Seeded directly before the step that shoots, so that the 0.5 goes to the damage; a draw in
    // between would shift it.
    SeedRandomLCG(kHalfDrawSeed);
    StepTo(4.05f);
    ASSERT_EQ(Victims(), std::vector<std::string>({"Anna"}));
    EXPECT_FLOAT_EQ(m_hits[0].damage, 2.0f) << "1 + (3 - 1) x 0.5";
    EXPECT_EQ(m_hits[0].attacker, m_location);
    EXPECT_FALSE(m_hits[0].critical);
    EXPECT_EQ(m_hits[0].kind, DRAVON_HIT_SHOT);
    EXPECT_FALSE(m_hits[0].instantKill);
    EXPECT_EQ(m_hits[0].animation, "Flinch");
    EXPECT_TRUE(m_hits[0].suffer) << "a shot's hit reaction may be interrupted";
    EXPECT_TRUE(anna->HasTag("Shot"));
    EXPECT_TRUE(LocationTagged()) << "for one second after the shot";

    // Bruno comes in: Anna, exposed earlier, stays the target.
    StepTo(4.5f);
    m_field->Enter(*bruno);
    // A second report without an exit (the trigger itself reports an entity
    // once, however many of its parts it stands in).
    m_field->GetGameplayDelegate()->OnTriggerEnter(bruno);
    EXPECT_EQ(m_component->GetOccupants(), 2) << "entering twice counts once";
    EXPECT_EQ(m_component->GetCurrentTarget(), 0);
    // The tag came with the shot at 4.05 s and runs out at 5.05 s. That shot also set the next
    // reload to end at 4.05 + 2 = 6.05 s.
    StepTo(5.1f);
    EXPECT_FALSE(LocationTagged());

    // Anna takes cover: Bruno is the target, aimed at until 6.1 s though the
    // reload ends at 6.05 s.
    m_cover->Enter(*anna);
    EXPECT_EQ(m_component->GetCurrentTarget(), 1);
    // 6.08 s lies between the end of the reload (6.05 s) and the end of aiming (5.1 + 1 = 6.1 s),
    // so it tells the two conditions apart: both must have passed before a shot.
    StepTo(6.08f);
    EXPECT_EQ(m_hits.size(), 1u) << "still aiming";
    SeedRandomLCG(kHalfDrawSeed);
    StepTo(6.15f);
    ASSERT_EQ(Victims(), std::vector<std::string>({"Anna", "Bruno"}));
    EXPECT_FLOAT_EQ(m_hits[1].damage, 6.0f) << "2 x the dweller multiplier";
    EXPECT_FALSE(m_crouches.empty());
    for (const std::string& crouch : m_crouches)
        EXPECT_EQ(crouch, "Anna:Duck") << "only a dweller-group character in crouching cover";

    // Bruno leaves: everyone in the field is covered, so the next shot
    // (8.15 s) is fired at cover and sets the covered interval.
    m_field->Exit(*bruno);
    EXPECT_EQ(m_component->GetCurrentTarget(), -1);
    EXPECT_EQ(m_component->GetOccupants(), 1);
    // Anna is still listed although there is no target: covered characters keep their entry and
    // are passed over when a target is chosen.
    EXPECT_EQ(m_component->GetTargets().Size(), 1);
    // The tag of the shot at 6.15 s ended at 7.15 s. Seeing it gone here makes its return at 8.2 s
    // proof of a new shot, which leaves no record in m_hits.
    StepTo(8.1f);
    EXPECT_FALSE(LocationTagged());
    StepTo(8.2f);
    EXPECT_TRUE(LocationTagged()) << "the shot at cover";
    EXPECT_EQ(m_hits.size(), 2u) << "a shot at cover hits nobody";

    // Anna leaves cover at 9 s: the covered wait (12.2 s) is cut by the
    // 2 s the covered interval is longer, and she is aimed at until 10 s.
    StepTo(9.0f);
    m_cover->Exit(*anna);
    EXPECT_EQ(m_component->GetCurrentTarget(), 0);
    // The shot is now due at 12.2 - 2 = 10.2 s, later than the end of aiming at 10 s, so the steps
    // to 10.15 s and 10.25 s enclose it.
    StepTo(10.15f);
    EXPECT_EQ(m_hits.size(), 2u);
    StepTo(10.25f);
    ASSERT_EQ(Victims(), std::vector<std::string>({"Anna", "Bruno", "Anna"}));

    // Anna dies: her entry goes at the next update, and no shot follows.
    anna->SilentDie();
    StepTo(10.3f);
    EXPECT_EQ(m_component->GetTargets().Size(), 0);
    EXPECT_EQ(m_component->GetOccupants(), 0);
    EXPECT_EQ(m_component->GetCurrentTarget(), -1);
    // Well past 10.25 + 2 = 12.25 s, when the next shot would have been due had Anna stayed alive
    // and in the open.
    StepTo(20.0f);
    EXPECT_EQ(m_hits.size(), 3u);
}

// The field has two covers under the one cover name: a character standing
// in both stays covered until it has left both.
TEST_F(SniperLocation, ACharacterInTwoCoversIsExposedOnlyOnceItHasLeftBoth)
{
    // Made before Attach, so that it receives a cover delegate like the first trigger of that
    // name.
    DravonTriggerEntity* wall = MakeTrigger("Cover");
    Attach();
    DravonGameEntity* anna = Character("Anna", DRAVON_GROUP_DWELLER);
    m_field->Enter(*anna);
    EXPECT_EQ(m_component->GetCurrentTarget(), 0);
    // There is no StepTo in this test: the target is chosen anew within the enter and exit reports
    // themselves, without waiting for an update.
    m_cover->Enter(*anna);
    wall->Enter(*anna);
    EXPECT_EQ(m_component->GetCurrentTarget(), -1);
    m_cover->Exit(*anna);
    EXPECT_EQ(m_component->GetCurrentTarget(), -1) << "still behind the wall";
    wall->Exit(*anna);
    EXPECT_EQ(m_component->GetCurrentTarget(), 0) << "out in the open";
    EXPECT_EQ(m_component->GetOccupants(), 1);
}

TEST_F(SniperLocation, ADeadTargetIsReplacedBeforeTheShotAndAVanishedOneIsSweptToo)
{
    for (const bool vanished : {false, true})
    {
        SCOPED_TRACE(vanished ? "destroyed character" : "dead character");
        // Drops the component of the round before together with its targets; without this the
        // second round would start with old entries and the sizes checked below would be off.
        m_location->RemoveAllComponents();
        m_hits.clear();
        Attach();
        DravonGameEntity* first = Character(vanished ? "Gone" : "Dead");
        DravonGameEntity* second = Character(vanished ? "Next2" : "Next1");
        m_field->Enter(*first);
        // The half second makes the first character the one exposed longer, so it stays the target
        // when the second comes in.
        StepTo(Now() + 0.5f);
        m_field->Enter(*second);
        ASSERT_EQ(m_component->GetCurrentTarget(), 0);
        if (vanished)
        {
            // Gone without an exit report from the trigger.
            m_field->Forget(*first);
            GetEntityManager().DestroyEntity(first);
        }
        else
        {
            first->SilentDie();
        }
        EXPECT_EQ(m_component->GetTargets().Size(), 2) << "kept until the next update";
        // This update removes the first entry and starts aiming at the second character, so no
        // shot can fall in it; the step of 1.05 s further down gives the aiming time to end.
        StepTo(Now() + 1.0f);
        EXPECT_EQ(m_component->GetTargets().Size(), 1);
        EXPECT_EQ(m_component->GetOccupants(), 1);
        // Still index 0, but the entry behind it has changed: with the first one removed, the
        // second character moved up from index 1.
        EXPECT_EQ(m_component->GetCurrentTarget(), 0) << "the other character, aimed at anew";
        EXPECT_TRUE(m_hits.empty()) << "the new target is still being aimed at";
        StepTo(Now() + 1.05f);
        ASSERT_EQ(m_hits.size(), 1u);
        EXPECT_EQ(m_hits[0].victim, second->GetName().c_str());
        m_field->Exit(*second);
    }
}

TEST_F(SniperLocation, EachTriggerKeepsTheDelegateOfTheRoleAttachedLast)
{
    struct Case
    {
        const char* label;
        const char* field;
        const char* cover;
        const char* noCrouch;
        const char* killTag;
        // Roles of "Field", "Cover", "Pit": -1 for none of the sniper's.
        i32 roles[3];
        bool coverCrouches;
    };
    // Where one trigger matches two names, the later role replaces the earlier one. In the second
    // case "Field" gets the field role and then the cover role, and "Cover" matches nothing; in
    // the third the upright cover replaces the crouching one, so the crouch flag is false.
    const Case cases[] = {
        {"each its own", "Field", "Cover", "", "Exposed", {kSniperRoleField, kSniperRoleCover, kSniperRoleInstantKill},
         true},
        {"field named as cover", "Field", "Field", "", "Exposed", {kSniperRoleCover, -1, kSniperRoleInstantKill},
         true},
        {"crouching and upright cover", "Field", "Cover", "Cover", "", {kSniperRoleField, kSniperRoleCover, -1},
         false},
        {"no instant-kill tag", "", "Cover", "", "", {-1, kSniperRoleCover, -1}, true},
    };
    // Created third, so it is m_triggers[2] and matches the last entry of Case::roles.
    MakeTrigger("Pit");
    // Not a trigger: it gets nothing whatever its name.
    DravonGameEntity* notTrigger = PlaceCharacter("Cover", Vector(5.0f, 0.0f, 5.0f, 1.0f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A delegate stays on its trigger after its component is removed, so without this a role
        // from the case before could be taken for one of the current case.
        for (DravonTriggerEntity* trigger : m_triggers)
            trigger->SetGameplayDelegate(nullptr, true);
        m_location->RemoveAllComponents();
        m_config.m_sniperTriggerName = NameString(c.field);
        m_config.m_coverTriggersName = NameString(c.cover);
        m_config.m_noCrouchCoverTriggersName = NameString(c.noCrouch);
        m_config.m_instantKillTriggerName = NameString("Pit");
        m_config.m_entityTagForInstantKill = NameString(c.killTag);
        Attach();
        for (i32 i = 0; i < 3; ++i)
        {
            // The cast gives null both for a missing delegate and for one of another type, which
            // is why -1 means none of the sniper's rather than none at all.
            const auto* delegate =
                dynamic_cast<const DravonSniperLocationGameplayDelegate*>(m_triggers[i]->GetGameplayDelegate());
            SCOPED_TRACE(m_triggers[i]->GetName().c_str());
            if (c.roles[i] < 0)
            {
                EXPECT_EQ(delegate, nullptr);
                continue;
            }
            ASSERT_NE(delegate, nullptr);
            EXPECT_EQ(delegate->GetRole(), c.roles[i]);
            EXPECT_EQ(delegate->GetComponent(), m_component);
            if (c.roles[i] == kSniperRoleCover)
                EXPECT_EQ(delegate->GetCrouch(), c.coverCrouches);
        }
        EXPECT_EQ(dynamic_cast<DravonSniperLocationGameplayDelegate*>(notTrigger->GetGameplayDelegate()), nullptr);
    }
}

TEST_F(SniperLocation, WithoutADwellerInTheRequiredTriggerNothingHappens)
{
    m_config.m_enableRequiredTrigger = true;
    m_config.m_requiredDwellerTriggerName = NameString("Gate");
    m_config.m_tagAddedAfterShotForOneSecond = NameString("Firing");
    m_config.m_animationName = NameString("Duck");
    DravonTriggerEntity* gate = MakeTrigger("Gate");
    Attach();
    DravonGameEntity* exposed = Character("Exposed");
    DravonGameEntity* ducking = Character("Ducking", DRAVON_GROUP_DWELLER);
    DravonGameEntity* stranger = Character("Stranger");
    DravonGameEntity* dweller = Character("Dweller", 0, "Dweller");
    // The scene has something for each kind of effect to show: an exposed character to shoot, a
    // covered dweller to crouch, and a tag on the location, put on by hand, to be taken off.
    m_field->Enter(*exposed);
    m_field->Enter(*ducking);
    m_cover->Enter(*ducking);
    m_location->AddTag(NameString("Firing"));

    gate->Enter(*stranger);
    EXPECT_EQ(m_component->GetRequiredDwellerCount(), 0) << "only a \"Dweller\" counts";
    // Nine updates, from 0.5 s to 4.5 s, while the gate holds nobody who counts.
    for (float t = 0.5f; t < 5.0f; t += 0.5f)
        StepTo(t);
    EXPECT_TRUE(m_hits.empty());
    EXPECT_TRUE(m_crouches.empty());
    EXPECT_TRUE(LocationTagged()) << "the location's tag is not updated either";

    gate->Enter(*dweller);
    // One update after the dweller arrives is enough for the shot; it does not take a new round of
    // waiting and aiming.
    StepTo(5.5f);
    EXPECT_EQ(Victims(), std::vector<std::string>({"Exposed"}));
    EXPECT_FALSE(m_crouches.empty());
    gate->Exit(*dweller);
    EXPECT_EQ(m_component->GetRequiredDwellerCount(), 0);
    StepTo(10.0f);
    EXPECT_EQ(m_hits.size(), 1u);
}

TEST_F(SniperLocation, TheInstantKillTriggerKillsOnlyCharactersWithItsTag)
{
    m_config.m_instantKillTriggerName = NameString("Pit");
    m_config.m_entityTagForInstantKill = NameString("Exposed");
    // The kill below carries this upper bound as its damage, 4, and not a value drawn between the
    // bounds.
    m_config.m_damageMax = 4.0f;
    m_config.m_tagAddedAfterShotForOneSecond = NameString("Firing");
    DravonTriggerEntity* pit = MakeTrigger("Pit");
    Attach();
    DravonHPComponentConfig health;
    DravonGameEntity* marked = Character("Marked", 0, "Exposed");
    // Character has already added the recorder, so the same damage event reaches both: one writes
    // it down, the other applies it.
    marked->AddComponent(health.CreateComponent(0));
    DravonGameEntity* unmarked = Character("Unmarked");
    unmarked->AddComponent(health.CreateComponent(0));

    // The unmarked character goes first, while m_hits is still empty, so that a wrong kill could
    // not hide behind the right one.
    pit->Enter(*unmarked);
    EXPECT_TRUE(m_hits.empty());
    // The kill happens within the enter report; no update is needed for it.
    pit->Enter(*marked);
    ASSERT_EQ(m_hits.size(), 1u);
    EXPECT_TRUE(marked->IsDead()) << "the real health component takes the instant kill";
    EXPECT_FALSE(unmarked->IsDead());
    const ReceivedHit& kill = m_hits[0];
    EXPECT_FLOAT_EQ(kill.damage, 4.0f);
    EXPECT_EQ(kill.attacker, nullptr);
    EXPECT_TRUE(kill.critical);
    EXPECT_TRUE(kill.instantKill);
    EXPECT_EQ(kill.kind, DRAVON_HIT_SHOT);
    EXPECT_FALSE(kill.suffer);
    // The kill at 0 s counts as a shot for the location's tag: it is on at 0.5 s and gone at 1.1
    // s, after its one second.
    StepTo(0.5f);
    EXPECT_TRUE(LocationTagged());
    StepTo(1.1f);
    EXPECT_FALSE(LocationTagged());
}

// A placed effect with the resource name the effect code reads.
struct MissEffectTemplate : SFXTemplate
{
    MissEffectTemplate() { SetResourceName("Dust"); }
};

TEST_F(SniperLocation, WhileEveryoneIsCoveredAShotMayRestartAMissEffectNearACoveredCharacter)
{
    struct Case
    {
        const char* label;
        float probability;
        float effectDistance;
        const char* soundEntity;
        bool restarted;
    };
    const Case cases[] = {
        {"a hit on cover", 1.0f, 3.0f, "", true},
        {"the effect out of range", 1.0f, 30.0f, "", false},
        {"no hit on cover", 0.0f, 3.0f, "", false},
        {"the sound at the named entity", 1.0f, 3.0f, "Speaker", true},
    };
    MissEffectTemplate effectTemplate;
    // At 40 units from the covered character it lies outside the effect range of 20, so it can be
    // found by its name but not by being near.
    DravonGameEntity* speaker = PlaceCharacter("Speaker", Vector(-40.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* covered = Character("Covered");
    m_config.m_missEffectsName = NameString("Miss");
    m_config.m_effectRange = 20.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto placeEffect = [&](const char* name, float x) {
            Matrix location = Matrix::ONE;
            location[3] = Vector(x, 0.0f, 0.0f, 1.0f);
            SFXEntity* effect = SFXEntity::From(GetEntityManager()._CreateEntityInGame(
                &effectTemplate, nullptr, location, 0, SafePointer<Player>()));
            EXPECT_NE(effect, nullptr);
            effect->SetName(name);
            // The world bounds are refreshed after the local box is set, so that they belong to
            // the new box and the effect's place.
            effect->SetLocalBoundingBox(
                BoundingBox4{Vector(-0.5f, -0.5f, -0.5f, 1.0f), Vector(0.5f, 0.5f, 0.5f, 1.0f)});
            effect->RefreshWorldBounds();
            // Restarting forgets the bounds the render thread sent.
            effect->SetEnforcedRenderingFlags(effect->GetEnforcedRenderingFlags() | kSFXEnforcedBoundsKnown);
            return effect;
        };
        // The flag was set by hand when the effect was placed and a restart clears it, so a
        // cleared flag tells that the effect was restarted.
        auto restarted = [](const SFXEntity* effect) {
            return (effect->GetEnforcedRenderingFlags() & kSFXEnforcedBoundsKnown) == 0;
        };
        SFXEntity* miss = placeEffect("Miss", c.effectDistance);
        // At a distance of 2 it is nearer than "Miss" at 3, so a choice by distance alone would
        // pick it.
        SFXEntity* other = placeEffect("Spark", 2.0f);
        m_location->RemoveAllComponents();
        m_config.m_coverHitOnCoveredPeopleProbability = c.probability;
        m_config.m_sourceOfSoundEntityName = NameString(c.soundEntity);
        Attach();
        // Forgets the sound lines of the case before, which the count below would otherwise
        // include.
        m_log.Clear();

        // Cover comes before the field, so the character is covered from the moment it is listed
        // and does not become a target in between.
        m_cover->Enter(*covered);
        m_field->Enter(*covered);
        EXPECT_EQ(m_component->GetCurrentTarget(), -1);
        StepTo(Now() + 1.05f);
        EXPECT_TRUE(m_hits.empty());
        EXPECT_EQ(restarted(miss), c.restarted);
        EXPECT_FALSE(restarted(other)) << "only effects of the configured name";
        const bool named = c.soundEntity[0] != '\0';
        // The speaker is shared by all cases and the one naming it is last in the table. A case
        // placed after it could still find its sound source and fail here.
        EXPECT_EQ(speaker->FindSoundSource() != nullptr, named);
        EXPECT_EQ(miss->FindSoundSource() != nullptr, c.restarted && !named) << "the sound plays at the effect";
        EXPECT_EQ(m_log.Count("Weapons_SniperShot3D"), c.restarted || named ? 0 : 1)
            << "without an entity the sound plays unplaced";

        // Leaving the field first keeps the character covered until it is off the list, the
        // reverse of the way in.
        m_field->Exit(*covered);
        m_cover->Exit(*covered);
        EXPECT_EQ(m_component->GetTargets().Size(), 0);
        // Both effects go before the next case, which places new ones under the same names; a
        // leftover "Miss" within range could be restarted in place of the new one.
        GetEntityManager().DestroyEntity(miss);
        GetEntityManager().DestroyEntity(other);
    }
}

TEST_F(SniperLocation, ADelegateOutlivingItsComponentIgnoresReports)
{
    Attach();
    DravonGameEntity* walker = Character("Walker");
    // This destroys the component but leaves its delegate on the field trigger. The delegate's
    // link has to become null, as checked below, or the two reports that follow would reach a
    // destroyed object.
    m_location->RemoveAllComponents();
    m_field->Enter(*walker);
    m_field->Exit(*walker);
    const auto* delegate = dynamic_cast<const DravonSniperLocationGameplayDelegate*>(m_field->GetGameplayDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->GetComponent(), nullptr);
}
} // namespace sniperlocationtest
