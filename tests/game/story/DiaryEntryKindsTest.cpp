// Every diary entry kind at a glance: its class record, type, group, id,
// construction flags, whom it is about, and how it marks its dweller.
#include "DiaryEntryKindsFixture.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryChildEntries.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryEntryStamp.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "game/story/entries/DravonDiaryVisitEntries.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <functional>
#include <string>

namespace
{
using namespace diarykindstest;

using Fill = std::function<void(DravonDiaryEntry&)>;

// Adapts a fill written for one kind to the common Fill signature, so that the table can hold
// fills for all kinds in one column. The kind must be spelled out at the call, because a lambda
// does not let the compiler deduce the std::function parameter; it also fixes what `auto& e` means
// inside the lambda.
template <class Kind> Fill With(std::function<void(Kind&)> fill)
{
    // The cast is unchecked. `Kind` must be the class named in the same row, or a base of it; with
    // another class the fill would write through a wrongly typed reference. The inner function is
    // captured by copy and so outlives this call.
    return [fill](DravonDiaryEntry& entry) { fill(static_cast<Kind&>(entry)); };
}

// Leaves the entry as constructed, so the row states what the default field values answer: an
// untouched join-shelter entry, for example, gives "Rejected". It is defined above the table
// because the rows copy it while the table is initialised, and that runs in order of definition
// within a file.
const Fill kAsMade = [](DravonDiaryEntry&) {};

// Keeps the order given and does not drop duplicates. The group kinds use it for their character
// lists, where the number of names can matter as well as who they are.
DynarraySafe<NameString> Names(std::initializer_list<const char*> names)
{
    DynarraySafe<NameString> list;
    for (const char* name : names)
        list.Add(NameString(name));
    return list;
}

// A list that is simply not empty. Kinds with items switch their id on that: "WithItems" against
// "NoItems" for a scavenge return, "LeftAndRobbedShelter" against "LeftShelter" for a trauma.
DynarraySafe<DravonSimpleItemListEntry> OneItem()
{
    DynarraySafe<DravonSimpleItemListEntry> items;
    DravonSimpleItemListEntry item;
    item.m_name = NameString("Item_Bread");
    item.m_count = 2;
    items.Add(item);
    return items;
}

// An entry about the adult, filled by `fill`, as the class factory makes it.
struct KindCase
{
    // Passed to the class factory, and then expected back from both the entry and its class
    // record.
    const char* className;
    // Runs after the entry has been made about the adult, so a fill may point it at another
    // dweller, as the robbed-shelter row does with the kid.
    Fill fill;
    // The immediate base only: the quest kind names the plain text kind here, not the root entry
    // class.
    const char* baseName;
    // The kind's own properties in their saved order.
    const char* properties;
    // The type after the fill. It is not fixed per class: a combat entry is 15 or 16 and a group
    // killing 27 or 28, depending on its fields, and a stamp reports the type stored in it.
    u32 type;
    // The group after the fill, compared as text. For several kinds it is simply one of the
    // entry's own name fields.
    const char* group;
    // Null for no id.
    const char* id;
    // The bits straight from the factory, before the fill runs. Compared with the constructor test
    // below, 16 is the scavenge bit, 4 the major bit and 2 the shelter bit.
    u32 flags;
    // A character besides the entry's dweller it is about, or null.
    const char* alsoAbout;
    // True if the dweller or another character named in the entry is recorded as a kid. The
    // default dweller is an adult, so a true value here comes from a second name or from a fill
    // that changes the dweller.
    bool aboutKid;
    // The same question for a character recorded as a protector.
    bool aboutProtector;
    // Whether the entry says its dweller is no longer in the shelter: by death, by leaving, by
    // running away or by certain trauma effects.
    bool gone;
    // Zero for nearly every row; the death row expects -1 and the row where the dweller robs the
    // shelter on leaving expects -2.
    i32 marker;
};

// Names of the classes that serve as bases in the table, shared so that the `baseName` column
// cannot drift between rows.
constexpr const char* kBase = "DravonDiaryEntry";
constexpr const char* kPlain = "DravonDiaryEntryPlainText";
constexpr const char* kLeveled = "DravonDiaryLeveledParamEntry";
constexpr const char* kGroupLeveled = "DravonDiaryGroupLeveledParamEntry";

// A class has several rows where its fields choose the type, group or id, one row per outcome
// under test. The rows are independent of each other, so their order is free. The NameStrings in
// the fills are made when a fill runs inside the test, not when the table is initialised.
const KindCase kKindCases[] = {
    {"DravonDiaryEntryPlainText",
     With<DravonDiaryEntryPlainText>(
         [](auto& e)
         {
             // The title is the event group and the description the event id, so this kind has no
             // group name of its own.
             e.m_title = NameString("Story/Letter");
             e.m_description = NameString("Story/Read");
         }),
     kBase, "Title,Description", 0, "Story/Letter", "Story/Read", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryQuest",
     With<DravonDiaryEntryQuest>(
         [](auto& e)
         {
             // Works as for plain text, through inheritance. The property column of this row is
             // empty because Title and Description belong to the base record.
             e.m_title = NameString("Quest/Radio");
             e.m_description = NameString("Quest/Step2");
         }),
     kPlain, "", 1, "Quest/Radio", "Quest/Step2", 16, nullptr, false, false, false, 0},
    {"DravonDiaryEntryLocationVisited",
     With<DravonDiaryEntryLocationVisited>([](auto& e) { e.m_locationName = NameString("Loc_School"); }),
     kBase, "LocationName", 2, "LocationVisited", nullptr, 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryItemsStolen", With<DravonDiaryEntryItemsStolen>([](auto& e) { e.m_value = 5.0f; }),
     kBase, "Value", 3, "ItemsStolen", nullptr, 16, nullptr, false, false, false, 0},
    {"DravonDiaryEntryDwellerDied",
     With<DravonDiaryEntryDwellerDied>([](auto& e) { e.m_deathCause = NameString("Sick"); }), kBase,
     "DeathCause", 4, "DwellerDied", "Sick", 4, nullptr, false, false, true, -1},
    {"DravonDiaryEntryCharacterKilled",
     With<DravonDiaryEntryCharacterKilled>([](auto& e) { e.m_characterName = NameString(kProtector); }),
     kBase, "CharacterName", 5, "CharacterKilled", "Soldier", 16, kProtector, false, true, false, 0},
    {"DravonDiaryEntryCharacterKilled",
     With<DravonDiaryEntryCharacterKilled>([](auto& e) { e.m_characterName = NameString("Char_Stranger"); }),
     kBase, "CharacterName", 5, "CharacterKilled", "", 16, "Char_Stranger", false, false, false, 0},
    {"DravonDiaryEntryCharacterJoinShelter",
     With<DravonDiaryEntryCharacterJoinShelter>([](auto& e) { e.m_accepted = true; }), kBase, "Accepted", 6,
     "CharacterJoinShelter", "Accepted", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryCharacterJoinShelter", kAsMade, kBase, "Accepted", 6, "CharacterJoinShelter",
     "Rejected", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryCharacterEnterTrigger",
     With<DravonDiaryEntryCharacterEnterTrigger>([](auto& e) { e.m_characterName = NameString(kKid); }),
     kBase, "CharacterName,TriggerName,IsDweller", 7, "CharacterEnterTrigger", nullptr, 16, kKid, true, false,
     false, 0},
    {"DravonDiaryEntryRequestFulfilled",
     With<DravonDiaryEntryRequestFulfilled>([](auto& e) { e.m_characterName = NameString(kKid); }), kBase,
     "CharacterName", 8, "CharacterRequestFulfilled", nullptr, 0, kKid, true, false, false, 0},
    {"DravonDiaryEntryLateFromScavenge", kAsMade, kBase, "", 10, "LateFromScavenge", nullptr, 0, nullptr,
     false, false, false, 0},
    {"DravonDiaryEntryReturnedFromScavenge",
     With<DravonDiaryEntryReturnedFromScavenge>([](auto& e) { e.m_items = OneItem(); }), kBase, "Items", 11,
     "ReturnedFromScavenge", "WithItems", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryReturnedFromScavenge", kAsMade, kBase, "Items", 11, "ReturnedFromScavenge", "NoItems",
     0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryDwellerSickness", With<DravonDiaryEntryDwellerSickness>([](auto& e) { e.m_level = 2; }),
     kLeveled, "", 12, "DwellerSickness", "2", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryDwellerWounded", With<DravonDiaryEntryDwellerWounded>([](auto& e) { e.m_level = 3; }),
     kLeveled, "", 13, "DwellerWounded", "3", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryShelterHeatLevel",
     With<DravonDiaryEntryShelterHeatLevel>([](auto& e) { e.m_level = 1; }), kLeveled, "", 14,
     "ShelterHeatLevel", "1", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryCombat",
     With<DravonDiaryEntryCombat>(
         [](auto& e)
         {
             // This flag picks the type and group: 16 "DwellerAggrassion" when set, 15
             // "DwellerAttacked" in the next row, where it stays false. The id follows the
             // opponent's record instead: the protector gives "Soldier", the kid
             // "DefencelessVictim".
             e.m_dwellerInitiated = true;
             e.m_opponentName = NameString(kProtector);
         }),
     kBase, "OpponentName,DwellerInitiated,CloseCombat", 16, "DwellerAggrassion", "Soldier", 16, kProtector,
     false, true, false, 0},
    {"DravonDiaryEntryCombat",
     With<DravonDiaryEntryCombat>([](auto& e) { e.m_opponentName = NameString(kKid); }), kBase,
     "OpponentName,DwellerInitiated,CloseCombat", 15, "DwellerAttacked", "DefencelessVictim", 16, kKid, true,
     false, false, 0},
    {"DravonDiaryEntryTraumaEffect",
     With<DravonDiaryEntryTraumaEffect>(
         [](auto& e)
         {
             // The event id field answers as the group and the description as the id, which is
             // easy to read the wrong way round. The kid is found through the other dweller's
             // name.
             e.m_eventId = NameString("Trauma_Children");
             e.m_description = NameString("ChildHelp");
             e.m_traumaEffectId = 11;
             e.m_otherDwellerName = NameString(kKid);
         }),
     kBase, "EventId,Description,TraumaEffectId,OtherDwellerName", 17, "Trauma_Children", "ChildHelp", 0,
     kKid, true, false, false, 0},
    {"DravonDiaryEntryTraumaEffect",
     With<DravonDiaryEntryTraumaEffect>(
         [](auto& e)
         {
             e.m_eventId = NameString("Trauma_Cold");
             e.m_description = NameString("Frozen");
             // With effect 24 the dweller counts as gone, while with effect 11 in the row above he
             // does not. The marker stays 0 in both, so being gone does not by itself set a
             // marker.
             e.m_traumaEffectId = 24;
             e.m_otherDwellerName = NameString(kProtector);
         }),
     kBase, "EventId,Description,TraumaEffectId,OtherDwellerName", 17, "Trauma_Cold", "Frozen", 0, kProtector,
     false, true, true, 0},
    {"DravonDiaryEntryTraumaDwellerLeftShelter", kAsMade, kBase, "Items", 17, "Trauma", "LeftShelter", 0,
     nullptr, false, false, true, 0},
    {"DravonDiaryEntryTraumaDwellerLeftShelter",
     With<DravonDiaryEntryTraumaDwellerLeftShelter>(
         [](auto& e)
         {
             // Replaces the adult set before the fill. The kid is now the entry's own dweller, so
             // the row is about a kid with no second character, and its last column holds the
             // robbery marker -2.
             About(e, kKid, kKidTag);
             e.m_items = OneItem();
         }),
     kBase, "Items", 17, "Trauma", "LeftAndRobbedShelter", 0, nullptr, true, false, true, -2},
    {"DravonDiaryEntryDwellerHistory", kAsMade, kBase, "", 18, "DwellerHistory", nullptr, 0, nullptr, false,
     false, false, 0},
    {"DravonDiaryEntryVisitor",
     With<DravonDiaryEntryVisitor>(
         [](auto& e)
         {
             // The result picks the group: 1 gives "VisitFailed" and 3 "VisitIgnored", while 4
             // lies past the known results and gives "INVALID_TYPE". The id is the visit's name,
             // or "default" when no name was set, as the two following rows show.
             e.m_result = 1;
             e.m_visitName = NameString("Visit_Trader");
         }),
     kBase, "Result,VisitName", 19, "VisitFailed", "Visit_Trader", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryVisitor", With<DravonDiaryEntryVisitor>([](auto& e) { e.m_result = 3; }), kBase,
     "Result,VisitName", 19, "VisitIgnored", "default", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryVisitor", With<DravonDiaryEntryVisitor>([](auto& e) { e.m_result = 4; }), kBase,
     "Result,VisitName", 19, "INVALID_TYPE", "default", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryDwellerHungry", With<DravonDiaryEntryDwellerHungry>([](auto& e) { e.m_level = 4; }),
     kLeveled, "", 20, "DwellerHungry", "4", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryPlainTextWithItems",
     With<DravonDiaryEntryPlainTextWithItems>(
         [](auto& e)
         {
             // Group and id come from the inherited title and description; the items change
             // neither, and only Items is listed as the class's own property.
             e.m_title = NameString("Story/Gift");
             e.m_description = NameString("Story/Parcel");
             e.m_items = OneItem();
         }),
     kPlain, "Items", 21, "Story/Gift", "Story/Parcel", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryWarEnded",
     With<DravonDiaryEntryWarEnded>([](auto& e) { e.m_ending = NameString("Truce"); }), kBase, "Ending", 22,
     "WarEnded", nullptr, 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryDwellerForceCheerUp", kAsMade, kBase, "", 23, "ForceCheerUp", nullptr, 0, nullptr,
     false, false, false, 0},
    {"DravonDiaryEntryReturnFromVisit",
     With<DravonDiaryEntryReturnFromVisit>([](auto& e) { e.m_items = OneItem(); }), kBase, "VisitName,Items",
     24, "ReturnFromVisit", "default", 2, nullptr, false, false, false, 0},
    {"DravonDiaryEntryReturnFromVisit",
     With<DravonDiaryEntryReturnFromVisit>([](auto& e) { e.m_visitName = NameString("Visit_Doctor"); }),
     kBase, "VisitName,Items", 24, "ReturnFromVisit", "Visit_Doctor", 2, nullptr, false, false, false, 0},
    {"DravonDiaryEntryStimulantShortage",
     With<DravonDiaryEntryStimulantShortage>([](auto& e) { e.m_stimulantID = 2; }), kBase, "StimulantID", 25,
     "StimulantsShortage", "CIGARETTE", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryStimulantShortage",
     With<DravonDiaryEntryStimulantShortage>([](auto& e) { e.m_stimulantID = 4; }), kBase, "StimulantID", 25,
     "StimulantsShortage", "INVALID", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryBeatAndItemsStolen",
     With<DravonDiaryEntryBeatAndItemsStolen>([](auto& e) { e.m_characterName = NameString(kKid); }), kBase,
     "CharacterName,Value", 26, "BeatAndItemsStolen", nullptr, 16, kKid, true, false, false, 0},
    {"DravonDiaryEntryGroupCharacterKilled",
     With<DravonDiaryEntryGroupCharacterKilled>(
         [](auto& e)
         {
             // Here the id comes from the entry's own morale entity, 2 giving "Bandit", and not
             // from the records of the people named. Two names still count as few, type 27.
             e.m_moraleEntity = 2;
             e.m_characterNames = Names({"Char_Raider1", kKid});
         }),
     kBase, "MoraleEntity,CharacterNames", 27, "FewCharactersKilled", "Bandit", 16, kKid, true, false, false,
     0},
    {"DravonDiaryEntryGroupCharacterKilled",
     With<DravonDiaryEntryGroupCharacterKilled>(
         [](auto& e)
         {
             // Three names make it "many", type 28, so the step lies between two and three. Morale
             // entity 7 has no name and gives an empty id, which is not the same as the null of
             // kinds without an id.
             e.m_moraleEntity = 7;
             e.m_characterNames = Names({"Char_Raider1", "Char_Raider2", kProtector});
         }),
     kBase, "MoraleEntity,CharacterNames", 28, "ManyCharactersKilled", "", 16, kProtector, false, true, false,
     0},
    {"DravonDiaryEntryGroupWounded",
     With<DravonDiaryEntryGroupWounded>(
         [](auto& e)
         {
             // The id is the level as text, not the number of people. The protector is second in
             // the list, so the whole list has to be searched and not just its first name.
             e.m_level = 2;
             e.m_characterNames = Names({kAdult, kProtector});
         }),
     kGroupLeveled, "", 29, "GroupWounded", "2", 0, kProtector, false, true, false, 0},
    {"DravonDiaryEntryGroupSick",
     With<DravonDiaryEntryGroupSick>(
         [](auto& e)
         {
             // The kid in second place is enough to make a group entry about a kid.
             e.m_level = 3;
             e.m_characterNames = Names({kAdult, kKid});
         }),
     kGroupLeveled, "", 30, "GroupSick", "3", 0, kKid, true, false, false, 0},
    {"DravonDiaryEntryGroupHungry",
     With<DravonDiaryEntryGroupHungry>(
         [](auto& e)
         {
             // The stranger has no character record. The entry is still about that name, but is
             // about neither a kid nor a protector.
             e.m_level = 2;
             e.m_characterNames = Names({kAdult, "Char_Stranger"});
         }),
     kGroupLeveled, "", 31, "GroupHungry", "2", 0, "Char_Stranger", false, false, false, 0},
    {"DravonDiaryEntryDwellerSicknessNoEffect", kAsMade, kBase, "", 33, "DwellerSicknessNoEffect", "", 0,
     nullptr, false, false, false, 0},
    {"DravonDiaryEntryDwellerAngry",
     With<DravonDiaryEntryDwellerAngry>(
         [](auto& e)
         {
             // Running away changes both the id, from "Angry" to "RunAway", and whether the
             // dweller is gone. The items he has leave the marker at 0, unlike the robbed-shelter
             // row.
             e.m_runAway = true;
             e.m_items = OneItem();
         }),
     kBase, "Items,RunAway", 34, "DwellerAngry", "RunAway", 0, nullptr, false, false, true, 0},
    {"DravonDiaryEntryDwellerAngry", kAsMade, kBase, "Items,RunAway", 34, "DwellerAngry", "Angry", 0, nullptr,
     false, false, false, 0},
    {"DravonDiaryEntryChildNewHome", kAsMade, kBase, "", 36, "ChildNewHome", nullptr, 0, nullptr, false,
     false, false, 0},
    {"DravonDiaryEntryDwellerMorale", With<DravonDiaryEntryDwellerMorale>([](auto& e) { e.m_level = 5; }),
     kLeveled, "", 38, "DwellerMorale", "5", 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryEndOfMourning",
     With<DravonDiaryEntryEndOfMourning>([](auto& e) { e.m_otherName = NameString(kKid); }), kBase, "", 39,
     "EndOfMourning", nullptr, 0, kKid, true, false, false, 0},
    {"DravonDiaryEntryShelterAttackedWithChildAlone", kAsMade, kBase, "", 40, "ShelterAttackedWithChildAlone",
     nullptr, 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryChildLeftAlone", kAsMade, kBase, "", 41, "ChildLeftAlone", nullptr, 0, nullptr, false,
     false, false, 0},
    {"DravonDiaryEntryChildLonely", kAsMade, kBase, "", 42, "ChildLonely", nullptr, 0, nullptr, false, false,
     false, 0},
    {"DravonDiaryEntryChildWorkHard", kAsMade, kBase, "", 43, "ChildWorkHard", nullptr, 0, nullptr, false,
     false, false, 0},
    {"DravonDiaryEntryDillema",
     With<DravonDiaryEntryDillema>(
         [](auto& e)
         {
             // Uses title as group and description as id like plain text, but derives straight
             // from the root entry, so both properties are its own and appear in the column.
             e.m_title = NameString("Dilemma_Dog");
             e.m_description = NameString("Answer_Keep");
         }),
     kBase, "Title,Description", 47, "Dilemma_Dog", "Answer_Keep", 0, nullptr, false, false, false, 0},
    {"DravonDiarySpecialDwellerEnding",
     With<DravonDiarySpecialDwellerEnding>([](auto& e) { e.m_ending = NameString("Ending_Escape"); }), kBase,
     "Ending", 48, "SpecialEnding", nullptr, 0, nullptr, false, false, false, 0},
    {"DravonDiaryEntryStamp", kAsMade, kBase, "Type", 49, "INVALID_TYPE", nullptr, 0, nullptr, false, false,
     false, 0},
    {"DravonDiaryEntryStamp", With<DravonDiaryEntryStamp>([](auto& e) { e.m_type = 35; }), kBase, "Type", 35,
     "Victory", nullptr, 0, nullptr, false, false, false, 0},
    {"DravonDiaryLeveledParamEntry", With<DravonDiaryLeveledParamEntry>([](auto& e) { e.m_level = 12; }),
     kBase, "Level", 0, "PlainText", "12", 0, nullptr, false, false, false, 0},
    {"DravonDiaryGroupLeveledParamEntry",
     With<DravonDiaryGroupLeveledParamEntry>([](auto& e) { e.m_characterNames = Names({kKid}); }), kLeveled,
     "CharacterNames", 0, "PlainText", "0", 0, kKid, true, false, false, 0},
};

// Joins a record's property names with commas and no spaces, in the record's order, which is how
// the table writes them. Inherited properties are expected to be absent: a visitor gives
// "Result,VisitName", a quest an empty string.
std::string OwnProperties(const RTTIClass* record)
{
    std::string names;
    // The comma goes in front of each name except the first, so a record with no properties yields
    // "" and nothing is left trailing.
    for (const RTTIProperty* property : record->GetProperties())
        names += (names.empty() ? "" : ",") + std::string(property->GetName());
    return names;
}

// Adds nothing to the fixture; it gives these tests their own suite name.
class DiaryEntryKinds : public DiaryKindsTest
{
};

// Takes each row through the same path: make the entry by class name, check its flags, point it at
// the adult, fill it, then compare its class record and its answers with the row.
TEST_F(DiaryEntryKinds, EveryKindAnswersForItsEvent)
{
    // The records must be in place before the entries are asked anything, since the kid and
    // protector columns and ids such as "Soldier" depend on them. The entries themselves are not
    // added to the diary, so one family serves all rows.
    AddFamily();
    for (const KindCase& c : kKindCases)
    {
        // The group is part of the trace because a class name alone does not single out a row.
        SCOPED_TRACE(std::string(c.className) + " " + c.group);
        std::unique_ptr<DravonDiaryEntry> entry(CreateDravonDiaryEntry(c.className));
        // A name the factory does not know ends the whole test here, as the entry is used right
        // below. The EXPECT checks let the remaining rows run after a mismatch.
        ASSERT_NE(entry, nullptr);
        // Checked before the fill, so the value can only come from construction.
        EXPECT_EQ(entry->m_flags, c.flags) << "the kind's construction bits";
        // Must come before the fill; the other way round it would overwrite a dweller that the
        // fill has chosen.
        About(*entry, kAdult, kAdultTag);
        c.fill(*entry);

        const RTTIClass* record = entry->GetRTTIClass();
        EXPECT_STREQ(record->GetClassName(), c.className);
        EXPECT_STREQ(entry->GetClassName(), c.className);
        // Guards the next line, which reads the base record's name.
        ASSERT_NE(record->GetBaseClass(), nullptr);
        EXPECT_STREQ(record->GetBaseClass()->GetClassName(), c.baseName);
        EXPECT_EQ(record->GetVersion(), 0u);
        EXPECT_EQ(OwnProperties(record), c.properties);

        EXPECT_EQ(entry->GetEntryType(), c.type);
        EXPECT_STREQ(entry->GetEventGroup(), c.group);
        // Null means the kind has no id at all, while "" is an id that is empty; a killed stranger
        // gives "". The two must not be treated as equal.
        if (c.id == nullptr)
            EXPECT_EQ(entry->GetEventID(), nullptr);
        else
            EXPECT_STREQ(entry->GetEventID(), c.id);

        // Asks with the name now in the entry rather than with the adult's, because the fill may
        // have changed the dweller.
        EXPECT_TRUE(entry->IsAboutCharacter(NameString(entry->m_dwellerName)));
        if (c.alsoAbout != nullptr)
            EXPECT_TRUE(entry->IsAboutCharacter(NameString(c.alsoAbout)));
        // Without this, an entry that claimed to be about everyone would pass the two checks
        // above.
        EXPECT_FALSE(entry->IsAboutCharacter(NameString("Char_Nobody")));
        EXPECT_EQ(entry->IsAboutKid(), c.aboutKid);
        EXPECT_EQ(entry->IsAboutProtector(), c.aboutProtector);
        EXPECT_EQ(entry->IsDwellerGone(), c.gone);
        EXPECT_EQ(entry->GetMarker(), c.marker);
    }
}

TEST_F(DiaryEntryKinds, ConstructionAddsTheKindsBitsToTheCallersFlags)
{
    // Two bits as a caller might pass them. Each constructor has to OR its own bit in; assigning
    // it instead would lose these.
    const u32 callers = DRAVON_DIARYFLAG_TYPE_DWELLER | DRAVON_DIARYFLAG_COMMENTDISABLED;
    EXPECT_EQ(DravonDiaryEntryQuest(nullptr, callers).m_flags, callers | DRAVON_DIARYFLAG_SCAVENGE);
    EXPECT_EQ(DravonDiaryEntryDwellerDied(nullptr, callers).m_flags, callers | DRAVON_DIARYFLAG_TYPE_MAJOR);
    EXPECT_EQ(DravonDiaryEntryReturnFromVisit(nullptr, callers).m_flags,
              callers | DRAVON_DIARYFLAG_TYPE_SHELTER);
    // Plain text has no bit of its own, so the caller's flags come through unchanged.
    EXPECT_EQ(DravonDiaryEntryPlainText(nullptr, callers).m_flags, callers);
    // Flags have no influence on a stamp's type, which starts as the "no type" value. In the table
    // such a stamp answers type 49 and group "INVALID_TYPE".
    EXPECT_EQ(DravonDiaryEntryStamp(nullptr, callers).m_type, kDiaryStampNoType);
}

// Pins down the lifetime of a leveled id: the pointer is good only until any leveled entry, of
// whatever class, is asked for its id. Code that needs the text longer has to copy it.
TEST_F(DiaryEntryKinds, ALeveledIdIsOneSharedBufferTheNextCallOverwrites)
{
    DravonDiaryEntryDwellerWounded wounded;
    wounded.m_level = 3;
    DravonDiaryEntryGroupHungry hungry;
    hungry.m_level = 41;
    // Must be compared before the second call. After it the same pointer reads "41", although the
    // wounded entry's level is still 3.
    const char* first = wounded.GetEventID();
    EXPECT_STREQ(first, "3");
    EXPECT_STREQ(hungry.GetEventID(), "41");
    // Both sides are plain char pointers, so this compares addresses and not text.
    EXPECT_EQ(first, hungry.GetEventID()) << "one buffer for every leveled entry";
}

TEST_F(DiaryEntryKinds, KindsResolveTheirEventInTheirGroup)
{
    // A reference into the configuration's array of groups. Adding another group grows that array
    // and may move its elements, so all events go into this group before the next AddGroup call,
    // and the reference is not used afterwards.
    DravonStoryEventGroupConfigEntry& wounds = AddGroup("DwellerWounded");
    // "1" and "default" are decoys: a lookup that took the first event, or fell back too early,
    // would not end at "3".
    for (const char* id : {"1", "3", "default"})
    {
        // The group receives the raw pointer and nothing is deleted here. The events must stay
        // alive while entries refer to them.
        auto* event = new DravonStoryEventConfigEntry();
        event->m_eventId = NameString(id);
        wounds.m_events.Add(event);
    }
    // The group that kinds without a valid type or result answer with. Its single "default" event
    // makes the fallback easy to recognise.
    DravonStoryEventGroupConfigEntry& invalid = AddGroup("INVALID_TYPE");
    auto* fallback = new DravonStoryEventConfigEntry();
    fallback->m_eventId = NameString("default");
    invalid.m_events.Add(fallback);

    DravonDiaryEntryDwellerWounded wounded;
    // Level 3 becomes the id "3", which is looked up in the group "DwellerWounded".
    wounded.m_level = 3;
    wounded.ResolveConfigEntry();
    ASSERT_NE(wounded.GetConfigEntry(), nullptr);
    EXPECT_EQ(wounded.GetConfigEntry()->GetEventID(), NameString("3"));

    DravonDiaryEntryStamp stamp;
    stamp.ResolveConfigEntry();
    // The stamp has no id, so its group's default event is taken. Comparing pointers shows that
    // the entry refers to the configured event itself and not to a copy.
    EXPECT_EQ(stamp.GetConfigEntry(), fallback) << "a stamp without a type";

    DravonDiaryEntryVisitor visitor;
    // Like 4 in the table, 9 leads to the group "INVALID_TYPE"; with no visit name the id is
    // "default", which matches the fallback event.
    visitor.m_result = 9;
    visitor.ResolveConfigEntry();
    EXPECT_EQ(visitor.GetConfigEntry(), fallback) << "a result outside the table";
}
} // namespace
