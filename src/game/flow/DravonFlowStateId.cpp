/*
 * Turns a flow state's id into its name through a table whose entries must stand in the order of
 * the ids, since the id is the index.
 */
#include "game/flow/DravonFlowStateId.h"

namespace
{
const char* const kFlowStateIdNames[kDravonFlowStateCount] = {
    "DRAVONFLOWSTATE_NONE",     "DRAVONFLOWSTATE_INTRO",  "DRAVONFLOWSTATE_INTROMOCKUP",
    "DRAVONFLOWSTATE_DAYBEGIN", "DRAVONFLOWSTATE_DAY",    "DRAVONFLOWSTATE_ASKFORSCAVENGE",
    "DRAVONFLOWSTATE_SCAVENGE", "DRAVONFLOWSTATE_DEFEAT", "DRAVONFLOWSTATE_VICTORY",
};
} // namespace

const char* GetFlowStateName(DravonFlowStateId id)
{
    return id < kDravonFlowStateCount ? kFlowStateIdNames[id] : "UNKNOWN FLOWSTATE";
}
