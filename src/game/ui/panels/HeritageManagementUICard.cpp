// The heritage panel's card of the selected item and its actions: which
// button set shows, what may go into the box, what may be burnt, the fuel
// and the box counters.
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonHeritageState.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/panels/HeritageManagementUI.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace HeritageManagementUICard
{
// A null or empty key blanks the element, so no text of the item shown before stays behind. The
// cast to UITextBase is not checked: pass only elements that really are text elements.
void ShowText(UIElement* element, const NameString* key)
{
    if (element == nullptr)
        return;
    auto* text = static_cast<UITextBase*>(element);
    if (key != nullptr && !key->IsEmpty())
        text->SetLocalizedText(key->c_str());
    else
        text->SetText("");
}

void SetShown(UIElement* element, bool shown)
{
    if (element != nullptr)
        element->SetVisible(shown);
}

// Enabled or not, with the look that goes with it.
void SetUsable(UIElement* button, bool usable)
{
    if (button == nullptr)
        return;
    button->SetEnable(usable);
    button->ApplyRecipePreset(usable ? "ENABLED" : "DISABLED", true, 0.0f, UIACTIONFLAG_SYSTEMTIME, 0, true,
                              false);
}

// The put-in and remove pair of a card set: the one that applies shown and
// usable, the other hidden.
void ShowBoxButtons(UIElement* putIn, UIElement* remove, bool inTheBox, bool canPutIn)
{
    SetShown(putIn, !inTheBox);
    SetShown(remove, inTheBox);
    // canPutIn counts only while the item is outside the box. An item that does not fit still
    // shows its put-in button, but disabled.
    SetUsable(putIn, !inTheBox && canPutIn);
    SetUsable(remove, inTheBox);
}
} // namespace HeritageManagementUICard

// RefreshCard uses this answer to enable the put-in button and PutInSelected asks again before it
// moves anything, so both follow the same rules. An item already in the box is refused, which
// keeps its slots from being counted twice.
bool HeritageManagementUI::CanPutIn(const HeritageManagementListEntry& entry) const
{
    const DravonCollectionContainerComponent* container = GetContainer();
    if (container == nullptr || entry.InTheBox || entry.Entry == nullptr)
        return false;
    const u32 state = container->GetContainerState();
    if (state != kContainerStateSafe && state != kContainerStateFloodingStarted)
        return false;
    // Only what packing may prepare: a burnt or stolen item of the
    // collection is listed but cannot be evacuated.
    const DravonHeritageManager& manager = GetDravonHeritageManager();
    // The state is asked of the manager now, not read from entry.State, which is a copy taken when
    // the list was built.
    if (!DravonHeritageManager::IsTransitionAllowed(manager.GetHeritageState(entry.Entry->m_idName),
                                                    PackingState()))
        return false;
    // Filling the box exactly is allowed: with a capacity of 10 and 7 slots taken, an item of 3
    // slots passes (10 >= 10) and one of 4 does not (10 >= 11).
    return manager.GetHeritageBoxCapacity() >= m_boxTotal + entry.Entry->m_slotsToTake;
}

// The state that packing moves an item to. CanPutIn and PreparePacking both test against it, so an
// item is judged on the way in by the same transition it makes when the box is packed.
u32 HeritageManagementUI::PackingState()
{
    return GetDravonHeritageManager().IsEvacuation() ? kHeritageStateEvacuatingPrep
                                                     : kHeritageStateSecuringPrep;
}

// Redraws the whole card from the current selection and may be called at any time. Without a
// selection the texts are blanked, the stamp and steal info hidden and no button set shown.
void HeritageManagementUI::RefreshCard()
{
    namespace C = HeritageManagementUICard;
    const HeritageManagementListEntry* selected = Selected();
    const DravonHeritageEntry* entry = selected != nullptr ? selected->Entry : nullptr;
    if (UIElement* card = m_itemCard.Get())
    {
        // ENABLED goes on first and the special look is laid over it. A normal item selected after
        // a burnt one therefore gets ENABLED alone, not the leftover BURNT preset.
        card->ApplyRecipePreset("ENABLED", true, 0.0f, 0, 0, true, false);
        const char* preset = nullptr;
        if (selected == nullptr)
            preset = "NONE_SELECTED";
        else if (selected->State == kHeritageStateBurnt)
            preset = "BURNT";
        else if (selected->State == kHeritageStateStolen)
            preset = "TAKEN";
        if (preset != nullptr)
            card->ApplyRecipePreset(preset, true, 0.0f, 0, 0, true, false);
    }
    const DravonHeritageManager& manager = GetDravonHeritageManager();
    C::SetShown(m_stealInfo.Get(), entry != nullptr && manager.IsHeritageForSteal(entry->m_idName));
    C::ShowText(m_itemName.Get(), entry != nullptr ? &entry->m_strName : nullptr);
    C::ShowText(m_itemDescription.Get(), entry != nullptr ? &entry->m_description : nullptr);
    C::ShowText(m_itemType.Get(), entry != nullptr ? &entry->m_category : nullptr);
    if (UIElement* element = m_itemPicture.Get();
        element != nullptr && entry != nullptr && !entry->m_artImageTextureName.IsEmpty())
    {
        auto* picture = static_cast<UIPicture*>(element);
        picture->SetTexture(entry->m_artImageTextureName.c_str(), 0);
        picture->SetTextureTileVec(entry->m_artImageTextureTileData);
    }
    C::SetShown(m_uniqueStamp.Get(), entry != nullptr && entry->m_isUnique);
    // Hiding every set before the early return below means that a missing selection or container
    // leaves no buttons on the card, and that at most one set shows afterwards.
    for (const SafePointer<UIElement>& set : m_cardSets)
        C::SetShown(set.Get(), false);
    const DravonCollectionContainerComponent* container = GetContainer();
    if (selected == nullptr || container == nullptr)
        return;

    const bool canPutIn = CanPutIn(*selected);
    // The order decides when several conditions hold: securing comes before the first shelter, and
    // that before evacuation. RefreshActions tests in the same order; change both together, or the
    // card and the action bar will show different sets.
    if (container->GetContainerMode() == kContainerModeToSecure)
    {
        C::SetShown(m_cardSets[kSetSecure].Get(), true);
        C::ShowBoxButtons(m_putInSecure.Get(), m_removeSecure.Get(), selected->InTheBox, canPutIn);
    }
    else if (manager.IsFirstShelter())
    {
        // The two collection sets have no put-in and remove pair to refresh; only securing and
        // evacuating use the box.
        C::SetShown(m_cardSets[kSetCollectionAH].Get(), true);
    }
    else if (manager.IsEvacuation())
    {
        C::SetShown(m_cardSets[kSetEvacuate].Get(), true);
        C::ShowBoxButtons(m_putInEvacuate.Get(), m_removeEvacuate.Get(), selected->InTheBox, canPutIn);
    }
    else
    {
        C::SetShown(m_cardSets[kSetCollection].Get(), true);
    }
}

// Redraws the action buttons, info box, fuel and box counter for the current selection. It reads
// m_boxTotal, so it has to run after each change to the box as well as after a change of
// selection.
void HeritageManagementUI::RefreshActions()
{
    namespace C = HeritageManagementUICard;
    // Everything is hidden first, so that only the set chosen further down is visible and the
    // early return leaves none.
    for (i32 set = 0; set < kSetCount; ++set)
    {
        C::SetShown(m_actionSets[set].Get(), false);
        C::SetShown(m_infoBoxes[set].Get(), false);
    }
    UIElement* actions = m_itemActions.Get();
    const HeritageManagementListEntry* selected = Selected();
    const DravonCollectionContainerComponent* container = GetContainer();
    if (selected == nullptr || container == nullptr)
    {
        if (actions != nullptr)
            actions->ApplyRecipePreset("NONE_SELECTED", true, 0.0f, 0, 0, true, false);
        return;
    }
    if (actions != nullptr)
    {
        actions->ApplyRecipePreset("ENABLED", true, 0.0f, 0, 0, true, false);
        actions->Show();
    }

    const DravonHeritageEntry* entry = selected->Entry;
    const bool secure = selected->State == kHeritageStateSecure;
    // Burning needs a secure item that yields at least one unit of fuel. A secure item with a fuel
    // count of 0 shows "0" but its burn buttons stay disabled.
    const bool burnable = secure && entry != nullptr && entry->m_fuelCount >= 1;
    const bool boxFilled = m_boxTotal > 0;
    // The buttons of all sets are updated, not just those of the set about to be shown; SetUsable
    // skips the ones that do not exist.
    for (UIElement* button :
         {m_secure.Get(), m_returnAllSecure.Get(), m_returnAllEvacuate.Get(), m_evacuate.Get()})
        C::SetUsable(button, boxFilled);
    for (UIElement* button : {m_burnCollectionAH.Get(), m_burnCollection.Get()})
        C::SetUsable(button, burnable);
    // Stays empty unless the item is secure, so a burnt or stolen item shows no fuel figure at
    // all.
    char fuel[16] = "";
    if (secure && entry != nullptr)
        std::snprintf(fuel, sizeof(fuel), "%d", entry->m_fuelCount);
    for (UIElement* text : {m_fuelCollectionAH.Get(), m_fuelCollection.Get()})
    {
        if (text != nullptr)
            static_cast<UITextBase*>(text)->SetText(fuel);
    }

    const DravonHeritageManager& manager = GetDravonHeritageManager();
    // One index serves both m_actionSets and m_infoBoxes, so the two arrays must keep the same
    // order. The plain collection set is the fallback.
    i32 set = kSetCollection;
    if (container->GetContainerMode() == kContainerModeToSecure)
        set = kSetSecure;
    else if (manager.IsFirstShelter())
        set = kSetCollectionAH;
    else if (manager.IsEvacuation())
        set = kSetEvacuate;
    for (UIElement* shown : {m_actionSets[set].Get(), m_infoBoxes[set].Get()})
    {
        if (shown == nullptr)
            continue;
        shown->Show();
        shown->SetEnable(true);
    }

    char counter[32];
    // Reads like "7 / 10": slots taken, then capacity. Two full-length ints and the separator need
    // 26 bytes with the terminator, so 32 is enough.
    std::snprintf(counter, sizeof(counter), "%d / %d", m_boxTotal, manager.GetHeritageBoxCapacity());
    for (UIElement* text : {m_secureCounter.Get(), m_evacuateCounter.Get()})
    {
        if (text != nullptr)
            static_cast<UITextBase*>(text)->SetText(counter);
    }
    // Must come after the ENABLED preset above, which would otherwise replace the endangered look.
    if (actions != nullptr && container->GetContainerState() == kContainerStateEndangered)
        actions->ApplyRecipePreset("ENDANGERED", true, 0.0f, 0, 0, true, false);
}
