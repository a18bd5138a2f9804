/*
 * Hangs the notes on the map's pins and takes them down again. AddNote asks ChoosePin for a place,
 * builds the note's element, attaches it and stores it in m_notes; the first note stored is also
 * chosen. No pin records that it is taken: HoldsNote works it out from the parents of the stored
 * elements, so each note must be attached and stored before the next one looks for a pin.
 */
#include "game/ui/panels/DravonHeadquartersUI.h"

#include "core/log/GameConsole.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace DravonHeadquartersUIPinsLocal
{
// The story's own pins: a note on one of them shows "OTHER_STUFF".
bool IsStoryPin(const NameString& pinId)
{
    return pinId == NameString(DravonHeadquartersUI::kRescuePin) ||
           pinId == NameString(DravonHeadquartersUI::kOrphanagePin) ||
           pinId == NameString(DravonHeadquartersUI::kHeaterPin);
}

const char* NameOrNull(const NameString& name)
{
    // Keeps a group without a name recognizable in the log messages.
    return name.IsEmpty() ? "(null)" : name.c_str();
}
} // namespace DravonHeadquartersUIPinsLocal

// Emptying m_notes is also what frees the pins, since HoldsNote looks only at the notes in it.
void DravonHeadquartersUI::ClearBoard()
{
    for (Note& note : m_notes)
        if (UIElement* element = note.element.Get())
            element->Release();
    m_notes.Clear();
    // The rows of the last note chosen: a board without notes shows none.
    if (UIElement* layout = m_logLayout.Get())
        layout->DeleteChildren();
}

// A note whose element is gone no longer occupies its pin.
bool DravonHeadquartersUI::HoldsNote(const UIElement* pin) const
{
    for (const Note& note : m_notes)
    {
        const UIElement* element = note.element.Get();
        if (element != nullptr && element->GetParent() == pin)
            return true;
    }
    return false;
}

UIElement* DravonHeadquartersUI::FindFreePin() const
{
    UIElement* parent = m_pinsParent.Get();
    if (parent == nullptr)
        return nullptr;
    // Takes the lowest free number, and a missing number does not end the search: with PIN_0 held
    // and no PIN_1 on the map, PIN_2 is next.
    for (i32 i = 0; i < kPinCount; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof(name), kPinNameFormat, i);
        UIElement* pin = parent->FindChild(NameString(name));
        if (pin != nullptr && !HoldsNote(pin))
            return pin;
    }
    return nullptr;
}

// A group's own pin is a wish, not a reservation. Notes are added by earliest day, so of two
// groups naming one pin the earlier gets it, and a group without a pin may already sit on a
// numbered pin that a later group names.
UIElement* DravonHeadquartersUI::ChoosePin(const DravonHeadquartersEntryGroup& group)
{
    using namespace DravonHeadquartersUIPinsLocal;
    if (!group.m_pinId.IsEmpty())
    {
        if (IsStoryPin(group.m_pinId))
            if (UIElement* other = m_otherStuff.Get())
                other->Show();
        UIElement* parent = m_pinsParent.Get();
        UIElement* pin = parent != nullptr ? parent->FindChild(group.m_pinId) : nullptr;
        if (pin == nullptr)
        {
            GameConsole::PrintMessage(0, 0, "PinId %s for group %s not found; defaulting to next free pin",
                                      group.m_pinId.c_str(), NameOrNull(group.m_name));
        }
        else if (HoldsNote(pin))
        {
            GameConsole::PrintMessage(0, 0,
                                      "PinId %s for group %s already taken; defaulting to next free pin",
                                      group.m_pinId.c_str(), NameOrNull(group.m_name));
        }
        else
        {
            return pin;
        }
    }
    // Reached when the group names no pin, or names one that is missing or taken.
    UIElement* pin = FindFreePin();
    if (pin == nullptr)
        GameConsole::PrintErrorMessage(0, "Headquarters pin not found for %s - aborting",
                                       NameOrNull(group.m_name));
    return pin;
}

// Each early return comes before the note is stored, so a group that cannot be shown leaves no gap
// in the indices, and the next one that succeeds may become note 0.
void DravonHeadquartersUI::AddNote(const DravonHeadquartersNoteGroup& group)
{
    UIElement* root = GetRootElement();
    UIElement* main = root != nullptr ? root->FindElementByName(kMainName) : nullptr;
    if (main == nullptr)
        return;
    // Asked before the element is made, so that a full map leaves no element without a parent.
    UIElement* pin = ChoosePin(group.m_group);
    if (pin == nullptr)
        return;
    UIElement* element = UIElement::CreateElementFromSubRecipe(main, kNoteName);
    if (element == nullptr)
        return;
    // The element becomes a child of the pin below, so the zero position puts it at the pin.
    element->SetPosition(0.0f, 0.0f, 0.0f);
    element->Show();
    if (UIElement* look = element->FindElementByName(kNotePresetParentName))
        if (group.m_group.IsDone())
            look->ApplyRecipePreset(kNoteDonePreset, true);
    if (UIElement* text = element->FindElementByName(kNoteTextName); text != nullptr && text->IsUITextBase())
        static_cast<UITextBase*>(text)->SetLocalizedText(group.m_group.m_text.c_str());
    if (UIElement* mark = element->FindElementByName(kNoteNewName))
        mark->SetVisible(group.m_status == DravonHeadquartersNoteGroup::kNew);
    if (UIElement* mark = element->FindElementByName(kNoteUpdateName))
        mark->SetVisible(group.m_status == DravonHeadquartersNoteGroup::kUpdated);
    // The parent set here is what marks the pin as taken for the groups that follow.
    pin->AddChild(element);

    Note note;
    note.group = group;
    note.element = element;
    const i32 index = m_notes.Add(note);
    if (index < 0)
    {
        // ClearBoard releases only elements found in m_notes, so one that could not be stored has
        // to be released now.
        element->Release();
        return;
    }
    // The note must be stored already, as SelectNote looks it up by index. Its callbacks are not
    // attached yet, so this selection does not come back through OnNoteSelected.
    if (index == 0)
        SelectNote(0);
    // The index stays right for the life of the element: notes are only appended until ClearBoard
    // removes them all.
    const u64 userData = static_cast<u64>(index);
    element->AddEventCallbackToSelf(this, &DravonHeadquartersUI::OnNoteAction, UIEVENT_ACTION, userData,
                                    false);
    element->AddEventCallbackToSelf(this, &DravonHeadquartersUI::OnNoteSelected, UIEVENT_ONSELECT, userData,
                                    false);
    element->AddEventCallbackToSelf(this, &DravonHeadquartersUI::OnNoteUnhighlighted, UIEVENT_ONUNHIGHLIGHT,
                                    userData, false);
}
