// The selector's version list of the current location, the chosen version
// (by the version buttons or gamepad A) and the count of chosen locations.
#include "game/ui/editors/DravonUIPanelScenarioLocationSelector.h"

#include "game/shelter/DravonLocationStateInfo.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace ScenarioLocationSelectorVersions
{
// The count's text buffer, in characters.
constexpr size_t kCountTextSize = 256;

// Null covers a missing parent, a missing element and an element of another kind; the kind is
// tested because the cast itself checks nothing.
UITextBase* TextNamed(UIElement* parent, const char* name)
{
    UIElement* element = parent != nullptr ? parent->FindElementByName(name) : nullptr;
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

UIElement* ButtonNamed(UIElement* parent, const char* name)
{
    UIElement* element = parent != nullptr ? parent->FindElementByName(name) : nullptr;
    return element != nullptr && element->IsUIButton() ? element : nullptr;
}
} // namespace ScenarioLocationSelectorVersions

// Rebuilds the version list for the current row from nothing: old elements are deleted, one is
// made per version, and the selection is set at the end. Without the info element or the layout it
// leaves everything as it is.
void DravonUIPanelScenarioLocationSelector::RefreshLocationInfo()
{
    using namespace ScenarioLocationSelectorVersions;
    UIElement* root = GetRootElement();
    UIElement* info = root != nullptr ? root->FindElementByName(kLocationInfo) : nullptr;
    auto* layout = static_cast<UILayout*>(m_versionsLayout.Get());
    if (info == nullptr || layout == nullptr)
        return;
    // Removes the old buttons along with their elements, so repeated calls do not pile up
    // versions. It comes before the test of the current location because that case must end with
    // an empty list too.
    layout->DeleteChildren();
    UITextBase* name = TextNamed(info, kLocationName);
    if (m_currentLocation < 0 || m_currentLocation >= static_cast<i32>(m_rows.size()))
    {
        if (name != nullptr)
            name->SetText("");
        layout->Relayout();
        return;
    }
    const DravonLocationSelectorEntry& row = m_rows[static_cast<size_t>(m_currentLocation)];
    if (name != nullptr)
        name->SetLocalizedText(row.m_displayNameKey.c_str());
    for (i32 i = 0; i < row.GetVersionCount(); ++i)
    {
        UIElement* version = UIElement::CreateElementFromSubRecipe(info, kLocationVersion);
        if (version == nullptr)
            continue;
        const DravonLocationStateInfo& state = *row.GetVersion(i);
        // A pack entry without a version draws one each game: it is
        // titled so rather than left blank.
        const NameString titleKey = !state.GetVersionTitle().IsEmpty() ? state.GetVersionTitle()
                                    : state.GetLocationVersionName().IsEmpty()
                                        ? NameString(kRandomVersionTitle)
                                        : NameString();
        UITextBase* description = TextNamed(version, kVersionDescription);
        UITextBase* title = TextNamed(version, kVersionTitle);
        if (description != nullptr)
            description->SetLocalizedText(state.GetDescription().c_str());
        if (title != nullptr)
            title->SetLocalizedText(titleKey.c_str());
        // The key is empty only for a version that has a name but no title, since a version
        // without a name got the random title above.
        if (titleKey.IsEmpty() && description != nullptr)
        {
            // Without a title the description takes the title's place.
            UIElement* titleElement = version->FindElementByName(kVersionTitle);
            if (titleElement != nullptr)
            {
                Vector position;
                // The place comes from the recipe's property rather than from the element's
                // current state.
                titleElement->LoadRecipeVectorProperty(position, "Position", nullptr);
                description->SetPosition(position);
            }
        }
        if (UIElement* button = ButtonNamed(version, kVersionButton))
        {
            // The version's index travels as the event's user data and reaches OnVersionSelected
            // as the number to choose.
            button->AddEventCallback(this, &OnVersionSelect, UIEVENT_ONSELECT, static_cast<u64>(i));
            button->AddEventCallback(this, &OnVersionUnselect, UIEVENT_ONUNSELECT, static_cast<u64>(i));
        }
        layout->AddChild(version);
    }
    layout->Relayout();
    // Has to wait until the versions are in the layout, because it finds the buttons by walking
    // the layout's children.
    RefreshVersionButtons();
}

// Shows the row's choice on the buttons. The counter moves on only for children that have a
// button, so it follows the versions and not the children; the walk ends when either runs out.
void DravonUIPanelScenarioLocationSelector::RefreshVersionButtons()
{
    UIElement* layout = m_versionsLayout.Get();
    if (layout == nullptr || m_currentLocation < 0 || m_currentLocation >= static_cast<i32>(m_rows.size()))
        return;
    const DravonLocationSelectorEntry& row = m_rows[static_cast<size_t>(m_currentLocation)];
    i32 i = 0;
    for (UIElement* child = layout->GetFirstChild(); child != nullptr && i < row.GetVersionCount();
         child = child->GetNextSibling())
    {
        UIElement* button = ScenarioLocationSelectorVersions::ButtonNamed(child, kVersionButton);
        if (button == nullptr)
            continue;
        // Muted: showing the choice is no new choice.
        const bool suppressed = button->GetSuppressCallbacks();
        // An audible SetSelect would reach SetChosenVersion through the select and unselect
        // callbacks, and that calls this method again.
        button->SetSuppressCallbacks(true);
        button->ApplyRecipePreset(nullptr, true);
        button->SetSelect(i == row.m_chosenVersion);
        // Puts back the former state rather than plain false, so a button that was already muted
        // stays muted.
        button->SetSuppressCallbacks(suppressed);
        ++i;
    }
}

// Selecting, unselecting and cycling all end here, which keeps the row, the marker on the pin, the
// buttons and the count in step.
void DravonUIPanelScenarioLocationSelector::SetChosenVersion(i32 version)
{
    if (m_currentLocation < 0 || m_currentLocation >= static_cast<i32>(m_rows.size()))
        return;
    DravonLocationSelectorEntry& row = m_rows[static_cast<size_t>(m_currentLocation)];
    // Anything outside the row's versions means no choice: with three versions 0 to 2 are kept,
    // while 3 and -7 both become -1.
    row.m_chosenVersion = version >= 0 && version < row.GetVersionCount() ? version : -1;
    // A row without a spot on the map has no pin; its choice is kept all the same.
    if (UIElement* pin = FindPinOfRow(m_currentLocation))
        menupanels::SetVisible(pin->FindElementByName(kChosenMarker), row.IsChosen());
    RefreshVersionButtons();
    RefreshLocationsCount();
    // A choice that no stored pack holds yet; with no pack loaded or saved
    // there is no name to mark.
    if (!m_unsavedMark && m_packNameText.Get() != nullptr && !m_packName.empty())
    {
        m_unsavedMark = true;
        ShowPackName();
    }
}

void DravonUIPanelScenarioLocationSelector::OnVersionSelected(i32 version)
{
    if (m_currentLocation >= 0)
        SetChosenVersion(version);
}

void DravonUIPanelScenarioLocationSelector::OnVersionUnselected()
{
    // Clears the choice without asking which button it came from. That works because
    // RefreshVersionButtons mutes the buttons: deselecting the former version after a new choice
    // does not arrive here and wipe it out.
    if (m_currentLocation >= 0)
        SetChosenVersion(-1);
}

// Steps through the versions and then through no choice: with two versions the order is -1, 0, 1
// and back to -1.
void DravonUIPanelScenarioLocationSelector::CycleChosenVersion()
{
    if (m_currentLocation < 0 || m_currentLocation >= static_cast<i32>(m_rows.size()))
        return;
    const DravonLocationSelectorEntry& row = m_rows[static_cast<size_t>(m_currentLocation)];
    const i32 next = row.m_chosenVersion + 1;
    SetChosenVersion(next < row.GetVersionCount() ? next : -1);
}

void DravonUIPanelScenarioLocationSelector::RefreshLocationsCount()
{
    auto* text = static_cast<UITextBase*>(m_locationsCount.Get());
    if (text == nullptr)
        return;
    // Counts locations, not versions, as a row has at most one chosen version. The minimum is only
    // printed beside the count and restricts nothing here.
    i32 chosen = 0;
    for (const DravonLocationSelectorEntry& row : m_rows)
        chosen += row.IsChosen() ? 1 : 0;
    char buffer[ScenarioLocationSelectorVersions::kCountTextSize];
    // The format must take two integers, the chosen count first and the minimum second. Longer
    // text is cut to 255 characters and still terminated.
    std::snprintf(buffer, sizeof(buffer), kCountFormat, chosen, m_minimum);
    text->SetText(buffer);
}

void DravonUIPanelScenarioLocationSelector::OnVersionSelect(SafePointerRoot* target, UIEventInfo* info)
{
    auto* selector = dynamic_cast<DravonUIPanelScenarioLocationSelector*>(target);
    // The user data is the version index given when the button was registered in
    // RefreshLocationInfo.
    if (selector != nullptr && info != nullptr)
        selector->OnVersionSelected(static_cast<i32>(info->userData));
}

void DravonUIPanelScenarioLocationSelector::OnVersionUnselect(SafePointerRoot* target, UIEventInfo* info)
{
    auto* selector = dynamic_cast<DravonUIPanelScenarioLocationSelector*>(target);
    if (selector != nullptr && info != nullptr)
        selector->OnVersionUnselected();
}
