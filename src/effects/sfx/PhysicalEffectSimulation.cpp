/*
 * Implements a 64-slot event ring shared by two threads, plus a resizable object buffer. Both
 * counts run on freely and are reduced to a slot only on access, so their difference is the number
 * of unread events.
 */
#include "effects/sfx/PhysicalEffectSimulation.h"

#include "resources/templates/EntityTemplate.h"

#include <cstdint>
#include <new>

PhysicalEffectSimulation::PhysicalEffectSimulation(EntityTemplate* effectTemplate)
    : m_template(effectTemplate), m_events(new (std::nothrow) PhysicalEffectEvent[kEventCapacity])
{
    if (m_template != nullptr)
        m_template->AddRef();
}

PhysicalEffectSimulation::~PhysicalEffectSimulation()
{
    if (m_template != nullptr)
        m_template->Release();
    delete[] m_events;
    delete[] m_objectStates;
}

bool PhysicalEffectSimulation::PushEvent(const PhysicalEffectEvent& event)
{
    if (m_events == nullptr)
        return false;
    // The producer's own count needs no ordering; the acquire on the consumed count makes sure the
    // reader has finished with a slot before it is reused. With 70 produced and 6 consumed the
    // ring is full; at 7 consumed, event 70 goes into slot 6.
    const u32 produced = m_produced.load(std::memory_order_relaxed);
    // The unsigned difference stays right when the counts wrap.
    if (produced - m_consumed.load(std::memory_order_acquire) >= kEventCapacity)
        return false;
    // 64 divides 2^32, so slots stay in sequence when the count wraps: 4294967295 gives slot 63
    // and the next count, 0, gives slot 0.
    m_events[produced % kEventCapacity] = event;
    m_produced.store(produced + 1, std::memory_order_release);
    return true;
}

bool PhysicalEffectSimulation::ReadEvent(PhysicalEffectEvent& out)
{
    const u32 consumed = m_consumed.load(std::memory_order_relaxed);
    // Without an event array PushEvent never raises the produced count, so this test also keeps
    // the null array from being read.
    if (consumed == m_produced.load(std::memory_order_acquire))
        return false;
    out = m_events[consumed % kEventCapacity];
    m_consumed.store(consumed + 1, std::memory_order_release);
    return true;
}

bool PhysicalEffectSimulation::ReserveObjects(u32 count)
{
    // The old buffer goes first, so its contents are lost and pointers from GetObjectStates
    // dangle, even if the call then fails.
    delete[] m_objectStates;
    m_objectStates = nullptr;
    m_objectCapacity = 0;
    if (count == 0)
        return true;
    // The vector count must not wrap: a wrapped one would make a small
    // buffer that the capacity overstates.
    if (count > UINT32_MAX / kVectorsPerObject)
        return false;
    // The largest count let through is 1073741823; one more, times 4, would wrap to 0.
    m_objectStates = new (std::nothrow) Vector[count * kVectorsPerObject]();
    if (m_objectStates == nullptr)
        return false;
    m_objectCapacity = count;
    return true;
}
