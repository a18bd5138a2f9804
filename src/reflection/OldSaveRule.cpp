/*
 * Holds two switches and a fixed table of (since-version, name) pairs that the reading of
 * versioned levels consults. Neither switch does anything alone: the rule is active only while
 * both are on. In RTTIClass.cpp a level read asks IsOldSaveRuleActive once before its loop, then
 * looks up properties here and passes over those that match. The switches are plain globals
 * without a lock.
 */
#include "reflection/OldSaveRule.h"

#include <cstring>

namespace
{
bool g_oldSaveLoading = false;
bool g_oldSaveFileDated = false;

struct SkippedProperty
{
    u32 m_sinceVersion;
    const char* m_name;
};

// The version is part of the key, so a name may stand here twice: "Priority" is skipped at 2 and
// at 4, but a "Priority" added at 3 is still read. The lookup is linear, so the order of the rows
// carries no meaning.
constexpr SkippedProperty kSkippedProperties[] = {
    {2, "Required Event - Days from ReqEvent"},
    {2, "Disabled by Event - GroupName"},
    {2, "Disabled by Event - Name"},
    {2, "ComponentId"},
    {2, "DamageMultiplierForDweller"},
    {2, "TagAddedAfterShotForOneSecond"},
    {2, "TagAddedToTargetAfterShot"},
    {2, "NoCrouchCoverTriggersName (optional)"},
    {2, "EnableRequiredTrigger"},
    {2, "RequiredDwellerTriggerName"},
    {2, "Shelter description(ZK_Story2)"},
    {2, "Event group on comment (Optional)"},
    {2, "Event on comment (Optional)"},
    {2, "Tag Owner"},
    {2, "Event group on item use (Optional)"},
    {2, "Event on item use (Optional)"},
    {2, "Priority"},
    {3, "PlaySlateIntro"},
    {3, "SlateIntroText"},
    {3, "SlateIntroMusic"},
    {3, "IntroVideoName"},
    {3, "IntroSequenceName"},
    {3, "LevelSequences"},
    {3, "CustomTraumaOnDwellerDeath"},
    {3, "CustomEndings"},
    {3, "ReqTag"},
    {3, "ForceInDayLog"},
    {3, "CigaretteCount"},
    {3, "DillemaLiarCount"},
    {3, "DillemaTruthCount"},
    {3, "BroadcastCount"},
    {4, "DisabledFromEventName"},
    {4, "DisabledFromEventGroup"},
    {4, "Priority"},
    {4, "DayLogNewInformationTitle"},
    {4, "EndLogVelocityPerTimeline"},
    {4, "CameraMinCinematicFOV"},
    {4, "Long Ladder Move Cost"},
    {4, "Long Ladder Move Cost Mult"},
    {4, "DebugSkipIntro"},
    {4, "DebugDrawDwellerTags"},
    {4, "DebugDrawVisitorsTags"},
    {4, "IsUsed"},
    {5, "ReqEventName"},
    {5, "ReqEventGroup"},
    {5, "DaysAfterReqEvent"},
    {5, "EventOnUseName"},
    {5, "EventOnUseGroup"},
    {5, "BroadcastRadioFeedback"},
    {5, "CustomEndingIndex"},
    {5, "Dilemmas"},
    {5, "LevelSequences"},
    {5, "CurrentCommentTimeline"},
    {5, "ZK2_TorvikState"},
};
// A pair dropped or added by accident stops the build; a deliberate change must update the count
// too.
static_assert(sizeof(kSkippedProperties) / sizeof(kSkippedProperties[0]) == 54);
} // namespace

void SetOldSaveLoading(bool on)
{
    g_oldSaveLoading = on;
}

bool IsOldSaveLoading()
{
    return g_oldSaveLoading;
}

void SetOldSaveFileDated(bool on)
{
    g_oldSaveFileDated = on;
}

bool IsOldSaveRuleActive()
{
    return g_oldSaveLoading && g_oldSaveFileDated;
}

bool IsOldSaveSkippedProperty(const char* name, u32 sinceVersion)
{
    // Nameless properties reach this lookup, and strcmp must not be given null.
    if (name == nullptr)
    {
        return false;
    }
    for (const SkippedProperty& entry : kSkippedProperties)
    {
        if (entry.m_sinceVersion == sinceVersion && std::strcmp(entry.m_name, name) == 0)
        {
            return true;
        }
    }
    return false;
}
