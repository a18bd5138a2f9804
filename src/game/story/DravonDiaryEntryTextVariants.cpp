#include "game/story/DravonDiaryEntryTextVariants.h"

#include "core/random/RandomMWC.h"
#include "game/characters/DravonBioLogRecords.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonEmotionalMemoryData.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "localization/StringManager.h"

#include <cstring>
#include <string>

namespace
{
constexpr u32 kTextVariantsHistoryKind = 18;
constexpr u32 kTextVariantsWarEndedKind = 22;
constexpr u32 kTextVariantsSpecialEndingKind = 48;

DravonPersonalInfo TextVariantsPersonalInfo(DravonGameEntity& dweller)
{
    DravonPersonalInfo info;
    dweller.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    return info;
}

// The biography of the dweller identity `bioLogId`: the first record of
// that DwellerID. A dweller without an identity has none (a record whose
// DwellerID was left empty belongs to nobody).
const DravonBioLogSettingsEntry* TextVariantsFindBioLog(const NameString& bioLogId)
{
    if (bioLogId.IsEmpty())
        return nullptr;
    for (const DravonBioLogSettingsEntry& settings : GetDravonEmotionalInfluenceConfig().m_bioLogSettings)
    {
        if (settings.m_dwellerId == bioLogId)
            return &settings;
    }
    return nullptr;
}

// Appends what `key` names in the string tables: the key itself for a
// string, every string below it for a group, nothing otherwise.
void TextVariantsTryKey(const std::string& key, DynarraySafe<NameString>& candidates)
{
    if (g_stringManager != nullptr && !key.empty())
        g_stringManager->CollectStringNames(key.c_str(), candidates);
}

// Whether `entry` is about any of the kid's protectors that have records.
bool TextVariantsIsAboutProtectorOf(const DravonDiaryEntry& entry, const DravonPersonalInfo& kid)
{
    for (const SimpleGUID& guid : kid.m_protectorsGUIDs)
    {
        const DravonPersonalInfo* protector = GetDravonDiary().FindCharacterRecordByGUID(guid);
        if (protector != nullptr && entry.IsAboutCharacter(protector->m_name))
            return true;
    }
    return false;
}

// The perspective group under the others key for a viewer the entry is not
// about: a kid reads about its protectors, a protector about its child.
const char* TextVariantsPerspective(DravonGameEntity& dweller, const DravonDiaryEntry& entry,
                                    const DravonPersonalInfo& info)
{
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByGUID(info.m_characterGUID);
    if (record == nullptr)
        return nullptr;
    if (dweller.HasTag("Kid"))
        return TextVariantsIsAboutProtectorOf(entry, *record) ? "/KIDPERSPECTIVE" : nullptr;
    const DravonPersonalInfo* child = GetDravonDiary().FindCharacterRecordByGUID(record->m_childGUID);
    return child != nullptr && entry.IsAboutCharacter(child->m_name) ? "/PROTECTORPERSPECTIVE" : nullptr;
}

// Drops runs of equal neighbours, then every key of a group nested more
// than one level below `lastTried`.
void TextVariantsTidy(DynarraySafe<NameString>& candidates, const std::string& lastTried)
{
    for (i32 i = candidates.Size() - 1; i > 0; --i)
    {
        if (candidates[i] == candidates[i - 1])
            candidates.RemoveAt(i);
    }
    const size_t keep = lastTried.size() + 1;
    for (i32 i = candidates.Size() - 1; i >= 0; --i)
    {
        const char* key = candidates[i].c_str();
        if (std::strlen(key) > keep && std::strchr(key + keep, '/') != nullptr)
            candidates.RemoveAt(i);
    }
}
} // namespace

void SetDiaryEntryText(DravonGameEntity& dweller, const DravonDiaryEntry& entry,
                       DynarraySafe<NameString>& candidates, const DravonEmotionalMemoryData* logRecord)
{
    const u32 kind = entry.GetEntryType();
    if (kind == kTextVariantsHistoryKind)
        CollectHistoryTexts(dweller, entry, candidates, logRecord);
    else if (kind == kTextVariantsWarEndedKind || kind == kTextVariantsSpecialEndingKind)
        CollectEndingTexts(dweller, entry, candidates);
    else
        CollectEntryTextVariants(dweller, entry, candidates);
}

void CollectHistoryTexts(DravonGameEntity& dweller, const DravonDiaryEntry& entry,
                         DynarraySafe<NameString>& candidates, const DravonEmotionalMemoryData* logRecord)
{
    // The id may live in a buffer the next call overwrites: intern it first.
    const NameString eventId(entry.GetEventID());
    const NameString group(entry.GetEventGroup());
    if (GetDravonEmotionalInfluenceConfig().FindEventData(group, eventId) == nullptr)
        return;
    const DravonBioLogSettingsEntry* bioLog =
        TextVariantsFindBioLog(TextVariantsPersonalInfo(dweller).m_bioLogID);
    if (bioLog == nullptr || logRecord == nullptr)
        return;
    // The last stage is the ending, never a step of the story; -1 (a record
    // of no stage) stands for every stage, and no other negative is one.
    const i32 stage = logRecord->m_textId;
    if (stage < -1 || stage >= bioLog->m_dwellerHistory.Size() - 1)
        return;
    DynarraySafe<NameString> stageTexts;
    bioLog->CollectHistoryTexts(&dweller, stageTexts, stage);
    for (const NameString& text : stageTexts)
        TextVariantsTryKey(text.c_str(), candidates);
}

void CollectEndingTexts(DravonGameEntity& dweller, const DravonDiaryEntry&,
                        DynarraySafe<NameString>& candidates)
{
    const DravonBioLogSettingsEntry* bioLog =
        TextVariantsFindBioLog(TextVariantsPersonalInfo(dweller).m_bioLogID);
    if (bioLog == nullptr || bioLog->m_dwellerHistory.IsEmpty())
        return;
    // The ending's key as it stands: whether it names a text is the
    // end screen's concern.
    bioLog->CollectHistoryTexts(&dweller, candidates, bioLog->m_dwellerHistory.Size() - 1);
    const DravonGlobalState& campaign = GetDravonGlobalState();
    if (!campaign.IsEscaped() && !campaign.IsZK1AlternateVictory())
        return;
    for (NameString& key : candidates)
        key = NameString((std::string(key.c_str()) + "Alternate").c_str());
}

void CollectEntryTextVariants(DravonGameEntity& dweller, const DravonDiaryEntry& entry,
                              DynarraySafe<NameString>& candidates)
{
    DravonPsycheInfo psyche;
    dweller.SendGameEvent(DRAVON_EVENT_GETPSYCHEINFO, &psyche, false);
    const DravonPersonalInfo info = TextVariantsPersonalInfo(dweller);

    const bool own = entry.IsAboutCharacter(info.m_name);
    std::string base =
        (own ? entry.GetBioLogHeroTextCatalog() : entry.GetBioLogSpectatorTextCatalog()).c_str();
    if (base.empty())
        return;
    if (!own)
    {
        if (const char* perspective = TextVariantsPerspective(dweller, entry, info))
            base += perspective;
    }

    std::string lastTried;
    const auto tryKey = [&](const std::string& key)
    {
        lastTried = key;
        TextVariantsTryKey(key, candidates);
    };
    if (dweller.HasTag("Pregnant"))
        tryKey(base + "/Pregnant");
    if (candidates.IsEmpty() && !psyche.psycheTag.IsEmpty())
    {
        const std::string psycheKey = base + "/" + psyche.psycheTag.c_str();
        if (!psyche.psycheTagModifier.IsEmpty())
            tryKey(psycheKey + "/" + psyche.psycheTagModifier.c_str());
        if (candidates.IsEmpty())
            tryKey(psycheKey);
    }
    if (candidates.IsEmpty())
        tryKey(base);
    TextVariantsTidy(candidates, lastTried);
}

i32 PickUnusedBioLogText(DravonGameEntity*, DynarraySafe<NameString>& candidates)
{
    if (candidates.IsEmpty())
        return -1;
    RemoveUsedBioLogTexts(candidates);
    if (candidates.IsEmpty())
        return -1;
    return static_cast<i32>(RandomMWC() % static_cast<u32>(candidates.Size()));
}

void RemoveUsedBioLogTexts(DynarraySafe<NameString>& candidates)
{
    DynarraySafe<NameString> used;
    if (const DravonScene* scene = GetRunningDravonScene())
    {
        for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
        {
            DravonGameEntity* dweller = scene->GetDweller(i);
            if (dweller == nullptr)
                continue;
            DynarraySafe<NameString> dwellerTexts;
            dweller->SendGameEvent(DRAVON_EVENT_GETUSEDBIOLOGTEXTS, &dwellerTexts, false);
            for (const NameString& text : dwellerTexts)
                used.Add(text);
        }
    }
    for (i32 i = candidates.Size() - 1; i >= 0; --i)
    {
        for (const NameString& text : used)
        {
            if (candidates[i] == text)
            {
                candidates.RemoveAt(i);
                break;
            }
        }
    }
}
