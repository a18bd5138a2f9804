// "VisitSystemBuffer": the system's solid form in the state-snapshot mode.
// The form writes every entry behind every list in full, so a read gives
// each list objects of its own; after the read the lists are pointed at the
// pool's entries again and those copies are deleted.

#include "game/story/visits/DravonVisitsSystem.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonRecordCopy.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitTypeInfo.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SerializationSource.h"
#include "reflection/SolidStream.h"

#include <memory>
#include <utility>

namespace DravonVisitsSystemSavedForm
{
constexpr u32 kMode = kModeSkipFlagged;

// Matches the lists' read copies to the pool. `claimed` marks the pool
// records already matched, one per list slot.
class Relinker
{
public:
    explicit Relinker(DravonVisitsSystem& system) : m_system(system)
    {
        m_claimed.SetSize(system.m_visits.Size());
        for (bool& claimed : m_claimed)
            claimed = false;
    }

    // The k-th read copy of a class and name takes the k-th used pool record
    // of that class and name, in list order: its entry replaces the copy,
    // which is deleted. A copy with no such record is kept, owned by the
    // system as a loose entry. Only used records are taken: every entry a
    // list held when the game was saved belonged to a used record, and an
    // unused one may still be scheduled, which would put one entry in two
    // lists.
    void Relink(DravonVisitEntry*& slot)
    {
        if (slot == nullptr)
            return;
        const i32 index = FindMatch(*slot);
        if (index < 0)
        {
            m_system.m_looseEntries.Add(slot);
            return;
        }
        m_claimed[index] = true;
        delete slot;
        slot = m_system.m_visits[index].m_visit;
    }

private:
    i32 FindMatch(const DravonVisitEntry& copy) const
    {
        const RTTIClass* kind = copy.GetRTTIClass();
        // Without memory for the marks nothing is matched.
        const i32 count = m_claimed.Size() == m_system.m_visits.Size() ? m_claimed.Size() : 0;
        for (i32 i = 0; i < count; ++i)
        {
            const DravonVisit& visit = m_system.m_visits[i];
            if (m_claimed[i] || !visit.m_isUsed || visit.m_visit == nullptr)
                continue;
            if (visit.m_visit->GetRTTIClass() == kind && visit.m_visit->m_name == copy.m_name)
                return i;
        }
        return -1;
    }

    DravonVisitsSystem& m_system;
    Dynarray<bool> m_claimed;
};

// Every list slot of `system`, in the stored order: active, pending,
// fixed-time, postponed.
template <class Visit> void ForEachListSlot(DravonVisitsSystem& system, Visit visit)
{
    for (DravonVisitEntry*& entry : system.m_activeVisits)
        visit(entry);
    for (DravonVisitEntry*& entry : system.m_pendingStoryVisits)
        visit(entry);
    for (DravonFixedTimeVisit& fixed : system.m_fixedTimeVisits)
        visit(fixed.m_visit);
    visit(system.m_postponedVisit);
}

// A system read only in part: its lists hold copies no pool record owns.
// They become loose entries, which its destructor deletes.
static void DisownListCopies(DravonVisitsSystem& system)
{
    ForEachListSlot(system,
                    [&](DravonVisitEntry*& slot)
                    {
                        if (slot != nullptr)
                            system.m_looseEntries.Add(slot);
                        slot = nullptr;
                    });
}

// Private copies of the configuration's visit types, for a form written
// before the system kept its own.
static void RefillVisitTypes(DravonVisitsSystem& system)
{
    for (const DravonVisitTypeInfo* type : GetDravonVisitsSystemConfig().m_visitTypes)
    {
        if (type == nullptr)
            continue;
        DravonVisitTypeInfo* copy = CopyDravonPolyObject(*type);
        if (copy == nullptr)
        {
            GameConsole::PrintErrorMessage(kChannelGeneral, "[visit] A visit type could not be copied");
            continue;
        }
        system.m_visitTypes.Add(copy);
    }
}

// Hands `from`'s stored state to `to` and `to`'s to `from` (which then
// deletes it): the lists, the pool, the loose entries and the scalars.
static void SwapStoredState(DravonVisitsSystem& to, DravonVisitsSystem& from)
{
    std::swap(to.m_visitTypes, from.m_visitTypes);
    std::swap(to.m_visits, from.m_visits);
    std::swap(to.m_activeVisits, from.m_activeVisits);
    std::swap(to.m_pendingStoryVisits, from.m_pendingStoryVisits);
    std::swap(to.m_fixedTimeVisits, from.m_fixedTimeVisits);
    std::swap(to.m_postponedVisit, from.m_postponedVisit);
    std::swap(to.m_visitTypesDailyPoints, from.m_visitTypesDailyPoints);
    std::swap(to.m_daysSinceLastVisit, from.m_daysSinceLastVisit);
    std::swap(to.m_lastHelperDay, from.m_lastHelperDay);
    std::swap(to.m_wasNewVisit, from.m_wasNewVisit);
    std::swap(to.m_looseEntries, from.m_looseEntries);
}
} // namespace DravonVisitsSystemSavedForm

void DravonVisitsSystem::SaveToGameBuffer(Dynarray<u8>& buffer) const
{
    namespace F = DravonVisitsSystemSavedForm;
    RecordGameSystemCall("DravonVisitsSystem::SaveToGameBuffer");
    buffer.Free();
    const RTTIClass& record = *GetStaticRTTIClass();
    const u32 size = record.MeasureSolidProperties(RTTIObjectAddress(this), F::kMode);
    if (size == 0 || size > 0x7FFFFFFFu || !buffer.SetSize(static_cast<i32>(size)))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[visit] No memory to save the visits");
        buffer.Free();
        return;
    }
    SolidWriter writer(buffer.Data, size, F::kMode);
    record.SolidSerializeProperties(writer, RTTIObjectAddress(this));
    if (writer.HasOverflowed() || writer.GetSize() != size)
        buffer.Free();
}

bool DravonVisitsSystem::LoadFromGameBuffer(const u8* data, u32 size)
{
    namespace F = DravonVisitsSystemSavedForm;
    RecordGameSystemCall("DravonVisitsSystem::LoadFromGameBuffer");
    const SerializationSourceScope source("VisitSystemBuffer");
    // Read into a system of its own: a form that does not read whole
    // changes nothing here.
    auto read = std::make_unique<DravonVisitsSystem>();
    SolidReader reader(data, size, F::kMode);
    const bool whole =
        data != nullptr && size > 0 &&
        GetStaticRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(read.get())) &&
        !reader.HasFailed() && reader.GetRemaining() == 0;
    if (!whole)
    {
        F::DisownListCopies(*read);
        return false;
    }
    F::Relinker relinker(*read);
    F::ForEachListSlot(*read, [&](DravonVisitEntry*& slot) { relinker.Relink(slot); });
    if (read->m_visitTypes.IsEmpty())
        F::RefillVisitTypes(*read);
    F::SwapStoredState(*this, *read);
    return true;
}
