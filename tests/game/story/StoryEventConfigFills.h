/*
 * Builds story-event objects by hand for tests that write, read and compare them.
 * FillStoryEventConfig puts a whole configuration together: AddGroup opens a group, and the
 * Filled... functions make its events. Each of those runs FillEventKeys for the shared keys and
 * then sets what its own class adds. Events come back as raw pointers from new; once added to a
 * group's list they belong to it and are deleted with the group. The values are fixed, so two
 * filled configurations are equal until a test changes one.
 */
#pragma once
#include "game/story/DravonStoryEventConfig.h"
#include "game/story/DravonStoryEventItemsStolenEntry.h"
#include "game/story/DravonStoryEventShelterAttackedConfigEntry.h"

#include <string>

// Story-event configurations and events with every key away from its
// default, so that a form or an operation that drops or mixes up a key
// shows.
namespace storyeventtest
{
// The pointer is passed on unchanged, null included: the defaults test passes null for the classes
// that start without an id.
inline NameString N(const char* text)
{
    return NameString(text);
}

// `tile` sets just the first component, so 3.0f gives (3, 0, 2, 1). The fixed third component of 2
// keeps the result away from the default (0, 0, 1, 1) whatever `tile` is.
inline DravonStoryEventConfigEntryTexture Picture(const char* texture, u32 gender, float tile = 1.0f)
{
    DravonStoryEventConfigEntryTexture picture;
    picture.m_textureData.m_textureName = N(texture);
    picture.m_textureData.m_textureTileData = Vector(tile, 0.0f, 2.0f, 1.0f);
    picture.m_gender = gender;
    return picture;
}

// The base class's keys, each named after `tag`.
inline void FillEventKeys(DravonStoryEventConfigEntry& entry, const std::string& tag)
{
    // With the tag "Raid", key("DayTitle") gives "Raid/DayTitle". The suffix differs for each key,
    // so two swapped texts compare unequal, and the tag tells which event a text came from.
    const auto key = [&tag](const char* what) { return N((tag + "/" + what).c_str()); };
    // Differs from the default of 27, which lets the solid-form test tell a dropped colour from a
    // stored one.
    entry.m_barColor = 4;
    // The id is the bare tag, without a suffix, so look-ups and HUD rules can name the event
    // directly.
    entry.m_eventId = N(tag.c_str());
    entry.m_dayLogPriority = 7;
    entry.m_dayLogLocalizedTitle = key("DayTitle");
    entry.m_dayLogLocalizedText = key("DayText");
    entry.m_dayLogBigPictureTextureName = key("BigPicture");
    entry.m_dayLogBigPictureTextureTileData = Vector(1.0f, 2.0f, 3.0f, 4.0f);
    entry.m_forceInDayLog = true;
    entry.m_endLogLocalizedTitle = key("EndTitle");
    entry.m_endLogLocalizedText = key("EndText");
    // The three picture lists get different texture names and genders, so a picture that lands in
    // the wrong list shows. Add appends, so filling the same entry twice would leave two pictures
    // in each list.
    entry.m_endLogPictures.Add(
        Picture((tag + "/End").c_str(), DravonStoryEventConfigEntryTexture::kGenderFemale));
    entry.m_endLogChildLocalizedTitle = key("ChildTitle");
    entry.m_endLogChildLocalizedText = key("ChildText");
    entry.m_endLogChildPictures.Add(
        Picture((tag + "/Child").c_str(), DravonStoryEventConfigEntryTexture::kGenderMale));
    entry.m_endLogProtectorLocalizedTitle = key("ProtectorTitle");
    entry.m_endLogProtectorLocalizedText = key("ProtectorText");
    entry.m_endLogProtectorPictures.Add(
        Picture((tag + "/Protector").c_str(), DravonStoryEventConfigEntryTexture::kGenderAny, 3.0f));
    entry.m_forceInEndLog = true;
    entry.m_bioLogHeroTextCatalog = key("Hero");
    entry.m_bioLogSpectatorTextCatalog = key("Spectator");
    entry.m_forceInBioLog = true;
    entry.m_forceInBioLogForChildProtectorRelation = true;
}

// Appends a module of one value and one joining text.
inline void AddModule(DravonStoryEventShelterAttackedConfigEntry& entry, const char* name)
{
    DynarraySafe<DravonStoryEventShelterAttackModuleDescriptorEntry>& modules = entry.m_moduleDescriptors;
    // Grow's result is the index of the new element. The reference is used up before this function
    // returns, so a later AddModule call may move the array.
    DravonStoryEventShelterAttackModuleDescriptorEntry& module = modules[modules.Grow(1, true)];
    module.m_moduleName = N(name);
    DravonStoryEventShelterAttackValueDescriptorEntry value;
    value.m_textContainer = N((std::string(name) + "/Few").c_str());
    // The negative numbers here and in m_connectTo make sure that signed values survive; the XML
    // test looks for the text of the -1 in "Connect To".
    value.m_minValue = -1;
    value.m_maxValue = 3;
    module.m_valueDescriptors.Add(value);
    DravonStoryEventShelterAttackConjunctionDescriptorEntry conjunction;
    conjunction.m_conjunctionText = N((std::string(name) + "/And").c_str());
    conjunction.m_connectFrom = 1;
    conjunction.m_connectTo = -1;
    module.m_conjunctionDescriptors.Add(conjunction);
}

// The caller owns the result until a list takes it. FillEventKeys replaces the id "default" that
// this class starts with by "Raid", so a look-up of the main event does not find this entry.
inline DravonStoryEventShelterAttackedConfigEntry* FilledAttackEntry()
{
    auto* entry = new DravonStoryEventShelterAttackedConfigEntry();
    FillEventKeys(*entry, "Raid");
    entry->m_textItemsStolen = N("Raid/Stolen");
    entry->m_textNoItemsStolen = N("Raid/NothingStolen");
    entry->m_textUsedAmmo = N("Raid/Ammo");
    entry->m_textNoOneInShelter = N("Raid/Empty");
    entry->m_textNoOneInShelterBigPictureDescription = N("Raid/EmptyCaption");
    entry->m_textBigPictureDescription = N("Raid/Caption");
    entry->m_enableDayLogBigPicture = true;
    entry->m_dayLogBigPictureMinWoundsTotal = 1.5f;
    entry->m_dayLogBigPictureMinStolenItemsValue = 40.0f;
    entry->m_dayLogBigPictureMinAttackPower = 3;
    entry->m_dayLogBigPictureNoOneInShelterTextureName = N("Raid/EmptyPicture");
    entry->m_dayLogBigPictureNoOneInShelterTextureTileData = Vector(0.0f, 1.0f, 2.0f, 2.0f);
    // Two modules of the same shape that differ only in their names and texts, such as
    // "Opening/Few" and "Power/Few", so a changed order shows.
    AddModule(*entry, "Opening");
    AddModule(*entry, "Power");
    return entry;
}

// The caller owns the result. FillEventKeys sees only the base class, so the threshold has to be
// set here.
inline DravonStoryEventItemsStolenEntry* FilledTheftEntry(const char* id, float threshold)
{
    auto* entry = new DravonStoryEventItemsStolenEntry();
    FillEventKeys(*entry, id);
    entry->m_valueTreshold = threshold;
    return entry;
}

// The caller owns the result and either adds it to a group or holds it in a smart pointer, as the
// version test does.
inline DravonStoryEventConfigEntry* FilledPlainEntry(const char* id)
{
    auto* entry = new DravonStoryEventConfigEntry();
    FillEventKeys(*entry, id);
    return entry;
}

inline DravonHUDMessage HUDRule(const char* group, const char* id, bool nextMorning)
{
    DravonHUDMessage message;
    message.m_eventGroupId = N(group);
    message.m_eventId = N(id);
    message.m_disappearAfter = 6.0f;
    message.m_messageType = DravonHUDMessage::kFirstBombing;
    message.m_visibleNextMorning = nextMorning;
    return message;
}

// A new, empty group at the end of the list.
inline DravonStoryEventGroupConfigEntry& AddGroup(DravonStoryEventConfig& config, const char* groupId)
{
    // The returned reference points into m_eventGroups, so add the group's events before the next
    // AddGroup call, which may move the groups.
    DravonStoryEventGroupConfigEntry& group = config.m_eventGroups[config.m_eventGroups.Grow(1, true)];
    group.m_groupId = N(groupId);
    return group;
}

// Three groups with all three event classes, and two HUD rules.
inline void FillStoryEventConfig(DravonStoryEventConfig& config)
{
    DravonStoryEventGroupConfigEntry& story = AddGroup(config, "Story");
    // "default" is the id that FindEntry falls back to when it is given none, so this is the
    // group's main event.
    story.m_events.Add(FilledPlainEntry("default"));
    story.m_events.Add(FilledPlainEntry("Letter"));
    DravonStoryEventGroupConfigEntry& theft = AddGroup(config, "ItemsStolen");
    theft.m_events.Add(FilledTheftEntry("Little", 10.0f));
    theft.m_events.Add(FilledTheftEntry("Much", 50.0f));
    DravonStoryEventGroupConfigEntry& attack = AddGroup(config, "ShelterAttacked");
    attack.m_events.Add(FilledAttackEntry());
    // The two rules differ in m_visibleNextMorning, so both values of the flag pass through each
    // form.
    config.m_displayHUDMessagesOnEvents.Add(HUDRule("ShelterAttacked", "default", true));
    config.m_displayHUDMessagesOnEvents.Add(HUDRule("Story", "Letter", false));
}
} // namespace storyeventtest
