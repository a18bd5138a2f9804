#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

#include <atomic>

class EntityTemplate;

// One thing the physics side reports about a physical effect (where an
// object hit and how hard, for example): two vectors, 32 bytes.
struct PhysicalEffectEvent
{
    Vector First;
    Vector Second;
};
static_assert(sizeof(PhysicalEffectEvent) == 32, "events are two vectors");

// The result of one physical effect's simulation as its rendering context
// owns it: a queue of pending events with a produced and a consumed count,
// the objects' state buffer, and a counted reference on the template the
// effect came from.
//
// The queue is single-producer, single-consumer without locks: the physics
// side writes only the produced count (release, after the event), the
// reader only the consumed count (release, after copying the event out);
// each reads the other's count with acquire. A full queue refuses new
// events rather than overwrite unread ones.
class PhysicalEffectSimulation
{
public:
    static constexpr u32 kEventCapacity = 64;

    // `effectTemplate` (may be null) is referenced for the object's life.
    explicit PhysicalEffectSimulation(EntityTemplate* effectTemplate);
    // Releases the template and frees both buffers.
    ~PhysicalEffectSimulation();
    PhysicalEffectSimulation(const PhysicalEffectSimulation&) = delete;
    PhysicalEffectSimulation& operator=(const PhysicalEffectSimulation&) = delete;

    // Producer: queues `event`; false when the queue is full (or had no
    // memory).
    bool PushEvent(const PhysicalEffectEvent& event);
    // Consumer: copies the oldest unread event to `out` and consumes it;
    // false when every event has been read.
    bool ReadEvent(PhysicalEffectEvent& out);

    u32 GetProducedCount() const { return m_produced.load(std::memory_order_acquire); }
    u32 GetConsumedCount() const { return m_consumed.load(std::memory_order_acquire); }
    const EntityTemplate* GetTemplate() const { return m_template; }
    // The physics side's per-object state (objects × 4 vectors); empty until
    // it sizes it.
    Vector* GetObjectStates() const { return m_objectStates; }
    u32 GetObjectCapacity() const { return m_objectCapacity; }
    // Replaces the object buffer by one of `count` zeroed entries; false
    // without memory or for a count too large to address (the buffer is
    // then empty).
    bool ReserveObjects(u32 count);

private:
    static constexpr u32 kVectorsPerObject = 4;

    EntityTemplate* m_template = nullptr;
    PhysicalEffectEvent* m_events = nullptr;
    Vector* m_objectStates = nullptr;
    u32 m_objectCapacity = 0;
    std::atomic<u32> m_produced{0};
    std::atomic<u32> m_consumed{0};
};
