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
// An item shows at most one icon per bit of its 32-bit icon mask.
constexpr i32 kMaxIconButtons = 32;

// A bar disappears with its entity (hidden while the entity is, released
// when it goes).
constexpr i32 kHealthBarTracking = UIScreen::kTrackHideWithEntity;
// A marker hides while its entity is hidden and goes with it: nothing else
// would take the icons of an item that left the scene off the screen.
constexpr i32 kActionIconTracking = UIScreen::kTrackHideWithEntity;

// The icon buttons of `active`: `iconCount` of them shown in the recipe's
// row, centred where the recipe centres its own buttons and as far apart;
// the recipe's other buttons hidden. More icons than the recipe has buttons
// get copies of its last button (at most kMaxIconButtons in all, the icons
// an item can show). Without any button shown "ACTIVE" itself is hidden.
void ShowIconButtons(UIElement& active, i32 iconCount)
{
    DynarraySafe<UIElement*> buttons;
    for (UIElement* child = active.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsUIButton())
            buttons.Add(child);
    }
    const i32 wanted = iconCount < kMaxIconButtons ? iconCount : kMaxIconButtons;
    while (!buttons.IsEmpty() && buttons.Size() < wanted)
    {
        UIElement* last = buttons[buttons.Size() - 1];
        UIElement* copy = UIElement::CreateElementFromSubRecipe(last, last->GetName().c_str());
        if (copy == nullptr)
            break;
        active.AddChild(copy);
        buttons.Add(copy);
    }
    const i32 shown = wanted < buttons.Size() ? (wanted > 0 ? wanted : 0) : buttons.Size();
    active.SetVisible(shown > 0, true, true);
    if (shown == 0)
    {
        for (UIElement* button : buttons)
            button->SetVisible(false, true, true);
        return;
    }

    // The recipe's row: its first button, its pitch and its middle.
    const UIElementRecipe* first = buttons[0]->GetRecipe();
    if (first == nullptr)
        return;
    const UIElementRecipe* second = buttons.Size() > 1 ? buttons[1]->GetRecipe() : nullptr;
    const UIElementRecipe* lastOfRecipe = first;
    for (UIElement* button : buttons)
    {
        if (button->GetRecipe() != nullptr && button->GetRecipe()->m_position.x > lastOfRecipe->m_position.x)
            lastOfRecipe = button->GetRecipe();
    }
    const float pitch =
        second != nullptr && second != first ? second->m_position.x - first->m_position.x : first->m_size.x;
    const float middle = (first->m_position.x + lastOfRecipe->m_position.x) * 0.5f;
    for (i32 i = 0; i < buttons.Size(); ++i)
    {
        UIElement* button = buttons[i];
        button->SetVisible(i < shown, true, true);
        if (i < shown)
        {
            const float x = middle + (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f) * pitch;
            button->SetPosition(x, first->m_position.y, first->m_position.z);
        }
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

    if (UIElement* hud =
            UIElement::CreateFromRecipe(m_recipePath.c_str(), kInGameSubRecipe, &GetUIProperties()))
    {
        AddChild(hud);
        m_hudTree = hud;
        SetContentRoot(hud);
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
    // Icons show: the "no icon" dot does not.
    if (UIElement* inactive = marker->FindElementByName(kInactiveIconName))
        inactive->SetVisible(false, true, true);
    // The offset is in the entity's own frame; tracking adds a world offset
    // to the entity's world position.
    Vector worldOffset(offset.x, offset.y, offset.z, 0.0f);
    worldOffset.Transform3DNormal(entity->GetGlobalLocationMatrix());
    EnableEntityTracking(marker, entity, kActionIconTracking, worldOffset, 1.0f);
    return marker;
}

UIElement* DravonUIScreenInGame::CreateIndicator(const char* templateName, Entity* entity)
{
    UIElement* layer = m_worldTrackedLayer.Get();
    UIElement* pattern = FindHUDElement(templateName);
    if (entity == nullptr || layer == nullptr || pattern == nullptr)
        return nullptr;
    UIElement* indicator = UIElement::CreateElementFromSubRecipe(pattern, pattern->GetName().c_str());
    if (indicator == nullptr)
        return nullptr;
    indicator->SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    layer->AddChild(indicator);
    // The template element is hidden in the HUD; its copies show.
    indicator->Show();
    EnableEntityTracking(indicator, entity, 0, Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    return indicator;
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

// ---- The commanded character's HUD ----

void DravonUIScreenInGame::SetFocusMarker(bool focused, Entity* entity)
{
    (void)focused;
    (void)entity;
    RecordGameSystemCall("DravonUIScreenInGame::SetFocusMarker");
}

void DravonUIScreenInGame::ApplyMovementModePreset(const char* presetName)
{
    RecordGameSystemCall("DravonUIScreenInGame::ApplyMovementModePreset");
    m_movementModePreset = NameString(presetName);
}

void DravonUIScreenInGame::RefreshPanelsAfterFocusChange()
{
    RecordGameSystemCall("DravonUIScreenInGame::RefreshPanelsAfterFocusChange");
}
