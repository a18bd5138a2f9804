#include "game/config/DravonTriggerConfig.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/DravonUIVideoPanelParams.h"
#include "sequences/SequenceSystem.h"

static const RTTIRegistration<DravonTriggerConfig> s_triggerConfigRegistration;

namespace
{
DravonTriggerConfig g_triggerConfig;
DravonTriggerTimeline g_workingTimeline;

constexpr const char* kCinematicsPanel = "Cinematics";
constexpr const char* kInfoBoxPanel = "InfoBox";
constexpr const char* kContinueButtonText = "UI/Buttons/Continue";
constexpr bool kQuestEventShowInDayLog = true;
constexpr u32 kQuestEventFlags = 0;

template <class Trigger>
bool Matches(const Trigger& trigger, const NameString& dwellerName, const NameString& triggerName)
{
    return trigger.m_active && trigger.m_triggerName == triggerName &&
           (trigger.m_dwellerName.IsEmpty() || trigger.m_dwellerName == dwellerName);
}

// The dweller a matching trigger fires for, or null when the running scene
// does not hold it (the trigger then stays active).
DravonGameEntity* FindDweller(const NameString& dwellerName)
{
    DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr ? scene->GetDwellerByName(dwellerName) : nullptr;
}

void OpenOverlayPanel(const char* panelName, DravonUIPanelParams& params)
{
    if (DravonUIScreenWithPanels* screen = GetDravonGameDelegate().GetGameOverlayScreen())
    {
        screen->OpenPanel(panelName, &params);
    }
}

void LogQuestEventWhenNamed(const NameString& eventGroup, const NameString& eventName)
{
    if (!eventGroup.IsEmpty() && !eventName.IsEmpty())
    {
        GetDravonDiary().LogQuestEvent(eventGroup, eventName, kQuestEventShowInDayLog, kQuestEventFlags);
    }
}

void FireVideo(VideoTrigger& trigger, DravonGameEntity& dweller)
{
    if (!trigger.m_videos.IsEmpty())
    {
        DravonUIVideoPanelParams params;
        params.m_videos = &trigger.m_videos;
        params.m_skipable = trigger.m_skipable;
        OpenOverlayPanel(kCinematicsPanel, params);
        if (!trigger.m_tagOnItemFind.IsEmpty())
        {
            dweller.AddTag(trigger.m_tagOnItemFind);
        }
    }
    trigger.m_active = false;
}

void FireInfoBox(InfoBoxTrigger& trigger, DravonGameEntity& dweller)
{
    DravonUIMessageBoxParams params;
    params.m_mainText = trigger.m_storyString;
    params.m_secondText = trigger.m_storyImage;
    // The values the dweller's story text was set with; a dweller that is
    // no item entity has none.
    if (const DravonItemEntity* item = DravonItemEntity::From(&dweller))
    {
        params.m_textReplacements = item->GetStoryTextReplacements();
        params.m_textVariantFirst = item->GetStoryTextVariantFirst();
        params.m_textVariantSecond = item->GetStoryTextVariantSecond();
    }
    params.m_firstButtonText = NameString(kContinueButtonText);
    OpenOverlayPanel(kInfoBoxPanel, params);
    LogQuestEventWhenNamed(trigger.m_eventGroup, trigger.m_eventName);
    if (!trigger.m_tagOnItemFind.IsEmpty())
    {
        dweller.AddTag(trigger.m_tagOnItemFind);
    }
    trigger.m_active = false;
}

void FireSequence(SequenceTrigger& trigger)
{
    if (SequenceSystem::GetInstance().StartSequence(trigger.m_sequenceName, true, true) == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "[DravonTriggerConfig] Cant find sequence: %s",
                                       trigger.m_sequenceName.c_str());
    }
    LogQuestEventWhenNamed(trigger.m_eventGroup, trigger.m_eventName);
    trigger.m_active = false;
}

template <class Trigger, class Fire>
void FireMatching(DynarraySafe<Trigger>& triggers, const NameString& dwellerName, const NameString& triggerName,
                  Fire fire)
{
    for (i32 i = 0; i < triggers.Size(); ++i)
    {
        if (!Matches(triggers[i], dwellerName, triggerName))
            continue;
        if (DravonGameEntity* dweller = FindDweller(dwellerName))
            fire(triggers[i], *dweller);
    }
}
} // namespace

void DravonTriggerConfig::RegisterRTTI(RTTIClassBuilder<DravonTriggerConfig>& builder)
{
    builder.Add("Timelines", &DravonTriggerConfig::m_timelines);
}

void DravonTriggerConfig::Reset()
{
    m_currentTimeline = nullptr;
    m_timelines.Free();
}

void DravonTriggerConfig::OnPreDeserialize(u32 mode)
{
    (void)mode;
    if (m_currentTimeline != &GetDravonWorkingTriggerTimeline())
    {
        m_currentTimeline = nullptr;
    }
}

void DravonTriggerConfig::CollectMoreResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    for (const DravonTriggerTimeline& timeline : m_timelines)
    {
        for (const VideoTrigger& trigger : timeline.m_videoTriggers)
        {
            for (const DravonIntroSequenceEntry& entry : trigger.m_videos)
            {
                if (entry.m_type == DravonIntroSequenceEntry::kTypeVideo)
                    names.Add(entry.m_data);
            }
        }
    }
}

DravonTriggerTimeline* DravonTriggerConfig::FindTimeline(const NameString& timelineName)
{
    for (i32 i = 0; i < m_timelines.Size(); ++i)
    {
        if (m_timelines[i].m_timeline == timelineName)
            return &m_timelines[i];
    }
    return nullptr;
}

void DravonTriggerConfig::SelectTimeline()
{
    m_currentTimeline = FindTimeline(GetDravonGameDelegate().GetTimelineName());
}

void DravonTriggerConfig::BeginNewGameTimeline()
{
    DravonTriggerTimeline& working = GetDravonWorkingTriggerTimeline();
    m_currentTimeline = &working;
    working.Clear();
    if (const DravonTriggerTimeline* loaded = FindTimeline(GetDravonGameDelegate().GetTimelineName()))
    {
        working = *loaded;
    }
}

void DravonTriggerConfig::OnTrigger(const NameString& dwellerName, const NameString& triggerName)
{
    if (m_currentTimeline == nullptr || dwellerName.IsEmpty() || triggerName.IsEmpty())
    {
        return;
    }
    GameConsole::PrintMessage(0, kChannelGeneral, "DravonTriggerConfig::OnTrigger(%s, %s)", dwellerName.c_str(),
                              triggerName.c_str());
    DravonTriggerTimeline& timeline = *m_currentTimeline;
    FireMatching(timeline.m_videoTriggers, dwellerName, triggerName, &FireVideo);
    FireMatching(timeline.m_infoBoxTriggers, dwellerName, triggerName, &FireInfoBox);
    FireMatching(timeline.m_sequenceTriggers, dwellerName, triggerName,
                 [](SequenceTrigger& trigger, DravonGameEntity&) { FireSequence(trigger); });
}

DravonTriggerConfig& GetDravonTriggerConfig()
{
    return g_triggerConfig;
}

DravonTriggerTimeline& GetDravonWorkingTriggerTimeline()
{
    return g_workingTimeline;
}
