// The records of comment and trigger timelines, the radio, dilemmas and other configurations.
#include "RecordTableCheck.h"

#include "game/characters/DravonCheerRecords.h"
#include "game/config/DravonKeyValueNameString.h"
#include "game/config/DravonMainParamsEntries.h"
#include "game/config/DravonTriggerRecords.h"
#include "game/content/DravonEventDef.h"
#include "game/content/DravonTimelineDayRules.h"
#include "game/entities/DravonPreservedAIValueEntry.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/items/DravonInventoryClassConfig.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonShelterTextElements.h"
#include "game/story/DravoBroadcastRadioEntry.h"
#include "game/story/DravoDilemmAnswer.h"
#include "game/story/DravoDilemmEntry.h"
#include "game/story/DravoFeedbackRadioEntry.h"
#include "game/story/DravonSpeakableCommentEntries.h"
#include "game/story/DravonStoryEventShelterAttackDescriptors.h"

// Supplies the largest of these row tables, covering small records from many parts of the game
// under one shape: class name, keys, text values for some keys, and a pointer to the check
// instantiated for that class. Nothing here runs a check; the caller gets the rows and can call
// each pointer without knowing the record's type. Taking the address of CheckRecordType for a
// class also instantiates it, so a new row needs the header that defines its record. The class
// name and the template argument are written separately, and nothing in the row forces them to
// agree, so change both together.
const std::vector<RecordRow>& StoryRecordRows()
{
    // Every key in a row's third list also stands in its key list, but the pairs need not follow
    // the key order: the broadcast radio row lists Day before EndDay, while its keys have EndDay
    // first. Values are text in the form of their kind, such as -1 for a whole number, 1.000000
    // for AnimationDistance, and four numbers separated by spaces for the texture tile data. Keys
    // contain spaces, brackets and mixed case, as in Connect from and Connect To, so copy them
    // exactly. Some rows, like the opening and closing shelter texts, have identical keys and
    // differ only in their class.
    static const std::vector<RecordRow> rows = {
        // Comment timelines.
        {"DravonStoryItemCommentEntry",
         {"StoryItemName", "Event group on comment (Optional)", "Event on comment (Optional)", "Tag Owner",
          "Text"},
         {{"Event on comment (Optional)", "default"}},
         &CheckRecordType<DravonStoryItemCommentEntry>},
        {"DravonOnItemFindCommentEntry",
         {"ItemName", "Event group on item find (Optional)", "Event on item find (Optional)", "Tag Owner",
          "Text on item find", "Active"},
         {{"Event on item find (Optional)", "default"}, {"Active", "1"}},
         &CheckRecordType<DravonOnItemFindCommentEntry>},
        {"DravonOnItemUseCommentEntry",
         {"ItemName", "Event group on item use (Optional)", "Event on item use (Optional)", "Tag Owner",
          "Text on item find", "Active"},
         {{"Event on item use (Optional)", "default"}, {"Active", "1"}},
         &CheckRecordType<DravonOnItemUseCommentEntry>},
        {"DravonOnEventCommentEntry",
         {"EventName", "Event group on comment (Optional)", "Event on comment (Optional)", "Tag Owner",
          "DwellerName", "Text"},
         {{"Event on comment (Optional)", "default"}},
         &CheckRecordType<DravonOnEventCommentEntry>},
        {"DravonOnTriggerCommentEntry",
         {"TriggerName", "DwellerName", "Event group on comment (Optional)", "Event on comment (Optional)",
          "Tag Owner", "Text", "Tag on item find (Optional)", "Active"},
         {{"Event on comment (Optional)", "default"}, {"Active", "1"}},
         &CheckRecordType<DravonOnTriggerCommentEntry>},
        // Trigger timelines.
        {"VideoTrigger",
         {"TriggerName", "DwellerName", "Videos", "Tag on item find (Optional)", "Skipable", "Active"},
         {{"Active", "1"}},
         &CheckRecordType<VideoTrigger>},
        {"InfoBoxTrigger",
         {"TriggerName", "DwellerName", "StoryString", "StoryImage", "EventGroup", "EventName",
          "Tag on item find (Optional)", "Active"},
         {{"Active", "1"}},
         &CheckRecordType<InfoBoxTrigger>},
        {"SequenceTrigger",
         {"TriggerName", "DwellerName", "Active", "SequenceName", "EventGroup", "EventName"},
         {{"Active", "1"}},
         &CheckRecordType<SequenceTrigger>},
        {"DravonIntroSequenceEntry",
         {"Type", "Data", "Enable only on platform"},
         {},
         &CheckRecordType<DravonIntroSequenceEntry>},
        // The broadcast radio and dilemmas.
        {"DravoBroadcastRadioEntry",
         {"Name", "IsStoryEntry", "Title", "Text", "DurationInDays", "ReqDay", "EndDay", "ReqEventGroupName",
          "ReqEventName", "DefaultEventGroupName", "DefaultEventName", "Active", "IsPassed", "Day",
          "IsFeedbackEntry", "IsNew"},
         {{"DurationInDays", "-1"}, {"ReqDay", "-1"}, {"Day", "-1"}, {"EndDay", "-1"}, {"IsNew", "1"}},
         &CheckRecordType<DravoBroadcastRadioEntry>},
        {"DravoFeedbackRadioEntry",
         {"Name", "Title", "Text", "ReqDay", "EndDay", "ReqEventGroupName", "ReqEventName",
          "ReqDaysFromEvent", "EventGroupName", "EventName", "Active", "Day"},
         {{"ReqDay", "-1"}, {"Day", "-1"}, {"EndDay", "-1"}, {"ReqDaysFromEvent", "-1"}},
         &CheckRecordType<DravoFeedbackRadioEntry>},
        {"DravoDilemmEntry",
         {"Location", "ReqEventGroupName", "ReqEventName", "Title", "ContinueAnswer", "Answers", "OnEndDay",
          "Active"},
         {{"OnEndDay", "1"}, {"Active", "1"}},
         &CheckRecordType<DravoDilemmEntry>},
        {"DravoDilemmAnswer",
         {"Text", "EventGroupName", "EventName", "Visuals", "ColorTextureName", "ColorTextureTileData",
          "BlackWhiteTextureName", "BlackWhiteTextureTileData"},
         {{"ColorTextureTileData", "0.000000 0.000000 3.000000 3.000000"},
          {"BlackWhiteTextureTileData", "0.000000 0.000000 3.000000 3.000000"}},
         &CheckRecordType<DravoDilemmAnswer>},
        // Pairs of names and small list entries.
        {"DravonEventDef", {"EventGroupId", "EventId"}, {}, &CheckRecordType<DravonEventDef>},
        {"DravonKeyValueNameString", {"Key", "Value"}, {}, &CheckRecordType<DravonKeyValueNameString>},
        {"DravonPreservedAIValueEntry", {"Name", "Value"}, {}, &CheckRecordType<DravonPreservedAIValueEntry>},
        {"DravonParameterChangeSchemeDef",
         {"ParameterChangeSchemeName", "DwellerTag"},
         {},
         &CheckRecordType<DravonParameterChangeSchemeDef>},
        {"DravonSimpleItemListEntry",
         {"Name", "Index", "Count"},
         {{"Index", "-1"}},
         &CheckRecordType<DravonSimpleItemListEntry>},
        {"DravonCharacterSpawnEntry",
         {"SpawnerGroupName", "CharacterEntityName", "EntityGUID"},
         {},
         &CheckRecordType<DravonCharacterSpawnEntry>},
        {"DravonLocationCharacterInfo",
         {"Name", "Trader", "ThreatLevel"},
         {},
         &CheckRecordType<DravonLocationCharacterInfo>},
        // The shelter description's sentences.
        {"DravonShelterOpeningTextDefinition",
         {"Text", "Depression modifier from", "Depression modifier to"},
         {},
         &CheckRecordType<DravonShelterOpeningTextDefinition>},
        {"DravonShelterClosingTextDefinition",
         {"Text", "Depression modifier from", "Depression modifier to"},
         {},
         &CheckRecordType<DravonShelterClosingTextDefinition>},
        {"DravonShelterDefenceTextDefinition",
         {"Text", "Defence value from", "Defence value to"},
         {},
         &CheckRecordType<DravonShelterDefenceTextDefinition>},
        {"DravonShelterBooksTextDefinition",
         {"Text", "Books count from", "Books count to"},
         {},
         &CheckRecordType<DravonShelterBooksTextDefinition>},
        {"DravonShelterChairsAndArmChairsTextDefinition",
         {"Text", "Chairs count", "Armchairs count"},
         {},
         &CheckRecordType<DravonShelterChairsAndArmChairsTextDefinition>},
        {"DravonShelterGuitarAndIvraTextDefinition",
         {"Text", "Ivras count", "Guitars count"},
         {},
         &CheckRecordType<DravonShelterGuitarAndIvraTextDefinition>},
        {"DravonShelterBedsTextDefinition",
         {"Text", "Beds count"},
         {},
         &CheckRecordType<DravonShelterBedsTextDefinition>},
        {"DravonShelterRadioTextDefinition",
         {"Text", "Radio count"},
         {},
         &CheckRecordType<DravonShelterRadioTextDefinition>},
        // Shelter attack texts, inventory classes and cheering up.
        {"DravonStoryEventShelterAttackValueDescriptorEntry",
         {"Text container", "Min Value", "Max Value"},
         {},
         &CheckRecordType<DravonStoryEventShelterAttackValueDescriptorEntry>},
        {"DravonStoryEventShelterAttackConjunctionDescriptorEntry",
         {"Conjunction text", "Connect from", "Connect To"},
         {},
         &CheckRecordType<DravonStoryEventShelterAttackConjunctionDescriptorEntry>},
        {"DravonInventoryClassConfig",
         {"Name", "MultipleUseSameDay"},
         {},
         &CheckRecordType<DravonInventoryClassConfig>},
        {"DravonCheerAnimationSet",
         {"CheerDwellerActionAnimationName", "CheerDwellerVictimAnimationName",
          "CheerDwellerActionAnimationNamePhaseTwo", "CheerDwellerVictimAnimationNamePhaseTwo", "KidRelation",
          "AnimationDistance", "ReqTag"},
         {{"AnimationDistance", "1.000000"}},
         &CheckRecordType<DravonCheerAnimationSet>},
    };
    // The rows are shared by all callers through a const reference to the function's static, so no
    // caller can alter them for another and no copy is made. Building them inside the function
    // also means that a caller running during static initialisation in another source file still
    // gets a complete table, which a namespace-level vector would not guarantee.
    return rows;
}
