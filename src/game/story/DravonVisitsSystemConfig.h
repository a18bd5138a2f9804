#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigStandIn.h"

class RTTIPolyBaseClass;

// The visits: who comes to the shelter, in which groups and of which kinds,
// where visitors appear, and the state of dwellers who join. The game does not
// read its keys yet; it already holds what its Reset empties, so that emptying
// the table can be checked.
class DravonVisitsSystemConfig : public RTTIReflected<DravonVisitsSystemConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisitsSystemConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonVisitsSystemConfig>& builder) { (void)builder; }

    DravonVisitsSystemConfig() = default;
    // Deletes the visits it still owns.
    ~DravonVisitsSystemConfig() override;

    const char* GetFileName() const override { return "VisitsConfig"; }
    const char* GetDisplayName() const override { return "Visits Config"; }
    // Remembers the request; empties the joining dwellers' states, clears the
    // spawn point's name, deletes every visit and empties the list, then
    // empties the groups and types.
    void Reset() override;

    // The lists hold names until their element records come with the
    // configuration's keys.
    DynarraySafe<NameString> m_joiningDwellersInitialStates;
    NameString m_spawnPointEntityName;
    // Owned: each visit is deleted when the list is emptied and with the
    // configuration. Any reflected object stands for a visit until the visit
    // classes come.
    Dynarray<RTTIPolyBaseClass*> m_visits;
    DynarraySafe<NameString> m_visitGroups;
    DynarraySafe<NameString> m_visitTypes;

private:
    void DeleteVisits();
};

// The game's one visits configuration, built before main and destroyed at
// exit.
DravonVisitsSystemConfig& GetDravonVisitsSystemConfig();
