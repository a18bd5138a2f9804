#include "game/ui/DravonUIScreenInGame.h"

#include "game/flow/GameSystemCallLog.h"
#include "scene/entities/Entity.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/recipes/UIElementRecipe.h"

namespace
{
constexpr const char* kInGameRecipePath = "UI/GameUI";
constexpr const char* kInGameSubRecipe = "InGame";
constexpr const char* kHealthBarSubRecipe = "HPBar";
constexpr const char* kActionIconsSubRecipe = "ActionIcons";
constexpr const char* kActiveIconsName = "ACTIVE";
constexpr const char* kInactiveIconName = "INACTIVE";
constexpr const char* kWorldTrackedLayerName = "WorldTrackedLayer";

// A bar disappears with its entity (hidden while the entity is, released
// when it goes).
constexpr i32 kHealthBarTracking = UIScreen::kTrackHideWithEntity;
// A marker hides while its entity is hidden and goes with it: nothing else
// would take the icons of an item that left the scene off the screen.
constexpr i32 kActionIconTracking = UIScreen::kTrackHideWithEntity;

// The first `iconCount` icon buttons of `active` are shown, centred on the
// row the recipe lays all of them out in; the others are hidden. A count
// above the recipe's buttons shows them all. Without buttons "ACTIVE"
// itself is hidden.
void ShowIconButtons(UIElement& active, i32 iconCount)
{
    DynarraySafe<UIElement*> buttons;
    for (UIElement* child = active.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsUIButton())
            buttons.Add(child);
    }
    const i32 shown = iconCount < 0 ? 0 : (iconCount < buttons.Size() ? iconCount : buttons.Size());
    active.SetVisible(shown > 0, true, true);
    // The shown buttons move right by half the row they leave empty.
    const UIElementRecipe* last = shown > 0 ? buttons[buttons.Size() - 1]->GetRecipe() : nullptr;
    const UIElementRecipe* lastShown = shown > 0 ? buttons[shown - 1]->GetRecipe() : nullptr;
    const float shift =
        last != nullptr && lastShown != nullptr ? (last->m_position.x - lastShown->m_position.x) * 0.5f : 0.0f;
    for (i32 i = 0; i < buttons.Size(); ++i)
    {
        UIElement* button = buttons[i];
        button->SetVisible(i < shown, true, true);
        const UIElementRecipe* recipe = button->GetRecipe();
        if (i < shown && recipe != nullptr)
            button->SetPosition(recipe->m_position.x + shift, recipe->m_position.y, recipe->m_position.z);
    }
}
} // namespace

DravonUIScreenInGame::DravonUIScreenInGame() : DravonUIScreenInGame(kInGameRecipePath) {}

DravonUIScreenInGame::DravonUIScreenInGame(const char* recipePath)
    : m_recipePath(recipePath != nullptr ? recipePath : "")
{
    // The world-tracked elements lie below the HUD's own tree.
    auto* layer = new UIElement();
    layer->SetName(kWorldTrackedLayerName);
    layer->RaiseFlag(UIFLAG_TRANSPARENT);
    AddChild(layer);
    m_worldTrackedLayer = layer;

    if (UIElement* hud = UIElement::CreateFromRecipe(m_recipePath.c_str(), kInGameSubRecipe, &GetUIProperties()))
    {
        AddChild(hud);
        m_hudTree = hud;
    }
}

DravonUIScreenInGame::~DravonUIScreenInGame() = default;

UIElement* DravonUIScreenInGame::GetWorldTrackedLayer() const
{
    return m_worldTrackedLayer.Get();
}

UIElement* DravonUIScreenInGame::CreateWorldTrackedElement(const char* subRecipeName)
{
    UIElement* layer = m_worldTrackedLayer.Get();
    if (layer == nullptr)
        return nullptr;
    UIElement* element = UIElement::CreateFromRecipe(m_recipePath.c_str(), subRecipeName, &GetUIProperties());
    if (element == nullptr)
        return nullptr;
    layer->AddChild(element);
    element->Show();
    return element;
}

UIElement* DravonUIScreenInGame::CreateHealthBar(Entity* entity)
{
    if (entity == nullptr)
        return nullptr;
    UIElement* bar = CreateWorldTrackedElement(kHealthBarSubRecipe);
    if (bar == nullptr)
        return nullptr;
    // The bar stands on the top of the entity's world box, however the
    // entity is turned: the offset is the height of that top above the
    // entity's position (z is up in the world).
    const float top = entity->ComputeWorldBounds().max.z - entity->GetGlobalPosition().z;
    EnableEntityTracking(bar, entity, kHealthBarTracking, Vector(0.0f, 0.0f, top, 0.0f), 1.0f);
    return bar;
}

UIElement* DravonUIScreenInGame::CreateActionIconMarker(Entity* entity, const Vector& offset, i32 iconCount)
{
    // An entity that offers no icon gets no marker.
    if (entity == nullptr || iconCount <= 0)
        return nullptr;
    UIElement* marker = CreateWorldTrackedElement(kActionIconsSubRecipe);
    if (marker == nullptr)
        return nullptr;
    if (UIElement* active = marker->FindElementByName(kActiveIconsName))
        ShowIconButtons(*active, iconCount);
    if (UIElement* inactive = marker->FindElementByName(kInactiveIconName))
        inactive->SetVisible(iconCount <= 0, true, true);
    // The offset is in the entity's own frame; tracking adds a world offset
    // to the entity's world position.
    Vector worldOffset(offset.x, offset.y, offset.z, 0.0f);
    worldOffset.Transform3DNormal(entity->GetGlobalLocationMatrix());
    EnableEntityTracking(marker, entity, kActionIconTracking, worldOffset, 1.0f);
    return marker;
}

UIElement* DravonUIScreenInGame::FindHUDElement(const char* name) const
{
    UIElement* hud = m_hudTree.Get();
    if (hud == nullptr || name == nullptr)
        return nullptr;
    return hud->FindElementByName(name);
}

void DravonUIScreenInGame::UpdateTemperature()
{
    RecordGameSystemCall("DravonUIScreenInGame::UpdateTemperature");
}

void DravonUIScreenInGame::UpdateWeaponButton(Entity* entity)
{
    (void)entity;
    RecordGameSystemCall("DravonUIScreenInGame::UpdateWeaponButton");
}
