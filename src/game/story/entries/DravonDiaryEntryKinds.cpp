/*
 * Refers to the class record of each listed entry kind, so that the linker keeps the units that
 * register them. The returned records are dropped, because the references alone do the work.
 * CreateDravonDiaryEntry relies on this: it finds a kind by name only if the kind's registration
 * is in the program.
 */
#include "game/story/entries/DravonDiaryEntryKinds.h"

#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryChildEntries.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"
#include "game/story/entries/DravonDiaryEntryStamp.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "game/story/entries/DravonDiaryVisitEntries.h"
#include "reflection/RTTIRegistration.h"

// A new kind needs its header above and a line here. Without them it still compiles, but unless
// other code pulls its unit in, making it by name gives null. DravonDiaryEntry needs no line,
// since the kinds derive from it and so bring its unit along.
void EnsureDravonDiaryEntryKindsRegistered()
{
    // Each call refers to the kind's own registration code, which pulls the
    // kind's unit into the link.
    GetRTTIClassOf<DravonDiaryEntryCharacterKilled>();
    GetRTTIClassOf<DravonDiaryEntryCharacterJoinShelter>();
    GetRTTIClassOf<DravonDiaryEntryCharacterEnterTrigger>();
    GetRTTIClassOf<DravonDiaryEntryRequestFulfilled>();
    GetRTTIClassOf<DravonDiaryEntryCombat>();
    GetRTTIClassOf<DravonDiaryEntryBeatAndItemsStolen>();
    GetRTTIClassOf<DravonDiaryEntryEndOfMourning>();
    GetRTTIClassOf<DravonDiaryEntryGroupCharacterKilled>();
    GetRTTIClassOf<DravonDiaryEntryChildNewHome>();
    GetRTTIClassOf<DravonDiaryEntryShelterAttackedWithChildAlone>();
    GetRTTIClassOf<DravonDiaryEntryChildLeftAlone>();
    GetRTTIClassOf<DravonDiaryEntryChildLonely>();
    GetRTTIClassOf<DravonDiaryEntryChildWorkHard>();
    GetRTTIClassOf<DravonDiaryEntryDwellerDied>();
    GetRTTIClassOf<DravonDiaryEntryDwellerAngry>();
    GetRTTIClassOf<DravonDiaryEntryDwellerHistory>();
    GetRTTIClassOf<DravonDiaryEntryDwellerForceCheerUp>();
    GetRTTIClassOf<DravonDiaryEntryDwellerSicknessNoEffect>();
    GetRTTIClassOf<DravonDiaryEntryStimulantShortage>();
    GetRTTIClassOf<DravonDiarySpecialDwellerEnding>();
    GetRTTIClassOf<DravonDiaryEntryWarEnded>();
    // This reaches DravonDiaryEntryShelterAttacked.cpp, where RegisterRTTI stands beside the
    // static registration object. A linker takes in an object file as a whole, so the one brings
    // the other with it.
    GetRTTIClassOf<DravonDiaryEntryShelterAttacked>();
    GetRTTIClassOf<DravonDiaryEntryStamp>();
    GetRTTIClassOf<DravonDiaryLeveledParamEntry>();
    GetRTTIClassOf<DravonDiaryGroupLeveledParamEntry>();
    GetRTTIClassOf<DravonDiaryEntryDwellerSickness>();
    GetRTTIClassOf<DravonDiaryEntryDwellerWounded>();
    GetRTTIClassOf<DravonDiaryEntryShelterHeatLevel>();
    GetRTTIClassOf<DravonDiaryEntryDwellerHungry>();
    GetRTTIClassOf<DravonDiaryEntryDwellerMorale>();
    GetRTTIClassOf<DravonDiaryEntryGroupWounded>();
    GetRTTIClassOf<DravonDiaryEntryGroupSick>();
    GetRTTIClassOf<DravonDiaryEntryGroupHungry>();
    // Kinds that share a header still get a call each, because their code may sit in separate
    // units.
    GetRTTIClassOf<DravonDiaryEntryPlainText>();
    GetRTTIClassOf<DravonDiaryEntryQuest>();
    GetRTTIClassOf<DravonDiaryEntryPlainTextWithItems>();
    GetRTTIClassOf<DravonDiaryEntryDillema>();
    GetRTTIClassOf<DravonDiaryEntryLocationVisited>();
    GetRTTIClassOf<DravonDiaryEntryItemsStolen>();
    GetRTTIClassOf<DravonDiaryEntryLateFromScavenge>();
    GetRTTIClassOf<DravonDiaryEntryReturnedFromScavenge>();
    GetRTTIClassOf<DravonDiaryEntryTraumaEffect>();
    GetRTTIClassOf<DravonDiaryEntryTraumaDwellerLeftShelter>();
    GetRTTIClassOf<DravonDiaryEntryVisitor>();
    GetRTTIClassOf<DravonDiaryEntryReturnFromVisit>();
}
