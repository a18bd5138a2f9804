#include "game/ui/input/ShelterItemModeSupport.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/ShaderPresetRecursive.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/input/DravonInputServices.h"
#include "scene/EntityManager.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"

namespace shelteritemmodes
{
namespace
{
// The created entity as an item; one that is none is deleted.
DravonItemEntity* KeepItem(Entity* created, bool reportNonItem);
} // namespace

DravonItemElementConfig* FindDefinition(i32 index)
{
    DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    return index >= 0 && index < entries.Size() ? &entries[index] : nullptr;
}

DravonItemEntity* CreateItem(const NameString& templateName, const Matrix& location, bool reportNonItem)
{
    if (templateName.IsEmpty())
        return nullptr;
    Entity* created = GetEntityManager().CreateEntityInGame(templateName.c_str(), nullptr, location, 0);
    return created != nullptr ? KeepItem(created, reportNonItem) : nullptr;
}

DravonItemEntity* CreateItem(EntityTemplate* entityTemplate, const Matrix& location, bool reportNonItem)
{
    if (entityTemplate == nullptr)
        return nullptr;
    Entity* created =
        GetEntityManager()._CreateEntityInGame(entityTemplate, nullptr, location, 0, SafePointer<Player>());
    return created != nullptr ? KeepItem(created, reportNonItem) : nullptr;
}

bool IsMovableItem(const DravonItemEntity& item)
{
    if (DravonRoomEntity::From(const_cast<DravonItemEntity*>(&item)) != nullptr)
        return false;
    const u32 groups = item.GetGroup();
    if ((groups & (DRAVON_GROUP_ROOM | DRAVON_GROUP_ITEM)) == 0 || (groups & DRAVON_GROUP_DWELLER) != 0)
        return false;
    const DravonItemEntityTemplate* itemTemplate = item.GetItemTemplate();
    return itemTemplate != nullptr && itemTemplate->m_enableRelocation;
}

namespace
{
DravonItemEntity* KeepItem(Entity* created, bool reportNonItem)
{
    DravonItemEntity* item = DravonItemEntity::From(created);
    if (item == nullptr)
    {
        if (reportNonItem)
            GameConsole::PrintErrorMessage(0, kNotAnItemError, created->GetName().c_str());
        created->DeleteMe();
    }
    return item;
}
} // namespace

void DeleteEntity(Entity* entity)
{
    if (entity == nullptr)
        return;
    if (DravonScene* scene = GetRunningDravonScene())
        scene->RemoveEntityNow(entity);
    else
        entity->DeleteMe();
}

void ApplyGhostLook(Entity* entity, bool valid)
{
    static const NameString s_ghost(kGhostLook);
    static const NameString s_ghostDisabled(kGhostDisabledLook);
    SetShaderPresetRecursive(entity, valid ? s_ghost : s_ghostDisabled);
}

UIElement* CreateModeElement(const char* subRecipe)
{
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    UIElement* root = screen != nullptr ? screen->GetContentRoot() : nullptr;
    if (root == nullptr)
        return nullptr;
    UIElement* element = UIElement::CreateFromRecipe(kModeRecipe, subRecipe, &GetUIProperties());
    if (element == nullptr)
        return nullptr;
    root->AddChild(element);
    element->Show();
    return element;
}

Matrix StandingLocation(const Entity* reference, const Vector& position)
{
    Matrix location = Matrix::ONE;
    if (reference != nullptr)
    {
        const Matrix& global = reference->GetGlobalLocationMatrix();
        for (i32 axis = 0; axis < 3; ++axis)
        {
            Vector row = global.rows[axis].XYZ0();
            const float length = row.Length3();
            if (length > 0.0f)
                location.rows[axis] = row * (1.0f / length);
        }
    }
    location.rows[3] = Vector(position.x, position.y, position.z, 1.0f);
    return location;
}

void TrackEntity(UIElement* element, Entity* entity, const Vector& offset, i32 flags)
{
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    if (screen == nullptr || element == nullptr || entity == nullptr)
        return;
    screen->EnableEntityTracking(element, entity, flags, offset, 1.0f);
}

bool PlaceIncompleteItemAndOrder(const DravonItemElementConfig& definition, i32 definitionIndex,
                                 const Matrix& location, DravonGameEntity* station,
                                 const DravonItemElementCraftingRecipe* recipe, DravonGameEntity* dweller,
                                 DravonGameEntity* addressee)
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return false;
    DravonItemEntity* item = CreateItem(definition.m_incompleteShelterItemName, location, true);
    if (item == nullptr)
        return false;
    scene->AddEntity(item);
    DravonCraftRequest request;
    request.Target = item;
    request.Crafter = station;
    request.ItemIndex = definitionIndex;
    request.Count = 1;
    request.Source = &GetDravonGlobalState().GetGlobalInventory();
    request.Recipe = recipe;
    request.Operator = dweller;
    DravonGameEntity* receiver = addressee != nullptr ? addressee : item;
    if (receiver->SendGameEvent(DRAVON_EVENT_CRAFT, &request, true) != 0)
        return true;
    GameConsole::PrintErrorMessage(0, kNoCraftingComponentError, item->GetName().c_str());
    DeleteEntity(item);
    return false;
}

void ReturnCameraToFocus(const Entity* workingDweller, bool needsWorkingDweller)
{
    if (needsWorkingDweller && workingDweller == nullptr)
        return;
    DravonGameEntity* focused = GetDravonGameDelegate().GetFocusData().GetFocusedDweller();
    if (focused != nullptr && focused != workingDweller)
        GetDravonInputServices().CenterCameraOn(focused, Vector(), kCameraReturnSeconds, false);
}
} // namespace shelteritemmodes
