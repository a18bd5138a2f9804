/*
 * Builds the small world the trauma tests run in and records what the trauma system does to it. A
 * test adds dwellers through the fixture's Add, sets answers on their bodies, applies an effect,
 * then compares the bodies' records, the death list and the diary. The body answers game events in
 * place of the game's own dweller components, while hit points come from a real health component
 * on the same entity. Diary, configurations, stock and random generators are shared globals, so
 * SetUp and TearDown must clear or restore whatever a test changes in them.
 */
#pragma once
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/characters/DravonChildInteractionPointsQuery.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonDwellerState.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/characters/DravonTraumaSystem.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/entities/components/DravonHPComponent.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace traumatest
{
// The rest of a dweller as far as the trauma outcomes ask: its name and
// sex, its night state, its protector and the interaction points others
// have with it (as a kid), the fight it settles, and what it is made to
// consume and suffer. Its death is told to the diary as a death entry, as
// the game tells it, so that the diary's blocking shows.
class TraumaBody : public DravonComponent
{
public:
    // Keeps a reference to the caller's death list, not a copy, so that list must outlive the
    // body. Bodies made by one fixture share a list, which puts the deaths of different dwellers
    // in one order.
    TraumaBody(const char* name, bool male, std::vector<std::string>& deaths) : m_deaths(deaths)
    {
        m_name = NameString(name);
        m_male = male;
        // These nine ids are the same nine the switch in HandleGameEvent has cases for. Keep the
        // two in step when adding an event.
        for (i32 id : {DRAVON_EVENT_GETPERSONALINFO_SIMPLE, DRAVON_EVENT_GET_DWELLER_STATE_INFO,
                       DRAVON_EVENT_SET_DWELLER_STATE, DRAVON_EVENT_GETCHILDPROTECTOR,
                       DRAVON_EVENT_GETCHILDINTERACTIONPOINTS, DRAVON_EVENT_SIMULATECLOSECOMBAT,
                       DRAVON_EVENT_CONSUME_STIMULANT, DRAVON_EVENT_REDUCEHP, DRAVON_EVENT_DIE})
            SubscribeTo(id);
    }

    // The event id alone decides what type the payload is cast to, so a case with the wrong type
    // would read foreign memory. Queries are answered by writing into the payload; requests are
    // copied into the record vectors, since the payload belongs to the sender.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void*) override
    {
        auto* self = dynamic_cast<DravonGameEntity*>(&host);
        switch (eventId)
        {
        case DRAVON_EVENT_GETPERSONALINFO_SIMPLE:
            static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
            static_cast<DravonPersonalInfo*>(payload)->m_isMale = m_male;
            return;
        case DRAVON_EVENT_GET_DWELLER_STATE_INFO:
            *static_cast<i32*>(payload) = m_state;
            return;
        case DRAVON_EVENT_SET_DWELLER_STATE:
            m_state = *static_cast<const i32*>(payload);
            return;
        case DRAVON_EVENT_GETCHILDPROTECTOR:
            static_cast<DravonChildProtectorQuery*>(payload)->protector = m_protector.Get();
            return;
        case DRAVON_EVENT_GETCHILDINTERACTIONPOINTS:
        {
            auto* query = static_cast<DravonChildInteractionPointsQuery*>(payload);
            // For a candidate without an entry the query keeps the points its sender put there, so
            // a test lists just the grown-ups that matter.
            const auto found = m_points.find(query->Candidate);
            if (found != m_points.end())
                query->Points = found->second;
            return;
        }
        case DRAVON_EVENT_SIMULATECLOSECOMBAT:
        {
            auto* fight = static_cast<DravonCloseCombatSimulation*>(payload);
            // The outcome is set by the test's flag, not worked out from hit points, and the
            // damage is the same whoever wins. The opponent comes from the payload, so the test
            // can see whom the trauma system picked.
            fight->Winner = m_winsFights ? self : fight->Opponent;
            fight->Damage = m_fightDamage;
            return;
        }
        case DRAVON_EVENT_CONSUME_STIMULANT:
            m_consumed.push_back(*static_cast<const DravonConsumeStimulantRequest*>(payload));
            return;
        case DRAVON_EVENT_REDUCEHP:
        {
            // Records the damage as sent, before any clamping to the hit points left. It takes
            // nothing off: a 55 point hit on a dweller with 40 is stored as 55, while HP() tells
            // what the health component made of it.
            const auto* hit = static_cast<const DravonDamageEvent*>(payload);
            m_hits.push_back(hit->Damage);
            m_attackers.push_back(hit->Attacker.Get());
            return;
        }
        case DRAVON_EVENT_DIE:
        {
            const auto* death = static_cast<const DravonDeathRequest*>(payload);
            // Recorded before the diary is told, as "name:cause", so the death shows here even
            // when a blocked diary refuses the entry below.
            m_deaths.push_back(std::string(m_name.c_str()) + ":" + death->cause.c_str());
            GetDravonDiary().LogDwellerDied(self, death->cause, 0);
            return;
        }
        default:
            return;
        }
    }

    NameString m_name;
    bool m_male = true;
    i32 m_state = 5;
    SafePointer<DravonGameEntity> m_protector;
    std::map<const DravonGameEntity*, float> m_points;
    bool m_winsFights = true;
    float m_fightDamage = 0.0f;
    std::vector<DravonConsumeStimulantRequest> m_consumed;
    std::vector<float> m_hits;
    std::vector<const Entity*> m_attackers;
    std::vector<std::string>& m_deaths;
};

// One dweller of the running scene: its entity (owned by the entity
// manager), watched, and its body.
struct TraumaDweller
{
    // Turns null when the entity is destroyed, which is what Gone() reads. A default-made dweller
    // counts as gone too.
    SafePointer<DravonItemEntity> entity;
    // Plain pointer to a component of the entity, with no tracking of its own: read it while the
    // entity still exists.
    TraumaBody* body = nullptr;

    DravonItemEntity* Get() const { return entity.Get(); }
    bool Gone() const { return entity.Get() == nullptr; }
    // Asks the health component through an event the body does not subscribe to. The entity is
    // used without a check, so call this on a dweller that is not gone.
    float HP() const
    {
        DravonHPQuery hp;
        entity.Get()->SendGameEvent(DRAVON_EVENT_GETHP, &hp, true);
        return hp.Current;
    }
};

// What a trauma entry says.
struct TraumaEntryView
{
    std::string dweller;
    std::string group;
    std::string effect;
    std::string other;
    u32 flags = 0;
    // Compares all five fields, which lets a test match a whole list of entries, order included,
    // in one expectation.
    bool operator==(const TraumaEntryView&) const = default;
};

// Lives in the same namespace as the view so that GoogleTest finds it by argument lookup and
// prints readable entries on a mismatch instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const TraumaEntryView& view)
{
    return out << "{" << view.dweller << ", " << view.group << "/" << view.effect << ", " << view.other
               << ", flags " << view.flags << "}";
}

// A running scene in a fresh world, an empty diary, campaign and steal
// tables, no trauma definitions, and the random generators put back after
// each test.
class TraumaOutcomesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // Any scene left running has to go before the new one is made further down.
        DravonScene::DestroyRunning();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        GetDravonScenariosConfig().Reset();
        GetDravonScavengeReturnSystem().Clear();
        m_scene = std::make_unique<DravonScene>();
        // Both generators are global and some tests seed them. The states read here are put back
        // in TearDown, so that later tests do not draw from a seed set by this one.
        m_lcgSeed = ReadRandomLCGSeed();
        ReadRandomMWCSeed(m_mwcZ, m_mwcW);
        // The stimulants configuration is not reset like the others; its two limits are saved by
        // hand and written back.
        m_stimulantRange[0] = GetDravonStimulantsConfig().m_removeFrom;
        m_stimulantRange[1] = GetDravonStimulantsConfig().m_removeTo;
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the scene, made after the entity manager was initialised, goes
        // before the manager closes.
        m_scene.reset();
        GetEntityManager().Close();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        GetDravonScenariosConfig().Reset();
        GetDravonScavengeReturnSystem().Clear();
        // Item definitions are emptied here and not in SetUp, so a test that adds some relies on
        // this line to keep them from the next.
        GetDravonItemConfig().GetEntries().Free();
        SeedRandomLCG(m_lcgSeed);
        SeedRandomMWC(m_mwcZ, m_mwcW);
        GetDravonStimulantsConfig().m_removeFrom = m_stimulantRange[0];
        GetDravonStimulantsConfig().m_removeTo = m_stimulantRange[1];
    }

    // A dweller of the scene (or, with `inScene` false, only of the world)
    // with `hp` hit points through a real health component.
    TraumaDweller Add(const char* name, std::initializer_list<const char*> tags = {}, float hp = 100.0f,
                      bool male = true, bool inScene = true)
    {
        auto* entity = new DravonItemEntity();
        entity->SetParent(GetEntityManager().GetRootEntity());
        // The fixture keeps each configuration for the whole test. Holding them by unique_ptr
        // means their addresses stay the same when the vector grows with further dwellers.
        m_hpConfigs.push_back(std::make_unique<DravonHPComponentConfig>());
        m_hpConfigs.back()->m_health = hp;
        entity->AddComponent(m_hpConfigs.back()->CreateComponent(0));
        auto* body = new TraumaBody(name, male, m_deaths);
        entity->AddComponent(body);
        for (const char* tag : tags)
            entity->AddTag(NameString(tag));
        // Without this step the dweller exists in the world but not among the scene's dwellers,
        // which is how the tests set up scavengers who are away.
        if (inScene)
            m_scene->AddDweller(entity);
        TraumaDweller dweller;
        dweller.entity = SafePointer<DravonItemEntity>(entity);
        dweller.body = body;
        return dweller;
    }

    // A definition of `id` of class T in "Trauma Effects"; the
    // configuration owns it.
    template <typename T = DravonTraumaEffectData> static T& Define(u32 id)
    {
        // The reference returned is good until the configuration is reset, so a test that resets
        // between rounds has to define again.
        auto* definition = new T();
        definition->m_effectId = id;
        GetDravonEmotionalInfluenceConfig().m_traumaEffects.Add(definition);
        return *definition;
    }
    // Two ids need a class of their own because their effects carry extra settings: the chat its
    // tiredness limit, the help for a kid its list of needs. The other ids get the plain class.
    static void DefineAll()
    {
        for (u32 id = 0; id < kTraumaEffectIdCount; ++id)
        {
            if (id == TRAUMA_EFFECT_CHAT)
                Define<DravonTraumaEffectChattingData>(id);
            else if (id == TRAUMA_EFFECT_CHILD_HELP)
                Define<DravonTraumaEffectChildHelpData>(id);
            else
                Define(id);
        }
    }
    // With the default value of 1 per piece, a limit on value works out as a limit on the number
    // of pieces.
    static void AddItemDefinition(const char* name, float value = 1.0f)
    {
        DravonItemElementConfig definition;
        definition.m_name = NameString(name);
        definition.m_value = value;
        GetDravonItemConfig().GetEntries().Add(definition);
    }

    // Flattens the trauma entries to plain strings in diary order and skips entries of other
    // classes, so deaths or stamps in between do not disturb a comparison.
    static std::vector<TraumaEntryView> TraumaEntries()
    {
        std::vector<TraumaEntryView> out;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        {
            if (const auto* trauma = dynamic_cast<const DravonDiaryEntryTraumaEffect*>(entry))
                out.push_back({entry->m_dwellerName.c_str(), trauma->GetEventGroup(), trauma->GetEventID(),
                               trauma->m_otherDwellerName.c_str(), entry->m_flags});
        }
        return out;
    }
    // The class names of every diary entry, oldest first.
    static std::vector<std::string> EntryClasses()
    {
        std::vector<std::string> out;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
            out.push_back(entry->GetClassName());
        return out;
    }
    // Counts entries where both the type and the dweller's name match. The comparison as a whole
    // is the condition that adds 1 or 0.
    static int StampsFor(const char* name, u32 type)
    {
        int count = 0;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
            count += entry->GetEntryType() == type && entry->m_dwellerName == NameString(name) ? 1 : 0;
        return count;
    }

    // An entry type as GetEntryType() returns it. Trauma effect ids are a separate set of numbers,
    // in which 23 is used as well.
    static constexpr u32 kForceCheerUp = 23;
    std::unique_ptr<DravonScene> m_scene;
    std::vector<std::unique_ptr<DravonHPComponentConfig>> m_hpConfigs;
    // The bodies write here by reference. A test that runs several rounds clears it between them.
    std::vector<std::string> m_deaths;
    u32 m_lcgSeed = 0;
    u32 m_mwcZ = 0;
    u32 m_mwcW = 0;
    u32 m_stimulantRange[2] = {};
};
} // namespace traumatest
