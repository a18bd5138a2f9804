/*
 * Builds the sample objects shared by the form, reset and lookup tests. The Add helpers append one
 * element to an array of the configuration and return it for further filling; the Fill functions
 * combine them into a complete object. Tests compare with the literals written here, so changing a
 * value or the order of elements changes their expectations as well. The Fill functions append to
 * lists without clearing them, and are therefore meant for a newly made object.
 */
#pragma once
#include "game/config/DravonDLCConfig.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/config/DravonRadioConfig.h"
#include "game/config/DravonSmartObjectsConfig.h"
#include "game/config/DravonSoundGroupsParams.h"
#include "game/config/DravonSpeechesConfig.h"

#include <string>

// Filled objects of the radio, diary, speeches, sound-group, smart-object
// and add-on configurations: every key away from its default, so that a
// form or an operation that drops or mixes up a key shows.
namespace storyconfigtest
{
// Short form that keeps the long lists of sample values readable.
inline NameString Name(const char* text)
{
    return NameString(text);
}

// An event whose every key differs from its default and from the other
// events made with another `tag`.
inline DravonRadioEvent MakeEvent(const std::string& tag, i32 startDay)
{
    DravonRadioEvent event;
    event.m_comment = Name(("comment " + tag).c_str());
    event.m_startDay = startDay;
    // Derived from the start so that the two days differ: a start of 1 gives an end of 5, and 9999
    // gives 10003.
    event.m_endDay = startDay + 4;
    event.m_triggerName = Name(("trigger " + tag).c_str());
    event.m_daysAfterTriggerEntered = 2;
    event.m_requiredEvent = Name(("required " + tag).c_str());
    event.m_daysAfterEvent = 3;
    event.m_locationToUnlock = Name(("location " + tag).c_str());
    event.m_blockIfEvent = Name(("block event " + tag).c_str());
    event.m_blockIfTrigger = Name(("block trigger " + tag).c_str());
    event.m_eventGroupAfterListen = Name(("group " + tag).c_str());
    event.m_eventAfterListen = Name(("after " + tag).c_str());
    // The form test searches the stored bytes for this text and for that of the comment; both
    // prefixes must stay distinct from the other names.
    event.m_speachComment = Name(("speech " + tag).c_str());
    event.m_firstDay = 7;
    event.m_soundTableEntryName = Name(("sound " + tag).c_str());
    event.m_localizedText = Name(("text " + tag).c_str());
    return event;
}

inline DravonRadioTimeline& AddTimeline(DravonRadioChannel& channel, const char* timelineName)
{
    // Grow returns the index of the new element. The reference points into the array, so finish
    // using it before the array grows again, which may move its elements.
    DravonRadioTimeline& timeline = channel.m_timelines[channel.m_timelines.Grow(1, true)];
    timeline.m_timeline = Name(timelineName);
    return timeline;
}

// A channel named `name` with the full band [fullFrom, fullTo] and fade
// bands 1/16 wide on either side (binary fractions, which the XML form's
// six decimals carry exactly).
inline DravonRadioChannel& AddChannel(DravonRadioConfig& radio, const char* name, float fullFrom, float fullTo)
{
    // The returned reference points into m_fmChannels and is subject to the same limit as in
    // AddTimeline.
    DravonRadioChannel& channel = radio.m_fmChannels[radio.m_fmChannels.Grow(1, true)];
    channel.m_name = Name(name);
    // The four frequencies ascend. For a full band of 0.25 to 0.375 they are 0.1875, 0.25, 0.375
    // and 0.4375.
    channel.m_fadeInBeginFrequency = fullFrom - 0.0625f;
    channel.m_fadeInEndFrequency = fullFrom;
    channel.m_fadeOutBeginFrequency = fullTo;
    channel.m_fadeOutEndFrequency = fullTo + 0.0625f;
    return channel;
}

inline void FillRadio(DravonRadioConfig& radio)
{
    radio.m_rotationSpeed = 0.25f;
    DravonRadioChannel& news = AddChannel(radio, "News", 0.25f, 0.375f);
    news.m_nameLocalized = Name("Radio/News");
    news.m_noiseSoundTableEntryName = Name("Radio_Noise");
    news.m_delayTime = 1.5f;
    news.m_saveEventsToLog = false;
    DravonRadioTimeline& timeline = AddTimeline(news, "Winter");
    timeline.m_events.Add(MakeEvent("a", 1));
    // A start day far from that of the first event, so that swapped events or a narrowed number
    // would show.
    timeline.m_events.Add(MakeEvent("b", 9999));
    // Comes last because it grows the channel array, after which `news` may no longer be valid.
    // Its band begins to fade in at 0.5625, clear of the end of the first at 0.4375.
    AddChannel(radio, "Music", 0.625f, 0.75f);
}

inline void FillDiary(DravonDiaryConfig& diary)
{
    for (NameString* title : {&diary.m_dayLogFirstDayTitle, &diary.m_dayLogCalmNightDescription,
                              &diary.m_dayLogLateScavengerTitle, &diary.m_dayLogMemoryHoleTitle,
                              &diary.m_dayLogNewInformationTitle})
    {
        // The Reset test asks whether each title is empty, so any text that is not empty will do.
        title->Set("title");
    }
    diary.m_dayLogTitles.Add(Name("calm"));
    diary.m_significantParamNames.Add(Name("Hunger"));
    diary.m_minUniqueParamsForCriticalState = 2;
    DravonDiaryDwellerCriticalStateConfigHelper critical;
    critical.m_level = 3;
    critical.m_localizedText = Name("critical");
    diary.m_criticalStateSpecialTexts.Add(critical);
    // Same level, different text: the two lists share a record type, and the text tells them apart
    // if they are swapped.
    critical.m_localizedText = Name("cleared");
    diary.m_paramsLevelClearedTexts.Add(critical);
    DravonDiaryDwellerParamLevelConfig level;
    level.m_paramName = Name("Hunger");
    level.m_level = 2;
    level.m_mainLocalizedText = Name("main");
    level.m_appendingLocalizedText = Name("appended");
    level.m_persistent = true;
    diary.m_dwellerParamLevels.Add(level);
    // The Reset test expects this velocity, the maximum of 12 entries, the negative span and the
    // child events ratio to survive unchanged.
    diary.m_endLogVelocity = 70.9f;
    diary.m_endLogMinEntries = 4;
    diary.m_endLogMaxEntries = 12;
    diary.m_endLogEntriesFactorExp = 0.5f;
    diary.m_endLogEntriesFactorMul = 2.0f;
    diary.m_endLogEntriesFactorAdd = 1.0f;
    diary.m_minPositiveEntriesPercentage = 0.2f;
    diary.m_maxPositiveEntriesPercentage = 0.8f;
    diary.m_positiveEntriesCountWeight = 2.5f;
    // The two spans differ, 5 and 6, so an exchange of the neighbouring keys is noticed.
    diary.m_positiveEventsSpan = 5.0f;
    diary.m_negativeEventsSpan = 6.0f;
    diary.m_endLogDaysToChildEventsRatio = 0.4f;
    DravonKeyValueNameStringInt speed;
    speed.m_key = Name("Winter");
    speed.m_value = 55;
    diary.m_endLogVelocityPerTimeline.Add(speed);
}

inline DravonSpeechAnimationPresetConfig& AddPreset(DravonSpeechesConfig& speeches, const char* name,
                                                    std::initializer_list<const char*> animations)
{
    DynarraySafe<DravonSpeechAnimationPresetConfig>& presets = speeches.m_animationPresets.m_presets;
    DravonSpeechAnimationPresetConfig& preset = presets[presets.Grow(1, true)];
    preset.m_name = Name(name);
    // An empty list leaves a preset without animations, which the lookup test uses for its
    // "Silent" case.
    for (const char* animation : animations)
        preset.m_animations.Add(Name(animation));
    return preset;
}

inline void FillSpeeches(DravonSpeechesConfig& speeches)
{
    DravonSpeechClassConfig speechClass;
    speechClass.m_className = Name("Complaint");
    speechClass.m_minimalTimeInterval = 5.0f;
    speeches.m_classes.Add(speechClass);
    speeches.m_animationPresets.m_defaultListenerPreset = Name("Listen");
    // Names the preset added below. The Reset test expects both the name and that preset to
    // remain.
    speeches.m_animationPresets.m_defaultSpeakerPreset = Name("Talk");
    // The order matters: the lookup test maps the drawn index 0, 1 or 2 to these three names.
    AddPreset(speeches, "Talk", {"Talk_A", "Talk_B", "Talk_C"});
}

inline DravonSoundGroupsParamsEntry* AddGroup(DravonSoundGroupsParams& groups, const char* name, u32 priority)
{
    // Allocated singly because the array holds pointers. Ownership goes to the array, and the
    // returned pointer is just for access: callers must not delete it or use it after a Reset.
    auto* entry = new DravonSoundGroupsParamsEntry();
    entry->m_name = Name(name);
    entry->m_priority = priority;
    groups.m_groups.Add(entry);
    return entry;
}

inline void FillSoundGroups(DravonSoundGroupsParams& groups)
{
    DravonSoundGroupsParamsEntry* radio = AddGroup(groups, "RADIO", DravonSoundGroupsParamsEntry::kPriorityHigh);
    radio->m_acceptSecondaryAmbients = false;
    // Lies at two seconds, behind the default key at 1024, so the curve has a third key and
    // differs from a new entry's.
    radio->m_fadeCurves.AddKey(2048, Vector(0.5f, 0.5f, 0.0f, 0.0f));
    AddGroup(groups, "SHELTER", DravonSoundGroupsParamsEntry::kPriorityMedium);
}

inline void FillSmartObjects(DravonSmartObjectsConfig& smartObjects)
{
    smartObjects.m_smartObjectTemplates.Add(Name("Items/Guitar"));
    // The Reset test expects 0.5 and 20 afterwards, so these two literals have to stay in step
    // with it.
    smartObjects.m_probability = 0.5f;
    smartObjects.m_timePeriod = 20.0f;
}

// The big texture comes before the small one in the parameters; both are plain strings, so the
// compiler will not notice an exchange.
inline DravonArdenhallGraffitiDef& AddGraffiti(DravonDLCConfig& dlc, const char* name, const char* big,
                                               const char* small)
{
    DravonArdenhallGraffitiDef& graffiti =
        dlc.m_ardenhallGraffitiData[dlc.m_ardenhallGraffitiData.Grow(1, true)];
    graffiti.m_name = Name(name);
    graffiti.m_bigTextureName = Name(big);
    graffiti.m_smallTextureName = Name(small);
    return graffiti;
}

inline void FillDLC(DravonDLCConfig& dlc)
{
    DravonArdenhallGraffitiDef& graffiti = AddGraffiti(dlc, "Bird", "Bird_Big", "Bird_Small");
    // Both tiles differ from the default (0, 0, 1, 1) and from each other, so neither a lost nor a
    // swapped tile goes unnoticed.
    graffiti.m_smallTextureTileData = Vector(1.0f, 0.0f, 2.0f, 1.0f);
    graffiti.m_bigTextureTileData = Vector(0.0f, 1.0f, 1.0f, 2.0f);
    graffiti.m_localizedTitle = Name("Graffiti/Bird");
    graffiti.m_localizedDescription = Name("Graffiti/Bird_Description");
    graffiti.m_localizedLocationName = Name("Locations/Warehouse");
    graffiti.m_author = Name("A. Painter");
}
} // namespace storyconfigtest
