// The day counter and what follows it (calendar, texts, HUD), the shelter's
// end-of-day statistics, the campaign-wide item modifiers, the
// headquarters mark, the timeline's location sequences and the layer
// visibility list.
#include "game/shelter/DravonGlobalState.h"

#include "app/config/LUAConfigHelper.h"
#include "core/log/GameConsole.h"
#include "core/text/TextBuffer.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonShelterItemParameterModifier.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDiaryHUDMessages.h"
#include "game/ui/panels/DravonHeadquartersUI.h"
#include "scene/EntityManager.h"
#include "scene/layers/EntityLayerSystem.h"
#include "text/DefaultReplacementContainer.h"
#include "text/LanguageService.h"
#include "text/LanguageTable.h"
#include "text/StringReplacementContainer.h"
#include "ui/UIProperties.h"

#include <cstdio>

namespace
{
// The languages whose day caption is one text with the number inside it
// ("UI/DayNumber") rather than a caption beside the number.
bool DayCaptionIsNumberedText(const LanguageID& language)
{
    // A name the language table lacks is passed over, so its language falls to the plain caption
    // with the number beside it.
    for (const char* name : {"Ancient", "Chinese", "Japanese", "Korean"})
    {
        const LanguageInfo* info = LanguageTable::FindLanguageInfoByName(name);
        if (info != nullptr && info->GUID == language)
            return true;
    }
    return false;
}

// The day's share of the daytime at which a memory hole lets the day begin:
// 0 without a custom hour, and when the main parameters give the daytime no
// length (they are expected to keep the two hours apart).
float DayStartProgress(const DravonTimelineMemoryHoleDef* memoryHole)
{
    if (memoryHole == nullptr || memoryHole->m_customStartHour < 0)
        return 0.0f;
    const DravonMainParams& params = GetDravonMainParams();
    const i64 length = static_cast<i64>(params.m_dayEndHour) - static_cast<i64>(params.m_dayBeginHour);
    if (length == 0)
        return 0.0f;
    // For a day from 8 to 20 and a start at 14, length is 12 and passed is 6, giving 0.5. A start
    // at 5 gives -3 / 12 = -0.25, which the last line raises to 0.
    const i64 passed = static_cast<i64>(memoryHole->m_customStartHour) - static_cast<i64>(params.m_dayBeginHour);
    const float progress = static_cast<float>(passed) / static_cast<float>(length);
    return progress > 0.0f ? progress : 0.0f;
}

// Adds to the present value rather than setting it, so a later call with the negated amount can
// take the change back. Dependencies are solved right after the write, so that they follow the new
// value.
void DayChangeParameterBy(DravonItemEntity& entity, const NameString& parameter, float amount)
{
    entity.SetParameterValue(parameter, entity.GetParameterValue(parameter) + amount);
    entity.SolveParameterDependency(false);
}
} // namespace

// A negative day steps the counter on by one, zero or more sets it: from day 4, -1 gives 5 and 0
// gives 0. The rest publishes m_currentDay, so the counter has to be settled before anything
// below.
void DravonGlobalState::SetCurrentDay(i32 day)
{
    if (day < 0)
        m_currentDay += 1;
    else
        m_currentDay = static_cast<u32>(day);

    DravonCurrentDateTime& calendar = GetDravonCurrentDateTime();
    calendar.SetDayOfWar(m_currentDay);
    calendar.m_day = true;
    calendar.m_lengthInSeconds = GetDravonMainParams().m_dayDurationInSeconds;
    // Reads m_currentMemoryHole, so the memory hole must be set before this call for its custom
    // hour to count.
    calendar.SetProgress(DayStartProgress(m_currentMemoryHole));

    // Registered ahead of the diary messages and the HUD, so that a text filled in with DayOfWar
    // from here on shows the new day.
    GetDefaultReplacementContainer().Add("DayOfWar", static_cast<int>(m_currentDay));

    // The diary in order for the new day, then the story messages kept for
    // this morning.
    GetDravonDiary().SortEntries();
    GetDravonDiary().ShowNextMorningHUDMessages();

    static const NameString s_dayOfWarProperty("GameFlowMessage_DayOfWar");
    static const NameString s_dayProperty("GameFlowMessage_Day");
    UIProperties& hud = GetUIProperties();
    if (!DayCaptionIsNumberedText(LUAConfigHelper::GetInstance().GetLanguage()))
    {
        hud.SetInt(s_dayOfWarProperty.c_str(), static_cast<i32>(m_currentDay));
        hud.SetTextLocalizedWithReplacements(s_dayProperty, "UI/Day");
        return;
    }
    // The number goes inside the caption; the number's own field stays empty.
    LanguageService* language = GetLanguageService();
    const unichar* caption = language != nullptr ? language->GetString("UI/DayNumber", LanguageID(), true, true) : nullptr;
    DynarraySafe<StringReplacementEntry> replacements;
    char number[16];
    // The largest 32-bit day, 4294967295, takes 10 digits and a terminator, 11 of the 16
    // characters.
    std::snprintf(number, sizeof(number), "%u", static_cast<unsigned>(m_currentDay));
    replacements.Add(StringReplacementEntry(NameString("Day"), NameString(number)));
    Dynarray<unichar> text;
    if (caption != nullptr)
        AppendTextWithReplacements(text, caption, replacements);
    // The property is given a bare pointer, so the text must end in a zero. With no caption found
    // this is the sole element, and Data points to an empty text.
    text.Add(static_cast<unichar>(0));
    hud.SetTextUnicharPtr(s_dayProperty, text.Data);
    hud.SetText(s_dayOfWarProperty, "");
}

// Averages Wounded plus Sick over the dwellers in the scene, so a higher value means a worse
// state. Two dwellers with 3 + 1 and 0 + 0 give 4 / 2 = 2. Without a scene or a usable dweller the
// result is 0, which replaces the last stored value.
void DravonGlobalState::UpdateOverallState()
{
    static const NameString s_wounded("Wounded");
    static const NameString s_sick("Sick");
    float sum = 0.0f;
    i32 count = 0;
    if (const DravonScene* scene = GetRunningDravonScene())
    {
        for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
        {
            const DravonItemEntity* dweller = DravonItemEntity::From(scene->GetDweller(i));
            if (dweller == nullptr)
                continue;
            i32 wounded = 0;
            i32 sick = 0;
            dweller->GetParameterValue(s_wounded, &wounded);
            dweller->GetParameterValue(s_sick, &sick);
            sum += static_cast<float>(wounded + sick);
            ++count;
        }
    }
    m_lastDayOverallState = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    GameConsole::PrintMessage(0, 0, "SHELTER OVERALL STATE = [%f]", static_cast<double>(m_lastDayOverallState));
}

// Compares each dweller's Depressed value with the one kept at day begin: rises of 2 and 0 average
// to 1, and a negative result means depression fell. Nothing is stored, so m_averageDepression is
// left to the caller.
float DravonGlobalState::GetAverageDepressionChange() const
{
    static const NameString s_depressed("Depressed");
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return 0.0f;
    float sum = 0.0f;
    i32 count = 0;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        const DravonItemEntity* dweller = DravonItemEntity::From(scene->GetDweller(i));
        if (dweller == nullptr)
            continue;
        sum += dweller->GetParameterValue(s_depressed) - dweller->GetParameterOnDayBegin(s_depressed);
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

void DravonGlobalState::UpdateHeadquartersNewEntry()
{
    // Set before the scene check, so the flag is up to date even with no scene running, and before
    // the menus are refreshed, so that a menu reading it gets the new value.
    m_headquartersHasNewEntry = DravonHeadquartersUI::HasNewEntries();
    GameConsole::PrintMessage(0, 0, "Calculating if headquarters has a new entry: %s",
                              m_headquartersHasNewEntry ? "true" : "false");
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    static const NameString s_headquartersItemTag("HeadquartersItem");
    DynarraySafe<DravonItemEntity*> items;
    scene->GetItemsWithTag(s_headquartersItemTag, items);
    for (DravonItemEntity* item : items)
    {
        if (item != nullptr)
            item->RefreshContextMenu(true, true);
    }
}

// Records the item's name for characters handled later by ApplyConstantModifiers, then applies its
// constant modifiers to the running scene at once, provided that scene is initialised. No earlier
// entry is looked for: a name added twice is applied twice.
void DravonGlobalState::AddConstantGlobalItemModifier(const NameString& itemName)
{
    m_constantGlobalItemModifiers.Add(itemName);
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr || !scene->IsInitialised())
        return;
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(itemName);
    if (definition == nullptr)
        return;
    for (const DravonShelterItemParameterModifier& modifier : definition->m_paramModifiers)
    {
        if (modifier.m_parameterType != DravonShelterItemParameterModifier::kTypeConstant)
            continue;
        // By index and asked anew: a parameter handler may change the list.
        for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
        {
            if (DravonItemEntity* dweller = DravonItemEntity::From(scene->GetDweller(i)))
                DayChangeParameterBy(*dweller, modifier.m_parameterName, modifier.m_value);
        }
        DravonItemEntity* home = DravonItemEntity::From(scene->GetHomeEntity());
        if (home == nullptr)
            continue;
        // The home must change before the events go out, because the rewrite passes on its
        // parameters; sent earlier, it would work from the old value.
        DayChangeParameterBy(*home, modifier.m_parameterName, modifier.m_value);
        // The home rewrites the shelter's parameters of each dweller.
        for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
        {
            DravonGameEntity* dweller = scene->GetDweller(i);
            if (dweller != nullptr)
                home->SendGameEvent(DRAVON_EVENT_REWRITESHELTERPARAMS, dweller, true);
        }
    }
}

// Applies the recorded modifiers to one character, or takes them back: a value of 5 adds 5, and
// with remove set adds -5. Nothing remembers whether they were applied, so a removal must match an
// earlier application. The home is not touched here.
void DravonGlobalState::ApplyConstantModifiers(DravonGameEntity* character, bool remove)
{
    // Recorded: the scene's start-up and the day flow are checked for when
    // they call it.
    RecordGameSystemCall("DravonGlobalState::ApplyConstantModifiers");
    DravonItemEntity* entity = DravonItemEntity::From(character);
    if (entity == nullptr)
        return;
    DravonItemConfig& items = GetDravonItemConfig();
    for (const NameString& name : m_constantGlobalItemModifiers)
    {
        const DravonItemElementConfig* definition = items.FindEntry(name);
        if (definition == nullptr)
            continue;
        for (const DravonShelterItemParameterModifier& modifier : definition->m_paramModifiers)
        {
            if (modifier.m_parameterType == DravonShelterItemParameterModifier::kTypeConstant)
                DayChangeParameterBy(*entity, modifier.m_parameterName, remove ? -modifier.m_value : modifier.m_value);
        }
    }
}

// The earliest playable entry wins. The pointer refers into m_levelSequences, so it must not be
// kept across a change to that list.
const DravonLevelSequencesDef* DravonGlobalState::FindActiveLevelSequence() const
{
    for (const DravonLevelSequencesDef& sequence : m_levelSequences)
    {
        if (sequence.CanPlay())
            return &sequence;
    }
    return nullptr;
}

// New sequences go to the end, behind those already listed, which therefore keep precedence in
// FindActiveLevelSequence.
void DravonGlobalState::AppendLevelSequences(const DynarraySafe<DravonLevelSequencesDef>& sequences)
{
    for (const DravonLevelSequencesDef& sequence : sequences)
        m_levelSequences.Add(sequence);
}

void DravonGlobalState::AddLayerVisibility(const NameString& layerName, bool visible)
{
    // Appends even when the layer is already listed; ApplyLayerVisibility relies on that order. A
    // negative index means the list could not grow, and the entry is dropped.
    const i32 index = m_layerVisibilityData.Grow(1, true);
    if (index < 0)
        return;
    DravonLayerVisibilityData& entry = m_layerVisibilityData[index];
    entry.m_layerName = layerName;
    entry.m_visibility = visible;
}

void DravonGlobalState::ApplyLayerVisibility(bool withAmbientSounds) const
{
    EntityLayerSystem* layers = ::GetEntityManager().GetLayerSystem();
    DravonScene* scene = withAmbientSounds ? GetRunningDravonScene() : nullptr;
    // In order: a later entry for the same layer wins.
    for (const DravonLayerVisibilityData& entry : m_layerVisibilityData)
    {
        if (entry.m_layerName.IsEmpty())
            continue;
        const bool hidden = !entry.m_visibility;
        if (layers != nullptr)
        {
            // One name is tried both as a layer group and as a layer pattern, so an entry may
            // address either.
            layers->HideLayerGroupInGame(entry.m_layerName.c_str(), hidden);
            layers->HideLayersInGameByPattern(entry.m_layerName.c_str(), hidden);
        }
        if (scene != nullptr)
            scene->EnableLayerAmbientSounds(entry.m_layerName.c_str(), hidden);
    }
}
