#include "game/entities/DravonGameEntity.h"
#include "game/script/story/StoryScriptClasses.h"
#include "game/story/DravonDiary.h"
#include "script/binding/LuaBinder.h"

// The diary's rows: its questions about the run and its three logging
// rows. Names and texts from scripts are interned for the call (nil is the
// empty name: for a location, the loaded scene's). Nothing here makes a
// diary: scripts reach the game's one as gDravonDiary.
namespace DiaryScriptClass
{
void PrintEntriesRow(DravonDiary& self)
{
    self.PrintEntries();
}

bool HasKilledCharacterRow(DravonDiary& self, const char* character)
{
    return self.HasKilledCharacter(NameString(character));
}

bool HasDwellerDiedRow(DravonDiary& self, const char* dweller)
{
    return self.HasDwellerDied(NameString(dweller));
}

bool HasFulfilledCharacterRequestRow(DravonDiary& self, const char* character)
{
    return self.HasFulfilledCharacterRequest(NameString(character));
}

i32 GetLocationLastVisitedDayRow(DravonDiary& self, const char* location)
{
    return self.GetLocationLastVisitedDay(NameString(location));
}

i32 GetLocationFirstVisitedDayRow(DravonDiary& self, const char* location)
{
    return self.GetLocationFirstVisitedDay(NameString(location));
}

i32 GetDaysSinceLocationLastVisitedRow(DravonDiary& self, const char* location)
{
    return self.GetDaysSinceLocationLastVisited(NameString(location));
}

i32 GetDaysSinceLocationFirstVisitedRow(DravonDiary& self, const char* location)
{
    return self.GetDaysSinceLocationFirstVisited(NameString(location));
}

i32 GetDaysSinceDwellerWasAttackedRow(DravonDiary& self, const char* opponent)
{
    return self.GetDaysSinceDwellerWasAttacked(NameString(opponent));
}

i32 GetDaysSinceCharacterWasAttackedRow(DravonDiary& self, const char* opponent)
{
    return self.GetDaysSinceCharacterWasAttacked(NameString(opponent));
}

i32 GetDaysSinceCharacterEnteredTriggerRow(DravonDiary& self, const char* character, const char* trigger)
{
    return self.GetDaysSinceCharacterEnteredTrigger(NameString(character), NameString(trigger));
}

i32 GetDaysSinceDwellerEnteredTriggerRow(DravonDiary& self, const char* trigger)
{
    return self.GetDaysSinceDwellerEnteredTrigger(NameString(trigger));
}

i32 GetDaysFromEventRow(DravonDiary& self, const char* eventGroup, const char* eventName)
{
    return self.GetDaysFromEvent(NameString(eventGroup), NameString(eventName));
}

// A character that is not a game entity (nil, another object) joins as
// nobody: the entry names no one.
void LogCharacterJoinShelterRow(DravonDiary& self, Entity* character, bool accepted, u32 flags)
{
    self.LogCharacterJoinShelter(DravonGameEntity::From(character), accepted, flags);
}

void LogPlainTextRow(DravonDiary& self, const char* title, const char* description, bool titleShown,
                     u32 flags)
{
    self.LogPlainText(NameString(title), NameString(description), titleShown, flags);
}

void LogQuestEventRow(DravonDiary& self, const char* eventGroup, const char* eventName, bool titleShown,
                      u32 flags)
{
    self.LogQuestEvent(NameString(eventGroup), NameString(eventName), titleShown, flags);
}
} // namespace DiaryScriptClass

void RegisterDiaryClass(LuaModuleScope& module)
{
    using namespace DiaryScriptClass;
    LuaClassBinding<DravonDiary> diary(module, DravonDiary::kScriptClassName, "LuaBaseClass", nullptr);
    diary.Method<&PrintEntriesRow>("PrintEntries");
    diary.Method<&HasKilledCharacterRow>("HasKilledCharacter");
    diary.Method<&HasDwellerDiedRow>("HasDwellerDied");
    diary.Method<&HasFulfilledCharacterRequestRow>("HasFulfilledCharacterRequest");
    diary.Method<&GetLocationLastVisitedDayRow>("GetLocationLastVisitedDay");
    diary.Method<&GetLocationFirstVisitedDayRow>("GetLocationFirstVisitedDay");
    diary.Method<&GetDaysSinceLocationLastVisitedRow>("GetDaysSinceLocationLastVisited");
    diary.Method<&GetDaysSinceLocationFirstVisitedRow>("GetDaysSinceLocationFirstVisited");
    diary.Method<&GetDaysSinceDwellerWasAttackedRow>("GetDaysSinceDwellerWasAttacked");
    diary.Method<&GetDaysSinceCharacterWasAttackedRow>("GetDaysSinceCharacterWasAttacked");
    diary.Method<&GetDaysSinceCharacterEnteredTriggerRow>("GetDaysSinceCharacterEnteredTrigger");
    diary.Method<&GetDaysSinceDwellerEnteredTriggerRow>("GetDaysSinceDwellerEnteredTrigger");
    diary.Method<&GetDaysFromEventRow>("GetDaysFromEvent");
    diary.Method<&LogCharacterJoinShelterRow>("LogCharacterJoinShelter",
                                              luabind::Defaults<bool, u32>{{false, 0u}});
    diary.Method<&LogPlainTextRow>("LogPlainText", luabind::Defaults<bool, u32>{{true, 0u}});
    diary.Method<&LogQuestEventRow>("LogQuestEvent", luabind::Defaults<bool, u32>{{true, 0u}});
}
