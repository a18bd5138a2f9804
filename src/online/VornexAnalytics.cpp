#include "online/VornexAnalytics.h"

#include "core/log/GameConsole.h"
#include "online/AnalyticsRequest.h"
#include "online/ServerRequestThread.h"

namespace
{
enum AnalyticsJob : u32
{
    kAnalyticsJobSend = 0,
    kAnalyticsJobRelease = 1,
};

void RunAnalyticsJob(BaseThread* thread, u32 kind, CommandBuffer& ring)
{
    VornexAnalyticsRequestInternals* internals = nullptr;
    if (!ring.ReadValue(internals) || internals == nullptr)
    {
        return;
    }
    if (kind == kAnalyticsJobSend)
    {
        internals->Send(static_cast<ServerRequestThread*>(thread)->Transport());
    }
    else if (kind == kAnalyticsJobRelease)
    {
        delete internals;
    }
}
} // namespace

VornexAnalytics::~VornexAnalytics()
{
    for (Slot* slot : m_slots)
    {
        // A request in flight may be in the worker's hands right now.
        const bool withWorker = slot->inFlight && slot->internals != nullptr && !slot->internals->IsDone();
        if (!withWorker)
        {
            delete slot->internals;
        }
        delete slot;
    }
    m_slots.Free();
}

VornexAnalytics& VornexAnalytics::Get()
{
    static VornexAnalytics s_analytics;
    return s_analytics;
}

bool VornexAnalytics::Init(ServerRequestThread& worker)
{
    if (m_enabled)
    {
        return true;
    }
    if (!worker.IsRunning())
    {
        GameConsole::PrintErrorMessage(kChannelAnalytics, "VornexAnalytics: %s is not running",
                                       worker.Name());
        return false;
    }
    m_worker = &worker;
    if (!AppendSlots(kSlotGrowth))
    {
        return false;
    }
    m_enabled = true;
    return true;
}

bool VornexAnalytics::AppendSlots(u32 count)
{
    for (u32 i = 0; i < count; ++i)
    {
        Slot* slot = new Slot{new VornexAnalyticsRequestInternals(), false, false};
        if (slot == nullptr || slot->internals == nullptr || m_slots.Add(slot) < 0)
        {
            if (slot != nullptr)
            {
                delete slot->internals;
                delete slot;
            }
            GameConsole::PrintErrorMessage(kChannelAnalytics,
                                           "VornexAnalytics: out of memory for request slots");
            return false;
        }
    }
    return true;
}

void VornexAnalytics::QueueJob(u32 kind, VornexAnalyticsRequestInternals* internals)
{
    if (m_worker == nullptr)
    {
        return;
    }
    if (m_worker->IsRunning() && m_worker->BeginCall(&RunAnalyticsJob, kind, sizeof(internals)))
    {
        m_worker->Ring().WriteValue(internals);
        m_worker->EndCommand();
        return;
    }
    // A stopped worker would never run the job (and its ring would fill up):
    // with no worker left to race, the job runs here.
    if (kind == kAnalyticsJobSend)
    {
        internals->Send(m_worker->Transport());
    }
    else
    {
        delete internals;
    }
}

void VornexAnalytics::ResetSlot(Slot& slot)
{
    slot.inFlight = false;
    QueueJob(kAnalyticsJobRelease, slot.internals);
    slot.internals = new VornexAnalyticsRequestInternals();
}

void VornexAnalytics::Begin(const char* tableName)
{
    GameConsole::PrintMessage(kLogDefault, kChannelAnalytics, "VornexAnalytics: Begin [%s]",
                              tableName != nullptr ? tableName : "");
    if (!m_enabled)
    {
        return;
    }
    i32 chosen = -1;
    for (i32 i = 0; i < m_slots.Size(); ++i)
    {
        const Slot& slot = *m_slots[i];
        if (!slot.inFlight || slot.internals == nullptr || slot.internals->IsDone())
        {
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
    {
        const i32 oldCount = m_slots.Size();
        GameConsole::PrintMessage(kLogDefault, kChannelAnalytics,
                                  "VornexAnalytics: no idle requests - resizing request list [%d -> %d]",
                                  oldCount, oldCount + static_cast<i32>(kSlotGrowth));
        if (!AppendSlots(kSlotGrowth))
        {
            return;
        }
        chosen = oldCount;
    }
    m_openSlot = chosen;
    Slot& slot = *m_slots[chosen];
    slot.open = true;
    ResetSlot(slot);
    if (slot.internals != nullptr)
    {
        slot.internals->SetTableName(tableName);
    }
}

VornexAnalyticsRequestInternals* VornexAnalytics::WritableRequest()
{
    if (!m_enabled || m_openSlot < 0 || m_openSlot >= m_slots.Size())
    {
        return nullptr;
    }
    Slot& slot = *m_slots[m_openSlot];
    if (slot.internals == nullptr || (slot.inFlight && !slot.internals->IsDone()))
    {
        return nullptr;
    }
    return slot.internals;
}

void VornexAnalytics::AddInt(const char* name, i32 value)
{
    if (VornexAnalyticsRequestInternals* request = WritableRequest())
    {
        request->AddInt(name, value);
    }
}

void VornexAnalytics::AddFloat(const char* name, float value)
{
    if (VornexAnalyticsRequestInternals* request = WritableRequest())
    {
        request->AddFloat(name, value);
    }
}

void VornexAnalytics::AddString(const char* name, const char* text)
{
    if (VornexAnalyticsRequestInternals* request = WritableRequest())
    {
        request->AddString(name, text);
    }
}

void VornexAnalytics::End(bool commit)
{
    GameConsole::PrintMessage(kLogDefault, kChannelAnalytics, "VornexAnalytics: End [%d]", commit ? 1 : 0);
    if (!m_enabled || m_openSlot < 0 || m_openSlot >= m_slots.Size())
    {
        return;
    }
    Slot& slot = *m_slots[m_openSlot];
    if (slot.open)
    {
        if (commit && slot.internals != nullptr)
        {
            slot.inFlight = true;
            QueueJob(kAnalyticsJobSend, slot.internals);
        }
        else
        {
            ResetSlot(slot);
        }
    }
    slot.open = false;
    m_openSlot = -1;
}

void VornexAnalytics::Shutdown()
{
    if (!m_enabled)
    {
        return;
    }
    m_openSlot = -1;
    for (Slot* slot : m_slots)
    {
        if (slot->internals != nullptr)
        {
            QueueJob(kAnalyticsJobRelease, slot->internals);
        }
        delete slot;
    }
    m_slots.Free();
    m_enabled = false;
}
