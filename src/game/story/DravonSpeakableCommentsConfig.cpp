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

void DravonSpeakableCommentsConfig::OnItemUse(DravonItemEntity* item, u32 use)
{
    (void)item;
    (void)use;
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnItemUse");
}

void DravonSpeakableCommentsConfig::OnPeep(DravonItemEntity* item, u32 action)
{
    (void)item;
    (void)action;
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnPeep");
}

void DravonSpeakableCommentsConfig::OnStoryItemUse(DravonItemEntity* item, u32 use)
{
    (void)item;
    (void)use;
    RecordGameSystemCall("DravonSpeakableCommentsConfig::OnStoryItemUse");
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

void DravonSpeakableCommentsConfig::PlayPendingComment()
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::PlayPendingComment");
}

// ---- Morning ----

void DravonSpeakableCommentsConfig::StartTimeline()
{
    RecordGameSystemCall("DravonSpeakableCommentsConfig::StartTimeline");
}
