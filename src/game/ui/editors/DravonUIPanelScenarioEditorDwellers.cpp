// The scenario editor's dweller list: five character buttons paging
// through the built-in dwellers and the player's custom ones, the dweller
// rules of a selection, the character editor's openings and the deletion
// of custom dwellers.
#include "game/ui/editors/DravonUIPanelScenarioEditor.h"

#include "game/characters/DravonChildComponent.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonTagEntry.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/editors/DravonUIPanelCustomContentEditorParams.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "localization/StringManager.h"
#include "resources/templates/TemplateManager.h"
#include "text/LanguageID.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <string>

namespace ScenarioEditorDwellers
{
// Placed between a child's and its protector's names with no spaces, so names "Ann" and "Ben" read
// "Ann&Ben" on the card.
constexpr const char16_t* kNamesJoin = u"&";

// Null when the target is gone or is not this panel, so each static callback below drops its event
// instead of acting on a foreign object.
DravonUIPanelScenarioEditor* EditorOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelScenarioEditor*>(target);
}

// A built-in dweller's template and the two component configurations the
// list reads; each null when missing.
struct BuiltIn
{
    const DravonGameEntityTemplate* entity = nullptr;
    const DravonPersonalityComponentConfig* personality = nullptr;
    const DravonChildComponentConfig* child = nullptr;
};

// Looks the template up by name and scans its components once. A name that yields no entity
// template gives an all-null result, which callers treat as "no such dweller" rather than as an
// error.
BuiltIn FindBuiltIn(const NameString& templateName)
{
    BuiltIn found;
    found.entity = DravonGameEntityTemplate::Of(GetTemplateManager().GetTemplate(templateName.c_str(), true));
    if (found.entity == nullptr)
        return found;
    for (const DravonComponentConfig* component : found.entity->GetComponents())
    {
        // The first component of each kind wins; later ones of the same kind are ignored. The
        // dynamic_cast gives null for every other component type, so the scan simply goes on.
        if (found.personality == nullptr)
            found.personality = dynamic_cast<const DravonPersonalityComponentConfig*>(component);
        if (found.child == nullptr)
            found.child = dynamic_cast<const DravonChildComponentConfig*>(component);
    }
    return found;
}

// The range check is what lets callers pass any combined index. A custom dweller's index or -1
// yields an empty BuiltIn, so its child, personality and entity all read as null.
BuiltIn BuiltInAt(i32 index)
{
    const DynarraySafe<NameString>& templates = GetDravonCustomContentConfig().m_availableDwellerTemplates;
    if (index < 0 || index >= templates.Size())
        return BuiltIn();
    return FindBuiltIn(templates[index]);
}

// True only for a child whose configuration names a protector. It tests the name, not whether the
// protector's template can be found, so the head count can be 2 while the card falls back to the
// child's own portrait.
bool HasProtector(const BuiltIn& dweller)
{
    return dweller.child != nullptr && !dweller.child->m_initialProtectorTemplateName.IsEmpty();
}

// Returns an owned copy, so two names can be joined without touching the string manager's text.
// Without a string manager or a translation the result is empty, and a joined name then shows only
// the other part and the "&".
std::u16string LocalisedName(const DravonPersonalityComponentConfig& personality)
{
    const NameString key = CharacterNameKey(personality.m_name);
    const unichar* text = g_stringManager != nullptr
                              ? g_stringManager->GetString(key.c_str(), LanguageID(), true, false)
                              : nullptr;
    return text != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}

// The type is tested before the static_cast, because a recipe may use the same name for another
// kind of element. Null means missing or of the wrong kind, and callers then leave the text alone.
UITextBase* TextOf(UIElement& button, const char* name)
{
    UIElement* element = button.FindElementByName(name);
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

UIPicture* PictureOf(UIElement& button, const char* name)
{
    UIElement* element = button.FindElementByName(name);
    return element != nullptr && element->IsUIPicture() ? static_cast<UIPicture*>(element) : nullptr;
}

void ShowPortrait(UIElement& button, const NameString& texture, const Vector& tile)
{
    if (UIPicture* portrait = PictureOf(button, DravonUIPanelScenarioEditor::kPortrait))
    {
        // A card nobody was shown on yet has no portrait.
        portrait->SetVisible(true);
        portrait->SetTexture(texture.c_str());
        portrait->SetTextureTileFromVector(tile);
    }
}

// The combined index a character button or one of its sub-buttons stands
// for.
i32 IndexOfButton(const UIElement* button)
{
    // The casts undo the store in FillBuiltInButton and FillCustomButton, where the index is
    // widened through i64 to u64. No button gives -1, which no built-in or custom dweller uses.
    return button != nullptr ? static_cast<i32>(static_cast<i64>(button->GetUserValue())) : -1;
}
} // namespace ScenarioEditorDwellers

i32 DravonUIPanelScenarioEditor::GetBuiltInCount() const
{
    return GetDravonCustomContentConfig().m_availableDwellerTemplates.Size();
}

// Zero without a content manager. Code that has checked an index against this count may therefore
// use m_contentManager without a null test of its own.
i32 DravonUIPanelScenarioEditor::GetCustomCount() const
{
    return m_contentManager != nullptr ? m_contentManager->GetDwellers().Size() : 0;
}

// Custom dwellers are never children here: their indices lie past the template list, so BuiltInAt
// returns an empty result for them.
bool DravonUIPanelScenarioEditor::IsChildDweller(i32 index) const
{
    return ScenarioEditorDwellers::BuiltInAt(index).child != nullptr;
}

// Works from the selection list, not from the buttons, so dwellers scrolled out of view count too.
// A child with a protector, an adult and a custom dweller give 2 + 1 + 1 = 4 without a tag; with a
// tag the custom one adds nothing.
i32 DravonUIPanelScenarioEditor::CountSelectedDwellers(const char* tag) const
{
    using namespace ScenarioEditorDwellers;
    // Null and the empty string both mean "no tag"; OnCharacterSelected passes "" to get the whole
    // head count.
    const bool tagged = tag != nullptr && tag[0] != 0;
    const NameString wanted(tagged ? tag : nullptr);
    const i32 builtIn = GetBuiltInCount();
    i32 people = 0;
    for (i32 index : m_selectedDwellers)
    {
        if (index >= builtIn)
        {
            people += tagged ? 0 : 1;
            continue;
        }
        const BuiltIn dweller = BuiltInAt(index);
        if (!tagged)
        {
            // A built-in dweller whose template cannot be found has no child component, so it
            // still counts as 1 here, while the tagged count below skips it.
            people += HasProtector(dweller) ? 2 : 1;
            continue;
        }
        if (dweller.entity == nullptr)
            continue;
        for (const DravonTagEntry& entry : dweller.entity->GetAdditionalTags())
        {
            if (entry.m_tag == wanted)
            {
                ++people;
                // Stops at the first match, so a template that lists the tag twice still counts
                // once.
                break;
            }
        }
    }
    return people;
}

// Puts one copy of the button recipe into each child of the CHARACTERS_CUT element; the layout,
// not kVisibleCharacters, decides how many buttons there are. `root` must not be null. The buttons
// stay disabled until FillCharacterList gives them a dweller.
void DravonUIPanelScenarioEditor::BindCharacterButtons(UIElement* root)
{
    using namespace ScenarioEditorDwellers;
    // The button template exists in the recipe only to be copied.
    if (UIElement* shown = root->FindElementByName(kCharacterButtonRecipe))
        shown->Release();
    // Emptied before the layout is searched, so a missing cut element leaves no buttons from an
    // earlier binding in the list.
    m_characterButtons.Clear();
    UIElement* cut = root->FindElementByName(kCharactersCutName);
    if (cut == nullptr)
        return;
    for (UIElement* slot = cut->GetFirstChild(); slot != nullptr; slot = slot->GetNextSibling())
    {
        UIElement* button = UIElement::CreateElementFromSubRecipe(root, kCharacterButtonRecipe);
        if (button == nullptr)
            continue;
        button->SetPosition(0.0f, 0.0f);
        slot->AddChild(button);
        // A recipe whose top element is not a button stays in its slot but is not listed, so it
        // gets no callbacks and no dweller.
        if (!button->IsUIButton())
            continue;
        m_characterButtons.Add(SafePointer<UIElement>(button));
        // Until it shows a dweller a card stands for nobody: its user value
        // would name the first dweller.
        button->SetEnable(false);
        button->AddEventCallback(this, &OnCharacterSelectEvent, UIEVENT_ONSELECT, 0);
        button->AddEventCallback(this, &OnCharacterUnselectEvent, UIEVENT_ONUNSELECT, 0);
        button->RaiseExtraFlag(4, false);
        for (const char* name : {kDeleteCharacterButton, kEditCharacterButton, kViewCharacterButton})
        {
            // The sub-button's user value is the address of its card, not an index. The card's own
            // index changes with paging, so OnCharacterSubButton reads it at the click.
            if (UIElement* sub = button->FindButtonAndAddCallback(name, this, &OnCharacterSubButton,
                                                                  UIEVENT_ACTION, 0, true))
                sub->SetUserValue(reinterpret_cast<u64>(button));
        }
    }
}

// Shows one built-in dweller on a card. A child with a protector appears as a pair, with both
// names and the shared portrait; everyone else gets a single name and portrait.
void DravonUIPanelScenarioEditor::FillBuiltInButton(UIElement& button, i32 index)
{
    using namespace ScenarioEditorDwellers;
    const BuiltIn dweller = BuiltInAt(index);
    // A template that is missing or has no personality leaves the button
    // as it was.
    if (dweller.personality == nullptr)
        return;
    UITextBase* name = TextOf(button, kNameText);
    // Stays null when the named protector has no template or no personality; the card then shows
    // the child alone.
    const DravonPersonalityComponentConfig* protector = nullptr;
    if (HasProtector(dweller))
        protector = FindBuiltIn(dweller.child->m_initialProtectorTemplateName).personality;
    if (protector != nullptr)
    {
        if (name != nullptr)
        {
            const std::u16string joined =
                LocalisedName(*dweller.personality) + kNamesJoin + LocalisedName(*protector);
            name->SetTextUnicharPtr(reinterpret_cast<const unichar*>(joined.c_str()));
        }
        ShowPortrait(button, dweller.personality->m_portraitWithProtectorTextureName,
                     dweller.personality->m_portraitWithProtectorTextureTileData);
    }
    else
    {
        if (name != nullptr)
        {
            name->SetLocalizedText(CharacterNameKey(dweller.personality->m_name).c_str());
        }
        ShowPortrait(button, dweller.personality->m_portraitTextureName,
                     dweller.personality->m_portraitTextureTileData);
    }
    button.SetEnable(true);
    // The handlers and RefreshCharacterButtons learn from this value whom the card stands for, so
    // it must be set whenever the card's content changes.
    button.SetUserValue(static_cast<u64>(static_cast<i64>(index)));
    menupanels::ApplyPreset(button.FindElementByName(kFrame), kStandardCharacterPreset,
                            menupanels::kPlainPresetFlags);
}

void DravonUIPanelScenarioEditor::FillCustomButton(UIElement& button, i32 index)
{
    using namespace ScenarioEditorDwellers;
    // Turns the combined index into a position in the manager's list: with 10 built-in dwellers,
    // index 12 is custom dweller 2. An index outside that list leaves the card untouched.
    const i32 custom = index - GetBuiltInCount();
    if (m_contentManager == nullptr || custom < 0 || custom >= m_contentManager->GetDwellers().Size())
        return;
    const DravonCustomContentDweller& dweller = m_contentManager->GetDwellers()[custom];
    if (UITextBase* name = TextOf(button, kNameText))
    {
        // An empty name is set as plain empty text, so the array's Data pointer is never read when
        // it holds no characters.
        if (dweller.m_name.IsEmpty())
            name->SetText("");
        else
            name->SetTextUnicharPtr(reinterpret_cast<const unichar*>(dweller.m_name.Data));
    }
    ShowPortrait(button, dweller.m_portraitTextureData.m_textureName,
                 dweller.m_portraitTextureData.m_textureTileData);
    button.SetEnable(true);
    button.SetUserValue(static_cast<u64>(static_cast<i64>(index)));
    // The frame tells workshop dwellers from the player's own, in step with
    // RefreshCharacterButtons, which enables editing only for the latter.
    menupanels::ApplyPreset(button.FindElementByName(kFrame),
                            dweller.m_fromWorkshop ? kWorkshopCharacterPreset : kCustomCharacterPreset,
                            menupanels::kPlainPresetFlags);
}

// Card j shows the dweller at m_firstVisibleCharacter + j. With 10 built-in dwellers and the first
// visible at 7, cards 0 to 2 show built-in dwellers 7 to 9 and cards 3 and 4 show custom dwellers
// 0 and 1.
void DravonUIPanelScenarioEditor::FillCharacterList()
{
    const i32 builtIn = GetBuiltInCount();
    const i32 total = builtIn + GetCustomCount();
    for (i32 j = 0; j < m_characterButtons.Size(); ++j)
    {
        UIElement* button = m_characterButtons[j].Get();
        const i32 index = m_firstVisibleCharacter + j;
        if (button == nullptr)
            continue;
        // A button past the last dweller keeps what it showed but names
        // nobody now (a dweller was deleted): it cannot be picked.
        if (index >= total)
        {
            button->SetEnable(false);
            continue;
        }
        if (index < builtIn)
            FillBuiltInButton(*button, index);
        else
            FillCustomButton(*button, index);
    }
    // Must come after the loop, because the selected look is worked out from the user values just
    // written.
    RefreshCharacterButtons();
}

void DravonUIPanelScenarioEditor::RefreshCharacterButtons()
{
    for (i32 j = 0; j < m_characterButtons.Size(); ++j)
    {
        UIElement* button = m_characterButtons[j].Get();
        if (button == nullptr)
            continue;
        // The previous suppression state is kept and put back, so a caller that had already
        // silenced the button finds it still silenced. With callbacks live, SetSelect could run
        // the select handlers and edit m_selectedDwellers while it is only being displayed.
        const bool suppressed = button->GetSuppressCallbacks();
        button->SetSuppressCallbacks(true);
        const bool highlight =
            m_focusedRow == kFocusCharacterList && j == m_focusedCharacter - m_firstVisibleCharacter;
        // Set the other way first, so the wanted look is applied again.
        button->SetHighlight(!highlight);
        button->SetHighlight(highlight);
        const i32 index = ScenarioEditorDwellers::IndexOfButton(button);
        button->SetSelect(m_selectedDwellers.Find(index) >= 0);
        button->SetSuppressCallbacks(suppressed);
    }
    // The Edit and Delete buttons follow the focused dweller: both off for a built-in one, only
    // Delete for one from the workshop, both on for the player's own.
    const i32 custom = m_focusedCharacter - GetBuiltInCount();
    const bool isCustom = custom >= 0 && custom < GetCustomCount();
    const bool fromWorkshop = isCustom && m_contentManager->GetDwellers()[custom].m_fromWorkshop;
    if (UIElement* edit = Find(kEditButton))
        edit->SetEnable(isCustom && !fromWorkshop);
    if (UIElement* remove = Find(kDeleteButton))
        remove->SetEnable(isCustom);
}

// With a gamepad the focus moves and the window follows only at its right edge: first 2, focus 4
// becomes focus 5 with first still 2, but first 2, focus 6 becomes first 3, focus 7. Otherwise
// window and focus move together, until the last card shows the last dweller: first 8 with 5
// buttons stops at 13 dwellers.
void DravonUIPanelScenarioEditor::OnRightButton()
{
    const i32 total = GetBuiltInCount() + GetCustomCount();
    if (IsGamepadMode())
    {
        if (m_focusedCharacter + 1 >= total)
            return;
        if (m_focusedCharacter == m_firstVisibleCharacter + kVisibleCharacters - 1)
            ++m_firstVisibleCharacter;
        ++m_focusedCharacter;
    }
    else
    {
        if (m_firstVisibleCharacter + m_characterButtons.Size() >= total)
            return;
        ++m_focusedCharacter;
        ++m_firstVisibleCharacter;
    }
    FillCharacterList();
}

// The mirror of OnRightButton. With a gamepad the window moves only when the focus leaves its left
// edge: first 3, focus 3 becomes 2 and 2, while first 3, focus 5 only moves the focus to 4.
void DravonUIPanelScenarioEditor::OnLeftButton()
{
    if (m_focusedCharacter <= 0)
        return;
    const i32 oldFocus = m_focusedCharacter;
    --m_focusedCharacter;
    if (m_firstVisibleCharacter >= oldFocus || !IsGamepadMode())
        --m_firstVisibleCharacter;
    // A negative first index would leave the leading cards without a dweller to show, so the
    // window stops at 0.
    if (m_firstVisibleCharacter < 0)
        m_firstVisibleCharacter = 0;
    FillCharacterList();
}

// Runs when a card has already taken its selected look, so a refusal has to undo that look. The
// dweller joins m_selectedDwellers only after both the head count and the one-child rule allow it.
void DravonUIPanelScenarioEditor::OnCharacterSelected(UIElement* button)
{
    using namespace ScenarioEditorDwellers;
    if (button == nullptr)
        return;
    const i32 index = IndexOfButton(button);
    const bool child = IsChildDweller(index);
    // Picks up a child that is in the selection while the flag is not set. The loop can only raise
    // the flag; OnCharacterUnselected and OnChildPanelDone lower it.
    for (i32 selected : m_selectedDwellers)
        m_hasChild = m_hasChild || IsChildDweller(selected);
    const i32 people = CountSelectedDwellers("");
    // The protector who comes along with a child. The newcomer is not in `people` yet, which is
    // why the limit test uses >=: with a maximum of 4 and 3 people selected, an adult fits (3 + 0
    // < 4) but a child with a protector does not (3 + 1 = 4).
    const i32 extra = index < GetBuiltInCount() && HasProtector(BuiltInAt(index)) ? 1 : 0;
    const u32 maximum = GetDravonCustomContentConfig().m_maxDwellers;
    const bool tooMany = static_cast<u32>(people + extra) >= maximum;
    if (tooMany || (child && m_hasChild))
    {
        // Callbacks are off so that taking the selection back does not run OnCharacterUnselected.
        // For a refused second child that would clear m_hasChild while the first child is still
        // selected.
        const bool suppressed = button->GetSuppressCallbacks();
        button->SetSuppressCallbacks(true);
        button->SetSelect(false);
        button->SetSuppressCallbacks(suppressed);
        // When both rules are broken, only the head count message is shown.
        if (tooMany)
            OpenMessage("UI/ScenarioEditor/Messages/TooManyDwellers", "count", static_cast<i32>(maximum),
                        &OnChildPanelResult);
        else
            OpenMessage("UI/ScenarioEditor/Messages/NoMoreThanOneChild", nullptr, 0, &OnChildPanelResult);
    }
    else
    {
        m_hasChild = m_hasChild || child;
        m_selectedDwellers.Add(index);
        ShowUnsavedMark();
    }
    RefreshCharactersCount();
}

void DravonUIPanelScenarioEditor::OnCharacterUnselected(UIElement* button)
{
    if (button == nullptr)
        return;
    const i32 index = ScenarioEditorDwellers::IndexOfButton(button);
    // Clearing the flag outright relies on OnCharacterSelected never admitting a second child.
    if (IsChildDweller(index))
        m_hasChild = false;
    m_selectedDwellers.RemoveAll(index);
    ShowUnsavedMark();
    RefreshCharactersCount();
}

// Toggles the focused card through SetSelect, so the change reaches the same select and unselect
// handlers as a click and obeys the same rules. A focus scrolled out of view does nothing: focus 7
// with first 5 is card 2, focus 4 with first 5 is no card.
void DravonUIPanelScenarioEditor::OnCharacterSelectAction()
{
    const i32 position = m_focusedCharacter - m_firstVisibleCharacter;
    if (m_focusedCharacter < 0 || m_focusedCharacter >= GetBuiltInCount() + GetCustomCount() ||
        position < 0 || position >= m_characterButtons.Size())
        return;
    if (UIElement* button = m_characterButtons[position].Get())
        button->SetSelect(!button->IsSelectedFlag());
}

void DravonUIPanelScenarioEditor::OnCharacterSelectEvent(SafePointerRoot* target, UIEventInfo* info)
{
    if (DravonUIPanelScenarioEditor* editor = ScenarioEditorDwellers::EditorOf(target))
        editor->OnCharacterSelected(info != nullptr ? info->element : nullptr);
}

void DravonUIPanelScenarioEditor::OnCharacterUnselectEvent(SafePointerRoot* target, UIEventInfo* info)
{
    if (DravonUIPanelScenarioEditor* editor = ScenarioEditorDwellers::EditorOf(target))
        editor->OnCharacterUnselected(info != nullptr ? info->element : nullptr);
}

void DravonUIPanelScenarioEditor::OnCharacterSubButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace ScenarioEditorDwellers;
    DravonUIPanelScenarioEditor* editor = EditorOf(target);
    if (editor == nullptr || info == nullptr || info->element == nullptr)
        return;
    UIElement* sub = info->element;
    // The sub-button carries its character button; only one still listed
    // stands for a dweller.
    UIElement* button = reinterpret_cast<UIElement*>(sub->GetUserValue());
    // The stored address is only compared with the listed buttons and not read through until one
    // matches. The null test matters because a listed pointer whose button is gone also reads as
    // null.
    bool known = false;
    for (const SafePointer<UIElement>& listed : editor->m_characterButtons)
        known = known || (button != nullptr && listed.Get() == button);
    if (!known)
        return;
    const i32 index = IndexOfButton(button);
    const NameString& name = sub->GetName();
    if (name == NameString(kDeleteCharacterButton))
        editor->AskToDeleteCustomDweller(index - editor->GetBuiltInCount());
    else if (name == NameString(kEditCharacterButton))
    {
        const i32 custom = index - editor->GetBuiltInCount();
        // OpenCharacterEditor checks only that the index is a custom dweller, so the workshop test
        // is made here, before asking for an editable panel.
        if (custom >= 0 && custom < editor->GetCustomCount() &&
            !editor->m_contentManager->GetDwellers()[custom].m_fromWorkshop)
            editor->OpenCharacterEditor(index, true);
    }
    else if (name == NameString(kViewCharacterButton))
        editor->OpenCharacterEditor(index, false);
}

void DravonUIPanelScenarioEditor::OnCreateCharacterButton()
{
    DravonUIPanelCustomContentEditorParams params;
    params.m_editable = true;
    params.CompletionTarget = this;
    // This completion differs from the one for an existing dweller: on result 0 it first moves the
    // list to its end, where the last custom dweller is shown.
    params.CompletionCallback = &OnNewCharacterResult;
    GetDravonGameDelegate().OpenUIPanel(kCharacterEditorPanel, &params, true);
}

void DravonUIPanelScenarioEditor::OnEditButton()
{
    OpenCharacterEditor(m_focusedCharacter, true);
}

// Opens the editor on an existing custom dweller, for change or only for viewing. Built-in indices
// are turned away here, so OnEditButton and the view sub-button can pass whatever they stand for.
void DravonUIPanelScenarioEditor::OpenCharacterEditor(i32 index, bool editable)
{
    const i32 custom = index - GetBuiltInCount();
    if (custom < 0 || custom >= GetCustomCount())
        return;
    DravonUIPanelCustomContentEditorParams params;
    // The record is named by its GUID, not by its list position, which changes when an earlier
    // dweller is deleted.
    params.m_contentGUID = m_contentManager->GetDwellers()[custom].m_contentGUID;
    params.m_editable = editable;
    params.CompletionTarget = this;
    params.CompletionCallback = &OnChildPanelResult;
    GetDravonGameDelegate().OpenUIPanel(kCharacterEditorPanel, &params, true);
}

void DravonUIPanelScenarioEditor::OnDeleteButton()
{
    AskToDeleteCustomDweller(m_focusedCharacter - GetBuiltInCount());
}

void DravonUIPanelScenarioEditor::AskToDeleteCustomDweller(i32 customIndex)
{
    // Kept in a member because the answer arrives later, through OnDeleteAnswer. Any value is
    // stored as it is; AnswerDelete checks the range.
    m_deleteIndex = customIndex;
    OpenQuestion("UI/ScenarioEditor/Messages/SureYouWantToDelete5", &OnDeleteAnswer);
}

void DravonUIPanelScenarioEditor::AnswerDelete(bool yes)
{
    if (!yes || m_deleteIndex < 0 || m_deleteIndex >= GetCustomCount())
        return;
    // Selected dwellers are stored by combined index, so those behind the removed one must move
    // down with the list. With 10 built-in dwellers and custom dweller 2 deleted, 12 is removed
    // and a selection of 11, 12, 14 becomes 11, 13. m_hasChild needs no change, since custom
    // dwellers never count as children.
    const i32 removed = GetBuiltInCount() + m_deleteIndex;
    m_selectedDwellers.RemoveAll(removed);
    for (i32& index : m_selectedDwellers)
    {
        if (index > removed)
            --index;
    }
    RefreshCharactersCount();
    // A copy: the record goes with its list entry.
    const DravonCustomContentDweller doomed = m_contentManager->GetDwellers()[m_deleteIndex];
    m_contentManager->DeleteContent(doomed);
    // Spent, so a second answer without a new question deletes nothing.
    m_deleteIndex = -1;
    const i32 oldFirst = m_firstVisibleCharacter;
    const i32 oldFocus = m_focusedCharacter;
    --m_firstVisibleCharacter;
    if (m_focusedCharacter != 0)
    {
        --m_focusedCharacter;
        if (oldFocus < oldFirst || !IsGamepadMode())
            --m_firstVisibleCharacter;
    }
    if (m_firstVisibleCharacter < 0)
        m_firstVisibleCharacter = 0;
    FillCharacterList();
}

// Shows the last full window and focuses the last dweller: 13 dwellers give first 8, focus 12; 3
// give first 0, focus 2; none gives 0 and 0. It changes only the two indices, so FillCharacterList
// must follow.
void DravonUIPanelScenarioEditor::MoveListToEnd()
{
    const i32 total = GetBuiltInCount() + GetCustomCount();
    m_firstVisibleCharacter = total - kVisibleCharacters < 0 ? 0 : total - kVisibleCharacters;
    m_focusedCharacter = total - 1 < 0 ? 0 : total - 1;
}

void DravonUIPanelScenarioEditor::OnChildPanelDone(i64 result, bool newCharacter)
{
    if (result != 0)
        return;
    // A reference to a flag kept outside this panel, so resetting it below makes each reported
    // deletion count once.
    bool& deleted = CustomDwellerDeletedFlag();
    if (newCharacter || deleted)
        MoveListToEnd();
    if (deleted)
    {
        deleted = false;
        // The panel learns only that something was deleted, not which entry, so the stored indices
        // cannot be corrected as in AnswerDelete. The whole selection is dropped, and the child
        // flag with it.
        m_selectedDwellers.Clear();
        m_hasChild = false;
        RefreshCharactersCount();
    }
    // The buttons' looks follow the refilled list.
    FillCharacterList();
    RefreshLocationsCount();
}

void DravonUIPanelScenarioEditor::OnChildPanelResult(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (DravonUIPanelScenarioEditor* editor = ScenarioEditorDwellers::EditorOf(target))
        editor->OnChildPanelDone(result != nullptr ? result->Result : 0, false);
}

void DravonUIPanelScenarioEditor::OnNewCharacterResult(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (DravonUIPanelScenarioEditor* editor = ScenarioEditorDwellers::EditorOf(target))
        editor->OnChildPanelDone(result != nullptr ? result->Result : 0, true);
}

void DravonUIPanelScenarioEditor::OnDeleteAnswer(SafePointerRoot* target, DravonUIPanelResult* result)
{
    // Only an explicit result of 1 deletes; a missing result counts as a no.
    if (DravonUIPanelScenarioEditor* editor = ScenarioEditorDwellers::EditorOf(target))
        editor->AnswerDelete(result != nullptr && result->Result == 1);
}
