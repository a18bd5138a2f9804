// The thief module: which items and containers it watches, its word lists,
// the accounting of opened and closed containers and the theft's diary
// entry.
#include "game/config/DravonQuestModule.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <cstring>

namespace
{
// The story's stolen hoodie: its first theft is a quest event.
constexpr const char* kThiefHoodieItem = "VirelleHoodie";
constexpr const char* kThiefHoodieEventGroup = "ZK_Story1_Hospital_events";
constexpr const char* kThiefHoodieEvent = "ZK_Story1_StoleVirelleHoodie";

// The terminating zero is not a blank, which is what stops the skipping loop in ThiefAppendWords
// at the end of the text.
bool ThiefIsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Appends the words of `text` to `out` (see RegisterItemNamesList).
void ThiefAppendWords(const char* text, DynarraySafe<NameString>& out)
{
    if (text == nullptr)
        return;
    const char* at = text;
    for (;;)
    {
        const char* word = at;
        while (ThiefIsBlank(*word))
            ++word;
        const char* end = word;
        while (*end != '\0' && !ThiefIsBlank(*end))
            ++end;
        // An empty word means that only blanks or nothing were left. The length is measured from
        // `at`, so the blanks skipped before the word count towards the limit.
        if (end == word || end - at > DravonQuestModuleThief::kMaxListWordLength)
            return;
        NameString name;
        // The word is not zero-terminated inside `text`, hence the explicit length.
        name.Set(word, static_cast<u32>(end - word));
        out.Add(name);
        // "Knife Rope" gives two names, while "Knife\tRope" gives only "Knife". In "Knife \tRope"
        // the space keeps the list going and the tab is then skipped as a leading blank, so both
        // are added.
        if (*end != ' ')
            return;
        at = end;
    }
}

// The inventory of `container` when it is an item entity; null otherwise.
DravonInventoryContainer* ThiefInventoryOf(DravonGameEntity* container)
{
    // The pointer returned leads into the entity itself; the caller does not own it and must not
    // keep it beyond the entity.
    DravonItemEntity* item = container != nullptr ? DravonItemEntity::From(container) : nullptr;
    return item != nullptr ? &item->GetInventoryContainer() : nullptr;
}

// One watched item of a container with its pieces over all its stacks.
struct ThiefWatchedCount
{
    // Not owned. Never null in a list built by ThiefCountWatched, since IsItemWatched refuses a
    // null definition; the callers dereference it without a test.
    const DravonItemElementConfig* definition = nullptr;
    i32 count = 0;
};

// The watched items `inventory` holds, each once, in the order of their
// first stacks, with their pieces summed over the stacks.
void ThiefCountWatched(const DravonQuestModuleThief& thief, const DravonInventoryContainer& inventory,
                       DynarraySafe<ThiefWatchedCount>& out)
{
    for (const DravonInventoryElement& stack : inventory.GetElements())
    {
        const DravonItemElementConfig* definition = stack.GetDefinition();
        if (stack.GetCount() <= 0 || !thief.IsItemWatched(definition))
            continue;
        bool merged = false;
        for (ThiefWatchedCount& counted : out)
        {
            // Stacks are matched by item name. Stacks of 2 knives, 1 rope and 3 knives give knife
            // 5 and rope 1, in that order.
            if (counted.definition->m_name == definition->m_name)
            {
                counted.count += stack.GetCount();
                merged = true;
                break;
            }
        }
        if (!merged)
        {
            ThiefWatchedCount counted;
            counted.definition = definition;
            counted.count = stack.GetCount();
            out.Add(counted);
        }
    }
}

// The pieces of `inventory` times their items' values; a stack without a
// definition is worth nothing.
float ThiefValueOf(const DravonInventoryContainer& inventory)
{
    float value = 0.0f;
    for (const DravonInventoryElement& stack : inventory.GetElements())
    {
        if (const DravonItemElementConfig* definition = stack.GetDefinition())
            value += static_cast<float>(stack.GetCount()) * definition->m_value;
    }
    return value;
}

void ThiefEmpty(DravonInventoryContainer& inventory)
{
    inventory.GetElements().Clear();
}
} // namespace

void DravonQuestModuleThief::RegisterRTTI(RTTIClassBuilder<DravonQuestModuleThief>& builder)
{
    using C = DravonQuestModuleThief;
    builder.Add("ItemNames", &C::m_itemNames);
    builder.Add("ItemTags", &C::m_itemTags);
    builder.Add("InitialItemsValue", &C::m_initialItemsValue);
    builder.Add("OnlyPrivateContainers", &C::m_onlyPrivateContainers);
    builder.Add("TheftPercentageThreshold", &C::m_theftPercentageThreshold);
}

bool DravonQuestModuleThief::IsItemWatched(const DravonItemElementConfig* definition) const
{
    // Must come before the empty-list test, which would otherwise accept an item without a
    // definition.
    if (definition == nullptr)
        return false;
    if (m_itemNames.IsEmpty() && m_itemTags.IsEmpty())
        return true;
    // A match in either list is enough. With only names listed the tag loop runs zero times, so
    // everything not named is unwatched.
    for (const NameString& name : m_itemNames)
    {
        if (name == definition->m_name)
            return true;
    }
    for (const NameString& tag : m_itemTags)
    {
        if (definition->HasTag(tag))
            return true;
    }
    return false;
}

bool DravonQuestModuleThief::IsContainerWatched(const DravonGameEntity* container) const
{
    return container != nullptr && (!m_onlyPrivateContainers || container->HasTag(kPrivateContainerTag));
}

void DravonQuestModuleThief::RegisterItemNamesList(const char* text)
{
    ThiefAppendWords(text, m_itemNames);
}

void DravonQuestModuleThief::RegisterItemTagsList(const char* text)
{
    ThiefAppendWords(text, m_itemTags);
}

void DravonQuestModuleThief::CalculateInitialItemsValue()
{
    float total = 0.0f;
    const Entity* root = GetEntityManager().GetRootEntity();
    if (root != nullptr)
    {
        for (Entity* entity : GetLiveEntities())
        {
            // Being under the root entity limits the sum to the current scene. Rooms, dwellers and
            // enemies are excluded by group, since being of the item entity kind does not rule
            // them out here.
            if (entity == nullptr || !entity->IsKindOf(DRAVON_TEMPLATE_ITEMENTITY) ||
                !entity->IsDescendantOf(root) ||
                entity->IsInGroups(DRAVON_GROUP_ROOM | DRAVON_GROUP_DWELLER | DRAVON_GROUP_ENEMY))
                continue;
            DravonItemEntity* item = DravonItemEntity::From(entity);
            if (item == nullptr || !IsContainerWatched(item))
                continue;
            DynarraySafe<ThiefWatchedCount> watched;
            ThiefCountWatched(*this, item->GetInventoryContainer(), watched);
            for (const ThiefWatchedCount& counted : watched)
                total += static_cast<float>(counted.count) * counted.definition->m_value;
        }
    }
    // Stored even without a root entity; the 0 then makes GetStolenItemsValuePercentage answer 0.
    m_initialItemsValue = total;
}

void DravonQuestModuleThief::OnContainerOpened(DravonGameEntity* container)
{
    DravonInventoryContainer* inventory = ThiefInventoryOf(container);
    if (inventory == nullptr || !IsContainerWatched(container))
        return;
    // Reached only for a watched container with an inventory; opening any other leaves the earlier
    // snapshot in place.
    ThiefEmpty(m_openedContents);
    DynarraySafe<ThiefWatchedCount> watched;
    ThiefCountWatched(*this, *inventory, watched);
    for (const ThiefWatchedCount& counted : watched)
        m_openedContents.AddItems(counted.definition->m_name, counted.count);
}

void DravonQuestModuleThief::OnContainerClosed(DravonGameEntity* container, bool& itemsTaken)
{
    DravonInventoryContainer* inventory = ThiefInventoryOf(container);
    if (inventory == nullptr || !IsContainerWatched(container))
        return;
    // Each close relies on an OnContainerOpened for the same container before it. Against an empty
    // snapshot `before` is 0, and every watched piece found would count as put back.
    DynarraySafe<ThiefWatchedCount> watched;
    ThiefCountWatched(*this, *inventory, watched);
    for (const ThiefWatchedCount& counted : watched)
    {
        const NameString& name = counted.definition->m_name;
        const i32 before = m_openedContents.GetItemCount(name);
        // Opened with 5 and closed with 3, the else branch removes 3 from the snapshot and leaves
        // 2 as taken. Opened with 3 and closed with 5, the item leaves the snapshot and 2 come off
        // the earlier thefts.
        if (counted.count >= before)
        {
            // Nothing of this item went; what came in beyond the opened
            // count had been taken earlier in the visit.
            m_openedContents.RemoveItems(name, -1, false);
            if (counted.count > before)
                m_stolenItems.RemoveItems(name, counted.count - before, false);
        }
        else
        {
            // What is left in OpenedContents is what was taken out.
            m_openedContents.RemoveItems(name, counted.count, false);
        }
    }
    // Items whose stacks are gone from the container stay in full.
    if (m_openedContents.GetTotalItemCount() > 0)
        itemsTaken = true;
    // Runs after all items are compared, when the snapshot holds only the missing pieces; it is
    // emptied afterwards so that they are not added twice.
    for (const DravonInventoryElement& stack : m_openedContents.GetElements())
        m_stolenItems.AddItems(stack.GetName(), stack.GetCount());
    ThiefEmpty(m_openedContents);
    // Recomputed from the whole list instead of added up, so pieces put back lower the value too.
    m_stolenValue = ThiefValueOf(m_stolenItems);

    static const NameString kHoodie(kThiefHoodieItem);
    static const NameString kHoodieGroup(kThiefHoodieEventGroup);
    static const NameString kHoodieEvent(kThiefHoodieEvent);
    DravonDiary& diary = GetDravonDiary();
    // A negative day count is taken as "not logged yet", which keeps the event to the first theft.
    // The hoodie reaches StolenItems only if this module watches it.
    if (m_stolenItems.GetItemCount(kHoodie) > 0 && diary.GetDaysFromEvent(kHoodieGroup, kHoodieEvent) < 0)
    {
        GameConsole::PrintMessage(0, 0, "VirelleHoodie is stolen");
        diary.LogQuestEvent(kHoodieGroup, kHoodieEvent, true, 0);
    }
}

float DravonQuestModuleThief::GetStolenItemsValuePercentage() const
{
    // Written so that a not-a-number initial value answers 0 too.
    if (!(m_initialItemsValue > 0.0f))
        return 0.0f;
    // With 30 stolen of an initial 120 the answer is 0.25.
    return m_stolenValue / m_initialItemsValue;
}

bool DravonQuestModuleThief::IsTheftThresholdCrossed() const
{
    // The comparison is strict: at a threshold of 0.25, a fraction of exactly 0.25 does not cross
    // it. With the default threshold of 0, any positive fraction does.
    return GetStolenItemsValuePercentage() > m_theftPercentageThreshold;
}

void DravonQuestModuleThief::CheckAndLogThefts()
{
    if (m_stolenValue > 0.0f && GetDravonGameDelegate().IsScavenge())
    {
        DravonScene* scene = GetRunningDravonScene();
        // The count is checked before dweller 0 is asked for; without a scene or a dweller no
        // entry is written.
        DravonGameEntity* scavenger =
            scene != nullptr && scene->GetDwellerCount() > 0 ? scene->GetDweller(0) : nullptr;
        if (scavenger != nullptr)
        {
            GetDravonDiary().LogItemsStolen(scavenger, m_stolenValue, 0);
        }
    }
    // Outside the condition, so the list is dropped even when nothing was logged, and the next
    // close counts from an empty list.
    ThiefEmpty(m_stolenItems);
}
