/*
 * Turns a record into a bare byte payload and back through the solid streams. Writing runs the
 * same serialization twice, first to measure and then to fill a buffer of exactly that size;
 * reading succeeds when the record consumes the whole input. Both directions must use the same
 * mode, kPayloadMode.
 */
#include "game/config/WorkshopPayload.h"

#include "core/log/GameConsole.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/SolidStream.h"

namespace
{
constexpr u32 kPayloadMode = 0;
} // namespace

bool WriteWorkshopPayload(RTTIPolyBaseClass& record, Dynarray<u8>& payload)
{
    // With no buffer and a capacity of 0, this pass serves only to learn the size.
    SolidWriter measure(nullptr, 0, kPayloadMode);
    record.SolidSerializeProperties(measure);
    const u32 size = measure.GetSize();
    if (!payload.SetSize(static_cast<i32>(size)))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Workshop: out of memory for a %u-byte %s", size,
                                       record.GetRTTIClass()->GetClassName());
        return false;
    }
    // A record that serializes to nothing is a valid, empty payload, so there is no second pass.
    if (size == 0)
    {
        return true;
    }
    SolidWriter writer(payload.Data, size, kPayloadMode);
    record.SolidSerializeProperties(writer);
    // The buffer was sized by the first pass: a longer second pass overflows, and a shorter one
    // would leave unwritten bytes at the end.
    if (writer.HasOverflowed() || writer.GetSize() != size)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Workshop: %s changed size while being written",
                                       record.GetRTTIClass()->GetClassName());
        return false;
    }
    return true;
}

bool ReadWorkshopPayload(RTTIPolyBaseClass& record, const u8* data, u32 size)
{
    // Null is refused only together with a size above 0; null with size 0 goes on as an empty
    // payload.
    if (data == nullptr && size > 0)
    {
        return false;
    }
    SolidReader reader(data, size, kPayloadMode);
    if (!record.SolidDeserializeProperties(reader) || reader.HasFailed())
    {
        return false;
    }
    return reader.GetRemaining() == 0;
}
