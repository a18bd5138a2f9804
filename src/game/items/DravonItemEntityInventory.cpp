// The inventory queries of an item entity and the hand-over from a
// searched container.
#include "core/random/RandomMWC.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "reflection/TemplateTypeTable.h"

#include <algorithm>

namespace
{
constexpr const char* kInventoryPanel = "Inventory";
constexpr const char* kEnemyTag = "Enemy";
constexpr const char* kScavengedNothingCommon = "SpecialSpeeches/ScavengedNothingCommon";
constexpr const char* kScavengedNothingBody = "SpecialSpeeches/ScavengedNothingBody";
constexpr const char* kScavengedNothingContainer = "SpecialSpeeches/ScavengedNothingContainer";

DravonInventoryContainer& GlobalInventory()
{
    return GetDravonGlobalState().GetGlobalInventory();
}

// What the scripts' checks look in: the entity's own container while
// scavenging, the shelter's stock otherwise (for every entity).
DravonInventoryContainer& CheckedContainer(DravonInventoryContainer& own)
{
    return GetDravonGameDelegate().IsScavenge() ? own : GlobalInventory();
}

// Pieces per stack of `stack`'s item: its StackSize, at least 1 (a damaged
// definition's 0 would divide by zero).
i32 StackSizeOf(const DravonInventoryElement& stack)
{
    const DravonItemElementConfig* definition = stack.GetDefinition();
    return definition != nullptr && definition->m_stackSize > 0 ? static_cast<i32>(definition->m_stackSize) : 1;
}

// A receiver other than a dweller takes a share of the searched stacks,
// from the last one back: `LootFractureOnScavenge` of them (at least one),
// each visited stack as far as it has room. A receiver with unlimited slots
// takes each visited item whole; a limited one never takes more than its
// free slots hold, also when it is already over full.
void TakeShareOfStacks(DravonInventoryContainer& source, DravonInventoryContainer& receiver,
                       const DravonItemEntityTemplate* receiverTemplate)
{
    const DravonItemEntityTemplate defaults;
    const DravonItemEntityTemplate& settings = receiverTemplate != nullptr ? *receiverTemplate : defaults;
    const i32 stackCount = source.GetUsedSlotCount();
    i32 share = std::max(1, static_cast<i32>(static_cast<float>(stackCount) * settings.m_lootFractureOnScavenge));
    for (i32 s = source.GetElements().Size() - 1; s >= 0 && share > 0; --s)
    {
        const DravonInventoryElement& stack = source.GetElements()[s];
        const i32 stackSize = StackSizeOf(stack);
        const i32 taken = std::min(share, DravonInventoryContainer::SlotsTakenBy(stack));
        const i32 wanted = static_cast<i32>(std::min<i64>(stack.GetCount(), static_cast<i64>(stackSize) * taken));
        i32 amount = -1;
        if (settings.m_inventorySlots >= 0)
        {
            const i64 room =
                static_cast<i64>(std::max(0, settings.m_inventorySlots - receiver.GetUsedSlotCount())) * stackSize;
            amount = static_cast<i32>(std::min<i64>(wanted, room));
        }
        if (amount == 0)
            return;
        const NameString name = stack.GetName();
        receiver.MoveItemsFrom(source, name, amount);
        share -= taken;
    }
}

bool HasItemEntityTemplate(const DravonItemEntity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    return entityTemplate != nullptr &&
           IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(), DRAVON_TEMPLATE_ITEMENTITY);
}
} // namespace

void DravonItemEntity::AddItems(const NameString& name, i32 count)
{
    GetInventoryContainer().AddItems(name, count);
}

bool DravonItemEntity::CheckItem(const NameString& name)
{
    return CheckedContainer(m_equipmentContainer).FindOrAddElement(name, false) >= 0;
}

bool DravonItemEntity::CheckItemWithTag(const NameString& name, const NameString& tag)
{
    DravonInventoryContainer& container = CheckedContainer(m_equipmentContainer);
    const i32 index = container.FindOrAddElement(name, false);
    if (index < 0)
        return false;
    const DravonItemElementConfig* definition = container.GetElements()[index].GetDefinition();
    return definition != nullptr && definition->HasTag(tag);
}

bool DravonItemEntity::CheckGlobalItem(const NameString& name)
{
    // A stack whose item lost its definition (kept by a save from before a
    // mod was removed) is nothing the shelter can use.
    DravonInventoryContainer& global = GlobalInventory();
    const i32 index = global.FindOrAddElement(name, false);
    return index >= 0 && global.GetElements()[index].GetDefinition() != nullptr;
}

i32 DravonItemEntity::GetGlobalItemCount(const NameString& name)
{
    return GlobalInventory().GetItemCount(name);
}

i32 DravonItemEntity::LooseItem(const NameString& name, i32 count, bool own)
{
    DravonInventoryContainer& container =
        own || GetDravonGameDelegate().IsScavenge() ? m_equipmentContainer : GlobalInventory();
    return container.RemoveItems(name, count, false);
}

i32 DravonItemEntity::GetInventorySlots() const
{
    const DravonItemEntityTemplate* itemTemplate = GetItemTemplate();
    return itemTemplate != nullptr ? itemTemplate->m_inventorySlots : DravonItemEntityTemplate().m_inventorySlots;
}

// A scavenge spot's loot list (AddLootListItems) is not read here: no
// scavenge spot templates exist yet to hold one.

void DravonItemEntity::GiveAllEquipmentElementsTo(DravonItemEntity* source, DravonItemEntity* receiver)
{
    if (source == nullptr || receiver == nullptr || source == receiver)
        return;
    if (!receiver->IsInGroups(DRAVON_GROUP_DWELLER))
    {
        TakeShareOfStacks(source->m_equipmentContainer, receiver->m_equipmentContainer, receiver->GetItemTemplate());
        return;
    }
    if (source->m_equipmentContainer.GetTotalItemCount() == 0)
    {
        DynarraySafe<NameString> keys;
        keys.Add(NameString(kScavengedNothingCommon));
        keys.Add(NameString(source->HasTag(kEnemyTag) ? kScavengedNothingBody : kScavengedNothingContainer));
        receiver->SpeakTexts(keys);
        return;
    }
    const DravonScene* scene = GetRunningDravonScene();
    const float dayProgress = scene != nullptr ? scene->GetDayProgress() : 0.0f;
    if (!HasItemEntityTemplate(*receiver) || dayProgress >= 1.0f)
        return;
    const bool scavenging = GetDravonGameDelegate().IsScavenge();
    DravonUIPanelInventoryParams params;
    params.m_receiver = receiver;
    params.m_source = source;
    params.m_receiverInventory = scavenging ? &receiver->m_equipmentContainer : &GlobalInventory();
    params.m_sourceContainer = &source->m_equipmentContainer;
    params.m_mode = scavenging ? DravonUIPanelInventoryParams::kModeScavenging
                                : DravonUIPanelInventoryParams::kModeShelter;
    GetDravonGameDelegate().OpenUIPanel(kInventoryPanel, &params);
}

void DravonItemEntity::SpeakAboutItem(DravonGameEntity* speaker, DravonGameEntity* item)
{
    if (speaker == nullptr || item == nullptr)
        return;
    DynarraySafe<NameString> keys;
    item->SendGameEvent(DRAVON_EVENT_GETITEMSPEECH, &keys, true);
    if (!keys.IsEmpty())
        speaker->SpeakTexts(keys);
}

void DravonItemEntity::SpeakComment(DravonGameEntity* speaker, DravonGameEntity* item)
{
    if (speaker == nullptr || item == nullptr || item->GetTemplate() == nullptr)
        return;
    const DravonItemElementConfig* definition = GetDravonItemConfig().GetEntryWithName(item->GetTemplate()->GetName());
    if (definition == nullptr || definition->m_speakPackageId < 0)
        return;
    const DravonSpeakableCommentPackageEntry* package =
        GetDravonSpeakableCommentsConfig().FindPackage(definition->m_speakPackageId);
    if (package == nullptr)
        return;
    // The source: 0 the time comments, 1 the state comments (which are not
    // said), 2 the general ones; an empty list falls back to the general.
    u32 source = RandomMWC() % 3u;
    if ((source == 0 && package->m_timeComments.IsEmpty()) || (source == 1 && package->m_stateComments.IsEmpty()))
        source = 2;
    NameString said;
    if (source == 0)
        said = package->PickTimeComment(GetDravonCurrentDay());
    else if (source == 2 && !package->m_generalComments.IsEmpty())
        said = package->m_generalComments[static_cast<i32>(RandomMWC() % static_cast<u32>(
                                              package->m_generalComments.Size()))]
                   .m_textContainer;
    if (!said.IsEmpty())
        speaker->Speak(said, nullptr);
}
