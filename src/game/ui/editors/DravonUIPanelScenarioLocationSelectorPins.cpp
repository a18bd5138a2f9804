// The selector's rows and pins: the locations of the configured pack with
// their versions, the pairing of rows with the map's pin spots, the pin
// events and the choice written as (location, version) pairs.
#include "game/ui/editors/DravonUIPanelScenarioLocationSelector.h"

#include "game/content/DravonCustomContentConfig.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/elements/UITextBase.h"

#include <string>

namespace ScenarioLocationSelectorPins
{
// The key of a location's name: its record's short description, else the
// key the string table keeps for the scene by convention.
NameString DisplayNameKey(const DravonLocationStateInfo& state, const NameString& locationName)
{
    // For a location named "Pub" without a short description the key is "Location_Pub_ShortDesc".
    if (!state.m_config.m_shortDescription.IsEmpty())
        return state.m_config.m_shortDescription;
    return NameString((std::string("Location_") + locationName.c_str() + "_ShortDesc").c_str());
}

// The child of `parent` named `name`, or null.
UIElement* ChildNamed(UIElement* parent, const char* name)
{
    return parent != nullptr ? parent->FindChild(NameString(name)) : nullptr;
}
} // namespace ScenarioLocationSelectorPins

// Looks the pack up anew on each call. Null means that the configured name matches no pack: there
// are then no rows and no pins, and WriteLocationList leaves its target alone.
const DravonLocationPackConfig* DravonUIPanelScenarioLocationSelector::FindConfiguredPack()
{
    return GetDravonScavengeLocationsConfig().FindLocationPack(
        GetDravonCustomContentConfig().m_locationPackName);
}

// Groups the pack's entries into one row per location name, in order of first appearance. Entries
// (A, v1), (B, v1), (A, v2) give row A with versions v1 and v2 and row B with v1; if the list
// holds the pair (A, v2), row A gets chosen version 1.
void DravonUIPanelScenarioLocationSelector::BuildLocationEntries()
{
    m_rows.clear();
    const DravonLocationPackConfig* pack = FindConfiguredPack();
    if (pack == nullptr)
        return;
    for (const DravonScavengeLocationEntry& entry : pack->m_entries)
    {
        auto state = std::make_unique<DravonLocationStateInfo>(entry, entry.m_locationVersionName);
        bool listed = false;
        // Without a list no entry counts as listed, so no row gets a choice from here.
        if (m_locationList != nullptr)
        {
            const NameString version = state->GetLocationVersionName();
            for (const DravonKeyValueNameString& pair : *m_locationList)
                listed = listed || (pair.m_key == entry.m_name && pair.m_value == version);
        }
        // Searched afresh for each entry: the pointer leads into m_rows, and adding a row may move
        // the elements.
        DravonLocationSelectorEntry* row = nullptr;
        for (DravonLocationSelectorEntry& existing : m_rows)
        {
            if (existing.m_locationName == entry.m_name)
                row = &existing;
        }
        if (row == nullptr)
        {
            m_rows.emplace_back();
            row = &m_rows.back();
            // The display name comes from the first entry of a location; later versions only join
            // the row.
            row->m_displayNameKey = ScenarioLocationSelectorPins::DisplayNameKey(*state, entry.m_name);
            row->m_locationName = entry.m_name;
        }
        // Appended before the choice is set, so the count minus one is the index of this very
        // version. If the list names several versions of one location, the last one in pack order
        // wins.
        row->m_versions.push_back(std::move(state));
        if (listed)
            row->m_chosenVersion = row->GetVersionCount() - 1;
    }
}

void DravonUIPanelScenarioLocationSelector::ClearPins()
{
    // The pins hang on the spots below this element, so m_pins is emptied together with it.
    if (UIElement* pins = ScenarioLocationSelectorPins::ChildNamed(m_locationsParent.Get(), kPins))
        pins->Release();
    m_pins.Free();
}

// Pairs rows with spots in two ways: a spot named after a location gets that row, and the other
// spots take the remaining rows in order. With rows A, B, C and spots B, s1, s2, the free rows are
// 0 and 2, so B gets row 1, s1 row 0 and s2 row 2. Rows left over when the spots run out have no
// pin.
void DravonUIPanelScenarioLocationSelector::BuildPins()
{
    // Done before the early return, so that no old pins stay on the map when no pack is
    // configured.
    ClearPins();
    UIElement* parent = m_locationsParent.Get();
    if (FindConfiguredPack() == nullptr || parent == nullptr)
        return;
    // The template exists in the recipe only to be copied.
    if (UIElement* shown = ScenarioLocationSelectorPins::ChildNamed(parent, kLocationTemplate))
        shown->Release();
    UIElement* pins = UIElement::CreateElementFromSubRecipe(parent, kPins);
    if (pins == nullptr)
        return;
    parent->AddChild(pins);

    // Rows and spots are few: looked up by walking them.
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].m_ownIndex = static_cast<i32>(i);
    // Gives the row's index, or -1 for a spot that has no name or is named after no location.
    const auto rowNamed = [this](const NameString& name)
    {
        for (const DravonLocationSelectorEntry& row : m_rows)
        {
            if (!name.IsEmpty() && row.m_locationName == name)
                return row.m_ownIndex;
        }
        return -1;
    };
    // Rows without a spot of their own name. A row that has one is kept out, so that it is not
    // also given to a foreign spot.
    Dynarray<i32> freeRows;
    for (const DravonLocationSelectorEntry& row : m_rows)
    {
        if (row.m_locationName.IsEmpty() || pins->FindChild(row.m_locationName) == nullptr)
            freeRows.Add(row.m_ownIndex);
    }

    i32 nextFree = 0;
    for (UIElement* spot = pins->GetFirstChild(); spot != nullptr; spot = spot->GetNextSibling())
    {
        i32 rowIndex = rowNamed(spot->GetName());
        if (rowIndex < 0 && nextFree < freeRows.Size())
            rowIndex = freeRows[nextFree++];
        // A spot without a location is left as the recipe made it.
        if (rowIndex < 0)
            continue;
        const DravonLocationSelectorEntry& row = m_rows[static_cast<size_t>(rowIndex)];
        UIElement* location = UIElement::CreateElementFromSubRecipe(parent, kLocationTemplate);
        if (location == nullptr)
            continue;
        // The row index is the pin's identity: RegisterPinCallbacks sends it along with each
        // event, and FindPinOfRow searches by it.
        location->SetUserValue(static_cast<u64>(rowIndex));
        menupanels::SetVisible(spot, true);
        spot->AddChild(location);
        location->SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
        // The gamepad's focus highlights a pin (a highlight picks it), and
        // its A button cycles versions instead of clicking the pin.
        location->SetStateFlags(location->GetStateFlags() | UISTATE_FOCUS_HIGHLIGHT);
        location->SetClickableWithGamepad(false);
        m_pins.Add(SafePointer<UIElement>(location));
        UIElement* name = location->FindElementByName(kPinName);
        if (name != nullptr && name->IsUITextBase())
            static_cast<UITextBase*>(name)->SetLocalizedText(row.m_displayNameKey.c_str());
        menupanels::SetVisible(location->FindElementByName(kChosenMarker), row.IsChosen());
    }
    // The new pins have no callbacks yet; they get those of the input mode in use now.
    RegisterPinCallbacks(GetDravonGameDelegate().GetDelegateInput().GetInputMode());
}

// Can be run again on the same pins when the input mode changes: both kinds of event are removed
// first, so one callback remains per pin and a pin does not answer to both highlight and click.
void DravonUIPanelScenarioLocationSelector::RegisterPinCallbacks(u32 inputMode)
{
    const u32 kind = inputMode == static_cast<u32>(kInputModeGamepad) ? UIEVENT_ONHIGHLIGHT : UIEVENT_CLICK;
    for (const SafePointer<UIElement>& kept : m_pins)
    {
        UIElement* pin = kept.Get();
        if (pin == nullptr)
            continue;
        pin->RemoveEventCallback(this, UIEVENT_ONHIGHLIGHT);
        pin->RemoveEventCallback(this, UIEVENT_CLICK);
        pin->AddEventCallback(this, &OnPin, kind, pin->GetUserValue());
    }
}

// Compares the stored row index, not the place in m_pins, because the pins are in spot order. In
// the pairing example of BuildPins they stand for rows 1, 0 and 2. Null is a normal result for a
// row that found no spot.
UIElement* DravonUIPanelScenarioLocationSelector::FindPinOfRow(i32 index) const
{
    for (const SafePointer<UIElement>& kept : m_pins)
    {
        UIElement* pin = kept.Get();
        if (pin != nullptr && static_cast<i32>(pin->GetUserValue()) == index)
            return pin;
    }
    return nullptr;
}

// Makes the row current, selects its pin, deselects the others and shows its versions. An index
// outside the rows changes nothing.
void DravonUIPanelScenarioLocationSelector::OnPinEvent(i32 index)
{
    if (index < 0 || index >= static_cast<i32>(m_rows.size()))
        return;
    for (i32 i = 0; i < m_pins.Size(); ++i)
    {
        UIElement* pin = m_pins[i].Get();
        if (pin == nullptr)
            continue;
        const bool picked = static_cast<i32>(pin->GetUserValue()) == index;
        // m_currentPin is a place in m_pins while m_currentLocation is a row index; the two may
        // differ and must not be exchanged.
        if (picked)
            m_currentPin = i;
        pin->SetSelect(picked);
    }
    m_currentLocation = index;
    RefreshLocationInfo();
}

void DravonUIPanelScenarioLocationSelector::OnPin(SafePointerRoot* target, UIEventInfo* info)
{
    auto* selector = dynamic_cast<DravonUIPanelScenarioLocationSelector*>(target);
    if (selector != nullptr && info != nullptr)
        selector->OnPinEvent(static_cast<i32>(info->userData));
}

void DravonUIPanelScenarioLocationSelector::WriteLocationList(
    DynarraySafe<DravonKeyValueNameString>* list) const
{
    const DravonLocationPackConfig* pack = FindConfiguredPack();
    // Returns before anything is freed, so without a configured pack the target keeps its former
    // pairs.
    if (list == nullptr || pack == nullptr)
        return;
    list->Free();
    for (const DravonLocationSelectorEntry& row : m_rows)
    {
        // A row without a chosen version adds no pair, so the written list can be shorter than the
        // rows, or empty.
        const DravonLocationStateInfo* chosen = row.GetVersion(row.m_chosenVersion);
        if (chosen == nullptr)
            continue;
        // The pair is taken from the pack's own entry, found by location and version name, so a
        // version the pack does not have is left out. If row A has v2 chosen and row B nothing,
        // the only pair is (A, v2).
        const DravonScavengeLocationEntry* entry =
            pack->FindEntry(row.m_locationName, chosen->GetLocationVersionName());
        if (entry == nullptr)
            continue;
        DravonKeyValueNameString pair;
        pair.m_key = entry->m_name;
        pair.m_value = entry->m_locationVersionName;
        list->Add(pair);
    }
}
