// Heritage stealing while packing for the night: the heritage item that the
// chosen location lets the scavenger take from the collection, shown beside
// the shelter's stock, and the steal button that takes it into the bag or
// puts it back.
#include "core/log/GameConsole.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelInventory.h"
#include "ui/UIElement.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

namespace DravonUIPanelInventoryHeritage
{
// The setup asks the heritage manager for the location's candidate, decides whether this dweller
// may take it and remembers the item's id in m_heritageItemName. Toggling and returning work from
// that id and the bag in the main grid. Whether the item is currently stolen is not stored in the
// panel but read from the manager each time, so the button's direction follows the real state.
// Going back returns the item before the bag is emptied into the stock.
constexpr const char* kItemPhoto = "ItemPhoto";
constexpr const char* kItemTitle = "CollectionItem_Title";
constexpr const char* kStealDescription = "StealDescription";
constexpr const char* kStealText = "UI/Zenkari3/StealAction/Steal";
constexpr const char* kReturnText = "UI/Zenkari3/StealAction/Return";

// A layout without the element, or with one that is not a text, is passed over silently; the type
// test is also what makes the cast valid.
void SetLocalized(UIElement* element, const char* key)
{
    if (element != nullptr && element->IsUITextBase())
        static_cast<UITextBase*>(element)->SetLocalizedText(key);
}
} // namespace DravonUIPanelInventoryHeritage

// Has three outcomes: no candidate hides the button, a permitted dweller gets the steal look with
// the button, and any other dweller gets the blocked look without it.
void DravonUIPanelInventory::SetupHeritageStealUI(i32 locationIndex)
{
    using namespace DravonUIPanelInventoryHeritage;
    // 1.
    const DravonScavengeLocationEntry* location =
        GetDravonGlobalState().GetGameSetup().GetLocationEntry(locationIndex);
    DravonHeritageStealCandidate candidate;
    if (location == nullptr ||
        !GetDravonHeritageManager().TryGetHeritageForStolenCandidate(location->m_name, candidate) ||
        candidate.rule == nullptr || candidate.entry == nullptr)
    {
        GameConsole::PrintMessage(
            0, kChannelGeneral,
            "[SetupHeritageStealUI][TryGetHeritageForStolenCandidate] applyStolePresset == false");
        if (UIElement* steal = m_stealButton.Get())
            steal->SetVisible(false);
        return;
    }
    // 2.
    DravonPersonalInfo info;
    // The character answers by filling info through the pointer, and the name is read right after
    // the call. With no character, info keeps its initial name.
    if (DravonItemEntity* character = m_character.Get())
        character->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    const DynarraySafe<NameString>& dwellers = candidate.rule->m_dwellerNames;
    const bool listed = dwellers.Find(info.m_name) >= 0;
    GameConsole::PrintMessage(0, kChannelGeneral,
                              "[SetupHeritageStealUI][TryGetHeritageForStolenCandidate] DwellerNames size: "
                              "%d, contains Dweller %s, %s",
                              dwellers.Size(), info.m_name.c_str(), listed ? "true" : "false");
    // 3.
    UIElement* layout = LayoutElement();
    // An empty list means no restriction. With two names listed, only those two dwellers get the
    // button.
    if (dwellers.IsEmpty() || listed)
    {
        if (layout != nullptr)
            layout->ApplyRecipePreset(kPresetSteal, true, 0.0f, 0, 0, false, false);
        if (UIElement* steal = m_stealButton.Get())
            steal->SetVisible(true);
    }
    else
    {
        GameConsole::PrintMessage(0, kChannelGeneral,
                                  "[SetupHeritageStealUI][TryGetHeritageForStolenCandidate] "
                                  "ApplyRecipePreset STEAL_ACTION_BLOCKED");
        if (layout != nullptr)
        {
            layout->ApplyRecipePreset(kPresetSteal, true, 0.0f, 0, 0, false, false);
            // Goes on top of the steal preset, so the order of the two calls matters: the blocked
            // look builds on the layout that the first one sets.
            layout->ApplyRecipePreset(kPresetStealBlocked, true, 0.0f, 0, 0, false, false);
        }
        if (UIElement* steal = m_stealButton.Get())
            steal->SetVisible(false);
    }
    // 4.
    const DravonHeritageEntry& item = *candidate.entry;
    // Filled in for a blocked dweller too, who sees the item but has no button to take it.
    UIElement* photo = FindInArea(kGridAreaNames[kSearchedGrid], kItemPhoto);
    if (photo != nullptr && photo->IsUIPicture())
    {
        auto* picture = static_cast<UIPicture*>(photo);
        picture->SetTexture(item.m_artImageTextureName.c_str());
        picture->SetTextureTileVec(item.m_artImageTextureTileData);
    }
    SetLocalized(FindInArea(kGridAreaNames[kSearchedGrid], kItemTitle), item.m_strName.c_str());
    SetLocalized(FindInArea(kGridAreaNames[kSearchedGrid], kStealDescription),
                 candidate.rule->m_localizedDescription.c_str());
    // 5.
    m_heritageItemName = item.m_idName;
    // The label starts with the steal text and is changed afterwards by ToggleHeritageSteal and
    // ReturnHeritageItem.
    SetLocalized(m_stealButtonText.Get(), kStealText);
}

// One button serves both directions, chosen by the item's state in the manager: stolen goes back,
// anything else is an attempt to steal.
void DravonUIPanelInventory::ToggleHeritageSteal()
{
    using namespace DravonUIPanelInventoryHeritage;
    DravonUIItemsPresenter* main = m_grids[kMainGrid].get();
    DravonInventoryContainer* bag = main != nullptr ? main->GetContainer() : nullptr;
    // Without a bag of its own the item would go to the shelter's stock.
    if (m_heritageItemName.IsEmpty() || bag == nullptr)
        return;
    DravonHeritageManager& heritage = GetDravonHeritageManager();
    if (heritage.GetHeritageState(m_heritageItemName) == kHeritageStateStolen)
    {
        heritage.ReturnItem(m_heritageItemName, bag);
        SetLocalized(m_stealButtonText.Get(), kStealText);
    }
    else if (heritage.StealItem(m_heritageItemName, bag))
    {
        // The label changes only if the manager accepted the theft, so after a refusal the button
        // still offers to steal.
        SetLocalized(m_stealButtonText.Get(), kReturnText);
    }
    // Set after either direction, and after a refused theft as well. The grids are not refreshed
    // here.
    m_dirty = true;
}

// OnBack calls this before it moves the bag's contents to the stock; in the other order the
// heritage item would leave with the rest and no longer be in the bag.
void DravonUIPanelInventory::ReturnHeritageItem()
{
    DravonUIItemsPresenter* main = m_grids[kMainGrid].get();
    DravonInventoryContainer* bag = main != nullptr ? main->GetContainer() : nullptr;
    if (m_heritageItemName.IsEmpty() || bag == nullptr)
        return;
    DravonHeritageManager& heritage = GetDravonHeritageManager();
    // An item that was never taken, or was already put back with the button, is left alone.
    if (heritage.GetHeritageState(m_heritageItemName) == kHeritageStateStolen)
    {
        heritage.ReturnItem(m_heritageItemName, bag);
        DravonUIPanelInventoryHeritage::SetLocalized(m_stealButtonText.Get(),
                                                     DravonUIPanelInventoryHeritage::kStealText);
    }
}
