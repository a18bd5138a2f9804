// The night set-up's dweller rows: one "CharacterElem" per dweller with five
// role buttons, and the rules that keep the roles consistent (one
// scavenger, no more bed sleepers than beds, a kid sharing its parent's
// bed, weapon guards limited by the ammunition). Every change is written
// into the night selection at once.
#include "core/log/GameConsole.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonStoryBedNames.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonTimelineDayRules.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonNightSelection.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/menus/DravonUIPanelModeSelection.h"
#include "game/ui/panels/DravonUIPanelNightSetup.h"
#include "localization/StringManager.h"
#include "scene/EntityManager.h"
#include "scene/triggers/TriggerEntity.h"
#include "text/FormTags.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIRadioContainer.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace nightsetuprows
{
constexpr const char* kRowRecipe = "CharacterElem";
constexpr const char* kStoryOne = "ZK_Story1";
// Inclusive: on day 3 both sleep buttons are still disabled, and day 4 is the first on which they
// open and the scavenge button takes kStoryScavengeText.
constexpr u32 kStoryOneRestrictedDays = 3;
// Marks a dweller as unfit, removes the backpack from its card and makes its row the child's half
// of the shared bed.
constexpr const char* kKidTag = "Kid";
constexpr const char* kDefectiveTag = "Defective";
// The story's sick character keeps a bed of its own.
constexpr const char* kSickTag = DravonStoryBedNames::kSickChildTag;
// Disables the scavenge button but keeps its usual text, because it is tested before fitness.
constexpr const char* kPreventScavengeTag = "PreventScavenge";
constexpr const char* kPreventGuardingTag = "PreventGuarding";
constexpr const char* kScavengerPreset = "SCAVENGER";
// The state text's font in the two Chinese languages.
constexpr const char* kChineseFont = "Okuda$l.ttf";
constexpr u32 kChineseFontSize = 30;
// A fit dweller's weapon-guard button carries this user value: only those
// follow the ammunition.
constexpr u64 kWeaponGuardAllowed = 1;

// The one place of the shelter where a defective dweller may use a bed.
constexpr const char* kDefectiveBedTrigger = DravonStoryBedNames::kStoryFloorTriggerName;

// Whether a bed of the scene lies inside the defective dweller's trigger.
bool DefectiveMayUseBed(const DravonScene& scene)
{
    // Looked up by name on each call. A scene without this trigger refuses the bed.
    TriggerEntity* trigger = TriggerEntity::From(GetEntityManager().FindEntityByName(kDefectiveBedTrigger));
    if (trigger == nullptr)
        return false;
    DynarraySafe<DravonItemEntity*> beds;
    scene.GetBeds(beds);
    for (DravonItemEntity* bed : beds)
    {
        // One bed inside the trigger is enough. The answer does not say which bed it was, so it
        // opens the button and assigns nothing.
        if (bed != nullptr && trigger->IsInside(*bed))
            return true;
    }
    return false;
}

struct UnfitReason
{
    const char* parameter;
    const char* text;
};
// The order is a priority: CheckFitness stops at the first parameter above zero, so a dweller both
// wounded and sick shows the wounded text.
constexpr UnfitReason kUnfitReasons[] = {
    {"ScavengeDisabled_Wounded", "CharacterParameters/Wounded/StateName"},
    {"ScavengeDisabled_Sick", "CharacterParameters/Sick/StateName"},
    {"ScavengeDisabled_Depressed", "CharacterParameters/Depressed/StateName"},
    {"Drunk", "CharacterParameters/Drunk/StateName"},
};

struct Fitness
{
    // May be true while `reason` is null: a tag makes a dweller unfit without supplying a text.
    bool unfit = false;
    // The text the disabled buttons show; null keeps their own.
    const char* reason = nullptr;
};

// Tests the parameters before the tags, so a drunk kid gets the drunk text while a healthy kid is
// unfit with no reason. An entity for which From gives null counts as fit.
Fitness CheckFitness(DravonGameEntity* dweller)
{
    Fitness fitness;
    DravonItemEntity* item = DravonItemEntity::From(dweller);
    if (item == nullptr)
        return fitness;
    for (const UnfitReason& reason : kUnfitReasons)
    {
        if (item->GetParameterValue(NameString(reason.parameter)) > 0.0f)
        {
            fitness.unfit = true;
            fitness.reason = reason.text;
            return fitness;
        }
    }
    fitness.unfit = item->HasTag(kKidTag) || item->HasTag(kDefectiveTag) || item->HasTag(kSickTag);
    return fitness;
}

bool IsStoryOne()
{
    return GetDravonGlobalState().GetGameSetup().GetTimelineName() == NameString(kStoryOne);
}

// Gives null for a null button, a missing "TEXT" child or a child that is no text element, so
// callers need a single test before they write.
UITextBase* TextOf(UIElement* button)
{
    UIElement* text = button != nullptr ? button->FindElementByName("TEXT") : nullptr;
    return text != nullptr && text->IsUITextBase() ? static_cast<UITextBase*>(text) : nullptr;
}

void SetButtonText(UIElement* button, const char* key, bool female)
{
    if (UITextBase* text = TextOf(button))
    {
        // The form goes in before the key so that it is in place when the text is set. 1 is the
        // feminine form, 0 the masculine.
        text->SetTextFormSecondary(female ? 1u : 0u);
        text->SetLocalizedText(key);
    }
}

// The text of `key` in the current language, as the labels are composed
// from it; the key itself when the language has no text for it.
std::u16string KeyText(const char* key)
{
    const unichar* text =
        g_stringManager != nullptr ? g_stringManager->GetString(key, LanguageID(), true, false) : nullptr;
    // An empty text counts as missing too. The key is then widened character by character, which
    // is correct for plain ASCII keys.
    if (text == nullptr || text[0] == 0)
        return std::u16string(key, key + std::char_traits<char>::length(key));
    return std::u16string(text);
}

// The choice of a row's radio; null without a radio or a choice. The
// radio's choice, not the buttons' own state, is what a selection change
// reads: the radio reports the change before the new button shows as
// selected.
UIElement* SelectedChild(UIElement* radio)
{
    return radio != nullptr && radio->IsUIRadioContainer()
               ? static_cast<UIRadioContainer*>(radio)->GetSelected()
               : nullptr;
}

// The radio has `name` chosen and that button is enabled.
bool Chose(UIElement* radio, const char* name)
{
    // The enabled test matters to the bed and scavenger counts: a row whose radio still points at
    // a disabled button does not count as having chosen it. WriteRoles and CheckWeaponGuards read
    // SelectedChild instead and ignore the enabled state.
    UIElement* chosen = SelectedChild(radio);
    return chosen != nullptr && chosen->GetName() == NameString(name) && chosen->IsEnabledFlag();
}
} // namespace nightsetuprows

// ---- The state list ----

void DravonUIPanelNightSetup::ComposeRowState(DravonItemEntity& dweller, bool female, Dynarray<unichar>& text)
{
    using namespace nightsetuprows;
    static const NameString s_morale("Morale");
    const u32 form = female ? kFormFeminine : kFormMasculine;
    text.Clear();
    for (const DravonItemParameterEntry& parameter : dweller.GetParameters())
    {
        if (!dweller.IsParameterStateShown(parameter.m_name))
            continue;
        // Builds the key from name and level: "Morale" at level 2 gives
        // "CharacterParameters/Morale/Levels/2", or the same with "_f" when the state is
        // fragmented. A longer key than the buffer holds would be cut, not overrun.
        char key[160];
        std::snprintf(key, sizeof(key),
                      parameter.m_fragmentedState ? "CharacterParameters/%s/Levels/%d_f"
                                                  : "CharacterParameters/%s/Levels/%d",
                      parameter.m_name.c_str(), parameter.m_level);
        const unichar* found =
            g_stringManager != nullptr
                ? g_stringManager->GetGenderedString(key, kFormNone, form, LanguageID(), nullptr, true, false)
                : nullptr;
        if (found != nullptr && found[0] != 0)
        {
            // The separator is written before a new text rather than after the last one, so no
            // comma trails. A level without a text is skipped whole and leaves no empty place
            // between commas.
            if (text.Size() > 0)
            {
                text.Add(u',');
                text.Add(u' ');
            }
            for (const unichar* c = found; *c != 0; ++c)
                text.Add(*c);
        }
        // Outside the text test above, so the notes are added even when the level itself has no
        // text.
        dweller.AppendStateNotes(text, parameter.m_name, false);
        if (parameter.m_name == s_morale)
            dweller.AppendMoraleNote(text, parameter.m_name);
    }
    // The terminator comes last: until here Size() above zero means that some text exists, and
    // callers pass the data on as a zero-terminated string. With nothing to show, the list holds
    // just this zero.
    text.Add(0);
}

// ---- Row access ----

i32 DravonUIPanelNightSetup::GetRowCount() const
{
    return m_rows.Size();
}

// Null for an index out of range, a row element that is gone or a row without a radio. The other
// row helpers rely on this, so their callers may pass -1 or an unbuilt row.
UIElement* DravonUIPanelNightSetup::GetRowRadio(i32 row) const
{
    UIElement* element = row >= 0 && row < m_rows.Size() ? m_rows[row].Get() : nullptr;
    return element != nullptr ? element->FindElementByName("radio") : nullptr;
}

UIElement* DravonUIPanelNightSetup::RowButton(i32 row, const char* name) const
{
    UIElement* radio = GetRowRadio(row);
    return radio != nullptr ? radio->FindElementByName(name) : nullptr;
}

// Uses the row number as an index into the night list, so rows and list entries must stay in the
// same order.
DravonGameEntity* DravonUIPanelNightSetup::RowDweller(i32 row) const
{
    if (m_selection == nullptr || row < 0 || row >= m_selection->m_nightList.Size())
        return nullptr;
    return m_selection->m_nightList[row].Dweller;
}

// Does nothing when the row has no radio container. The change is reported through OnRadioChanged
// unless the caller has suppressed the radio's callbacks.
void DravonUIPanelNightSetup::SelectInRow(i32 row, const char* name)
{
    UIElement* radio = GetRowRadio(row);
    if (radio != nullptr && radio->IsUIRadioContainer())
        static_cast<UIRadioContainer*>(radio)->SelectByName(name, true);
}

// Counts the beds open to this dweller, without deducting those already taken. With three beds and
// a sick dweller in the scene, the sick one gets 3 and anybody else, or null, gets 2. With one bed
// the others get 0, which disables their bed button. No running scene also gives 0.
i32 DravonUIPanelNightSetup::UsableBeds(DravonGameEntity* dweller) const
{
    using namespace nightsetuprows;
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return 0;
    i32 beds = scene->GetBedCount();
    bool sickLives = false;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        const DravonGameEntity* other = scene->GetDweller(i);
        if (other != nullptr && other->HasTag(kSickTag))
            sickLives = true;
    }
    if (sickLives && beds >= 1 && (dweller == nullptr || !dweller->HasTag(kSickTag)))
        --beds;
    return beds;
}

// ---- Building ----

void DravonUIPanelNightSetup::BuildCharacterList()
{
    using namespace nightsetuprows;
    // 1.
    UIElement* root = GetRootElement();
    UIElement* layout = root != nullptr ? root->FindElementByName("CharacterListLayout") : nullptr;
    m_characterListLayout = layout;
    if (layout == nullptr)
        return;
    // The old rows and both lists are cleared before the record is tested, so a panel without a
    // record ends up empty instead of showing the previous evening's rows.
    layout->DeleteChildren();
    m_selectionOrder.Clear();
    m_rows.Clear();
    if (m_selection == nullptr)
        return;
    // 2.
    DravonGlobalState& campaign = GetDravonGlobalState();
    const u32 day = campaign.GetCurrentDay();
    // May be null for a day without options, so each use below tests it first.
    const DravonVariousOptionsDef* options =
        campaign.GetGameSetup().FindVariousOptions(static_cast<i32>(day));
    const bool storyOne = IsStoryOne();
    const bool earlyStory = storyOne && day <= kStoryOneRestrictedDays;
    const u32 ammo = m_selection->GetAmmoCount();
    // Stays -1 until a row's scavenge button can be enabled. That first row becomes the default
    // scavenger, and later rows keep the button enabled without selecting it.
    i32 scavengerRow = -1;
    i32 bedsGiven = 0;
    // 3.
    for (i32 i = 0; i < m_selection->m_nightList.Size(); ++i)
    {
        UIElement* row = UIElement::CreateElementFromSubRecipe(layout, kRowRecipe);
        if (row == nullptr)
            continue;
        layout->AddChild(row);
        m_rows[m_rows.Grow(1, true)] = row;
        // The change order starts as the list order, with the first row as the one changed longest
        // ago.
        m_selectionOrder.Add(i);
        DravonGameEntity* dweller = RowDweller(i);
        FillRowCard(*row, dweller);
        DravonPersonalInfo info;
        if (dweller != nullptr)
            dweller->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
        const bool female = !info.m_isMale;
        UIElement* radio = row->FindElementByName("radio");
        if (radio == nullptr)
            continue;
        // The row number travels as user data and returns as `k` in OnRowSelectionChanged.
        radio->AddEventCallback(this, &OnRadioChanged, UIEVENT_ONSELECTIONCHANGED, static_cast<u64>(i));
        radio->SetUserValue(static_cast<u64>(i));
        const Fitness fitness = CheckFitness(dweller);
        const bool sick = dweller != nullptr && dweller->HasTag(kSickTag);
        auto makeSelectable = [&](UIElement* button)
        {
            button->SetEnable(true, true);
            button->AddEventCallback(this, &OnButtonHover, UIEVENT_ONHIGHLIGHT, static_cast<u64>(i));
            button->SetUserValue(static_cast<u64>(i));
        };
        // Replaces the button's text with the reason when there is one. It must therefore run
        // after the normal text has been set, as the scavenge button does below.
        auto disableForFitness = [&](UIElement* button)
        {
            button->SetEnable(false, true);
            if (fitness.reason != nullptr)
                SetButtonText(button, fitness.reason, female);
        };
        bool inBed = false;
        // Scavenge.
        if (UIElement* button = radio->FindElementByName(kScavengeButton))
        {
            // The text is set before the tests so that an unfit dweller's reason can still replace
            // it.
            SetButtonText(button,
                          storyOne && day > kStoryOneRestrictedDays ? kStoryScavengeText : kScavengeText,
                          female);
            if ((dweller != nullptr && dweller->HasTag(kPreventScavengeTag)) || !m_scavengeableLocation)
                button->SetEnable(false, true);
            else if (fitness.unfit)
                disableForFitness(button);
            else if (options != nullptr && options->m_disableScavengeButton)
                button->SetEnable(false, true);
            else
            {
                makeSelectable(button);
                if (scavengerRow < 0)
                {
                    scavengerRow = i;
                    SelectInRow(i, kScavengeButton);
                }
            }
        }
        // Sleep in a bed.
        if (UIElement* button = radio->FindElementByName(kSleepInBedButton))
        {
            const i32 beds = UsableBeds(dweller);
            const DravonScene* scene = GetRunningDravonScene();
            // Concerns defective dwellers alone: they are refused without a running scene or when
            // no bed lies inside their trigger.
            const bool defectiveRefused = dweller != nullptr && dweller->HasTag(kDefectiveTag) &&
                                          (scene == nullptr || !DefectiveMayUseBed(*scene));
            if ((options != nullptr && options->m_disableSleepInBedButton) || earlyStory || beds == 0 ||
                defectiveRefused)
                button->SetEnable(false, true);
            else
            {
                makeSelectable(button);
                // Beds are handed out in list order, passing over the default scavenger. With
                // three beds and five fit dwellers, row 0 scavenges, rows 1 to 3 get beds and row
                // 4 falls through to the floor.
                if (bedsGiven < beds && scavengerRow != i)
                {
                    SelectInRow(i, kSleepInBedButton);
                    ++bedsGiven;
                    inBed = true;
                }
            }
        }
        // Guard with a weapon.
        if (UIElement* button = radio->FindElementByName(kWeaponGuardButton))
        {
            // Cleared first, so a button disabled for fitness, an option or a tag lacks the mark
            // and CheckWeaponGuards will not enable it again.
            button->SetUserValue(0);
            if (fitness.unfit)
                disableForFitness(button);
            else if ((options != nullptr && options->m_disableWeaponGuardButton) || sick ||
                     (dweller != nullptr && dweller->HasTag(kPreventGuardingTag)))
                button->SetEnable(false, true);
            else
            {
                makeSelectable(button);
                // Has to follow makeSelectable, which stores the row number in the same user
                // value. Reversed, the mark would be lost and row 1 alone would pass as marked,
                // because its number happens to be 1.
                button->SetUserValue(kWeaponGuardAllowed);
                // The mark stays although the button is disabled: the lack of ammunition, not the
                // dweller, is the reason.
                if (ammo == 0)
                    button->SetEnable(false, true);
            }
        }
        // Sleep on the floor.
        if (UIElement* button = radio->FindElementByName(kSleepButton))
        {
            if ((options != nullptr && options->m_disableSleepButton) || sick || earlyStory)
                button->SetEnable(false, true);
            else
                makeSelectable(button);
        }
        // Guard.
        if (UIElement* button = radio->FindElementByName(kGuardButton))
        {
            if (fitness.unfit)
                disableForFitness(button);
            else if ((options != nullptr && options->m_disableWeaponGuardButton) || sick ||
                     (dweller != nullptr && dweller->HasTag(kPreventGuardingTag)))
                button->SetEnable(false, true);
            else
                makeSelectable(button);
        }
        if (scavengerRow != i && !inBed)
            SelectInRow(i, kSleepButton);
        // A starting value, written as the floor role even when the radio has a bed or scavenging
        // selected. WriteRoles puts the radio's real choice in its place when a selection change
        // is handled.
        m_selection->SetNightJob(i, kRoleSleep);
    }
    // 4.
    if (layout->IsUILayout())
        static_cast<UILayout*>(layout)->Relayout();
    // Waits until the rows are built because the rule walks all of them, sets each card's preset
    // and stores the scavenger in the record.
    if (scavengerRow >= 0)
        ApplyScavengerRule(scavengerRow);
}

void DravonUIPanelNightSetup::FillRowCard(UIElement& row, DravonGameEntity* dweller)
{
    using namespace nightsetuprows;
    // Without a dweller the card keeps what its recipe put there.
    if (dweller == nullptr)
        return;
    DravonPersonalInfo info;
    dweller->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    if (UIElement* name = row.FindElementByName("CharacterName"); name != nullptr && name->IsUITextBase())
    {
        Dynarray<unichar> text;
        info.AppendDisplayName(text);
        static_cast<UITextBase*>(name)->SetTextUnicharPtr(text.Data);
    }
    if (UIElement* skills = row.FindElementByName("SKILLS"); skills != nullptr && skills->IsUITextBase())
    {
        auto* text = static_cast<UITextBase*>(skills);
        text->SetTextFormSecondary(info.m_isMale ? 0u : 1u);
        text->SetLocalizedText(info.m_skillsTxt.c_str());
    }
    DravonItemEntity* item = DravonItemEntity::From(dweller);
    if (UIElement* slots = row.FindElementByName("TOTAL_SLOTS"); slots != nullptr && slots->IsUITextBase())
    {
        const i32 count = item != nullptr ? item->GetEquipmentContainer().m_slotCount : 0;
        char text[16];
        // A missing item or a negative slot count is shown as 0.
        std::snprintf(text, sizeof(text), "%u", static_cast<u32>(count > 0 ? count : 0));
        static_cast<UITextBase*>(slots)->SetText(text);
    }
    if (dweller->HasTag(kKidTag))
    {
        if (UIElement* backpack = row.FindElementByName("BACKPACK"))
            backpack->Delete();
    }
    if (item != nullptr)
    {
        Dynarray<unichar> state;
        ComposeRowState(*item, !info.m_isMale, state);
        if (UIElement* text = row.FindElementByName("STATE"); text != nullptr && text->IsUITextBase())
        {
            auto* stateText = static_cast<UITextBase*>(text);
            // The font is switched before the text is set. Other languages keep the recipe's font.
            if (g_stringManager != nullptr &&
                DravonUIPanelModeSelection::IsChineseLanguage(g_stringManager->GetCurrentLanguage()))
                stateText->SetFont(kChineseFont, kChineseFontSize);
            stateText->SetTextUnicharPtr(state.Data);
        }
        // One property shared by all rows, so after building it holds the state list of the row
        // filled last.
        GetUIProperties().SetTextUnicharPtr(NameString("SelectedEntity_StateList"), state.Data);
    }
    if (UIElement* portrait = row.FindElementByName("CharacterPortrait");
        portrait != nullptr && portrait->IsUIPicture() && !info.m_portraitTextureName.IsEmpty())
    {
        auto* picture = static_cast<UIPicture*>(portrait);
        picture->SetTexture(info.m_portraitTextureName.c_str(), 0);
        picture->SetTextureTileVec(info.GetPortraitTextureTileData());
    }
}

// ---- Selection changes ----

void DravonUIPanelNightSetup::OnRadioChanged(SafePointerRoot* target, UIEventInfo* info)
{
    // The cast gives null for a null target or one of another type, and the event is then dropped.
    auto* panel = dynamic_cast<DravonUIPanelNightSetup*>(target);
    if (panel != nullptr && info != nullptr)
        panel->OnRowSelectionChanged(static_cast<i32>(info->userData));
}

// Handles one changed row in a fixed order. The scavenger rule comes first because it can quietly
// move another row into a bed, which the bed labels must then reflect. Weapon guards follow, and
// the roles are written last so that the record matches the final choices.
void DravonUIPanelNightSetup::OnRowSelectionChanged(i32 k)
{
    // 1.
    for (i32 i = 0; i < m_selectionOrder.Size(); ++i)
    {
        if (m_selectionOrder[i] == k)
        {
            m_selectionOrder.RemoveAt(i);
            break;
        }
    }
    // Together with the removal above, this keeps each row in the list once, ordered from the
    // oldest change to the newest. Changing row 1 in 0, 1, 2, 3 gives 0, 2, 3, 1. RelabelBeds
    // depends on this order to decide who loses a bed.
    m_selectionOrder.Add(k);
    // 2.
    ApplyScavengerRule(k);
    RelabelBeds(k);
    CheckWeaponGuards(k);
    WriteRoles();
}

void DravonUIPanelNightSetup::ApplyScavengerRule(i32 k)
{
    using namespace nightsetuprows;
    // 1.
    const i32 rows = m_rows.Size();
    const DravonScene* scene = GetRunningDravonScene();
    const i32 beds = scene != nullptr ? scene->GetBedCount() : 0;
    i32 inBed = 0;
    for (i32 i = 0; i < rows; ++i)
        inBed += Chose(GetRowRadio(i), kSleepInBedButton) ? 1 : 0;
    // 2. At most one scavenger: the others go to a free bed or the floor,
    // quietly.
    if (Chose(GetRowRadio(k), kScavengeButton))
    {
        for (i32 i = 0; i < rows; ++i)
        {
            // Reads the plain choice rather than Chose, so a row holding a disabled scavenge
            // button is moved as well.
            UIElement* chosen = SelectedChild(GetRowRadio(i));
            if (i == k || chosen == nullptr || chosen->GetName() != NameString(kScavengeButton))
                continue;
            UIElement* radio = GetRowRadio(i);
            UIElement* bed = RowButton(i, kSleepInBedButton);
            // The running count decides each move. With two beds and one taken, the first
            // displaced scavenger gets the second bed and another one would go to the floor.
            const bool toBed = inBed < beds && bed != nullptr && bed->IsEnabledFlag();
            // Without this, the move would call OnRowSelectionChanged for row `i`, make it the
            // newest in the change order and start the rules again in the middle of this loop.
            radio->SetSuppressCallbacks(true);
            SelectInRow(i, toBed ? kSleepInBedButton : kSleepButton);
            radio->SetSuppressCallbacks(false);
            inBed += toBed ? 1 : 0;
        }
    }
    // 3.
    i32 scavenger = -1;
    // Searched afresh because `k` may have changed to something other than scavenging, in which
    // case another row, or none, is the scavenger.
    for (i32 i = 0; i < rows; ++i)
    {
        if (Chose(GetRowRadio(i), kScavengeButton))
            scavenger = i;
    }
    for (i32 i = 0; i < rows; ++i)
    {
        UIElement* row = m_rows[i].Get();
        UIElement* card = row != nullptr ? row->FindElementByName("CHARACTER") : nullptr;
        if (card == nullptr)
            continue;
        // The scavenger's card gets its preset. Each other card is reset through a null preset,
        // which clears the look from a previous scavenger.
        if (i == scavenger)
            card->ApplyRecipePreset(kScavengerPreset, true, 0.0f, 0, 0, true, true);
        else
            card->ApplyRecipePreset(nullptr, true, 0.0f, UIACTIONFLAG_RESETIFNOPRESET, 0, true, true);
    }
    // -1 is passed on when nobody scavenges.
    if (m_selection != nullptr)
        m_selection->SelectScavengerByIndex(scavenger);
    // 4.
    UpdateCloseButtons();
}

// Finds the kid and parent rows, counts the beds in use and then either sends one sleeper to the
// floor or rewrites the bed labels. It does not do both in one call: the eviction starts a nested
// change that does the labelling.
void DravonUIPanelNightSetup::RelabelBeds(i32 k)
{
    using namespace nightsetuprows;
    // 1.
    WriteRoles();
    const DravonScene* scene = GetRunningDravonScene();
    const i32 rows = m_rows.Size();
    i32 kidRow = -1;
    i32 parentRow = -1;
    // Null when no child is alive. No parent row is then found, and the pair rules below stay off.
    const DravonGameEntity* child = scene != nullptr ? scene->GetAliveChild() : nullptr;
    for (i32 i = 0; i < rows; ++i)
    {
        DravonGameEntity* dweller = RowDweller(i);
        if (dweller == nullptr)
            continue;
        if (dweller->HasTag(kKidTag))
            kidRow = i;
        else if (child != nullptr)
        {
            DravonPersonalInfo info;
            dweller->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
            // The null test keeps a dweller without a child from being matched by an empty
            // identifier.
            if (!info.m_childGUID.IsNull() && info.m_childGUID == child->GetGUID())
                parentRow = i;
        }
    }
    // 2.
    i32 beds = 0;
    i32 inBed = 0;
    for (i32 i = 0; i < rows; ++i)
    {
        UIElement* bed = RowButton(i, kSleepInBedButton);
        // Despite its name this counts rows that have a bed button, not the scene's beds. It
        // limits the search for a sleeper to evict; `usable` holds the number of beds.
        beds += bed != nullptr ? 1 : 0;
        inBed += Chose(GetRowRadio(i), kSleepInBedButton) ? 1 : 0;
    }
    const bool kidInBed = kidRow >= 0 && Chose(GetRowRadio(kidRow), kSleepInBedButton);
    const bool parentInBed = parentRow >= 0 && Chose(GetRowRadio(parentRow), kSleepInBedButton);
    // Kid and parent in bed together take one bed: three sleepers including the pair count as 2
    // and fit into two beds.
    if (kidInBed && parentInBed)
        --inBed;
    // 3. Too many in bed: the least recently changed sleeper (not the row
    // just changed) goes to the floor; that change relabels everything.
    const i32 usable = scene != nullptr ? scene->GetBedCount() : 0;
    if (inBed > usable)
    {
        for (i32 walked = 0; walked < m_selectionOrder.Size() && walked < beds; ++walked)
        {
            const i32 row = m_selectionOrder[walked];
            // `k` is passed over so that the choice just made wins and an older sleeper gives way.
            if (row != k && Chose(GetRowRadio(row), kSleepInBedButton))
            {
                SelectInRow(row, kSleepButton);
                // The selection above reports its own change, which runs the whole sequence again.
                // Continuing here would label from counts that are now out of date.
                return;
            }
        }
    }
    // 4.
    const std::u16string own = KeyText(kSleepInBedText);
    i32 kidOrder = -1;
    i32 parentOrder = -1;
    for (i32 i = 0; i < m_selectionOrder.Size(); ++i)
    {
        kidOrder = m_selectionOrder[i] == kidRow ? i : kidOrder;
        parentOrder = m_selectionOrder[i] == parentRow ? i : parentOrder;
    }
    // Whichever of the pair changed last counts as the one who joined the other, and that row gets
    // the shared-bed text.
    const bool kidLater = kidOrder > parentOrder;
    // Bed numbers follow the change order, not the row order, so a row's number can change when
    // another row does.
    i32 slot = 0;
    i32 sharedSlot = -1;
    for (i32 i = 0; i < m_selectionOrder.Size(); ++i)
    {
        const i32 row = m_selectionOrder[i];
        UIElement* bed = RowButton(row, kSleepInBedButton);
        UITextBase* label = TextOf(bed);
        if (label == nullptr)
            continue;
        const bool pair = (row == kidRow || row == parentRow) && kidRow >= 0 && parentRow >= 0;
        // A row not in bed gets no number. If its kid or parent is in bed, the label offers
        // sharing instead of a bed of its own.
        if (!Chose(GetRowRadio(row), kSleepInBedButton))
        {
            std::u16string text = own;
            if (row == kidRow && parentInBed)
                text = KeyText(kSleepWithParentText);
            else if (row == parentRow && kidInBed)
                text = KeyText(kSleepWithChildText);
            label->SetTextUnicharPtr(text.c_str());
            continue;
        }
        i32 number = slot;
        std::u16string text = own;
        if (pair && kidInBed && parentInBed)
        {
            if (sharedSlot < 0)
            {
                // The first of the pair reached takes the number, and the second reuses it without
                // advancing `slot`. With three beds and the order other adult, parent, kid, the
                // labels end in [1/3], [2/3] and [2/3].
                sharedSlot = slot++;
            }
            number = sharedSlot;
            // True for the kid when the kid changed later and for the parent when the parent did.
            // The other one keeps the plain bed text.
            const bool later = (row == kidRow) == kidLater;
            if (later)
                text = KeyText(row == kidRow ? kSleepWithParentText : kSleepWithChildText);
        }
        else
            ++slot;
        char suffix[32];
        const int length = std::snprintf(suffix, sizeof(suffix), " [%u/%u]", static_cast<u32>(number + 1),
                                         static_cast<u32>(usable));
        // snprintf returns the length it wanted, or a negative value on failure, so the count is
        // clamped to 0 through 31 before the characters are widened and appended.
        text.append(suffix, suffix + std::max(0, std::min(length, static_cast<int>(sizeof(suffix)) - 1)));
        label->SetTextUnicharPtr(text.c_str());
    }
}

// Treats each selected weapon guard as using one unit of ammunition and opens or closes the
// remaining marked buttons accordingly. With no ammunition it changes nothing, so the buttons
// disabled while building stay disabled.
void DravonUIPanelNightSetup::CheckWeaponGuards(i32 k)
{
    using namespace nightsetuprows;
    if (m_selection == nullptr)
        return;
    const i32 total = static_cast<i32>(m_selection->GetAmmoCount());
    if (total <= 0)
        return;
    const i32 rows = m_rows.Size();
    i32 guards = 0;
    for (i32 i = 0; i < rows; ++i)
    {
        UIElement* chosen = SelectedChild(GetRowRadio(i));
        guards += chosen != nullptr && chosen->GetName() == NameString(kWeaponGuardButton) ? 1 : 0;
    }
    // With two units and two guards the rest is 0, and the marked buttons not selected are
    // disabled. When one guard changes role the rest is 1, and they are enabled again.
    const i32 remaining = total - guards;
    for (i32 i = 0; i < rows; ++i)
    {
        UIElement* button = RowButton(i, kWeaponGuardButton);
        // Skips the buttons that were disabled because of the dweller or the day's options;
        // ammunition must not open those.
        if (button == nullptr || button->GetUserValue() != kWeaponGuardAllowed)
            continue;
        UIElement* chosen = SelectedChild(GetRowRadio(i));
        const bool selected = chosen == button;
        // A selected button is exempt, so using the last unit does not disable the guard who took
        // it.
        if (!selected && remaining <= 0)
            button->SetEnable(false, true);
        else if (i == k && selected && !button->IsEnabledFlag())
            SelectInRow(i, kSleepButton);
        else if (remaining > 0)
            button->SetEnable(true, true);
    }
}

// Copies each radio's choice into the night record. It can be repeated freely, as the guard count
// starts again from zero and each job is overwritten.
void DravonUIPanelNightSetup::WriteRoles()
{
    using namespace nightsetuprows;
    if (m_selection == nullptr)
        return;
    m_selection->m_guardCount = 0;
    // Limits the walk to indices valid in both lists.
    const i32 rows = std::min(m_rows.Size(), m_selection->m_nightList.Size());
    for (i32 i = 0; i < rows; ++i)
    {
        UIElement* radio = GetRowRadio(i);
        if (radio == nullptr)
            continue;
        UIElement* chosen = SelectedChild(radio);
        const NameString name = chosen != nullptr ? chosen->GetName() : NameString();
        i32 role = -1;
        if (name == NameString(kSleepButton))
            role = kRoleSleep;
        else if (name == NameString(kSleepInBedButton))
            role = kRoleSleepInBed;
        else if (name == NameString(kGuardButton))
            role = kRoleGuard;
        else if (name == NameString(kWeaponGuardButton))
            role = kRoleWeaponGuard;
        else if (name == NameString(kScavengeButton))
            role = kRoleScavenge;
        // Also reached when the radio has no choice, with an empty name in the message. The row's
        // earlier job then stays in the record.
        if (role < 0)
        {
            GameConsole::PrintErrorMessage(kChannelGeneral,
                                           "[DravonUIPanelNightSetup] Unsuported button name: \"%s\"",
                                           name.IsEmpty() ? "" : name.c_str());
            continue;
        }
        m_selection->SetNightJob(i, role);
        // Counts kRoleGuard alone; a weapon guard does not add to it.
        if (role == kRoleGuard)
            ++m_selection->m_guardCount;
    }
}
