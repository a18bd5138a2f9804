/*
 * Accepting this visit writes one console line and passes the escape result to the game delegate;
 * the base class's acceptance is not called.
 */
#include "game/story/visits/DravonEndWarVisitEntry.h"

#include "core/log/GameConsole.h"
#include "game/flow/DravonGameDelegate.h"

static const RTTIRegistration<DravonEndWarVisitEntry> s_endWarVisitEntryRegistration;

void DravonEndWarVisitEntry::RegisterRTTI(RTTIClassBuilder<DravonEndWarVisitEntry>& builder)
{
    (void)builder;
}

void DravonEndWarVisitEntry::OnAccept()
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "End game: Escape");
    GetDravonGameDelegate().EndGame(kEscapeResultKind);
}
