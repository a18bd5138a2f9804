// Where each generated piece of loot goes: the scene's containers answer
// what they would like to hold, and each piece goes to the best scoring one.
#include "game/items/DravonLootGenerator.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntitiesAnswering.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"

#include <algorithm>

namespace
{
// The first story scenario has no broken toy among its loot.
constexpr const char* kLootPlaceStoryOneScenario = "ZK_Story1";
constexpr const char* kLootPlaceStoryOneSkippedItem = "BrokenToy";

// Lowers an entry that asks for more pieces than one placement places.
void LootPlaceCapCount(DravonItemCountEntry& entry)
{
    if (entry.m_count <= DravonLootGenerator::kMaxPiecesDrawn)
        return;
    GameConsole::PrintWarningMessage(
        0, "[WARNING] [DravonLootGenerator] Item [%s] of quantity [%u] places only %u", entry.m_name.c_str(),
        entry.m_count, DravonLootGenerator::kMaxPiecesDrawn);
    // The count itself is lowered, so PlaceLoot sees the pieces above the limit neither in this
    // pass nor in the next.
    entry.m_count = DravonLootGenerator::kMaxPiecesDrawn;
}

// Whether the item configuration holds `name`, asked silently.
bool LootPlaceIsDefined(const DravonItemConfig& config, const NameString& name)
{
    for (const DravonItemElementConfig& definition : config.GetEntries())
    {
        if (definition.m_name == name)
            return true;
    }
    return false;
}

// The fill term's share: how much room the container has left, 1 when empty;
// 0 for a container without a cap, where the share has no meaning.
double LootPlaceRoomLeft(const DravonLootContainerInfo& container)
{
    // Written so that a NaN cap also gives 0, and so that the division below never has a zero
    // divisor.
    if (!(container.MaxTotalValue > 0.0f))
        return 0.0;
    // A cap of 200 with 50 placed gives 0.75. Beyond the cap the share turns negative: 250 placed
    // gives -0.25, which pulls the container's sums down in ChooseLootContainer.
    return 1.0 - static_cast<double>(container.PlacedValue) / static_cast<double>(container.MaxTotalValue);
}
} // namespace

// PlaceLoot asks this in both of its passes, so an excluded entry is stepped over twice and stays
// in the list.
bool IsLootItemExcluded(const NameString& itemName)
{
    const DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
    static const NameString kStoryOne(kLootPlaceStoryOneScenario);
    static const NameString kStoryOneItem(kLootPlaceStoryOneSkippedItem);
    if (setup.GetScenarioName() == kStoryOne && itemName == kStoryOneItem)
        return true;
    const DravonTimelineDef* timeline = GetDravonScenariosConfig().FindTimeline(setup.GetTimelineName());
    // Without a timeline of that name nothing is banned.
    return timeline != nullptr && timeline->IsBannedFromScavenge(itemName);
}

void CollectLootContainers(DynarraySafe<DravonLootContainerInfo>& containers)
{
    DynarraySafe<SafePointer<DravonItemEntity>> found;
    CollectItemEntitiesAnswering(DRAVON_EVENT_GETLOOTINFO, found);
    for (const SafePointer<DravonItemEntity>& listed : found)
    {
        // Earlier turns of this loop have already sent events, so a listed item may be gone by
        // now; its weak pointer then gives null and it gets no record.
        DravonItemEntity* item = listed.Get();
        if (item == nullptr)
            continue;
        const i32 index = containers.Grow(1, true);
        // A negative index means the list could not grow; the records collected so far are kept.
        if (index < 0)
            return;
        // Taken anew for each container, since growing the list may move the records.
        DravonLootContainerInfo& info = containers[index];
        info.Container = listed;
        // Going through the base reference hands the listeners the address of the answer part,
        // wherever it lies within the record.
        DravonLootInfoQuery& answer = info;
        item->SendGameEvent(DRAVON_EVENT_GETLOOTINFO, &answer, true);
    }
}

double ScoreLootContainer(const DravonLootContainerInfo& container, const DravonItemElementConfig& item,
                          float effectiveValue)
{
    // The three arrays describe one pool entry per index. Using the shortest keeps each index
    // valid in all of them: sizes 5, 5 and 4 give 4 entries.
    const i32 entries =
        std::min({container.ItemNames.Size(), container.IsTag.Size(), container.Weights.Size()});
    if (entries == 0 || container.Container.IsNull())
        return -1.0;
    const bool capped = container.MaxTotalValue > 0.0f;
    // Reaching the cap exactly still fits: with a cap of 100 and 80 placed, a piece worth 20 fits
    // and one worth 21 does not. The multiplier counts for the new piece only, as PlacedValue sums
    // plain values.
    const bool fits = !capped || effectiveValue + container.PlacedValue <= container.MaxTotalValue;
    if (fits)
    {
        // The order of the entries matters here: matching weights of 2 and then 9 score 2, whereas
        // over the cap matching tags with these weights score 9.
        for (i32 i = 0; i < entries; ++i)
        {
            const bool matches = container.IsTag[i] != 0 ? item.HasTag(container.ItemNames[i])
                                                         : container.ItemNames[i] == item.m_name;
            if (matches)
                return static_cast<double>(container.Weights[i]);
        }
        return -1.0;
    }
    // Over the cap only the kinds of items the container likes still count.
    double best = -1.0;
    for (i32 i = 0; i < entries; ++i)
    {
        if (container.IsTag[i] != 0 && item.HasTag(container.ItemNames[i]))
            best = std::max(best, static_cast<double>(container.Weights[i]));
    }
    return best;
}

i32 ChooseLootContainer(const DravonLootGenerator& generator,
                        const DynarraySafe<DravonLootContainerInfo>& containers,
                        const DravonItemElementConfig& item)
{
    if (containers.IsEmpty())
        return -1;
    const float effectiveValue = generator.GetEffectiveValue(item);
    Dynarray<double> scores;
    // Starts at 0 so that scores of -1 cannot make it negative and turn the sign of the fill term.
    double largest = 0.0;
    for (const DravonLootContainerInfo& container : containers)
    {
        const double score = ScoreLootContainer(container, item, effectiveValue);
        scores.Add(score);
        largest = std::max(largest, score);
    }
    const float distortion = generator.GetWeightDistortion();
    i32 best = -1;
    i32 fallback = -1;
    double bestSum = 0.0;
    double fallbackSum = 0.0;
    for (i32 i = 0; i < containers.Size(); ++i)
    {
        const double score = scores[i];
        // A container without a positive score uses no random number, so the number of LCG draws
        // depends on the scores.
        if (!(score > 0.0))
            continue;
        double t = 1.0;
        if (distortion > 0.0f)
        {
            const float u = static_cast<float>(RandomLCG()) / 65536.0f;
            // A distortion of 0.5 and a unit draw of 0.4 give 0.8; t only ever lowers a score.
            t = 1.0 - static_cast<double>(distortion) * static_cast<double>(u);
        }
        // Room can outweigh preference. Take scores 4 and 2 without distortion, both caps 100:
        // with 90 placed the first sums to 4 + 0.1 x 4 = 4.4, while the empty second sums to 2 + 4
        // = 6 and wins.
        const double fill = LootPlaceRoomLeft(containers[i]) * largest;
        // Strictly larger: the first of equal sums wins, and a sum must be
        // above 0.
        if (t * score + fill > bestSum)
        {
            best = i;
            bestSum = t * score + fill;
        }
        // The undistorted sum serves when distortion leaves no first sum above 0: a score of 2
        // with a fill of -1.5 and t = 0.5 gives -0.5, but 0.5 here.
        if (score + fill > fallbackSum)
        {
            fallback = i;
            fallbackSum = score + fill;
        }
    }
    return best >= 0 ? best : fallback;
}

void PlaceLoot(const DravonLootGenerator& generator, DynarraySafe<DravonItemCountEntry>& items)
{
    for (const DravonItemCountEntry& entry : items)
        GameConsole::PrintMessage(0, 0, "LootGenerator: Item [%s] of quantity [%u] to place",
                                  entry.m_name.c_str(), entry.m_count);
    DynarraySafe<DravonLootContainerInfo> containers;
    CollectLootContainers(containers);
    DravonItemConfig& config = GetDravonItemConfig();

    i32 i = 0;
    while (i < items.Size())
    {
        DravonItemCountEntry& entry = items[i];
        if (IsLootItemExcluded(entry.m_name))
        {
            ++i;
            continue;
        }
        const DravonItemElementConfig* item = config.FindEntry(entry.m_name);
        if (item == nullptr)
        {
            GameConsole::PrintErrorMessage(0, "LootGenerator: Item [%s] not found!", entry.m_name.c_str());
            ++i;
            continue;
        }
        LootPlaceCapCount(entry);
        while (entry.m_count > 0)
        {
            // Chosen again for each piece, because the value just placed changes the container's
            // room and whether the next piece fits.
            const i32 chosen = ChooseLootContainer(generator, containers, *item);
            // The pieces left in the count wait for the random pass below.
            if (chosen < 0)
                break;
            DravonLootContainerInfo& container = containers[chosen];
            if (DravonItemEntity* target = container.Container.Get())
                target->AddItems(entry.m_name, 1);
            // Must follow each placed piece, as the next choice reads it. The plain value is
            // added, without the generator's multiplier.
            container.PlacedValue += item->m_value;
            --entry.m_count;
        }
        // The last entry moves into the emptied one's place and is looked at
        // next.
        if (entry.m_count == 0)
            items.RemoveAtSwappingLast(i);
        else
            ++i;
    }

    // Also keeps the modulo below from dividing by zero.
    if (containers.IsEmpty())
        return;
    i = 0;
    while (i < items.Size())
    {
        DravonItemCountEntry& entry = items[i];
        if (IsLootItemExcluded(entry.m_name))
        {
            ++i;
            continue;
        }
        GameConsole::PrintWarningMessage(
            0, "LootGenerator: Item [%s] of quantity [%d] has no designated container and is placed randomly",
            entry.m_name.c_str(), static_cast<i32>(entry.m_count));
        // Entries limited in the first pass are within the limit already and give no second
        // warning; items without a definition skipped that step and are limited here.
        LootPlaceCapCount(entry);
        // An item without a definition was reported above; its pieces are
        // drawn for like any others, but no container could take one.
        const bool defined = LootPlaceIsDefined(config, entry.m_name);
        for (u32 piece = 0; piece < entry.m_count; ++piece)
        {
            // Drawn before the target is looked at, so the number of draws is the entry's count
            // whether or not a piece can land.
            const u32 pick = RandomMWC() % static_cast<u32>(containers.Size());
            DravonItemEntity* target = containers[static_cast<i32>(pick)].Container.Get();
            if (defined && target != nullptr)
                target->AddItems(entry.m_name, 1);
        }
        // The entry leaves even if some pieces landed nowhere. The index stays, because the last
        // entry now stands in this place.
        items.RemoveAtSwappingLast(i);
    }
}
