// The selector's pins: which scenarios a board shows, each one's button on
// its pin, its photograph and names line, and how available it is to the
// player's complication tier.
#include "game/ui/menus/DravonUIPanelScenarioSelector.h"

#include "app/game/Game.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/config/DravonInitialDwellerSet.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "input/InputKeys.h"
#include "localization/StringManager.h"
#include "resources/templates/TemplateManager.h"
#include "text/LanguageID.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"

#include <cstdio>

namespace ScenarioSelectorPins
{
// Room for "PIN_<n>".
constexpr size_t kPinNameSize = 32;
// The name under which ShowPlaythrough hands the day number to the localised days text.
constexpr const char* kDaysReplacement = "DayOfWar";

// The localised name of a dweller template's personality, or null when it
// has none or the string table lacks it.
const unichar* PersonalityName(const NameString& templateName)
{
    const DravonGameEntityTemplate* entity =
        DravonGameEntityTemplate::Of(GetTemplateManager().GetTemplate(templateName.c_str(), true));
    if (entity == nullptr || g_stringManager == nullptr)
        return nullptr;
    // The first personality component decides; later ones are not looked at.
    for (const DravonComponentConfig* component : entity->GetComponents())
    {
        const auto* personality = dynamic_cast<const DravonPersonalityComponentConfig*>(component);
        if (personality == nullptr)
            continue;
        return g_stringManager->GetString(CharacterNameKey(personality->m_name).c_str(), LanguageID(), true,
                                          false);
    }
    return nullptr;
}

bool IsGamepadMode()
{
    return GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
}
} // namespace ScenarioSelectorPins

// Templates without a name are skipped, and the separator goes in only when the line already holds
// a name. Three dwellers of whom the second has no personality give "A, C", with no stray comma. A
// null set gives an empty line.
std::u16string DravonUIPanelScenarioSelector::BuildNamesLine(const DravonInitialDwellerSet* dwellers)
{
    std::u16string line;
    if (dwellers == nullptr)
        return line;
    for (const NameString& templateName : dwellers->m_dwellerTemplates)
    {
        const unichar* name = ScenarioSelectorPins::PersonalityName(templateName);
        if (name == nullptr)
            continue;
        if (!line.empty())
            line += kNamesSeparator;
        line += reinterpret_cast<const char16_t*>(name);
    }
    return line;
}

// The range is half open. With 20 scenarios of which 12 are classic, the classic board gets 0 to
// 11 and the episode board 12 to 19. A classic count of 0 gives both boards the whole list. A
// count above the list's size is cut to it, which leaves the episode board empty.
void DravonUIPanelScenarioSelector::GetScenarioRange(i32& first, i32& end) const
{
    const DravonScenariosConfig& config = GetDravonScenariosConfig();
    const i32 count = config.m_scenarios.Size();
    const i32 classic = config.m_classicScenariosCount;
    if (classic <= 0)
    {
        first = 0;
        end = count;
    }
    else if (m_mode == kModeEpisodes)
    {
        first = classic < count ? classic : count;
        end = count;
    }
    else
    {
        first = 0;
        end = classic < count ? classic : count;
    }
}

void DravonUIPanelScenarioSelector::FillScenarioList()
{
    UIElement* root = GetRootElement();
    UIElement* pins = menupanels::Find(root, m_mode == kModeEpisodes ? kPinsParentEpisodes : kPinsParent);
    if (pins == nullptr)
        return;
    // The old pins go first, with the buttons hung on them, so reopening the board does not pile
    // up a second set.
    pins->DeleteChildren();
    const DravonGamerProfile* profile = GetLoggedInDravonProfile();
    // Without a logged-in profile the board is filled as for tier 0.
    const i32 tier = profile != nullptr ? profile->GetComplicationTier() : 0;
    i32 first = 0;
    i32 end = 0;
    GetScenarioRange(first, end);
    for (i32 i = first; i < end; ++i)
        AddScenarioButton(*pins, i, first, tier);
}

// Builds the button, then its pin, and joins them only near the end. Until then the button has no
// parent, so each early return after its creation must release it. A failure costs this one
// scenario its place; the loop in FillScenarioList goes on with the next.
UIElement* DravonUIPanelScenarioSelector::AddScenarioButton(UIElement& pins, i32 index, i32 first, i32 tier)
{
    const DravonScenariosConfig& config = GetDravonScenariosConfig();
    const DravonScenarioDef& scenario = config.m_scenarios[index];
    const bool episodes = m_mode == kModeEpisodes;
    std::u16string names;
    if (!episodes)
        names = BuildNamesLine(config.FindDwellerSet(scenario.m_dwellerSetName));

    UIElement* button = UIElement::CreateElementFromSubRecipe(
        GetRootElement(), episodes ? kButtonTemplateEpisodes : kButtonTemplate);
    if (button == nullptr)
        return nullptr;
    if (!button->IsUIButton())
    {
        button->Release();
        return nullptr;
    }
    char pinName[ScenarioSelectorPins::kPinNameSize];
    // Pins are numbered from 0 on each board: with the range starting at 12, scenario 14 hangs on
    // "PIN_2".
    std::snprintf(pinName, sizeof(pinName), kPinNameFormat, index - first);
    UIElement* pin = UIElement::CreateElementFromSubRecipe(&pins, pinName);
    if (pin == nullptr)
    {
        button->Release();
        return nullptr;
    }
    pins.AddChild(pin);
    // The template's own position is dropped, so the button sits at the origin of its pin.
    button->SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));

    UIElement* photo = button->FindElementByName(kPhotoName);
    if (photo != nullptr && photo->IsUIPicture())
    {
        auto* picture = static_cast<UIPicture*>(photo);
        picture->SetTexture(scenario.m_textureName.c_str());
        picture->SetTextureTileVec(scenario.m_textureTileData);
    }
    UIElement* namesLine = button->FindElementByName(kNamesName);
    if (namesLine != nullptr && namesLine->IsUITextBase())
    {
        auto* text = static_cast<UITextBase*>(namesLine);
        if (episodes)
        {
            // An episode without a title keeps the text its template came with.
            if (!scenario.m_titleText.IsEmpty())
                text->SetLocalizedText(scenario.m_titleText.c_str());
        }
        else
        {
            text->SetTextUnicharPtr(reinterpret_cast<const unichar*>(names.c_str()));
        }
    }

    // Must come before the badge test below, which reads the enabled flag that this call may
    // clear.
    ApplyAvailability(*button, scenario, tier);
    pin->AddChild(button);

    // Scenario 0 is on the episode board only when the classic count is 0, so otherwise that board
    // sets no first focus here. The focus is given only in gamepad mode.
    const bool focusFirst = !episodes || config.m_classicScenariosCount == 0;
    if (index == 0 && focusFirst && ScenarioSelectorPins::IsGamepadMode())
        GetGame().GetUIScreenStack().SetFocusedElement(button);
    if (button->IsEnabledFlag() && scenario.m_name.Equals(kAlwaysAvailableScenario))
        menupanels::SetVisible(button->FindElementByName(kBadgeName), true);
    // The user data is the index in the whole configuration, not the pin's number, because
    // OnScenarioChosen looks it up in the full list.
    button->AddEventCallbackToSelf(this, &OnScenarioButton, UIEVENT_ACTION, static_cast<u64>(index), false);
    return button;
}

// For a player of tier 2, a scenario requiring 1 or 2 is available, one requiring 3 is shown
// disabled with the stamp, and one requiring 4 is hidden. The always available scenario takes the
// first branch whatever it requires.
void DravonUIPanelScenarioSelector::ApplyAvailability(UIElement& button, const DravonScenarioDef& scenario,
                                                      i32 tier)
{
    const i32 required = scenario.m_complicationTier;
    if (tier >= required || scenario.m_name.Equals(kAlwaysAvailableScenario))
    {
        const DravonGamerProfile* profile = GetLoggedInDravonProfile();
        // Without a profile there is no game log to ask, so the button stays available with its
        // plain look.
        if (profile == nullptr)
            return;
        const DravonPlaythroughInfo* playthrough = profile->GetGameLog().FindBestPlaythrough(scenario.m_name);
        // A best playthrough that is not finished counts like none: it gets no result look and
        // does not keep "NEW" away.
        const bool finished = playthrough != nullptr && playthrough->m_finished;
        if (finished)
            ShowPlaythrough(button, *playthrough);
        // Tier 0 marks nothing new: every scenario there is.
        if (tier != 0 && tier == required && !finished)
            menupanels::ApplyPreset(&button, kNewPreset, menupanels::kPlainPresetFlags);
        return;
    }
    // Widened first: a tier at the top of the range has no next one.
    if (static_cast<i64>(required) == static_cast<i64>(tier) + 1)
    {
        button.SetEnable(false);
        // The stamp goes on a child of the button, unlike the other looks, which are applied to
        // the button itself.
        menupanels::ApplyPreset(button.FindElementByName(kPresetParentName), kStampPreset,
                                menupanels::kPlainPresetFlags);
        return;
    }
    menupanels::SetVisible(&button, false);
}

void DravonUIPanelScenarioSelector::ShowPlaythrough(UIElement& button,
                                                    const DravonPlaythroughInfo& playthrough)
{
    // Survival wins: the day count is filled in only for a finished run that did not survive.
    if (playthrough.m_survivedTheWar)
    {
        menupanels::ApplyPreset(&button, kSurvivedPreset, menupanels::kPlainPresetFlags);
        return;
    }
    UIElement* days = button.FindElementByName(kDaysTextName);
    if (days != nullptr && days->IsUITextBase())
    {
        auto* text = static_cast<UITextBase*>(days);
        // The key the recipe gave it, copied: showing it keys the text anew.
        const NameString key = text->GetTextKey();
        StringReplacementContainer replacements;
        // The number shown is one above the stored count, so a run with 0 days survived reads as
        // day 1 and one with 41 as day 42.
        replacements.Add(ScenarioSelectorPins::kDaysReplacement,
                         static_cast<int>(playthrough.m_daysSurvived + 1u));
        // The replacements are attached before the text is set again, so the day number is there
        // when the key is shown.
        text->SetReplacementContainer(&replacements);
        text->SetLocalizedText(key.c_str());
    }
    menupanels::ApplyPreset(&button, kDaysPreset, menupanels::kPlainPresetFlags);
}

void DravonUIPanelScenarioSelector::OnScenarioButton(SafePointerRoot* target, UIEventInfo* info)
{
    auto* selector = dynamic_cast<DravonUIPanelScenarioSelector*>(target);
    // The index is not checked here. OnScenarioChosen turns one outside the list into an empty
    // name, which starts a random scenario.
    if (selector != nullptr && info != nullptr)
        selector->OnScenarioChosen(static_cast<i32>(info->userData));
}
