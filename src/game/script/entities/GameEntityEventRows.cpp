#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/script/GameScriptConstants.h"
#include "game/script/entities/GameEntityScriptRows.h"

// Scripts raise host events by number. Most listeners read or fill a
// record of their own in the payload, so a script's text handed to them
// would be read as that record and written into: scripts may raise only
// the events the package names for them (its DRAVON_EVENT_ constants),
// whose listeners read the payload as text or not at all. Every other id
// is refused with a warning, and the row answers 0 without dispatching.
namespace GameEntityEventRows
{
bool IsScriptEvent(i64 eventId)
{
    for (const GameScriptConstant& constant : kGameScriptConstants)
    {
        if (constant.family == GameScriptConstantFamily::HostEvent &&
            constant.value == static_cast<double>(eventId))
            return true;
    }
    return false;
}

// The two item-action events among them name a component through an action
// record; their listeners skip a null payload, so scripts send them
// without the text (the rows UpdateAction and GetActionDuration send the
// record).
bool ReadsActionRecord(i64 eventId)
{
    return eventId == DRAVON_EVENT_UPDATEITEMACTION || eventId == DRAVON_EVENT_UPDATEACTIONDURATION;
}

// The number of listeners called. `eventId` keeps the script number's
// 64-bit truncation, so 2^32 + 113 is refused rather than taken as 113; a
// NaN or an infinity is outside too.
i32 SendGameEventRow(DravonGameEntity& self, i64 eventId, const char* text, bool recurse)
{
    if (eventId < 0 || eventId >= DRAVON_EVENT_MAX)
    {
        GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                         "SendGameEvent: event id %lld is outside the host events (0 to %d)",
                                         static_cast<long long>(eventId), DRAVON_EVENT_MAX - 1);
        return 0;
    }
    const i32 id = static_cast<i32>(eventId);
    if (!IsScriptEvent(eventId))
    {
        GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                         "SendGameEvent: scripts may not send host event %d (%s)", id,
                                         GetGameEventName(id));
        return 0;
    }
    void* payload = ReadsActionRecord(eventId) ? nullptr : const_cast<char*>(text);
    return self.SendGameEvent(id, payload, recurse);
}
} // namespace GameEntityEventRows

void RegisterGameEntityEventRows(LuaClassBinding<DravonGameEntity>& entity)
{
    using namespace GameEntityEventRows;
    entity.Method<&SendGameEventRow>("SendGameEvent", luabind::Defaults<bool>{{true}});
}
