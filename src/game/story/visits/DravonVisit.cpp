/*
 * Describes the pool record and the day-bound record to the reflection system and decides whether
 * a pool record may be offered today. The stored keys fill the plain fields; CheckRequirements
 * then tests them against the campaign's day and the diary and changes nothing, so asking twice is
 * harmless. The day-bound record carries no conditions of its own, only a day, a priority and a
 * visit. Both reach their entry through a polymorphic pointer, so any kind of visit fits.
 */
#include "game/story/visits/DravonVisit.h"

#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"

#include "game/story/visits/DravonVisitEntry.h"
#include "reflection/SolidStream.h"
#include <algorithm>
#include <limits>

#include <cstdio>
#include <cstdlib>

static const RTTIRegistration<DravonVisit> s_visitRegistration;
static const RTTIRegistration<DravonFixedTimeVisit> s_fixedTimeVisitRegistration;

namespace DravonVisitRegistration
{
// A bool member stored as a u32 whose lowest byte is the flag: written 0 or
// 1, and on reading only the lowest byte counts (the other three are
// ignored). Its text form is the same number.
class FlagInU32Property final : public RTTIProperty
{
public:
    FlagInU32Property(const char* name, u32 flags) : RTTIProperty(name, flags, nullptr, nullptr) {}

    // Type and size describe the four stored bytes, not the bool in memory, and must stay in step
    // with WriteU32 and ReadU32 below.
    u32 GetTypeCode() const override { return kTypeUnsignedInt; }
    u32 GetLeastSolidSize(u32) const override { return 4; }
    bool Equals(const void* objectA, const void* objectB) const override
    {
        return Flag(objectA) == Flag(objectB);
    }
    void SolidSerialize(SolidWriter& writer, const void* object) const override
    {
        writer.WriteU32(Flag(object) ? 1u : 0u);
    }
    bool SolidDeserialize(SolidReader& reader, void* object) const override
    {
        u32 value = 0;
        // A failed read returns before the member is touched, so the flag keeps its earlier value.
        // A stored 0x100 gives false because its lowest byte is 0; 0x101 gives true.
        if (!reader.ReadU32(value))
            return false;
        *static_cast<bool*>(GetDataPointer(object)) = (value & 0xFFu) != 0;
        return true;
    }
    u32 ToString(const void* object, char* buffer, u32 size) const override
    {
        if (buffer == nullptr || size == 0)
            return 0;
        const int written = std::snprintf(buffer, size, "%u", Flag(object) ? 1u : 0u);
        return written > 0 ? static_cast<u32>(written) : 0;
    }
    void FromString(void* object, const char* text) const override
    {
        // Base 0 accepts decimal, 0x hexadecimal and leading-zero octal. Null text, or text that
        // does not start with a number, such as "true", gives 0 and so clears the flag.
        const unsigned long value = text != nullptr ? std::strtoul(text, nullptr, 0) : 0;
        *static_cast<bool*>(GetDataPointer(object)) = (value & 0xFFu) != 0;
    }

private:
    bool Flag(const void* object) const { return *static_cast<const bool*>(GetDataPointer(object)); }
};

// The editor marks run-time state with this flag.
constexpr u32 kRunTimeMarkFlags = 0x2;
} // namespace DravonVisitRegistration

void DravonVisit::RegisterRTTI(RTTIClassBuilder<DravonVisit>& builder)
{
    using V = DravonVisit;
    namespace R = DravonVisitRegistration;
    builder.SetVersion(kClassVersion);
    builder.Add("ValidFromDay", &V::m_validFromDay);
    builder.Add("ValidToDay", &V::m_validToDay);
    builder.AddCustom(new R::FlagInU32Property("ExactDay", 0), &V::m_exactDay);
    builder.Add("ValidFromEnterTrigger", &V::m_validFromEnterTrigger).SinceVersion(2);
    builder.Add("ValidFromEventName", &V::m_validFromEventName).SinceVersion(3);
    builder.Add("ValidFromEventGroup", &V::m_validFromEventGroup).SinceVersion(4);
    builder.Add("DisabledFromEventName", &V::m_disabledFromEventName).SinceVersion(4);
    builder.Add("DisabledFromEventGroup", &V::m_disabledFromEventGroup).SinceVersion(4);
    builder.Add("RequiredNPCAlive", &V::m_requiredNPCAlive).SinceVersion(2);
    builder.Add("FixedDaysAfterPassRequirments", &V::m_fixedDaysAfterPassRequirments).SinceVersion(2);
    builder.AddPolyPointer("Visit", &V::m_visit, DravonVisitEntry::kRTTIClassName);
    builder.Add("Priority", &V::m_priority).SinceVersion(4);
    builder.Add("IsUsed", &V::m_isUsed, R::kRunTimeMarkFlags).SinceVersion(4);
}

void DravonFixedTimeVisit::RegisterRTTI(RTTIClassBuilder<DravonFixedTimeVisit>& builder)
{
    using F = DravonFixedTimeVisit;
    builder.SetVersion(kClassVersion);
    builder.Add("Day", &F::m_day);
    builder.Add("Priority", &F::m_priority).SinceVersion(2);
    builder.AddPolyPointer("Visit", &F::m_visit, DravonVisitEntry::kRTTIClassName);
}

// The conditions are joined by "and", and the first that fails ends the test; an unset one passes.
// `m_isUsed` is not looked at, so true does not mean that the visit is still free.
bool DravonVisit::CheckRequirements() const
{
    // Signed, so that the day compares correctly with the signed bounds. Both bounds are
    // inclusive: 3 and 5 let days 3, 4 and 5 through. 0 is a real bound; only negative ones are
    // skipped.
    const i32 day = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
    if (m_validFromDay >= 0 && day < m_validFromDay)
        return false;
    if (m_validToDay >= 0 && day > m_validToDay)
        return false;
    const DravonDiary& diary = GetDravonDiary();
    // A negative count from the diary means it never happened, so 0 already passes.
    if (!m_validFromEnterTrigger.IsEmpty() &&
        diary.GetDaysSinceDwellerEnteredTrigger(m_validFromEnterTrigger) < 0)
        return false;
    // The condition counts only when both name and group are set; a name without a group demands
    // nothing.
    if (!m_validFromEventName.IsEmpty() && !m_validFromEventGroup.IsEmpty() &&
        diary.GetDaysFromEvent(m_validFromEventGroup, m_validFromEventName) < 0)
        return false;
    // The opposite test: a logged event, even at 0 days, rules the visit out.
    if (!m_disabledFromEventName.IsEmpty() && !m_disabledFromEventGroup.IsEmpty() &&
        diary.GetDaysFromEvent(m_disabledFromEventGroup, m_disabledFromEventName) >= 0)
        return false;
    return m_requiredNPCAlive.IsEmpty() || !diary.HasKilledCharacter(m_requiredNPCAlive);
}

// The sum is made in 64 bits and only then capped, so 32-bit inputs cannot wrap to a negative day.
// Day 5 plus 3 gives 8, 5 plus -2 stays 5, and 5 plus 2147483647 gives 2147483647. There is no
// lower cap on `day` itself.
i32 DravonFixedTimeVisit::DayAfter(i64 day, i64 days)
{
    return static_cast<i32>(std::min<i64>(day + std::max<i64>(days, 0), std::numeric_limits<i32>::max()));
}
