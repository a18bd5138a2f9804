// The scene set-up's layer groups, the scene variables, and the services
// scripts and flow states ask of the scene: scene parameters, sequences,
// layer ambience, item icons and the dwellers' visibility.
#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/AmbientSoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/SceneParametersEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityConstants.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerSystem.h"
#include "sequences/SequenceSystem.h"

#include <bitset>

void DravonScene::AddSceneSetupLayerGroup(const NameString& name)
{
    GameConsole::PrintMessage(0, 0, "SETUP SYSTEM:: AddSceneSetupLayerGroup %s", name.c_str());
    m_setupLayerGroups.Add(name);
}

// Keeps one pair per name: a known name has its value overwritten in place, and only an unknown
// one adds a pair. RemoveSceneVariable relies on this, as it stops at the first match.
void DravonScene::SetSceneVariable(const NameString& name, const NameString& value)
{
    for (DravonSceneVariable& variable : m_variables)
    {
        if (variable.name == name)
        {
            variable.value = value;
            return;
        }
    }
    m_variables.Add(DravonSceneVariable{name, value});
}

void DravonScene::RemoveSceneVariable(const NameString& name)
{
    for (i32 i = 0; i < m_variables.Size(); ++i)
    {
        if (m_variables[i].name != name)
            continue;
        // The order of the table does not matter: the last pair fills the
        // gap.
        const i32 last = m_variables.Size() - 1;
        // With four pairs and a match at index 1, pair 3 is copied over pair 1 and slot 3 is
        // dropped. When the match is itself the last pair there is nothing to copy.
        if (i != last)
            m_variables[i] = m_variables[last];
        m_variables.RemoveAt(last);
        return;
    }
}

NameString DravonScene::GetSceneVariable(const NameString& name) const
{
    for (const DravonSceneVariable& variable : m_variables)
    {
        if (variable.name == name)
            return variable.value;
    }
    // An unknown name gives an empty string, so a caller cannot tell it from a variable that was
    // set to an empty value.
    return NameString();
}

void DravonScene::ApplyFSE(const char* entityName)
{
    if (entityName == nullptr)
        return;
    Entity* entity = GetEntityManager().FindEntityByName(entityName);
    // The name may belong to an entity of any kind, so the kind is checked before the entity is
    // treated as scene parameters. A name that finds nothing is ignored.
    if (entity == nullptr || !entity->IsKindOf(ENTITY_SCENEPARAMBOX))
        return;
    // Mode 0, at once.
    if (SceneParametersEntity* parameters = SceneParametersEntity::From(entity))
        parameters->Activate(0, 0.0f);
}

bool DravonScene::DebugStartSequence(const NameString& sequenceName)
{
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    // Index 0 is a valid sequence; only a negative result means that the name is unknown. An empty
    // name is refused before the lookup.
    if (sequenceName.IsEmpty() || sequences.FindSequence(sequenceName) < 0)
        return false;
    sequences.StartSequence(sequenceName, true, false);
    return true;
}

void DravonScene::EnableLayerAmbientSounds(const char* groupName, bool stop)
{
    const EntityLayerSystem* layers = GetEntityManager().GetLayerSystem();
    const EntityLayerGroup* group =
        layers != nullptr && groupName != nullptr ? layers->GetRoot().FindGroup(groupName) : nullptr;
    if (group == nullptr)
        return;
    // The group's layer ids are gathered once as bits, so the walk over the live entities needs a
    // single bit test for each instead of a search through the layers.
    std::bitset<256> inGroup;
    group->ForEachLayer([&inGroup](const EntityLayer& layer) { inGroup.set(layer.GetId()); });
    // Taken first: starting a sound may create entities.
    DynarraySafe<SafePointer<Entity>> sounds;
    for (Entity* entity : GetLiveEntities())
    {
        if (entity->IsKindOf(ENTITY_AMBIENTSOUND) && inGroup.test(entity->GetLayer()))
            sounds.Add(SafePointer<Entity>(entity));
    }
    for (i32 i = 0; i < sounds.Size(); ++i)
    {
        // The entity may have gone since it was listed, for instance through a sound started
        // earlier in this loop. The safe pointer then gives null, the cast passes it on, and the
        // entry is skipped.
        auto* sound = dynamic_cast<AmbientSoundEntity*>(sounds[i].Get());
        if (sound == nullptr)
            continue;
        if (stop)
            sound->Stop();
        else
            sound->Start(false);
    }
}

void DravonScene::RemoveItemFromAllContainers(const NameString& itemName)
{
    for (i32 i = 0; i < m_items.Size(); ++i)
    {
        // Slots of m_items can outlive their entity, so each is checked before its container is
        // used.
        if (DravonItemEntity* item = m_items[i].Get())
            item->GetEquipmentContainer().RemoveItems(itemName, kRemoveAllPiecesCount, false);
    }
}

void DravonScene::SetItemIconsVisible(bool visible)
{
    if (!visible)
    {
        HideItemIcons();
        return;
    }
    // Forced: the icons come back after HideItemIcons closed them, although
    // no action marked its icon dirty meanwhile.
    for (i32 i = 0; i < m_items.Size(); ++i)
    {
        if (DravonItemEntity* item = m_items[i].Get())
            item->RefreshContextMenu(true, false);
    }
}

void DravonScene::HideItemIcons()
{
    for (i32 i = 0; i < m_items.Size(); ++i)
    {
        if (DravonItemEntity* item = m_items[i].Get())
            item->CloseContextMenu();
    }
}

void DravonScene::SetDwellersVisible(bool visible)
{
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        DravonGameEntity* dweller = m_dwellers[i].Get();
        if (dweller == nullptr)
            continue;
        if (visible)
            dweller->ClearFlag(ENTITYFLAG_HIDDEN, true);
        else
            dweller->RaiseFlag(ENTITYFLAG_HIDDEN, true);
    }
    // Hiding the dwellers closes the item icons unconditionally, while showing them brings the
    // icons back only when a dweller has the focus or the game is in a scavenge. Otherwise the
    // icons stay as they are.
    if (!visible)
    {
        HideItemIcons();
        return;
    }
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    if (delegate.GetFocusData().GetFocusedDweller() != nullptr || delegate.IsScavenge())
        SetItemIconsVisible(true);
}
