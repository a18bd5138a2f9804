/*
 * Fills a location's state from its loot generator and character set, refills the loot from the
 * running scene, and takes pieces away again. The loot pool and the list of rolled spawns are the
 * shared state: the value and tag queries read the pool, while the character info is derived from
 * the spawns and the scene version's character set. The description is built last, from both the
 * pool and the character info.
 */
#include "core/log/GameConsole.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonLootGenerator.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"

// What lies at a location and who lives there: the loot pool, the characters
// to spawn, what the description tells of them, and the daily vanishing.

namespace
{
constexpr const char* kLocationVanishingLine = "ITEM VANISHING:: Location = [%s] Removing item = [%s], value = [%f]";
// One vanishing call removes at most this many pieces: a pool entry read
// from a damaged save could otherwise hold the game for billions of draws.
constexpr u32 kLocationVanishMaxPieces = DravonLootGenerator::kMaxPiecesDrawn;

// The definition an item list entry names: by its index when that still
// fits the item configuration and names the same item, else by name
// (logged by the item configuration when it holds none).
const DravonItemElementConfig* LocationPoolItem(const DravonSimpleItemListEntry& entry)
{
    DravonItemConfig& items = GetDravonItemConfig();
    const DynarraySafe<DravonItemElementConfig>& entries = items.GetEntries();
    if (entry.m_index >= 0 && entry.m_index < entries.Size() && entries[entry.m_index].m_name == entry.m_name)
        return &entries[entry.m_index];
    return items.FindEntry(entry.m_name);
}

bool LocationIndexListed(const Dynarray<i32>& indexes, i32 index)
{
    for (i32 listed : indexes)
    {
        if (listed == index)
            return true;
    }
    return false;
}

// Whether the running scene holds a living game entity named `name`.
bool LocationSceneHoldsLiving(const NameString& name)
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return false;
    for (const SafePointer<DravonGameEntity>& listed : scene->GetGameEntities())
    {
        const DravonGameEntity* entity = listed.Get();
        // A dead entity does not end the search, since a living one of the same name may follow in
        // the list.
        if (entity != nullptr && entity->GetName() == name && !entity->IsDead())
            return true;
    }
    return false;
}
} // namespace

// The order matters: the character info is looked up from the rolled spawns, and the description
// reads the loot pool and the character info. Each of the first three steps adds to what is
// already there, so this expects a state that has no contents yet. Without a loot generator the
// pool is left as it is and the other steps still run.
void DravonLocationStateInfo::InitialiseContents()
{
    if (const DravonLootGeneratorConfig* definition = GetLootGenerator())
    {
        DynarraySafe<DravonItemCountEntry> generated;
        DravonLootGenerator(definition, m_group).Generate(generated);
        for (const DravonItemCountEntry& item : generated)
            AddLootItems(item.m_name, static_cast<i32>(item.m_count));
    }
    RollCharacterSpawns();
    BuildCharacterInfo();
    BuildDescription();
}

void DravonLocationStateInfo::RollCharacterSpawns()
{
    const DravonLocationVersionDef* version = GetCurrentVersion();
    const DravonLocationCharacterSetDef* set =
        version != nullptr ? m_config.FindCharacterSet(version->m_characterSetName) : nullptr;
    if (set == nullptr)
        return;
    for (const DravonLocationCharacterSpawnDef& slot : set->m_characterSpawnList)
    {
        // Scales the draw by 1/65536: a value of 16384 gives 0.25, which fills a slot of
        // probability 0.25 or higher, as only a larger draw is turned down. The draw comes before
        // the test for an empty character list, so each slot uses up one RandomLCG value whatever
        // its outcome.
        const float draw = static_cast<float>(RandomLCG()) / 65536.0f;
        if (draw > slot.m_occuranceProbability || slot.m_characters.IsEmpty())
            continue;
        // The list is known not to be empty here, so the remainder has no zero divisor. With 3
        // characters, a value of 7 picks index 1.
        const u32 pick = RandomMWC() % static_cast<u32>(slot.m_characters.Size());
        DravonCharacterSpawnEntry spawn;
        spawn.m_spawnerGroupName = slot.m_spawnerGroupName;
        spawn.m_characterEntityName = slot.m_characters[static_cast<i32>(pick)];
        m_characterSpawns.Add(spawn);
    }
}

void DravonLocationStateInfo::BuildCharacterInfo()
{
    AppendCharacterInfo(false);
}

void DravonLocationStateInfo::RebuildCharacterInfo()
{
    // The list is emptied before the character set is looked up, so a version without a set ends
    // with no info at all.
    m_characterAdditionalInfo.Clear();
    AppendCharacterInfo(true);
}

// Rolled spawns come first, in spawn order, then the characters placed on the scene. With
// placedMustLive false a placed character is told on the word of the configuration alone; with
// true the running scene must hold it alive, so without a running scene no placed character is
// told.
void DravonLocationStateInfo::AppendCharacterInfo(bool placedMustLive)
{
    const DravonLocationVersionDef* version = GetCurrentVersion();
    const DravonLocationCharacterSetDef* set =
        version != nullptr ? m_config.FindCharacterSet(version->m_characterSetName) : nullptr;
    if (set == nullptr)
        return;
    auto append = [this](const DravonLocationCharacterInfoDef& info)
    {
        DravonLocationCharacterInfo told;
        told.m_name = info.m_entityName;
        told.m_trader = info.m_trader;
        told.m_threatLevel = info.m_threatLevel;
        m_characterAdditionalInfo.Add(told);
    };
    for (const DravonCharacterSpawnEntry& spawn : m_characterSpawns)
    {
        if (const DravonLocationCharacterInfoDef* info = set->FindCharacterInfo(spawn.m_characterEntityName))
            append(*info);
    }
    for (const DravonLocationCharacterInfoDef& info : set->m_characterAdditionalInfo)
    {
        if (info.m_placedOnScene && (!placedMustLive || LocationSceneHoldsLiving(info.m_entityName)))
            append(info);
    }
}

void DravonLocationStateInfo::AddLootItems(const NameString& itemName, i32 count)
{
    // A count below 1 adds nothing: as an unsigned count it would become
    // billions of pieces.
    if (count <= 0)
        return;
    for (DravonSimpleItemListEntry& entry : m_lootItemPool)
    {
        if (entry.m_name == itemName)
        {
            // Summed in 64 bits so that the total cannot wrap: 4294967290 plus 10 is 4294967300,
            // which is stored as the largest u32, 4294967295.
            const u64 total = static_cast<u64>(entry.m_count) + static_cast<u64>(count);
            entry.m_count = total > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<u32>(total);
            return;
        }
    }
    m_lootItemPool.Add(DravonSimpleItemListEntry(itemName, static_cast<u32>(count)));
}

void DravonLocationStateInfo::CollectLootFromScene()
{
    // Cleared before the scene is looked up: without a running scene the pool ends up empty
    // instead of keeping its old contents.
    m_lootItemPool.Clear();
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    for (const SafePointer<DravonItemEntity>& listed : scene->GetItemEntities())
    {
        DravonItemEntity* entity = listed.Get();
        // What the dwellers carry is not the location's loot, so entities with a dweller index are
        // passed over.
        if (entity == nullptr || scene->GetDwellerIndex(entity) >= 0)
            continue;
        for (const DravonInventoryElement& stack : entity->GetInventoryContainer().GetElements())
            AddLootItems(stack.GetName(), stack.GetCount());
    }
}

bool DravonLocationStateInfo::HasAnyLootItemOf(const Dynarray<i32>& itemIndexes) const
{
    for (const DravonSimpleItemListEntry& entry : m_lootItemPool)
    {
        if (LocationIndexListed(itemIndexes, entry.m_index))
            return true;
    }
    return false;
}

float DravonLocationStateInfo::GetLootValueWithTags(const DynarraySafe<NameString>& tags) const
{
    float value = 0.0f;
    for (const DravonSimpleItemListEntry& entry : m_lootItemPool)
    {
        const DravonItemElementConfig* item = LocationPoolItem(entry);
        if (item == nullptr)
            continue;
        // An item must carry every tag; with an empty tag list each known item counts, which gives
        // the value of the whole pool. Three pieces of value 2.5 add 7.5.
        bool carriesAll = true;
        for (const NameString& tag : tags)
            carriesAll = carriesAll && item->HasTag(tag);
        if (carriesAll)
            value += static_cast<float>(entry.m_count) * item->m_value;
    }
    return value;
}

DravonCharacterSpawnEntry* DravonLocationStateInfo::FindCharacterSpawn(const NameString& characterName)
{
    for (DravonCharacterSpawnEntry& spawn : m_characterSpawns)
    {
        // The entry returned can be changed in place, but the pointer holds only until the spawn
        // list changes.
        if (spawn.m_characterEntityName == characterName)
            return &spawn;
    }
    return nullptr;
}

// Takes random pieces of the listed items until their summed value reaches the given one, and
// returns that sum. The last piece may overshoot: asked for 5 with pieces worth 2, it removes
// three and returns 6. When the candidates run out first, it returns less.
float DravonLocationStateInfo::VanishItems(const Dynarray<i32>& itemIndexes, float value)
{
    float removed = 0.0f;
    if (value > 0.0f)
    {
        // Entries already at 0 have no piece to take and are no candidates
        // (taking one would wrap their count).
        Dynarray<i32> candidates;
        // Candidates are positions in the pool, so the pool must keep its size and order until the
        // drawing is over; emptied entries are removed only afterwards.
        for (i32 i = 0; i < m_lootItemPool.Size(); ++i)
        {
            if (m_lootItemPool[i].m_count >= 1 && LocationIndexListed(itemIndexes, m_lootItemPool[i].m_index))
                candidates.Add(i);
        }
        u32 pieces = 0;
        while (!candidates.IsEmpty())
        {
            // Pieces worth 0 bring the sum no closer to its goal, so the value alone cannot bound
            // the loop.
            if (pieces++ == kLocationVanishMaxPieces)
            {
                GameConsole::PrintWarningMessage(kChannelGeneral,
                                                 "ITEM VANISHING:: Location = [%s] stopped after %u pieces",
                                                 m_config.m_sceneName.c_str(), kLocationVanishMaxPieces);
                break;
            }
            // Each entry is equally likely whatever its count: a stack of 20 is drawn as often as
            // a single piece.
            const i32 pick = static_cast<i32>(RandomMWC() % static_cast<u32>(candidates.Size()));
            DravonSimpleItemListEntry& entry = m_lootItemPool[candidates[pick]];
            entry.m_count -= 1;
            const DravonItemElementConfig* item = LocationPoolItem(entry);
            const float itemValue = item != nullptr ? item->m_value : 0.0f;
            GameConsole::PrintWarningMessage(kChannelGeneral, kLocationVanishingLine, m_config.m_sceneName.c_str(),
                                             entry.m_name.c_str(), static_cast<double>(itemValue));
            // Swapping in the last candidate changes their order, which does not matter to a
            // random pick.
            if (entry.m_count < 1)
                candidates.RemoveAtSwappingLast(pick);
            removed += itemValue;
            if (removed >= value)
                break;
        }
    }
    // Walks backwards so that a removal shifts only entries already checked. It also runs when
    // value is not positive, so entries at 0 leave the pool on each call.
    for (i32 i = m_lootItemPool.Size() - 1; i >= 0; --i)
    {
        if (m_lootItemPool[i].m_count < 1)
            m_lootItemPool.RemoveAt(i);
    }
    return removed;
}
