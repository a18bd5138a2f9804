#include "game/characters/DravonEmotionalComponent.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonEmotionalComponentConfig.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonEmotionalQueries.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/characters/DravonStoryEventSpeech.h"
#include "game/characters/DravonTraumaInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"

static const RTTIRegistration<DravonEmotionalComponent> s_emotionalComponentRegistration;

namespace
{
// The configuration a component without one acts on.
const DravonEmotionalComponentConfig& EmotionalDefaultConfig()
{
    static const DravonEmotionalComponentConfig s_defaults;
    return s_defaults;
}
// Flag 2 marks the fields as state of a running game.
constexpr u32 kEmotionalStateFlags = 0x2;
const char* const kEmotionalKidTag = "Kid";
} // namespace

void DravonEmotionalComponent::RegisterRTTI(RTTIClassBuilder<DravonEmotionalComponent>& builder)
{
    using C = DravonEmotionalComponent;
    builder.Add("TraumaValue", &C::m_traumaValue, kEmotionalStateFlags);
    builder.Add("Traumatised", &C::m_traumatised, kEmotionalStateFlags);
    builder.Add("EventsMemory", &C::m_eventsMemory);
    builder.Add("NewInfoInBio", &C::m_newInfoInBio, kEmotionalStateFlags);
    builder.Add("RemainingDaysToUpdateHistory", &C::m_remainingDaysToUpdateHistory, kEmotionalStateFlags);
    builder.Add("UpdateHistoryDaysInterval", &C::m_updateHistoryDaysInterval, kEmotionalStateFlags);
    builder.Add("HistoryTier", &C::m_historyTier, kEmotionalStateFlags);
    builder.Add("AngryPoints", &C::m_angryPoints, kEmotionalStateFlags);
    builder.Add("PastMoraleLevel", &C::m_pastMoraleLevel, kEmotionalStateFlags);
}

DravonEmotionalComponent::DravonEmotionalComponent(DravonEmotionalComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_emotionalConfig(config)
{
    for (const i32 eventId :
         {DRAVON_EVENT_ONFIRSTINIT, DRAVON_EVENT_ONAFTERSCENEINIT, DRAVON_EVENT_DAYBEGIN, DRAVON_EVENT_ONSTORYEVENT,
          DRAVON_EVENT_GETSTORYEVENTSPEECHES, DRAVON_EVENT_BACKFROMSCAVENGE, DRAVON_EVENT_GETPSYCHEINFO,
          DRAVON_EVENT_GETEVENTSMEMORY, DRAVON_EVENT_UPDATEBIOLOGINDICATOR, DRAVON_EVENT_DEBUGPRINTPSYCHE,
          DRAVON_GET_TRAUMAINFO, DRAVON_GET_DWELLERHISTORYINFO, DRAVON_UPDATE_DWELLERHISTORYINFO,
          DRAVON_EVENT_ONWARENDED, DRAVON_EVENT_GETUSEDBIOLOGTEXTS, DRAVON_EVENT_ADD_ANGRY_POINTS,
          DRAVON_EVENT_GET_ANGRY_LEAVEPROBABILITY, DRAVON_EVENT_UPDATEMORALE})
        SubscribeTo(eventId);
}

const DravonEmotionalComponentConfig& DravonEmotionalComponent::Settings() const
{
    return m_emotionalConfig != nullptr ? *m_emotionalConfig : EmotionalDefaultConfig();
}

DravonGameEntity* DravonEmotionalComponent::GetEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

DravonItemEntity* DravonEmotionalComponent::GetItemEntity() const
{
    return dynamic_cast<DravonItemEntity*>(GetHost());
}

bool DravonEmotionalComponent::IsKid() const
{
    const DravonGameEntity* entity = GetEntity();
    return entity != nullptr && entity->HasTagName(NameString(kEmotionalKidTag));
}

void DravonEmotionalComponent::GetPersonalInfo(DravonPersonalInfo& info) const
{
    if (DravonComponentHost* host = GetHost())
        host->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
}

void DravonEmotionalComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                               void* result)
{
    (void)host;
    (void)result;
    const DravonEmotionalComponentConfig& settings = Settings();
    switch (eventId)
    {
    case DRAVON_EVENT_GETPSYCHEINFO:
    {
        if (payload == nullptr)
            return;
        auto* info = static_cast<DravonPsycheInfo*>(payload);
        info->psycheTag = settings.m_psycheTag;
        info->psycheTagModifier = m_traumatised && !IsKid() ? settings.m_psycheTagModifier : NameString();
        return;
    }
    case DRAVON_EVENT_DEBUGPRINTPSYCHE:
    {
        DravonPersonalInfo info;
        GetPersonalInfo(info);
        const NameString modifier = m_traumatised && !IsKid() ? settings.m_psycheTagModifier : NameString();
        GameConsole::PrintWarningMessage(
            0, "Character Psyche: CharacterName: %s Psyche Type: [%s/%s] Trauma: [%.2f/%.2f]", info.m_name.c_str(),
            settings.m_psycheTag.c_str(), modifier.c_str(), static_cast<double>(m_traumaValue),
            static_cast<double>(settings.m_traumaThreshold));
        return;
    }
    case DRAVON_EVENT_UPDATEMORALE:
        UpdateMorale(0.0f, true);
        return;
    case DRAVON_EVENT_BACKFROMSCAVENGE:
        ProcessDiaryEvents(true);
        UpdateMorale(0.0f, false);
        return;
    case DRAVON_EVENT_ONFIRSTINIT:
        InitHistoryUpdate();
        return;
    case DRAVON_EVENT_GETSTORYEVENTSPEECHES:
    {
        if (payload == nullptr)
            return;
        auto* query = static_cast<DravonStoryEventSpeechesQuery*>(payload);
        CollectStoryEventSpeeches(query->speeches);
        KeepBestStoryEventSpeeches(query->speeches, query->maximumCount);
        return;
    }
    case DRAVON_EVENT_DAYBEGIN:
        ProcessDiaryEvents(false);
        AdvanceHistory();
        UpdateMorale(0.0f, true);
        FadeAngryPoints();
        return;
    case DRAVON_EVENT_ONSTORYEVENT:
        if (payload != nullptr)
            ProcessEmotionalEvent(*static_cast<const DravonDiaryEntry*>(payload));
        return;
    case DRAVON_EVENT_GETEVENTSMEMORY:
        if (payload != nullptr)
            *static_cast<DynarraySafe<DravonEmotionalMemoryData>**>(payload) = &m_eventsMemory;
        return;
    case DRAVON_EVENT_GETUSEDBIOLOGTEXTS:
    {
        if (payload == nullptr)
            return;
        auto* texts = static_cast<DynarraySafe<NameString>*>(payload);
        for (i32 i = 0; i < m_eventsMemory.Size(); ++i)
        {
            if (!m_eventsMemory[i].m_usedTextId.IsEmpty())
                texts->Add(m_eventsMemory[i].m_usedTextId);
        }
        return;
    }
    case DRAVON_EVENT_UPDATEBIOLOGINDICATOR:
    {
        if (payload == nullptr)
            return;
        auto* request = static_cast<DravonBioLogIndicatorRequest*>(payload);
        if (request->set)
            m_newInfoInBio = request->value;
        else
            request->value = m_newInfoInBio;
        return;
    }
    case DRAVON_GET_TRAUMAINFO:
        if (payload != nullptr)
            *static_cast<DravonTraumaInfo*>(payload) = DravonTraumaInfo{m_traumatised, m_traumaValue};
        return;
    case DRAVON_GET_DWELLERHISTORYINFO:
        if (payload != nullptr)
            *static_cast<DravonDwellerHistoryInfo*>(payload) =
                DravonDwellerHistoryInfo{m_remainingDaysToUpdateHistory, m_updateHistoryDaysInterval};
        return;
    case DRAVON_UPDATE_DWELLERHISTORYINFO:
        if (payload != nullptr && m_remainingDaysToUpdateHistory >= 0)
            m_remainingDaysToUpdateHistory = *static_cast<const i32*>(payload);
        return;
    case DRAVON_EVENT_ONWARENDED:
        GetDravonDiary().LogWarEnded(GetEntity(), 0);
        return;
    case DRAVON_EVENT_ADD_ANGRY_POINTS:
        if (payload != nullptr)
            AddAngryPoints(*static_cast<const u32*>(payload));
        return;
    case DRAVON_EVENT_GET_ANGRY_LEAVEPROBABILITY:
        if (payload != nullptr)
            *static_cast<float*>(payload) =
                GetDravonEmotionalInfluenceConfig().GetAngryLeaveProbability(settings.m_psycheTag, m_angryPoints);
        return;
    default:
        // ONAFTERSCENEINIT is heard and ignored.
        return;
    }
}
