#pragma once
#include "core/containers/Dynarray.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

// Copies of reflected records whose arrays do not copy implicitly: every
// property of `source` goes through the solid file form into `target`, so
// nested lists and records are copied whole. Members that are not
// properties, and properties kept out of the solid form, keep `target`'s
// values. No serialisation hook runs. False when memory runs out (`target`
// may then be partly written).
template <class T> bool CopyDravonRecord(const T& source, T& target)
{
    if (&source == &target)
    {
        return true;
    }
    const RTTIClass* record = GetRTTIClassOf<T>();
    if (record == nullptr)
    {
        return false;
    }
    constexpr u32 kMode = kModeNoReferenceBatch;
    const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&source), kMode);
    Dynarray<u8> bytes;
    if (size > 0 && !bytes.SetSize(static_cast<i32>(size)))
    {
        return false;
    }
    SolidWriter writer(bytes.Data, size, kMode);
    record->SolidSerializeProperties(writer, RTTIObjectAddress(&source));
    SolidReader reader(bytes.Data, size, kMode);
    return record->SolidDeserializeProperties(reader, RTTIObjectAddress(&target)) && !reader.HasFailed();
}

// Appends a copy of each record of `source`, in order. Stops at the first
// record that cannot be added or copied and answers false.
template <class T> bool AppendDravonRecordCopies(const DynarraySafe<T>& source, DynarraySafe<T>& target)
{
    if (&source == &target)
    {
        return false;
    }
    for (const T& element : source)
    {
        const i32 index = target.Grow(1, true);
        if (index < 0 || !CopyDravonRecord(element, target[index]))
        {
            return false;
        }
    }
    return true;
}
