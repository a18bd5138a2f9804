/*
 * Drives the headquarters board from opening to closing and routes its input. Bind finds the
 * elements and must come first; Open then loads the campaign's seen list into m_seen, collects the
 * groups, sorts them and pins one note for each. Choosing notes grows m_seen, and Close writes it
 * back to the campaign. The event handlers split by input mode: outside the gamepad mode a note is
 * chosen by its action, in it by being selected.
 */
#include "game/ui/panels/DravonHeadquartersUI.h"

#include "app/game/Game.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "text/HashMapKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIScrollPane.h"

#include <algorithm>

DravonHeadquartersUI::DravonHeadquartersUI() = default;

bool DravonHeadquartersUI::IsGamepadMode()
{
    return GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
}

float DravonHeadquartersUI::GetFrameSeconds() const
{
    return GetGame().GetFrameTime();
}

// The distance is scaled by the frame's seconds, so the speed does not depend on the frame rate: a
// deflection of 0.5 over a frame of 0.02 seconds scrolls 0.02 * 100 * 0.5 = 1 pixel.
void DravonHeadquartersUI::ProcessInput()
{
    DravonUIPanelController::ProcessInput();
    if (!IsGamepadMode())
        return;
    // The right stick (z, w of the pad's vector) scrolls, vertically only:
    // the left one belongs to the base's navigation.
    const float v = GetDravonGameDelegate().GetDelegateInput().GetPadStick(DravonDelegateInput::kAnyPad).w;
    if (v == 0.0f)
        return;
    UIElement* pane = m_logPanel.Get();
    // The cast holds because Bind keeps only an element that is a scroll pane.
    if (pane != nullptr)
        static_cast<UIScrollPane*>(pane)->ScrollBy(
            Vector(0.0f, GetFrameSeconds() * kStickScrollSpeed * v, 0.0f, 0.0f));
}

void DravonHeadquartersUI::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    if (root == nullptr)
        return;
    m_pinsParent = root->FindElementByName(kPinsParentName);
    // The note in the recipe serves only as a template; AddNote shows the copies it makes.
    if (UIElement* note = root->FindElementByName(kNoteName))
        note->Hide();
    UIElement* pane = root->FindElementByName(kLogPanelName);
    // An element of the wrong type is dropped here, so that later code can cast after a null test
    // alone.
    m_logPanel = pane != nullptr && pane->IsUIScrollPane() ? pane : nullptr;
    if (pane != nullptr)
        if (UIElement* owner = pane->FindElementByName(kLogEntryOwnerName))
            owner->Hide();
    UIElement* layout = root->FindElementByName(kLogLayoutName);
    // Checked for the same reason: AddLogRows casts it to a UILayout.
    m_logLayout = layout != nullptr && layout->IsUILayout() ? layout : nullptr;
    UIElement* exit = root->FindButtonAndAddCallback(
        kExitButtonName, this, &DravonHeadquartersUI::OnExitAction, UIEVENT_ACTION, 0, true);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, exit);
    m_otherStuff = root->FindElementByName(kOtherStuffName);
}

void DravonHeadquartersUI::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    // Must be reset before notes are added: with 0 left from the last opening, SelectNote(0) would
    // take the note for already chosen and leave the log empty.
    m_selectedNote = -1;
    ClearBoard();
    m_seen.Fill(GetDravonGlobalState().m_headquartersSeenEntries);

    DynarraySafe<DravonHeadquartersNoteGroup> groups;
    // The marks are settled here, before the first note is chosen and its events join m_seen. That
    // note therefore still shows the mark it had when the board opened.
    CollectHeadquartersNoteGroups(m_seen, groups);
    // By earliest day; equal days by the handles of the note texts, an
    // arbitrary order that stays the same for the run.
    Dynarray<i32> order;
    // Indices are sorted instead of the groups, since moving a group around would copy all its
    // entries.
    for (i32 i = 0; i < groups.Size(); ++i)
        order.Add(i);
    // Groups with earliest days 5, 2 and 5 start with index 1; the handles of their texts decide
    // between 0 and 2.
    std::stable_sort(order.begin(), order.end(),
                     [&groups](i32 a, i32 b)
                     {
                         const DravonHeadquartersNoteGroup& x = groups[a];
                         const DravonHeadquartersNoteGroup& y = groups[b];
                         if (x.m_earliestDay != y.m_earliestDay)
                             return x.m_earliestDay < y.m_earliestDay;
                         return NameStringKeys::Compare(x.m_group.m_text, y.m_group.m_text) < 0;
                     });
    // Hidden before the notes are added, because ChoosePin shows it again for a group that names a
    // story pin.
    if (UIElement* other = m_otherStuff.Get())
        other->Hide();
    // The first note pinned is chosen as it is added.
    for (i32 index : order)
        AddNote(groups[index]);
}

void DravonHeadquartersUI::Close(void* pointer)
{
    DravonUIPanelController::Close(pointer);
    m_selectedNote = -1;
    DravonGlobalState& campaign = GetDravonGlobalState();
    // Written back before the flag is recomputed: HasNewEntries and its like read the campaign's
    // list, not m_seen, and would miss what was read in this opening.
    m_seen.WriteTo(campaign.m_headquartersSeenEntries);
    campaign.UpdateHeadquartersNewEntry();
}

// Builds its own set from the campaign's list, so notes chosen on a board that is still open do
// not count until Close. One group marked new or updated is enough.
bool DravonHeadquartersUI::HasNewEntries()
{
    RecordGameSystemCall("DravonHeadquartersUI::HasNewEntries");
    DravonHeadquartersSeenSet seen;
    seen.Fill(GetDravonGlobalState().m_headquartersSeenEntries);
    DynarraySafe<DravonHeadquartersNoteGroup> groups;
    CollectHeadquartersNoteGroups(seen, groups);
    for (const DravonHeadquartersNoteGroup& group : groups)
        if (group.m_status != DravonHeadquartersNoteGroup::kNothingNew)
            return true;
    return false;
}

void DravonHeadquartersUI::OnExitAction(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    static_cast<DravonHeadquartersUI*>(target)->Close(nullptr);
}

// The user data is the note's index in m_notes, as given by AddNote. The gamepad mode is left to
// OnNoteSelected, so one press is not handled twice.
void DravonHeadquartersUI::OnNoteAction(SafePointerRoot* target, UIEventInfo* info)
{
    if (!IsGamepadMode())
        static_cast<DravonHeadquartersUI*>(target)->SelectNote(static_cast<i32>(info->userData));
}

// Moving the pad's selection onto a note chooses it at once. SelectNote also selects elements
// itself and can arrive here again; its test for the note already chosen ends that.
void DravonHeadquartersUI::OnNoteSelected(SafePointerRoot* target, UIEventInfo* info)
{
    if (IsGamepadMode())
        static_cast<DravonHeadquartersUI*>(target)->SelectNote(static_cast<i32>(info->userData));
}

// When the highlight leaves a note, its selected state is set again from m_selectedNote, so the
// chosen note stays selected and the others do not.
void DravonHeadquartersUI::OnNoteUnhighlighted(SafePointerRoot* target, UIEventInfo* info)
{
    if (IsGamepadMode())
        return;
    auto* panel = static_cast<DravonHeadquartersUI*>(target);
    const i32 index = static_cast<i32>(info->userData);
    if (index < 0 || index >= panel->m_notes.Size())
        return;
    if (UIElement* note = panel->m_notes[index].element.Get())
        note->SetSelect(index == panel->m_selectedNote, false);
}
