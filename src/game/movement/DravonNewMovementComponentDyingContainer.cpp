#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "text/StringReplacementContainer.h"

// What a dweller killed while scavenging leaves behind: a container with
// everything it carried, telling its death note.

namespace KilledDwellerContainer
{
// The tag of a container the dweller left with nothing in it.
constexpr const char* kEmptyTag = "Empty";
// The death note's placeholder for the dweller's shown name.
constexpr const char* kNamePlaceholder = "CharacterName";
} // namespace KilledDwellerContainer

void DravonNewMovementComponent::DropDeadDwellerItems(float floorHeight)
{
    using namespace KilledDwellerContainer;
    if (!GetDravonGameDelegate().IsScavenge())
        return;
    DravonItemEntity* character = DravonItemEntity::From(GetEntity());
    if (character == nullptr || !character->IsInGroups(DRAVON_GROUP_DWELLER))
        return;
    // The character (or anything its listeners do) may go while it is
    // handled.
    const SafePointer<DravonItemEntity> alive(character);

    const i32 itemCount = character->GetInventoryContainer().GetTotalItemCount();
    DravonPersonalInfo info;
    character->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    if (!alive)
        return;
    character->UnEquipAllItems();
    if (!alive)
        return;

    const Matrix placement = character->GetGlobalLocationMatrix();
    Entity* created =
        GetEntityManager().CreateEntityInGame(kKilledDwellerContainerTemplate, nullptr, placement, 0);
    DravonItemEntity* container = DravonItemEntity::From(created);
    if (container == nullptr)
    {
        // Nothing to put the items into: the body keeps them, and they can
        // still be taken from it.
        if (created != nullptr)
            GetEntityManager().DestroyEntity(created);
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "[ERROR] [%s] The container of a killed dweller could not be made from "
            "\"%s\": %s keeps its items",
            kRTTIClassName, kKilledDwellerContainerTemplate,
            alive ? character->GetName().c_str() : "the dweller");
        return;
    }
    const SafePointer<DravonItemEntity> kept(container);
    Vector position = placement[3];
    position.z = floorHeight;
    container->SetGlobalPosition(position);

    Dynarray<unichar> shownName;
    info.AppendDisplayName(shownName);
    StringReplacementContainer replacements;
    replacements.AddUnicharPtr(kNamePlaceholder, shownName.Data);
    const i32 variant = info.m_isMale ? 0 : 1;
    container->SetStoryString(info.m_deathNote, variant, variant, &replacements);

    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddEntity(container);
    if (!kept)
        return;

    if (itemCount > 0)
    {
        if (!alive)
            return;
        // The container holds what the dweller carried, nothing of its own.
        kept.Get()->GetInventoryContainer().GetElements().Clear();
        kept.Get()->GetInventoryContainer().MoveItemsFrom(character->GetInventoryContainer(), NameString(),
                                                          0);
    }
    else
        kept.Get()->AddTag(NameString(kEmptyTag));
}
