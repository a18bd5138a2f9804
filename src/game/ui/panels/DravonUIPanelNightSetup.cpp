/*
 * Runs the map page on which the night's location is chosen. Open rebuilds the markers and the
 * character list and proposes a location; later a press on a marker goes through ChooseLocation,
 * which writes the index into the DravonNightSelection given by the parameters and then refreshes
 * the buttons and the description, both of which read it back from there. Once the diary holds one
 * of two endings, SwitchToEvacuation takes over the buttons and texts, and ChooseLocation and
 * RefreshContent apply it again after their own writes.
 */
#include "game/ui/panels/DravonUIPanelNightSetup.h"

#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonNightSelection.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/story/DravonDiary.h"
#include "game/ui/panels/DravonUINightMarkerSizes.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

#include <cmath>
#include <cstdio>

namespace nightsetuppanel
{
constexpr const char* kDescription = "Description";
constexpr const char* kShelterDescription = "Description_ZK3";
constexpr const char* kBlockadeCustom = "BlockadeCustom";
constexpr const char* kEvacuateMarker = "Reference_Evacuate";
constexpr const char* kBankVault = "UI/Zenkari3/Evacuation/BankVault";
constexpr const char* kBankVaultDescription = "UI/Zenkari3/Evacuation/BankVaultDesc";
constexpr const char* kMountainPass = "UI/Zenkari3/Evacuation/MountainPass";
constexpr const char* kMountainPassDescription = "UI/Zenkari3/Evacuation/MountainPassDesc";

// A result of 0, an event of the same day, already counts; a negative one means the diary does not
// have it. The age of the event plays no part, so what is true once stays true on later days.
bool DiaryHas(const char* group, const char* event)
{
    return GetDravonDiary().GetDaysFromEvent(NameString(group), NameString(event)) >= 0;
}

// Looked up anew at each call and possibly null, so test the result before use.
const DravonTimelineDef* RunningTimeline()
{
    return GetDravonScenariosConfig().FindTimeline(GetDravonGlobalState().GetGameSetup().GetTimelineName());
}

// A missing element, or one that is not a text, is passed over; callers can hand in the result of
// a lookup untested.
void SetText(UIElement* element, const char* key)
{
    if (element != nullptr && element->IsUITextBase())
        static_cast<UITextBase*>(element)->SetLocalizedText(key);
}

// A null preset is a request of its own: it passes the reset flag, so that the element does not
// keep the look of the preset applied before.
void ApplyPreset(UIElement* element, const char* preset)
{
    if (element == nullptr)
        return;
    if (preset == nullptr)
        element->ApplyRecipePreset(nullptr, true, 0.0f, UIACTIONFLAG_RESETIFNOPRESET, 0, true, true);
    else
        element->ApplyRecipePreset(preset, true, 0.0f, 0, 0, true, true);
}

void SetShown(UIElement* element, bool shown)
{
    if (element != nullptr)
        element->SetVisible(shown, true, true);
}
} // namespace nightsetuppanel

DravonUIPanelNightSetup::DravonUIPanelNightSetup()
    : m_markerSizes(std::make_shared<DravonUINightMarkerSizes>())
{
}

DravonUIPanelNightSetup::~DravonUIPanelNightSetup() = default;

void DravonUIPanelNightSetup::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    // Without a root, or when the layout lacks the name, the pointer is null; the methods that use
    // these elements test for that.
    m_noScavengeButton = root != nullptr ? root->FindElementByName("NoScavengeButton") : nullptr;
    m_doneButton = root != nullptr ? root->FindElementByName("DoneButton") : nullptr;
    m_locationsParent = root != nullptr ? root->FindElementByName("LOCATIONS_PARENT") : nullptr;
    m_homeMarker = root != nullptr ? root->FindElementByName("HOME") : nullptr;
    m_hoverSound = NameString(kHoverSound);
}

void DravonUIPanelNightSetup::Open(DravonUIPanelParams* params)
{
    using namespace nightsetuppanel;
    // 1.
    DravonUIPanelController::Open(params);
    const auto* nightParams = dynamic_cast<const DravonUIPanelNightSetupParams*>(params);
    // Parameters of another kind leave no selection: nothing can then be chosen, and outside the
    // evacuation the done button stays disabled.
    m_selection = nightParams != nullptr ? nightParams->m_selection : nullptr;
    // Must be cleared before ChooseLocation runs below: with the flag left from an earlier
    // opening, UpdateCloseButtons would do nothing and the evacuation would be switched on again.
    m_evacuating = false;
    UIElement* root = GetRootElement();
    // 2.
    UIProperties& properties = GetUIProperties();
    for (const char* name : {kPropName, kPropDescription, kPropFeatures, kPropPercent})
        properties.SetText(NameString(name), "");
    // 3.
    if (UIElement* parent = m_locationsParent.Get())
        parent->DeleteChildren();
    // A marker's position in this list is also its location's index: ChooseLocation stores it in
    // the selection and ChosenEntry hands it to GetLocationEntry. The two orders must stay the
    // same.
    m_markers.Clear();
    BuildMarkers();
    RefreshMarkers();
    // 4. The flow state proposes last night's location; an index that names
    // no marker chooses none.
    if (m_markers.Size() > 0)
    {
        // A negative index, or no selection at all, proposes the first marker: -1 becomes 0. An
        // index past the end is not corrected: with five markers, 7 reaches ChooseLocation, which
        // stores kNoLocation, and GetMarker(7) is null, so nothing is focused.
        const i32 initial = m_selection != nullptr ? std::max(m_selection->m_confirmedLocation, 0) : 0;
        ChooseLocation(initial);
        if (UIElement* marker = GetMarker(initial))
        {
            // With a gamepad the marker takes the focus, from which the pad moves on; with other
            // input it only gets the selected look.
            if (GetDravonGameDelegate().GetDelegateInput().GetInputMode() ==
                static_cast<u32>(kInputModeGamepad))
                GetGame().GetUIScreenStack().SetFocusedElement(marker);
            else
                marker->SetSelect(true, false);
        }
    }
    // 5.
    BuildCharacterList();
    RelabelBeds(-1);
    WriteRoles();
    // 6.
    if (root != nullptr)
    {
        if (UIElement* list = root->FindElementByName("CharacterList"))
        {
            // Comes after BuildCharacterList, so that the total size is worked out from the
            // present rows.
            AddScrollTarget(list);
            if (list->IsUIScrollPane())
                static_cast<UIScrollPane*>(list)->UpdateTotalSize();
        }
        // 7.
        const bool winter = IsWinter();
        SetShown(root->FindElementByName("BG_Winter"), winter);
        SetShown(root->FindElementByName("BG"), !winter);
    }
    // 8.
    SetBackCallback(nullptr);
    // Not redundant with the call in ChooseLocation: that one is not reached when there are no
    // markers, or when the map is locked and ChooseLocation returns early.
    RefreshDescription();
    if (root != nullptr)
    {
        if (UIElement* markers = root->FindElementByName("LocationMarkers"))
        {
            for (const char* name : {kMarkerTemplate, kBlockedMarkerTemplate, kShelterMarkerTemplate})
                SetShown(markers->FindChild(NameString(name)), false);
        }
        // Takes back what an evacuation at an earlier opening has shown; the last step shows it
        // again if an ending is in the diary.
        SetShown(root->FindElementByName(kEvacuateMarker), false);
    }
    m_hoverSound = NameString(kHoverSound);
    // 9.
    if (const DravonTimelineDef* timeline = RunningTimeline())
    {
        // An empty name means no preset and is skipped here, since ApplyPreset resets only for a
        // null name.
        const NameString preset = timeline->GetBlockingEndDayUIPreset();
        if (!preset.IsEmpty() && root != nullptr)
            ApplyPreset(root, preset.c_str());
    }
    // 10.
    if (DiaryHas(kBackboneGroup, kColonelEnding) || DiaryHas(kBackboneGroup, kOtherEnding))
        SwitchToEvacuation();
}

void DravonUIPanelNightSetup::RefreshContent()
{
    BuildCharacterList();
    RefreshDescription();
    RelabelBeds(-1);
    // Last, because RefreshDescription may have written the chosen location's name and description
    // over those of the evacuation.
    if (m_evacuating)
        SwitchToEvacuation();
}

void DravonUIPanelNightSetup::Update()
{
    ApplyMeasuredMarkerSizes();
    UpdateGamepadShortcuts();
    DravonUIPanelController::Update();
}

void DravonUIPanelNightSetup::UpdateGamepadShortcuts()
{
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    // Taking the press uses it up, even when the button turns out to be missing or hidden. In that
    // case there is no message either, and the other shortcut waits for the next update.
    if (input.TakePadButtonPress(kPadDone, DravonDelegateInput::kAnyPad))
    {
        UIElement* done = m_doneButton.Get();
        if (done == nullptr || !done->IsVisibleFlag())
            return;
        // The press is sent as the button's own action, so it runs the same handler as a click.
        // When the button is disabled the message names the reason: with a scavenger chosen it can
        // only be the location, not chosen or blocked; without one the scavenger comes first, even
        // if the location is blocked too.
        if (done->IsEnabledFlag())
            done->DispatchStateEvent(UIEVENT_ACTION, 0, kUINoTap, kUINoTap);
        else
            delegate.ShowSimpleMessageBox(m_selection != nullptr &&
                                                  !m_selection->m_selectedScavengerGUID.IsNull()
                                              ? kCannotScavengeLocation
                                              : kCannotScavenge,
                                          nullptr);
        return;
    }
    if (input.TakePadButtonPress(kPadStay, DravonDelegateInput::kAnyPad))
    {
        UIElement* stay = m_noScavengeButton.Get();
        // Disabled while a scavenger is chosen and during the evacuation; both cases, and a
        // missing button, give the same message.
        if (stay != nullptr && stay->IsEnabledFlag())
            stay->DispatchStateEvent(UIEVENT_ACTION, 0, kUINoTap, kUINoTap);
        else
            delegate.ShowSimpleMessageBox(kCannotStay, nullptr);
    }
}

// ---- Choosing a location ----

bool DravonUIPanelNightSetup::IsWinter()
{
    // Either one is enough: winter effects close locations and change the background even when the
    // season itself is not winter.
    const DravonGlobalState& campaign = GetDravonGlobalState();
    return campaign.GetIsWinter() || campaign.IsWinterEffects();
}

bool DravonUIPanelNightSetup::IsMapLocked()
{
    using namespace nightsetuppanel;
    return DiaryHas(kBombingGroup, kBombingEvent);
}

UIElement* DravonUIPanelNightSetup::GetMarker(i32 index) const
{
    // Null for an index outside the list and also for a marker whose element is gone, so callers
    // need only one test.
    return index >= 0 && index < m_markers.Size() ? m_markers[index].Get() : nullptr;
}

void DravonUIPanelNightSetup::ChooseLocation(i32 index)
{
    using namespace nightsetuppanel;
    // 1.
    if (IsMapLocked())
    {
        // On a locked map the selection stays as it was; only the selected look is taken off the
        // marker.
        if (UIElement* marker = GetMarker(index))
            marker->SetSelect(false, false);
        return;
    }
    // An index that names no marker is allowed and clears the choice: no marker keeps its
    // CHOSEN_MARKER and the selection gets kNoLocation.
    const bool known = index >= 0 && index < m_markers.Size();
    // 2.
    if (known)
        m_highlighted = m_markers[index];
    // Goes over the whole list, so the marker chosen before loses its mark without having to be
    // remembered.
    for (i32 i = 0; i < m_markers.Size(); ++i)
    {
        if (UIElement* marker = m_markers[i].Get())
            SetShown(marker->FindElementByName("CHOSEN_MARKER"), i == index);
    }
    // 3.
    if (m_selection != nullptr)
    {
        // Written before the steps below: UpdateCloseButtons, ChosenEntry and RefreshDescription
        // take the location from the selection, not from `index`, and would otherwise work on the
        // previous one.
        if (known)
            m_selection->SelectLocation(index);
        else
            m_selection->m_selectedLocation = DravonNightSelection::kNoLocation;
    }
    // 4.
    UpdateCloseButtons();
    // 5.
    bool shelter = false;
    // Called only for its last argument, which tells whether the location is a shelter; the result
    // is not used. Without an entry the button keeps the ordinary text.
    if (const DravonScavengeLocationEntry* entry = ChosenEntry())
        GetDravonGlobalState().IsLocationUnlocked(entry->m_name, nullptr, &shelter);
    if (UIElement* done = m_doneButton.Get())
        SetText(done->FindElementByName("TEXT"), shelter ? kChangeShelterText : kGoText);
    // 6.
    RefreshDescription();
    // The steps above have put back the button's text, the location's texts and the marker's mark;
    // this replaces them again. A press during the evacuation thus still changes the selection,
    // but not these parts of the page.
    if (m_evacuating)
        SwitchToEvacuation();
}

const DravonScavengeLocationEntry* DravonUIPanelNightSetup::ChosenEntry() const
{
    // Null covers both no selection and a negative index, which stands for no choice.
    if (m_selection == nullptr || m_selection->m_selectedLocation < 0)
        return nullptr;
    return GetDravonGlobalState().GetGameSetup().GetLocationEntry(m_selection->m_selectedLocation);
}

bool DravonUIPanelNightSetup::IsChosenLocationBlocked() const
{
    using namespace nightsetuppanel;
    // No choice counts as not blocked, so UpdateCloseButtons has to test for a location
    // separately. The three reasons that follow are the ones RefreshDescription explains to the
    // player; a new reason belongs in both, or the button and the text will disagree.
    const DravonScavengeLocationEntry* entry = ChosenEntry();
    if (entry == nullptr)
        return false;
    if (entry->m_disabledInWinter && IsWinter())
        return true;
    if (GetDravonScavengeLocationsConfig().IsLocationBlocked(*entry))
        return true;
    const DravonTimelineDef* timeline = RunningTimeline();
    return timeline != nullptr && timeline->FindActiveBlockingEntryForLocation(entry->m_name) != nullptr;
}

void DravonUIPanelNightSetup::UpdateCloseButtons()
{
    // During the evacuation the done button is enabled without a scavenger or a location; going on
    // from here would disable it again.
    if (m_evacuating)
        return;
    // The scavenger decides between the buttons, so they are never both enabled here. With a
    // scavenger and an open location only done is enabled; without a scavenger only stay; with a
    // scavenger but no location, or a blocked one, neither.
    const bool scavenger = m_selection != nullptr && !m_selection->m_selectedScavengerGUID.IsNull();
    const bool location = m_selection != nullptr && m_selection->m_selectedLocation >= 0;
    if (UIElement* done = m_doneButton.Get())
        done->SetEnable(location && scavenger && !IsChosenLocationBlocked(), true);
    if (UIElement* stay = m_noScavengeButton.Get())
        stay->SetEnable(!scavenger, true);
}

// ---- Marker callbacks ----

void DravonUIPanelNightSetup::OnMarkerPress(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelNightSetup*>(target);
    // The marker's index comes in the event's userData; ChooseLocation checks its range.
    if (panel != nullptr && info != nullptr)
        panel->ChooseLocation(static_cast<i32>(info->userData));
}

void DravonUIPanelNightSetup::OnMarkerHover(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelNightSetup*>(target);
    if (panel == nullptr || info == nullptr || IsMapLocked())
        return;
    if (info->element != nullptr && info->element->IsUIButton())
        panel->m_highlighted = info->element;
    // Leaves the selected look on the hovered marker alone. What was chosen is shown separately by
    // CHOSEN_MARKER, which hovering does not touch.
    for (i32 i = 0; i < panel->m_markers.Size(); ++i)
    {
        if (UIElement* marker = panel->m_markers[i].Get())
            marker->SetSelect(marker == info->element, false);
    }
}

void DravonUIPanelNightSetup::OnMarkerFront(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelNightSetup*>(target);
    UIElement* parent = panel != nullptr ? panel->m_locationsParent.Get() : nullptr;
    // Only a direct child of the markers' parent is added again, which brings it in front of its
    // neighbours. An inner element that raised the event would otherwise be pulled out of its own
    // marker.
    if (parent == nullptr || info == nullptr || info->element == nullptr ||
        info->element->GetParent() != parent)
        return;
    parent->AddChild(info->element);
}

void DravonUIPanelNightSetup::OnMarkerUnselect(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelNightSetup*>(target);
    if (panel == nullptr || info == nullptr || panel->m_selection == nullptr)
        return;
    const i32 index = static_cast<i32>(info->userData);
    // The chosen marker gets its selected look back as soon as it loses it; the others stay
    // unselected.
    if (index == panel->m_selection->m_selectedLocation)
    {
        if (UIElement* marker = panel->GetMarker(index))
            marker->SetSelect(true, false);
    }
}

// ---- Description ----

void DravonUIPanelNightSetup::RefreshDescription()
{
    using namespace nightsetuppanel;
    UIElement* root = GetRootElement();
    if (root == nullptr)
        return;
    UIProperties& properties = GetUIProperties();
    UIElement* description = root->FindElementByName(kDescription);
    UIElement* blockade = root->FindElementByName(kBlockadeCustom);
    // 1.
    SetShown(blockade, false);
    const DravonScavengeLocationEntry* entry = ChosenEntry();
    // 2.
    if (entry == nullptr)
    {
        properties.SetTextLocalized(NameString(kPropName), "");
        properties.SetTextLocalized(NameString(kPropDescription), "");
        for (const char* name : {kPropFeatures, kPropPercent, kPropVisited})
            properties.SetText(NameString(name), "");
        // Without a preset the description drops the look of the location shown before, such as
        // BLOCKED or WINTER.
        ApplyPreset(description, nullptr);
        return;
    }
    // 3.
    DravonGlobalState& campaign = GetDravonGlobalState();
    bool shelter = false;
    campaign.IsLocationUnlocked(entry->m_name, nullptr, &shelter);
    UIElement* shelterDescription = root->FindElementByName(kShelterDescription);
    // A shelter has a description block of its own and needs none of the texts below. Both
    // outcomes set both blocks, because the location chosen before may have been of the other
    // kind.
    if (shelter)
    {
        SetShown(description, false);
        SetShown(shelterDescription, true);
        return;
    }
    SetShown(shelterDescription, false);
    SetShown(description, true);
    // 4.
    const DravonTimelineDef* timeline = RunningTimeline();
    const auto* blocking =
        timeline != nullptr ? timeline->FindActiveBlockingEntryForLocation(entry->m_name) : nullptr;
    const DravonScavengeLocationsConfig& locations = GetDravonScavengeLocationsConfig();
    const bool winterClosed = entry->m_disabledInWinter && IsWinter();
    const bool fights = locations.IsLocationBlocked(*entry);
    DravonLocationStateInfo* state = campaign.FindScavengeLocationState(entry->m_name);
    properties.SetTextLocalized(NameString(kPropName), LocationNameKey(*entry).c_str());
    if (state != nullptr)
    {
        properties.SetTextLocalized(NameString(kPropDescription), state->GetDescription().c_str());
    }
    // One reason is shown even when several hold: the timeline's block comes before winter, and
    // winter before the fights. A location closed in winter that also has fights shows WINTER
    // only.
    if (blocking != nullptr)
    {
        // The order matters: the common blocked look first, then the preset of the particular
        // reason on top of it.
        ApplyPreset(description, "BLOCKED");
        ApplyPreset(description, "CUSTOM");
        SetShown(blockade, true);
        SetText(blockade, blocking->m_reasonStr.c_str());
    }
    else if (winterClosed)
    {
        properties.SetTextLocalized(NameString(kPropFeatures), locations.m_locationDisabledDescText.c_str());
        ApplyPreset(description, "BLOCKED");
        ApplyPreset(description, "WINTER");
    }
    else if (fights)
    {
        properties.SetTextLocalized(NameString(kPropFeatures), locations.m_blockedLocationsDescText.c_str());
        ApplyPreset(description, "BLOCKED");
        ApplyPreset(description, "FIGHTS");
    }
    else
    {
        if (state != nullptr && state->m_descriptionText.Size() > 0)
            properties.SetTextUnicharPtr(NameString(kPropFeatures), state->m_descriptionText.Data);
        else
            properties.SetText(NameString(kPropFeatures), "");
        ApplyPreset(description, "ENABLED");
    }
    // Stays empty for a location not yet visited or when the parameter is off, and is written all
    // the same, so that the last location's figure goes. A share of 45 gives "45%"; even ten
    // digits, the sign and the end mark need only 12 of the 16 bytes.
    char percent[16] = "";
    if (state != nullptr && state->m_visited && GetDravonMainParams().m_drawPercentageOnScavengeScreen)
        std::snprintf(percent, sizeof(percent), "%u%%", state->GetTakenSharePercent());
    properties.SetText(NameString(kPropPercent), percent);
    // 5. The campaign keeps no visit day per location yet.
    properties.SetText(NameString(kPropVisited), "");
    // 6.
    if (UIElement* done = m_doneButton.Get())
    {
        done->SetVisible(true, true, true);
        // Only ever disables: enabling is left to UpdateCloseButtons, which also asks for a
        // scavenger. During the evacuation the button has to stay enabled whatever location is
        // chosen.
        if ((winterClosed || fights || blocking != nullptr) && !m_evacuating)
            done->SetEnable(false, true);
    }
}

void DravonUIPanelNightSetup::SwitchToEvacuation()
{
    using namespace nightsetuppanel;
    // From here on UpdateCloseButtons leaves the buttons alone, until the next Open clears the
    // flag. The method can be run any number of times, which is how its callers restore the
    // evacuation after a refresh.
    m_evacuating = true;
    if (UIElement* stay = m_noScavengeButton.Get())
        stay->SetEnable(false, true);
    if (UIElement* done = m_doneButton.Get())
    {
        done->SetEnable(true, true);
        SetText(done->FindElementByName("TEXT"), kEvacuateText);
    }
    UIElement* root = GetRootElement();
    UIElement* evacuate = root != nullptr ? root->FindElementByName(kEvacuateMarker) : nullptr;
    SetShown(evacuate, true);
    // RefreshDescription may have just shown this for a location the timeline blocks.
    SetShown(root != nullptr ? root->FindElementByName(kBlockadeCustom) : nullptr, false);
    // If the diary holds both endings, the colonel's decides and the mountain pass is named; in
    // any other case it is the bank vault.
    const bool colonel = DiaryHas(kBackboneGroup, kColonelEnding);
    const char* name = colonel ? kMountainPass : kBankVault;
    const char* description = colonel ? kMountainPassDescription : kBankVaultDescription;
    GetUIProperties().SetTextLocalized(NameString(kPropName), name);
    GetUIProperties().SetTextLocalized(NameString(kPropDescription), description);
    if (evacuate != nullptr)
        SetText(evacuate->FindElementByName("LocationName"), name);
    // No marker may look chosen now, but the location stored in the selection is not cleared.
    for (i32 i = 0; i < m_markers.Size(); ++i)
    {
        if (UIElement* marker = m_markers[i].Get())
        {
            SetShown(marker->FindElementByName("CHOSEN_MARKER"), false);
            marker->SetSelect(false, false);
        }
    }
}

void DravonUIPanelNightSetup::OnButtonHover(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelNightSetup*>(target);
    if (panel == nullptr || info == nullptr)
        return;
    // The sound plays whatever kind of element is hovered; only a button becomes the highlighted
    // one.
    if (!panel->m_hoverSound.IsEmpty())
        SoundEntriesContainer::PlaySoundEntry(panel->m_hoverSound.c_str(), nullptr, 0, 0.0f, 1.0f, nullptr,
                                              0);
    if (info->element != nullptr && info->element->IsUIButton())
        panel->m_highlighted = info->element;
    // The pointer is on a button now, so no marker keeps the selected look; unlike the hover of a
    // marker, this also happens on a locked map.
    for (i32 i = 0; i < panel->m_markers.Size(); ++i)
    {
        if (UIElement* marker = panel->m_markers[i].Get())
            marker->SetSelect(false, false);
    }
}
