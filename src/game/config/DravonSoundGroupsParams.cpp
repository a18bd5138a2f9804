/*
 * Holds the ambient sound groups and answers lookups by group name. Both public lookups go through
 * one shared search over the owned entries and differ in how they treat a miss: FindGroup reports
 * it, FindFadeCurves leaves it to the caller.
 */
#include "game/config/DravonSoundGroupsParams.h"

#include "core/log/GameConsole.h"

static const RTTIRegistration<DravonSoundGroupsParams> s_soundGroupsParamsRegistration;

namespace
{
DravonSoundGroupsParams g_soundGroupsParams;

const DravonSoundGroupsParamsEntry* FindSoundGroupEntry(const DynarrayOfPointers<DravonSoundGroupsParamsEntry>& groups,
                                              const NameString& groupName)
{
    for (const DravonSoundGroupsParamsEntry* entry : groups)
    {
        // Tested before the name, because a read can leave null elements. The first match ends the
        // search, so a later entry with the same name is not reached.
        if (entry != nullptr && entry->m_name == groupName)
        {
            return entry;
        }
    }
    return nullptr;
}
} // namespace

void DravonSoundGroupsParams::RegisterRTTI(RTTIClassBuilder<DravonSoundGroupsParams>& builder)
{
    builder.AddPolyPointerArrayInXML("Groups", &DravonSoundGroupsParams::m_groups, nullptr,
                                     DravonSoundGroupsParamsEntry::kRTTIClassName);
}

void DravonSoundGroupsParams::Reset()
{
    // The lookups hand out pointers to these entries, so a pointer obtained before this call must
    // not be used after it.
    m_groups.Free();
}

const DravonSoundGroupsParamsEntry* DravonSoundGroupsParams::FindGroup(const NameString& groupName) const
{
    const DravonSoundGroupsParamsEntry* entry = FindSoundGroupEntry(m_groups, groupName);
    if (entry == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Group with nam %s don't exist. Add it in DravonSoundGroupsConfig",
                                       groupName.c_str());
    }
    return entry;
}

const TEnvelope<Vector>* DravonSoundGroupsParams::FindFadeCurves(const NameString& groupName) const
{
    const DravonSoundGroupsParamsEntry* entry = FindSoundGroupEntry(m_groups, groupName);
    // Points into the entry itself instead of copying the envelope, so it lives no longer than the
    // entry.
    return entry != nullptr ? &entry->m_fadeCurves : nullptr;
}

DravonSoundGroupsParams& GetDravonSoundGroupsParams()
{
    return g_soundGroupsParams;
}
