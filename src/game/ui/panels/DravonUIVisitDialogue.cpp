/*
 * Fills the visitor dialogue's elements: description, portrait, title and name, a line of items,
 * and one exchangeable set of answer buttons. Bind looks up the elements first, and the methods
 * that use them check them again on each call, doing nothing to an element that is absent.
 * ShowButtonSet replaces the current set and ties its buttons to the panel's callback and gamepad
 * actions; GetButton then searches that same set.
 */
#include "game/ui/panels/DravonUIVisitDialogue.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/VCDravonItemAction.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace DravonUIVisitDialogueLocal
{
// Gives null for a missing parent, an unknown name or an element of another kind. Bind relies on
// this check, and the later static casts of the portrait and the items line rely on Bind.
UIElement* ChildOfKind(UIElement* parent, const char* name, bool (UIElement::*isKind)() const)
{
    UIElement* element = parent != nullptr ? parent->FindElementByName(name) : nullptr;
    return element != nullptr && (element->*isKind)() ? element : nullptr;
}

UITextBase* AsText(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}
} // namespace DravonUIVisitDialogueLocal

// The answer value is the index into this table and into kButtonActions, so the two must keep the
// same order and change together.
const char* const DravonUIVisitDialogue::kButtonNames[kAnswerCount] = {
    "BUTTON_OK", "BUTTON_EXIT", "BUTTON_WAIT", "BUTTON_CANTHELP", "BUTTON_POSTPONE",
};

// OK and CANTHELP share the accept action, so a button set is expected to offer one of them at a
// time.
const u32 DravonUIVisitDialogue::kButtonActions[kAnswerCount] = {
    GAMEPAD_ACTION_ACCEPT, GAMEPAD_ACTION_BACK, GAMEPAD_ACTION_X, GAMEPAD_ACTION_ACCEPT, GAMEPAD_ACTION_Y,
};

// A null root is allowed and unbinds everything, after which the methods that work on bound
// elements have nothing to change.
void DravonUIVisitDialogue::Bind(UIElement* root)
{
    namespace L = DravonUIVisitDialogueLocal;
    m_buttonSets = root != nullptr ? root->FindElementByName(kButtonSetsElement) : nullptr;
    m_itemsLine = L::ChildOfKind(root, kItemsLineElement, &UIElement::IsUILayout);
    // The description is searched for inside the box, and the portrait inside the character slot,
    // so elements of the same name elsewhere under the root are not picked up.
    UIElement* box = root != nullptr ? root->FindElementByName(kBoxElement) : nullptr;
    m_description = L::ChildOfKind(box, kDescriptionElement, &UIElement::IsUITextBase);
    UIElement* slot = root != nullptr ? root->FindElementByName(kCharacterSlotElement) : nullptr;
    m_portrait = L::ChildOfKind(slot, kPortraitElement, &UIElement::IsUIPicture);
    // A set shown under an earlier root must not be answered by GetButton after binding again.
    m_buttonSet = nullptr;
}

// Without a character `info` keeps whatever the caller put in it, so its initial values act as the
// fallback.
void DravonUIVisitDialogue::AskPersonalInfo(DravonGameEntity* character, DravonPersonalInfo& info)
{
    if (character != nullptr)
        character->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
}

void DravonUIVisitDialogue::ShowDescription(const NameString& key, bool male)
{
    UITextBase* text = DravonUIVisitDialogueLocal::AsText(m_description.Get());
    if (text == nullptr)
        return;
    // The form goes first: the lookup reads it.
    text->SetTextFormPrimary(male ? 0u : 1u);
    text->SetLocalizedText(key.c_str());
}

void DravonUIVisitDialogue::ShowPortrait(const NameString& textureName, const Vector& tile,
                                         const DravonPersonalInfo& info)
{
    UIElement* element = m_portrait.Get();
    if (element == nullptr)
        return;
    auto* picture = static_cast<UIPicture*>(element);
    // An empty texture name selects the character's own portrait. Texture and tile switch
    // together, because tile data only fits the texture it was made for.
    const bool own = textureName.IsEmpty();
    picture->SetTexture(own ? info.m_portraitTextureName.c_str() : textureName.c_str(), 0);
    picture->SetTextureTileVec(own ? info.GetPortraitTextureTileData() : tile);
}

void DravonUIVisitDialogue::SetTitleAndName(const NameString& titleKey, const DravonPersonalInfo& info)
{
    UIProperties& properties = GetUIProperties();
    properties.SetTextLocalizedWithReplacements(NameString(kTitleProperty), titleKey.c_str());
    Dynarray<unichar> name;
    info.AppendDisplayName(name);
    // The title above is a key to be localised, while the name is passed as finished text. An
    // empty array has no text to point at, so null is passed instead.
    properties.SetTextUnicharPtr(NameString(kCharacterNameProperty), name.IsEmpty() ? nullptr : name.Data);
}

void DravonUIVisitDialogue::ClearItemsLine()
{
    if (UIElement* line = m_itemsLine.Get())
        line->DeleteChildren();
}

// Replaces the line's content: calling it twice does not double the items, and an empty list
// leaves the line empty.
void DravonUIVisitDialogue::FillItemsLine(const DynarraySafe<DravonSimpleItemListEntry>& items)
{
    ClearItemsLine();
    UIElement* line = m_itemsLine.Get();
    if (line == nullptr)
        return;
    for (const DravonSimpleItemListEntry& item : items)
    {
        UIElement* slot = UIElement::CreateElementFromSubRecipe(line, kItemSlotRecipe);
        // All slots come from the same recipe, so a failure ends the filling instead of moving on
        // to the next item. Slots already added stay.
        if (slot == nullptr)
            return;
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(item.m_name);
        UIElement* icon = slot->FindElementByName(kItemIconElement);
        // An item without a configuration entry still gets its slot and count; only the icon is
        // left as the recipe made it.
        if (icon != nullptr && icon->IsUIPicture() && definition != nullptr)
            VCDravonItemAction::ShowIconTile(*icon, definition->m_iconTextureName,
                                             static_cast<u32>(definition->m_iconIndex));
        if (UITextBase* count =
                DravonUIVisitDialogueLocal::AsText(slot->FindElementByName(kItemCountElement)))
        {
            // A count of 0 or 1 shows no number, and 2 shows "2". The empty text is set as well,
            // so a placeholder in the recipe does not remain. The largest 32-bit count has ten
            // digits and fits.
            char text[16] = "";
            if (item.m_count >= 2)
                std::snprintf(text, sizeof(text), "%u", item.m_count);
            count->SetText(text);
        }
        line->AddChild(slot);
        static_cast<UILayout*>(line)->Relayout();
    }
}

void DravonUIVisitDialogue::ClearButtonSet(DravonUIPanelController& panel)
{
    // The navigation entries are dropped first, while the buttons they refer to still exist; the
    // deletion below destroys those buttons.
    panel.ClearNavigationButtons();
    m_buttonSet = nullptr;
    if (UIElement* sets = m_buttonSets.Get())
        sets->DeleteChildren();
}

// A null part counts as empty: kind "A" with suffix "_B" gives "BUTTONS_A_B", and with a null
// suffix "BUTTONS_A". A name longer than the buffer is cut off, and would then no longer match its
// recipe.
NameString DravonUIVisitDialogue::ButtonSetName(const char* kind, const char* suffix)
{
    char name[kButtonSetNameSize];
    std::snprintf(name, sizeof(name), "BUTTONS_%s%s", kind != nullptr ? kind : "",
                  suffix != nullptr ? suffix : "");
    return NameString(name);
}

UIElement* DravonUIVisitDialogue::ShowButtonSet(DravonUIPanelController& panel, const char* kind,
                                                const char* suffix,
                                                void (*callback)(SafePointerRoot* target, UIEventInfo* info))
{
    // The old set goes before the new one is tried, so a null result means that no buttons are
    // shown, not that the previous ones remain.
    ClearButtonSet(panel);
    UIElement* sets = m_buttonSets.Get();
    if (sets == nullptr)
        return nullptr;
    UIElement* set = UIElement::CreateElementFromSubRecipe(sets, ButtonSetName(kind, suffix).c_str());
    if (set == nullptr)
        return nullptr;
    sets->AddChild(set);
    set->SetVisible(true);
    m_buttonSet = set;
    for (u32 answer = 0; answer < kAnswerCount; ++answer)
    {
        // The panel, not this object, is the callback's target, and the answer index is registered
        // with it, so one callback can serve all the buttons.
        UIElement* button = set->FindButtonAndAddCallback(kButtonNames[answer], &panel, callback,
                                                          UIEVENT_ACTION, answer, true);
        // Only buttons the set has: an empty entry would take the action
        // from a button that shares it (OK and CANTHELP).
        if (button != nullptr)
            panel.RegisterNavigationButton(kButtonActions[answer], button);
    }
    return set;
}

UIElement* DravonUIVisitDialogue::GetButton(Answer answer) const
{
    UIElement* set = m_buttonSet.Get();
    // The range check keeps the table access below within bounds. A set need not contain every
    // answer, so callers must expect null even while a set is shown.
    if (set == nullptr || answer >= kAnswerCount)
        return nullptr;
    UIElement* button = set->FindElementByName(kButtonNames[answer]);
    return button != nullptr && button->IsUIButton() ? button : nullptr;
}
