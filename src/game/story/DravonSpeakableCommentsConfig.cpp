#include "game/story/DravonSpeakableCommentsConfig.h"

#include "game/flow/GameSystemCallLog.h"

static const RTTIRegistration<DravonSpeakableCommentsConfig> s_speakableCommentsConfigRegistration;

namespace
{
DravonSpeakableCommentsConfig g_speakableCommentsConfig;
} // namespace

DravonSpeakableCommentsConfig& GetDravonSpeakableCommentsConfig()
{
    return g_speakableCommentsConfig;
}

void DravonSpeakableCommentsConfig::RegisterRTTI(RTTIClassBuilder<DravonSpeakableCommentsConfig>& builder)
{
    builder.Add("Comments", &DravonSpeakableCommentsConfig::m_comments);
}

void DravonSpeakableCommentsConfig::Reset()
{
    m_comments.Clear();
    DravonConfigStandIn::Reset();
}

const DravonSpeakableCommentPackageEntry* DravonSpeakableCommentsConfig::FindPackage(i32 packageId) const
{
    for (const DravonSpeakableCommentPackageEntry& package : m_comments)
    {
        if (package.m_packageId == packageId)
            return &package;
    }
    return nullptr;
}

void DravonSpeakableCommentsConfig::ResetRuntime()
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::ResetRuntime");
}

void DravonSpeakableCommentsConfig::ActivateTimeline()
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::ActivateTimeline");
}

void DravonSpeakableCommentsConfig::OnItemUse(DravonGameEntity* dweller, Entity* item)
{
    (void)dweller;
    (void)item;
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnItemUse");
}

void DravonSpeakableCommentsConfig::OnPeepAction(DravonGameEntity* dweller, Entity* target)
{
    (void)dweller;
    (void)target;
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnPeepAction");
}

void DravonSpeakableCommentsConfig::OnStoryItemUse(DravonGameEntity* dweller, Entity* item)
{
    (void)dweller;
    (void)item;
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnStoryItemUse");
}

void DravonSpeakableCommentsConfig::OnItemFind(DravonGameEntity* dweller, Entity* item)
{
    (void)dweller;
    (void)item;
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnItemFind");
}

// ---- Diary hooks ----
void DravonSpeakableCommentsConfig::OnEvent(DravonGameEntity* dweller, const DravonDiaryEntry& entry)
{
    (void)dweller;
    (void)entry;
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnEvent");
}

void DravonSpeakableCommentsConfig::OnTrigger(const NameString& dwellerName, const NameString& triggerName)
{
    (void)dwellerName;
    (void)triggerName;
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnTrigger");
}
// ---- End of diary hooks ----

void DravonSpeakableCommentsConfig::SpeakPendingStoryComment()
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::SpeakPendingStoryComment");
}
