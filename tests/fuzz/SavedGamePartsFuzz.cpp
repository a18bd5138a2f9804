// Feeds arbitrary bytes to a saved game's two night parts, applied to the
// running game as a loaded save applies them (DravonSavedGameData::
// ApplyToGame, the campaign state's part left empty). The first byte picks
// the part (bit 0 clear: the shelter-attack part, "LastAttackDay" and
// "Attack Rules"; set: the scavenge-return part, "ScavengeReturnTable");
// the rest is the part's payload. Then, on a small shelter of the target's
// own (a home with a "Defense" rule, a guard, a sleeper and a kid, a stock
// with weapons, ammunition and goods, a loss table and a steal table, and
// one saved dweller away from home), a morning is resolved and the returns
// are processed: the morning's at dawn, then the day's at noon. Nothing may
// crash or leak whatever the part holds.
//
// With VX_FUZZ_WRITE_SEED set, writes the seeds (for each part: the system
// as the tests fill it, a rule due today with two powers and a capped item,
// scavengers due this morning and later, one of them the saved dweller) to
// that path with "." and the seed's name appended, then exits: scripts/fuzz
// uses them as the seed corpus.
#include "FuzzScratch.h"
#include "DefenceLevelRule.h"

#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/profile/DravonSavedGamesProfileData.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonShelterAttackSystem.h"
#include "game/story/DravonDiary.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "scene/EntityManager.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace savedgameparts
{
constexpr u32 kToday = 6;
constexpr u32 kPartMode = kModeSkipFlagged;
// The dweller away from home whose saved state the fixture keeps.
constexpr const char* kAwayDwellerGUID = "5AFE0000-0000-4000-8000-0000000000A1";

// A dweller's answer to the night-duty question: a guard (2) or none.
class PartsNightDuty : public DravonComponent
{
public:
    explicit PartsNightDuty(i32 duty) : DravonComponent("PartsNightDuty", nullptr), m_duty(duty)
    {
        SubscribeTo(DRAVON_EVENT_GET_DWELLER_STATE_INFO);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        if (payload != nullptr)
            *static_cast<i32*>(payload) = m_duty;
    }

private:
    i32 m_duty;
};


// An item entity of the shelter that keeps out of the item set-up.
class PartsCharacter : public DravonItemEntity
{
public:
    void Init() override {}
    void AfterInit() override {}
};

SimpleGUID AwayDwellerGUID()
{
    SimpleGUID guid;
    guid.FromString(kAwayDwellerGUID);
    return guid;
}

void DefineItem(const char* name, float value)
{
    DravonItemElementConfig definition;
    definition.m_name = NameString(name);
    definition.m_value = value;
    definition.m_stackSize = 100;
    GetDravonItemConfig().GetEntries().Add(definition);
}

void ConfigureGame()
{
    for (const auto& [name, value] : {std::pair<const char*, float>{"Ammo", 1.0f},
                                      {"Rifle", 8.0f},
                                      {"Knife", 3.0f},
                                      {"Food", 2.0f},
                                      {"Meds", 4.0f},
                                      {"Junk", 0.0f}})
        DefineItem(name, value);

    DravonMainParams& params = GetDravonMainParams();
    params.m_defenseWeapons.Add(NameString("Rifle"));
    params.m_defenseWeapons.Add(NameString("Pistol")); // no definition: listed, never chosen
    params.m_defenseMeleeWeapons.Add(NameString("Knife"));
    params.m_backFromScavengeSpawnPoint = NameString("PartsEntrance");
    params.m_lateBackFromScavengeSpawnPoint = NameString("PartsLateEntrance");

    DravonShelterAttackConfig& attacks = GetDravonScenariosConfig().m_shelterAttackConfig;
    attacks.m_enabled = true;
    for (const i32 result : {-3, 0, 2})
    {
        ShelterAttackLossData& row = attacks.m_lossRules[attacks.m_lossRules.Grow(1, true)];
        row.m_defenseResult = result;
        ShelterAttackLossEntry& entry = row.m_lossEntries[row.m_lossEntries.Grow(1, true)];
        entry.m_stolenItemsValue = static_cast<float>(6 - result);
        entry.m_wounds.Add(15.0f);
        entry.m_wounds.Add(5.0f);
        entry.m_wounds.Add(1.0f);
        entry.m_wounds.Add(1.0f);
    }
    // A row without entries, nearest to a defence result of -10.
    attacks.m_lossRules[attacks.m_lossRules.Grow(1, true)].m_defenseResult = -10;
    for (const auto& [name, priority] : {std::pair<const char*, i32>{"Food", 5}, {"Ammo", 3}, {"Meds", 1}})
    {
        DynarraySafe<DravonStolenItemDefinition>& table = GetDravonScenariosConfig().m_summer.m_stolenItemsDefinitions;
        DravonStolenItemDefinition& definition = table[table.Grow(1, true)];
        definition.m_name = NameString(name);
        definition.m_priority = priority;
    }
}

PartsCharacter& AddCharacter(DravonScene& scene, const char* name, bool dweller, float x)
{
    auto* entity = new PartsCharacter;
    entity->SetName(name);
    entity->SetEntityKind(DRAVON_TEMPLATE_ITEMENTITY);
    entity->SetParent(GetEntityManager().GetRootEntity());
    entity->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
    scene.AddEntity(entity);
    if (dweller)
        scene.AddDweller(entity);
    return *entity;
}

void BuildShelter()
{
    GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f);
    DravonScene& scene = DravonScene::StartNew();
    PartsCharacter& home = AddCharacter(scene, "Home", false, 0.0f);
    home.AddComponent(new defencelevelrule::DefenceLevels);
    AddCharacter(scene, "PartsGuard", true, 1.0f).AddComponent(new PartsNightDuty(2));
    AddCharacter(scene, "PartsSleeper", true, 2.0f).AddComponent(new PartsNightDuty(0));
    PartsCharacter& kid = AddCharacter(scene, "PartsKid", true, 3.0f);
    kid.AddTag(NameString("Kid"));
    AddCharacter(scene, "PartsEntrance", false, -1.0f);
}

// The shelter goes before the program's statics: the scene's entities leave
// the entity manager while it still stands. Registered after the shelter is
// built, so that it runs before their destructors.
void TearDownShelter()
{
    DravonScene::DestroyRunning();
    GetEntityManager().Close();
}

// What every input starts from: today's day, the stock, the home's
// defence, unwounded dwellers, the saved dweller away, empty systems and
// diary, and the same generators.
void ResetShelter()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    campaign.m_currentDay = kToday;
    DravonInventoryContainer& stock = campaign.GetGlobalInventory();
    stock.GetElements().Free();
    stock.GetEquippedIndices().Free();
    for (const auto& [name, count] : {std::pair<const char*, i32>{"Ammo", 3},
                                      {"Rifle", 1},
                                      {"Knife", 1},
                                      {"Food", 6},
                                      {"Meds", 2},
                                      {"Junk", 2}})
        stock.AddItems(NameString(name), count);

    DravonScene* scene = GetRunningDravonScene();
    if (DravonItemEntity* home = DravonItemEntity::From(scene->GetHomeEntity()))
        home->SetParameterValue(NameString("Defense"), 25.0f, 2);
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        if (DravonItemEntity* dweller = DravonItemEntity::From(scene->GetDweller(i)))
            dweller->SetParameterValue(NameString("Wounded"), 0.0f, 0);
    }

    campaign.m_homeEntities.Reset();
    DravonGameStateEntityState away;
    away.m_guid = AwayDwellerGUID();
    away.m_templateGUID = AwayDwellerGUID(); // no such template: the rebuild fails
    away.m_flags = DravonGameStateEntityState::kFlagAway;
    campaign.m_homeEntities.AddState(away);

    GetDravonShelterAttackSystem().Clear();
    GetDravonShelterAttackSystem().m_lastAttackDay = 0;
    GetDravonScavengeReturnSystem().Clear();
    GetDravonDiary().Clear();
    SeedRandomMWC(362436069u, 521288629u);
    SeedRandomLCG(0x9E3779B9u);
}

template <class System> std::string PartPayload(const System& system)
{
    const RTTIClass& record = *GetRTTIClassOf<System>();
    const void* object = RTTIObjectAddress(&system);
    const u32 size = record.MeasureSolidProperties(object, kPartMode);
    std::string bytes(size, '\0');
    SolidWriter writer(reinterpret_cast<u8*>(bytes.data()), size, kPartMode);
    record.SolidSerializeProperties(writer, object);
    return bytes;
}

void WriteSeeds(const std::string& path)
{
    ResetShelter();
    DravonShelterAttackSystem raids;
    raids.m_lastAttackDay = kToday - 2;
    ShelterAttackRule& due = raids.m_attackRules[raids.m_attackRules.Grow(1, true)];
    due.m_validFromDay = 2;
    due.m_validToDay = 12;
    due.m_minIntervalBetweenAttacks = 2;
    due.m_maxIntervalBetweenAttacks = 4;
    due.m_nextAttackOn = kToday;
    due.m_powerRules[due.m_powerRules.Grow(1, true)].m_attackPower = 2;
    due.m_powerRules[due.m_powerRules.Grow(1, true)].m_attackPower = 4;
    due.m_noStealableItems.Add(NameString("Meds"));
    MaxStealableItemPair& cap = due.m_maxStealableItemCount[due.m_maxStealableItemCount.Grow(1, true)];
    cap.m_name = NameString("Food");
    cap.m_maxCount = 2;
    // A story-event rule whose window has not opened.
    ShelterAttackRule& story = raids.m_attackRules[raids.m_attackRules.Grow(1, true)];
    story.m_enabledAfterEvent.m_eventGroupId = NameString("Sample");
    story.m_enabledAfterEvent.m_eventId = NameString("WinterCame");
    story.m_validFromDayAfterEvent = 1;
    story.m_validToDayAfterEvent = 10;
    story.m_powerRules[story.m_powerRules.Grow(1, true)].m_attackPower = 30;

    DravonScavengeReturnSystem returns;
    DravonScavengerData& home = returns.GetTable()[returns.GetTable().Grow(1, true)];
    home.m_entityGUID = AwayDwellerGUID();
    home.m_dwellerName = NameString("Vesna");
    home.m_initialEquipment.AddItems(NameString("Knife"), 1);
    home.m_returnTime = static_cast<float>(kToday);
    DravonScavengerData& late = returns.GetTable()[returns.GetTable().Grow(1, true)];
    late.m_entityGUID.FromString("5AFE0000-0000-4000-8000-0000000000A2");
    late.m_dwellerName = NameString("Oskar");
    late.m_initialEquipment.AddItems(NameString("Ammo"), 2);
    late.m_loot.Add(DravonSimpleItemListEntry(NameString("Food"), 3));
    late.m_returnTime = static_cast<float>(kToday) + 0.4f;
    late.m_delayedReturn = true;
    late.m_seenByEnemies = true;

    const bool written = WriteSeedFile(path + ".attack", std::string(1, '\0') + PartPayload(raids)) &&
                         WriteSeedFile(path + ".return", std::string(1, '\1') + PartPayload(returns));
    std::exit(written ? 0 : 1);
}

void RunNight(const u8* payload, size_t size, bool returnPart)
{
    ResetShelter();
    DravonSavedGameData save;
    Dynarray<u8>& part = returnPart ? save.m_scavengeReturnSystemBuffer : save.m_shelterAttackSystemBuffer;
    if (size > 0 && part.SetSize(static_cast<i32>(size)))
        std::memcpy(part.Data, payload, size);
    save.ApplyToGame();
    // The applied game keeps today's day whatever the parts hold.
    GetDravonGlobalState().m_currentDay = kToday;

    GetDravonShelterAttackSystem().OnDayBegin();
    DravonScavengeReturnSystem& returns = GetDravonScavengeReturnSystem();
    returns.ProcessReturns(0.0f, true, false);
    returns.GetTimeToNextReturn();
    returns.ProcessReturns(0.5f, false, true);
}
} // namespace savedgameparts

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    savedgameparts::ConfigureGame();
    savedgameparts::BuildShelter();
    std::atexit(&savedgameparts::TearDownShelter);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        savedgameparts::WriteSeeds(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (64u << 10))
    {
        return 0;
    }
    savedgameparts::RunNight(data + 1, size - 1, (data[0] & 1u) != 0);
    return 0;
}
