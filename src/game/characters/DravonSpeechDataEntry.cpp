#include "game/characters/DravonSpeechDataEntry.h"

#include "game/config/EnumeratedValueProperty.h"
#include "game/items/equipment/DravonSavedStateFlag.h"

static const RTTIRegistration<DravonSpeechDataEntry> s_speechDataEntryRegistration;

namespace
{
const char* const kPivotDriveDirNames[] = {"Disabled", "SightDir", "ReverseSightDir", nullptr};
const char* const kPivotDriveDirHelp = "Whether the animation is driven by the pivot, and in which direction";
} // namespace

void DravonSpeechDataEntry::RegisterRTTI(RTTIClassBuilder<DravonSpeechDataEntry>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonSpeechDataEntry::RegisterKeys(RTTIClassBuilder<DravonSpeechDataEntry>& builder, u32 classVersion)
{
    using E = DravonSpeechDataEntry;
    builder.Add("SpeechText", &E::m_speechText);
    builder.Add("DuractionSeconds", &E::m_duractionSeconds);
    builder.Add("IsOwner", &E::m_isOwner);
    builder.Add("IsUsed", &E::m_isUsed, kPropertySavedInGame);
    builder.Add("TimeToExecute", &E::m_timeToExecute, kPropertySavedInGame);
    builder.Add("ListenerAnimName", &E::m_listenerAnimName);
    builder.Add("SpeakerAnimName", &E::m_speakerAnimName);
    AddEnumeratedValue(builder, "ListenerPivotDriveDir", &E::m_listenerPivotDriveDir, kPivotDriveDirNames,
                       kPivotDriveDirHelp);
    AddEnumeratedValue(builder, "SpeakerPivotDriveDir", &E::m_speakerPivotDriveDir, kPivotDriveDirNames,
                       kPivotDriveDirHelp);
    if (classVersion >= 2)
        builder.Add("IsLocalized", &E::m_isLocalized).SinceVersion(2);
}
