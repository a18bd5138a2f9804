#include "game/ui/hud/DravonUICharacterSelect.h"

#include "core/math/Vector.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/ui/hud/DravonUICharacterInfo.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"
#include "ui/recipes/UIElementPreset.h"

namespace
{
constexpr const char* kCharacterSelectSizeElement = "SIZE";
constexpr const char* kCharacterSelectPortraitElement = "PORTRAIT";
constexpr const char* kCharacterSelectButtonElement = "DWELLER_BUTTON";
constexpr const char* kCharacterSelectCaredForTag = "DeadChildCare";
constexpr const char* kCharacterSelectMemoryGroup = "ZK_Story1_Shelter_events";
constexpr const char* kCharacterSelectMemoryEvent = "ZK_Story1_Memory_hole";
constexpr u64 kCharacterSelectStandsForEntity = 1;

// The width of a portrait as the recipe gives it: the x of "Size" times the
// x of "Scale", of the preset `preset` when given.
float CharacterSelectMeasure(const UIElement& sizeElement, const char* preset)
{
    Vector size(0.0f, 0.0f, 0.0f, 0.0f);
    Vector scale(1.0f, 1.0f, 1.0f, 0.0f);
    sizeElement.LoadRecipeVectorProperty(size, "Size", preset);
    sizeElement.LoadRecipeVectorProperty(scale, "Scale", preset);
    return size.x * scale.x;
}

// The first-episode item standing in for the cared-for child: the first
// item tagged "DeadChildCare" until the diary holds the memory-hole event.
DravonGameEntity* CharacterSelectCaredForEntry(const DravonScene& scene)
{
    DynarraySafe<DravonItemEntity*> items;
    scene.GetItemsWithTag(NameString(kCharacterSelectCaredForTag), items);
    if (items.IsEmpty() || items[0] == nullptr)
        return nullptr;
    if (GetDravonDiary().GetDaysFromEvent(NameString(kCharacterSelectMemoryGroup),
                                          NameString(kCharacterSelectMemoryEvent)) >= 0)
        return nullptr;
    return items[0];
}

void CharacterSelectFillPortrait(UIElement& element, DravonGameEntity& entity)
{
    UIElement* found = element.FindElementByName(kCharacterSelectPortraitElement);
    if (found == nullptr || !found->IsUIPicture())
        return;
    DravonPersonalInfo info;
    entity.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    auto* picture = static_cast<UIPicture*>(found);
    picture->SetTexture(info.m_portraitTextureName.c_str());
    picture->SetTextureTileVec(info.GetPortraitTextureTileData());
}

// Moves `element` to the end of its parent's children (drawn last, on top).
void CharacterSelectRaise(UIElement& root, UIElement* element)
{
    if (element == nullptr || element->GetParent() != &root)
        return;
    root.RemoveChild(element);
    root.AddChild(element);
}
} // namespace

DravonUICharacterSelect::DravonUICharacterSelect(UIElement* root, DravonUIScreenInGame* screen)
    : m_screen(screen), m_root(root)
{
    if (root != nullptr)
    {
        if (UIElement* prototype = root->FindElementByName(kElementRecipe))
        {
            UIElement* sizeElement = prototype->FindElementByName(kCharacterSelectSizeElement);
            if (sizeElement != nullptr)
            {
                m_normalWidth = CharacterSelectMeasure(*sizeElement, nullptr);
                m_bigWidth = CharacterSelectMeasure(*sizeElement, kBigPreset);
            }
            // The recipe's own instance only gives the measures; the row
            // makes its portraits from the sub-recipe.
            prototype->Release();
        }
        Vector rowSize(0.0f, 0.0f, 0.0f, 0.0f);
        root->LoadRecipeVectorProperty(rowSize, "Size", nullptr);
        m_rowWidth = rowSize.x;
    }
    m_elements.Clear();
    m_entities.Clear();
}

DravonUICharacterSelect::~DravonUICharacterSelect()
{
    ReleaseInfo();
    m_elements.Free();
    m_entities.Free();
    m_root.Release();
}

void DravonUICharacterSelect::ReleaseInfo()
{
    delete m_info;
    m_info = nullptr;
}

void DravonUICharacterSelect::ReleaseElements()
{
    for (SafePointer<UIElement>& element : m_elements)
    {
        if (UIElement* alive = element.Get())
            alive->Release();
    }
    m_elements.Clear();
    m_entities.Clear();
}

void DravonUICharacterSelect::MarkForRebuild()
{
    m_rebuild = true;
    for (SafePointer<UIElement>& element : m_elements)
    {
        if (UIElement* alive = element.Get())
            alive->SetUserValue(0);
    }
}

UIElement* DravonUICharacterSelect::GetElement(i32 index) const
{
    return index >= 0 && index < m_elements.Size() ? m_elements[index].Get() : nullptr;
}

DravonGameEntity* DravonUICharacterSelect::GetElementEntity(i32 index) const
{
    UIElement* element = GetElement(index);
    if (element == nullptr || element->GetUserValue() != kCharacterSelectStandsForEntity)
        return nullptr;
    return m_entities[index].Get();
}

void DravonUICharacterSelect::Rebuild()
{
    UIElement* root = m_root.Get();
    DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* extra = scene != nullptr ? CharacterSelectCaredForEntry(*scene) : nullptr;

    ReleaseElements();
    if (root == nullptr)
        return;

    const i32 dwellerCount = scene != nullptr ? scene->GetDwellerCount() : 0;
    const i32 entryCount = dwellerCount + (extra != nullptr ? 1 : 0);
    i32 selected = GetDravonGameDelegate().GetFocusData().GetFocusIndex();
    if (selected < 0 && extra != nullptr)
        selected = dwellerCount;

    // Created portraits: their entry index and width.
    DynarraySafe<i32> entryOf;
    DynarraySafe<float> widthOf;
    i32 selectedElement = -1;
    float total = 0.0f;
    for (i32 entry = 0; entry < entryCount; ++entry)
    {
        DravonGameEntity* entity = entry < dwellerCount ? scene->GetDweller(entry) : extra;
        if (entity == nullptr || entity->IsDead())
            continue;
        UIElement* element = UIElement::CreateElementFromSubRecipe(root, kElementRecipe);
        if (element == nullptr)
            continue;
        root->AddChild(element);
        const i32 slot = m_elements.Add(SafePointer<UIElement>(element));
        m_entities.Add(SafePointer<DravonGameEntity>(entity));
        CharacterSelectFillPortrait(*element, *entity);
        if (element->FindButtonAndAddCallback(kCharacterSelectButtonElement, this,
                                              &DravonUICharacterSelect::OnDwellerClicked, UIEVENT_ACTION,
                                              static_cast<u64>(slot), true) == nullptr)
            element->AddEventCallbackToSelf(this, &DravonUICharacterSelect::OnDwellerClicked, UIEVENT_ACTION,
                                            static_cast<u64>(slot), true);
        element->SetUserValue(kCharacterSelectStandsForEntity);
        const float width = entry == selected ? m_bigWidth : m_normalWidth;
        if (entry == selected)
            selectedElement = slot;
        entryOf.Add(entry);
        widthOf.Add(width);
        total += width;
    }

    // Right-aligned: the last portrait ends at the row's right edge.
    float x = m_rowWidth - total;
    ReleaseInfo();
    for (i32 slot = 0; slot < m_elements.Size(); ++slot)
    {
        UIElement* element = m_elements[slot].Get();
        if (element == nullptr)
            continue;
        Vector position(0.0f, 0.0f, 0.0f, 0.0f);
        element->LoadRecipeVectorProperty(position, "Position", nullptr);
        element->SetPosition(x, position.y, position.z);
        x += widthOf[slot];
        UIElement* button = element->FindElementByName(kCharacterSelectButtonElement);
        if (button != nullptr)
            button->SetEnable(slot != selectedElement);
        if (slot == selectedElement)
        {
            m_info = new (std::nothrow) DravonUICharacterInfo(element, m_screen);
            if (m_info != nullptr)
                m_info->SetDweller(m_entities[slot].Get());
            // The preset sizes the portrait; the row has placed it.
            element->ApplyRecipePreset(kBigPreset, false, 0.0f, kUIPresetFlagKeepPosition);
            if (button != nullptr)
                button->ApplyRecipePreset(kBigPreset, false, 0.0f, kUIPresetFlagKeepPosition);
        }
    }

    // Drawing order: the neighbours overlap towards the selected portrait,
    // which is drawn last; without one the first is drawn on top.
    const i32 count = m_elements.Size();
    if (selectedElement >= 0)
    {
        for (i32 slot = 0; slot < selectedElement; ++slot)
            CharacterSelectRaise(*root, m_elements[slot].Get());
        for (i32 slot = count - 1; slot > selectedElement; --slot)
            CharacterSelectRaise(*root, m_elements[slot].Get());
        CharacterSelectRaise(*root, m_elements[selectedElement].Get());
    }
    else
    {
        for (i32 slot = count - 1; slot >= 0; --slot)
            CharacterSelectRaise(*root, m_elements[slot].Get());
    }
}

void DravonUICharacterSelect::Update()
{
    if (m_rebuild)
    {
        m_rebuild = false;
        Rebuild();
    }
    if (m_info != nullptr)
        m_info->Update();
}

UIElement* DravonUICharacterSelect::GetRoot() const
{
    return m_root.Get();
}

void DravonUICharacterSelect::OnDwellerClicked(SafePointerRoot* target, UIEventInfo* info)
{
    auto* row = dynamic_cast<DravonUICharacterSelect*>(target);
    if (row == nullptr || info == nullptr || info->userData >= static_cast<u64>(row->m_elements.Size()))
        return;
    DravonGameEntity* entity = row->GetElementEntity(static_cast<i32>(info->userData));
    if (entity == nullptr)
        return;
    SafePointer<DravonGameEntity> picked(entity);
    if (!GetDravonGameDelegate().GetFocusData().TryFocusDweller(entity, true))
        return;
    if (DravonGameEntity* still = picked.Get())
        GetDravonGameCamera().FollowEntity(still, Vector(0.0f, 0.0f, 0.0f, 0.0f), kCentreSeconds, false);
}
