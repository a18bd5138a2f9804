/*
 * Fills a character's biography card when it opens and empties its log when it closes. Bind looks
 * up the elements once and keeps them weakly, each null when missing or, where the code casts it
 * later, of the wrong kind. Open passes the character to ShowCharacter, which asks it for its
 * personal info through a game event and hands that one record to the biography, the log and the
 * stimulants in turn. The log lines are removed before they are filled again, and the layout is
 * arranged before the scroll pane is measured.
 */
#include "game/ui/panels/DravonUIPanelCharacterDetails.h"

#include "app/config/LUAConfigHelper.h"
#include "app/game/Game.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonEmotionalQueries.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "localization/StringManager.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <string>

namespace DravonUIPanelCharacterDetailsLocal
{
constexpr const char* kStimulantSeparator = ", ";

// The languages whose biography keeps the recipe's size: none chosen,
// English and Polish. Every other language's texts run longer.
bool KeepsRecipeFontSize(const LanguageID& language)
{
    if (language.IsEmpty())
        return true;
    return language == LanguageTable::Get(LanguageTable::kEnglish).GUID ||
           language == LanguageTable::Get(LanguageTable::kPolish).GUID;
}

// Appends the text of `key` in the form of `female` (the key itself when
// it has no text).
void AppendCharacterForm(std::u16string& out, const NameString& key, bool female)
{
    // Stays null without a string manager or without a text for the key; both cases fall through
    // to copying the key.
    const unichar* text = nullptr;
    if (g_stringManager != nullptr)
        text = g_stringManager->GetGenderedString(
            key.c_str(), female ? 1u : 0u, 2u, g_stringManager->GetCurrentLanguage(), nullptr, true, false);
    if (text == nullptr)
    {
        // Widened through unsigned char, because a plain char may be signed: the byte 0xE9 would
        // otherwise become 0xFFE9 instead of 0x00E9.
        for (const char* c = key.c_str(); *c != 0; ++c)
            out += static_cast<char16_t>(static_cast<unsigned char>(*c));
        return;
    }
    for (const unichar* unit = text; *unit != 0; ++unit)
        out += static_cast<char16_t>(*unit);
}
} // namespace DravonUIPanelCharacterDetailsLocal

DravonUIPanelCharacterDetails::DravonUIPanelCharacterDetails()
{
    SetOpenSound(kOpenSoundName);
}

void DravonUIPanelCharacterDetails::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    // Set again after the base Bind, so that this name is the last one given.
    SetOpenSound(kOpenSoundName);
    if (root == nullptr)
        return;
    UIElement* portrait = root->FindElementByName(kPortraitName);
    // The kind is checked here once; ShowCharacter relies on it when it casts the stored element
    // to a picture without asking again.
    m_portrait = portrait != nullptr && portrait->IsUIPicture() ? portrait : nullptr;
    UIElement* close = root->FindButtonAndAddCallback(
        kCloseButtonName, this, &DravonUIPanelCharacterDetails::OnCloseAction, UIEVENT_ACTION, 0, true);
    for (u32 action : {GAMEPAD_ACTION_BACK, GAMEPAD_ACTION_ACCEPT, GAMEPAD_ACTION_X, GAMEPAD_ACTION_Y})
        RegisterNavigationButton(action, close);
    UIElement* pane = root->FindElementByName(kScrollPaneName);
    m_scrollPane = pane != nullptr && pane->IsUIScrollPane() ? pane : nullptr;
    if (UIElement* scrollPane = m_scrollPane.Get())
        AddScrollTarget(scrollPane);
    // Any element holds the lines; only a layout arranges them.
    m_layout = root->FindElementByName(kLayoutName);
    UIElement* bio = root->FindElementByName(kBioName);
    // Same rule as the portrait: ShowBiography casts this to a text unchecked, so anything else
    // must be stored as null.
    m_bio = bio != nullptr && bio->IsUITextBase() ? bio : nullptr;
    UpdateScrollHint();
}

void DravonUIPanelCharacterDetails::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    // The cast also gives null for null parameters, so one test covers both missing parameters and
    // those of another panel. The panel is already open by then and its contents are left as they
    // were.
    auto* bioParams = dynamic_cast<DravonUIPanelCharacterBioParams*>(params);
    if (bioParams == nullptr)
        return;
    auto* character = dynamic_cast<DravonGameEntity*>(bioParams->m_character);
    if (character == nullptr)
        return;
    ShowCharacter(*character);
}

void DravonUIPanelCharacterDetails::ShowCharacter(DravonGameEntity& character)
{
    DravonPersonalInfo info;
    // The event's receivers write into this local record, and everything below reads it, so it has
    // to be sent first.
    character.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    ShowBiography(character, info);
    if (auto* portrait = static_cast<UIPicture*>(m_portrait.Get()))
    {
        portrait->SetTexture(info.m_portraitTextureName.c_str());
        portrait->SetTextureTileVec(info.GetPortraitTextureTileData());
    }
    // Clears the lines of an earlier showing, so that opening the card again without closing it
    // does not list entries twice.
    RemoveEntries();
    FillLog(character, info);
    // The card's details button goes once the new entry was seen.
    DravonBioLogIndicatorRequest acknowledge;
    // Asks for the indicator to be written, with false as its new value.
    acknowledge.set = true;
    acknowledge.value = false;
    character.SendGameEvent(DRAVON_EVENT_UPDATEBIOLOGINDICATOR, &acknowledge, true);
    ShowStimulants(character, info);
    UIElement* layout = m_layout.Get();
    if (layout != nullptr && layout->IsUILayout())
        static_cast<UILayout*>(layout)->Relayout();
    RefreshScrollPane();
    UpdateScrollHint();
}

void DravonUIPanelCharacterDetails::ShowBiography(DravonGameEntity& character, const DravonPersonalInfo& info)
{
    using namespace DravonUIPanelCharacterDetailsLocal;
    auto* bio = static_cast<UITextBase*>(m_bio.Get());
    if (bio == nullptr)
        return;
    // The recipe's size each time, so that openings never shrink it twice.
    if (const auto* recipe = dynamic_cast<const UITextRecipe*>(bio->GetRecipe()))
    {
        // One size smaller for the longer languages: a recipe size of 20 becomes 19. The size is
        // unsigned and stays at least 1 here, as 0 would wrap around and 1 would drop to nothing.
        u32 size = recipe->m_fontSize;
        if (!KeepsRecipeFontSize(LUAConfigHelper::GetInstance().GetLanguage()) && size > 1)
            size -= 1;
        bio->SetFont(recipe->m_font.c_str(), size, true, recipe->m_outlineWidth);
    }
    // Form 0 is male and 1 is female, the same numbering AppendCharacterForm uses. It is chosen
    // before the text is set.
    bio->SetTextFormPrimary(info.m_isMale ? 0u : 1u);
    static const NameString s_caredForTag(kCaredForTag);
    bio->SetLocalizedText(character.HasTagName(s_caredForTag) ? kCaredForBioKey : info.m_bio.c_str());
}

void DravonUIPanelCharacterDetails::ShowStimulants(DravonGameEntity& character,
                                                   const DravonPersonalInfo& info)
{
    using namespace DravonUIPanelCharacterDetailsLocal;
    static const NameString s_property(kStimulantsProperty);
    static const NameString s_caredForTag(kCaredForTag);
    static const NameString s_kidTag(kKidTag);
    if (character.HasTagName(s_caredForTag))
    {
        // The property is shared and outlives the card, so it must be emptied here, or the habits
        // of the character shown before would remain.
        GetUIProperties().SetText(s_property, "");
        return;
    }
    DravonStimulantsInfo habits;
    character.SendGameEvent(DRAVON_EVENT_GET_STIMULANTS_INFO, &habits, true);
    const DravonEmotionalInfluenceConfig& config = GetDravonEmotionalInfluenceConfig();
    const bool female = !info.m_isMale;
    std::u16string text;
    // The separator goes in only when something is already there, so a smoker who also drinks
    // coffee reads "smoker, coffee drinker" in the game's own words, and a single habit has no
    // comma.
    auto add = [&](const NameString& key)
    {
        if (!text.empty())
            for (const char* c = kStimulantSeparator; *c != 0; ++c)
                text += static_cast<char16_t>(*c);
        AppendCharacterForm(text, key, female);
    };
    if (habits.CigarettesPerDay > 0)
        add(config.m_bioLogSmokerText);
    if (habits.CoffeesPerDay > 0)
        add(config.m_bioLogCoffeeDrinkerText);
    // Only a negative value means abstinent; zero does not. Kids are never called abstinent. The
    // three tests are independent, so a smoker can be listed as abstinent too.
    if (habits.BoozeToBecomeDrunkard < 0 && !character.HasTagName(s_kidTag))
        add(config.m_bioLogAbstinentText);
    Dynarray<unichar> units;
    for (char16_t unit : text)
        units.Add(static_cast<unichar>(unit));
    // The property receives a bare pointer without a length, so the terminator is required. It
    // also gives a character without habits a valid empty text.
    units.Add(static_cast<unichar>(0));
    GetUIProperties().SetTextUnicharPtr(s_property, units.Data);
}

void DravonUIPanelCharacterDetails::Close(void* pointer)
{
    // Done before the base Close, because the lines are found through the root element, which must
    // still be there.
    RemoveEntries();
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelCharacterDetails::RemoveEntries()
{
    UIElement* root = GetRootElement();
    if (root == nullptr)
        return;
    // The lines are found by name under the root; the card keeps no list of them.
    static const NameString s_entryName(kEntryRecipeName);
    Dynarray<UIElement*> entries;
    root->FindAllElementsByName(s_entryName, entries);
    // An entry inside another one goes with its outer entry: each is
    // looked up again before it is released.
    DynarraySafe<SafePointer<UIElement>> alive;
    // All weak pointers are taken before the first release. If entry A contains entry B, releasing
    // A destroys B, whose pointer then reads null and is skipped below.
    for (i32 i = 0; i < entries.Size(); ++i)
        alive.Add(SafePointer<UIElement>(entries[i]));
    for (i32 i = 0; i < alive.Size(); ++i)
    {
        if (UIElement* entry = alive[i].Get())
            entry->Release();
    }
}

void DravonUIPanelCharacterDetails::RefreshScrollPane()
{
    auto* pane = static_cast<UIScrollPane*>(m_scrollPane.Get());
    if (pane == nullptr)
        return;
    pane->RefreshScrollPosition();
    pane->UpdateTotalSize();
}

void DravonUIPanelCharacterDetails::ProcessInput()
{
    // The base input may end with this panel destroyed, for example by a close; the weak pointer
    // tells, and no member may be touched after that.
    SafePointer<DravonUIPanelController> self(this);
    DravonUIPanelController::ProcessInput();
    if (!self)
        return;
    ScrollByPadStick(m_scrollPane.Get(), kStickScrollSpeed);
}

void DravonUIPanelCharacterDetails::OnInputModeChanged(u32 mode)
{
    (void)mode;
    UpdateScrollHint();
}

void DravonUIPanelCharacterDetails::UpdateScrollHint()
{
    ShowScrollHint(kScrollHintName, kGamepadScrollHint, kPointerScrollHint);
}

void DravonUIPanelCharacterDetails::OnCloseAction(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    // Does nothing when the target is gone or is another kind of object. Closing goes through the
    // virtual Close, so the log lines are removed as well.
    if (auto* panel = dynamic_cast<DravonUIPanelCharacterDetails*>(target))
        panel->Close(nullptr);
}
