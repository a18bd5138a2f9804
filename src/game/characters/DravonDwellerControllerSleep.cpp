// Where a commanded character spends the night: one of the shelter's beds,
// a sleeping place on the floor, or, awake, a free placement point.
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "core/random/Rand.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/characters/DravonStoryBedNames.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonItemActionState.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/triggers/TriggerEntity.h"

namespace
{
using DravonStoryBedNames::kReservedChildBedTag;
using DravonStoryBedNames::kSickChildTag;
using DravonStoryBedNames::kStoryFloorTriggerName;
// The item definition of the floor place, and its sleeping action's class.
constexpr const char* kSleepingFloorItem = "SleepingFloor";
constexpr const char* kFloorActionClass = "UseItemAction";
constexpr const char* kAlreadyRepositionedTag = "AlreadyRepositioned";
constexpr u32 kTemplateNameCapacity = 260;

const NameString& AlreadyRepositionedTag()
{
    static const NameString s_tag(kAlreadyRepositionedTag);
    return s_tag;
}

Vector PositionOf(const Entity& entity)
{
    return entity.GetGlobalLocationMatrix().rows[3];
}

// The Euler angles of a transform's rotation.
Vector RotationOf(const Matrix& transform)
{
    Vector translation;
    Vector degrees;
    Vector scale;
    transform.Decompose(translation, degrees, scale);
    return degrees;
}

// The last item action of `item` carrying `tag`; null when none does.
VCDravonItemAction* LastActionWithTag(const DravonItemEntity& item, const NameString& tag)
{
    const auto& actions = item.GetActions();
    for (i32 i = actions.Size() - 1; i >= 0; --i)
    {
        if (actions[i] != nullptr && actions[i]->HasTag(tag))
            return actions[i];
    }
    return nullptr;
}

// The last item action of `item` of the script class `className` (compared
// ignoring case); null when none is.
VCDravonItemAction* LastActionOfClass(const DravonItemEntity& item, const char* className)
{
    const NameString wanted(className);
    const auto& actions = item.GetActions();
    for (i32 i = actions.Size() - 1; i >= 0; --i)
    {
        if (actions[i] != nullptr && actions[i]->GetLuaClass().EqualsNoCase(wanted))
            return actions[i];
    }
    return nullptr;
}

bool TemplateFullNameIs(const Entity& entity, const NameString& fullName)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    if (entityTemplate == nullptr || fullName.IsEmpty())
        return false;
    char name[kTemplateNameCapacity];
    entityTemplate->GetFullName(name, sizeof(name), false);
    return fullName.Equals(name);
}

// The template of the floor place: the "SleepingFloor" definition's
// shelter item; empty when the definition is missing (logged by the item
// configuration) or names none.
NameString FloorPlaceTemplateName()
{
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(NameString(kSleepingFloorItem));
    return definition != nullptr ? definition->m_shelterItemName : NameString();
}

// Which bed a character gets when one of the beds is special (a reserved
// child's bed, or the bed in the story's floor trigger). `beds` holds the
// other beds, `specialIndex` is where the special one stood among all of
// them and `index` the character's offer; null means the special bed.
DravonItemEntity* ChooseBesideSpecialBed(const DynarraySafe<DravonItemEntity*>& beds, i32 specialIndex, i32 index)
{
    const i32 count = beds.Size();
    if (specialIndex == count && index == specialIndex)
    {
        index = 0;
    }
    else if (specialIndex != count)
    {
        if ((specialIndex == 0 && index >= 1) || (specialIndex > 0 && index > 0))
            --index;
    }
    return index >= 0 && index < count ? beds[index] : nullptr;
}
} // namespace

void DravonDwellerControllerComponent::Say(const NameString& textKey)
{
    // An empty key is no line: nothing to say.
    if (textKey.IsEmpty())
        return;
    DravonSpeechRequest request;
    request.Texts.Add(textKey);
    RaiseOnSelf(DRAVON_EVENT_SPEAK, &request);
}

void DravonDwellerControllerComponent::PlaceForSleep(i32 bedIndex)
{
    DravonGameEntity* entity = GetEntity();
    DravonItemEntity* item = GetItemEntity();
    if (entity == nullptr || item == nullptr)
        return;
    static const NameString s_tired("Tired");
    i32 tiredLevel = 0;
    item->GetParameterValue(s_tired, &tiredLevel);
    const bool hasBedIndex = bedIndex >= 0;

    if (tiredLevel < 1 && m_dwellerState != DRAVON_DWELLER_STATE_SLEEP_IN_BED)
    {
        m_dwellerState = DRAVON_DWELLER_STATE_NONE;
        RaiseOnSelf(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION, nullptr);
        return;
    }
    if (!hasBedIndex && m_dwellerState == DRAVON_DWELLER_STATE_SLEEP_IN_BED)
        return;
    // Going to sleep from an active state: the character says so first.
    if (m_dwellerState >= DRAVON_DWELLER_STATE_GUARD)
        Say(GetDravonMainParams().m_textsContainer);

    if (m_dwellerState == DRAVON_DWELLER_STATE_SLEEP_IN_BED)
    {
        if (entity->HasTagName(AlreadyRepositionedTag()))
        {
            entity->RemoveTag(AlreadyRepositionedTag());
        }
        else
        {
            PlaceInBed(bedIndex);
        }
    }
    else if (m_dwellerState == DRAVON_DWELLER_STATE_SLEEP && hasBedIndex)
    {
        CreateFloorPlace(true);
        m_dwellerState = DRAVON_DWELLER_STATE_SLEEP;
    }
    else if (!hasBedIndex)
    {
        if (!GetDravonGameDelegate().IsDay())
        {
            m_dwellerState = DRAVON_DWELLER_STATE_SLEEP;
            return;
        }
        if (m_dwellerState != DRAVON_DWELLER_STATE_SLEEP || !LiesOnFloorPlace())
        {
            CreateFloorPlace(false);
            m_dwellerState = DRAVON_DWELLER_STATE_SLEEP;
        }
    }

    if (m_dwellerState == DRAVON_DWELLER_STATE_NONE || m_dwellerState == DRAVON_DWELLER_STATE_GUARD)
        RaiseOnSelf(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION, nullptr);
}

void DravonDwellerControllerComponent::PlaceInBed(i32 bedIndex)
{
    DravonGameEntity* entity = GetEntity();
    DravonScene* scene = GetRunningDravonScene();
    DynarraySafe<DravonItemEntity*> beds;
    if (scene != nullptr)
        scene->GetBeds(beds);

    DravonItemEntity* specialBed = nullptr;
    i32 specialIndex = -1;
    const NameString reservedChildBed(kReservedChildBedTag);
    for (i32 i = 0; i < beds.Size(); ++i)
    {
        if (beds[i]->HasTagName(reservedChildBed))
        {
            specialBed = beds[i];
            specialIndex = i;
            beds.RemoveAt(i);
            break;
        }
    }
    if (specialBed == nullptr && !beds.IsEmpty() && scene->IsAnyDwellerDefective())
    {
        auto* trigger = dynamic_cast<TriggerEntity*>(GetEntityManager().FindEntityByName(kStoryFloorTriggerName));
        for (i32 i = 0; trigger != nullptr && i < beds.Size(); ++i)
        {
            if (!trigger->IsPositionInside(PositionOf(*beds[i])))
                continue;
            GameConsole::PrintMessage(2, 0, "Bed %s stands in %s: kept for the defective dweller",
                                      beds[i]->GetName().c_str(), kStoryFloorTriggerName);
            specialBed = beds[i];
            specialIndex = i;
            beds.RemoveAt(i);
            break;
        }
    }

    const bool kid = entity->HasTag("Kid");
    const i32 index = kid ? 0 : bedIndex;
    DravonItemEntity* bed = nullptr;
    if (specialBed == nullptr)
        bed = index >= 0 && index < beds.Size() ? beds[index] : nullptr;
    else if (!entity->HasTag("Defective") && !entity->HasTag(kSickChildTag))
        bed = ChooseBesideSpecialBed(beds, specialIndex, index);
    if (specialBed != nullptr && bed == nullptr)
        bed = specialBed;

    if (bed == nullptr)
    {
        // No bed stands at this index (or there is none at all): the
        // character sleeps on the floor instead of in no bed.
        CreateFloorPlace(true);
        m_dwellerState = DRAVON_DWELLER_STATE_SLEEP;
        return;
    }

    // Scripts run below may destroy the bed, its action or the character.
    SafePointer<DravonItemEntity> bedAlive(bed);
    SafePointer<DravonGameEntity> entityAlive(entity);
    entity->SetGlobalPosition(PositionOf(*bed));
    SafePointer<VCDravonItemAction> action(LastActionWithTag(*bed, NameString(kid ? "UseBedKid" : "UseBed")));
    if (action.Get() != nullptr)
    {
        const Matrix stand = action.Get()->GetActionPosition(entity, nullptr);
        if (entityAlive.Get() != nullptr && bedAlive.Get() != nullptr)
        {
            // A character turns about the height axis alone: the stand's
            // other angles (a bed placed upright) are not the body's.
            entity->SetGlobalRotation(Vector(0.0f, 0.0f, RotationOf(stand).z, 0.0f));
            entity->SetGlobalPosition(PositionOf(*bed));
            DravonItemUseRequest request;
            request.Item = bed;
            request.Action = action.Get();
            request.StartByEvent = true;
            request.StartImmediately = true;
            UseItem(request);
        }
    }
    m_dwellerState = DRAVON_DWELLER_STATE_SLEEP_IN_BED;
    if (bedAlive.Get() != nullptr)
        bedAlive.Get()->CloseContextMenu();
}

bool DravonDwellerControllerComponent::CreateFloorPlace(bool startImmediately)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return false;
    const NameString templateName = FloorPlaceTemplateName();
    if (templateName.IsEmpty())
        return false;
    Vector translation;
    Vector degrees;
    Vector scale;
    entity->GetGlobalLocationMatrix().Decompose(translation, degrees, scale);
    Matrix at;
    at.LoadTranslation(translation);
    // An unknown template is logged by the entity manager.
    Entity* created = GetEntityManager().CreateEntityInGame(templateName.c_str(), nullptr, at, 0);
    if (created == nullptr)
        return false;
    SafePointer<DravonItemEntity> floor(DravonItemEntity::From(created));
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddEntity(created);
    if (floor.Get() == nullptr)
        return true;

    SafePointer<VCDravonItemAction> action(LastActionOfClass(*floor.Get(), kFloorActionClass));
    if (action.Get() != nullptr)
    {
        const Matrix stand = action.Get()->GetActionPosition(entity, nullptr);
        if (floor.Get() != nullptr && action.Get() != nullptr)
        {
            floor.Get()->SetGlobalRotation(RotationOf(stand));
            DravonItemUseRequest request;
            request.Item = floor.Get();
            request.Action = action.Get();
            request.StartByEvent = true;
            request.StartImmediately = startImmediately;
            UseItem(request);
        }
    }
    if (floor.Get() != nullptr)
        floor.Get()->CloseContextMenu();
    return true;
}

bool DravonDwellerControllerComponent::LiesOnFloorPlace()
{
    DravonItemActionState state;
    RaiseOnSelf(DRAVON_EVENT_ISRUNNINGITEMACTION, &state);
    if (!state.Running || state.Action == nullptr)
        return false;
    const DravonItemEntity* owner = state.Action->GetOwner();
    return owner != nullptr && TemplateFullNameIs(*owner, FloorPlaceTemplateName());
}

void DravonDwellerControllerComponent::PlaceInRandomPosition()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    if (entity->HasTagName(AlreadyRepositionedTag()))
    {
        entity->RemoveTag(AlreadyRepositionedTag());
        return;
    }
    const DravonScenariosConfig& scenarios = GetDravonScenariosConfig();
    DynarraySafe<Entity*> candidates;
    const auto collect = [&candidates](const DynarraySafe<NameString>& names)
    {
        for (const NameString& name : names)
        {
            Entity* point = name.IsEmpty() ? nullptr : GetEntityManager().FindEntityByName(name.c_str());
            if (point != nullptr && (point->GetGroup() & DRAVON_GROUP_TAKEN) == 0)
                candidates.Add(point);
        }
    };
    if (entity->HasTag("Kid"))
        collect(scenarios.m_shelterChildrenSpawnPoints);
    if (candidates.IsEmpty())
        collect(scenarios.m_shelterSpawnPoints);
    if (candidates.IsEmpty())
        return;
    Entity* point = candidates[Rand() % candidates.Size()];
    point->SetGroup(point->GetGroup() | DRAVON_GROUP_TAKEN);
    entity->SetGlobalPosition(PositionOf(*point));
}
