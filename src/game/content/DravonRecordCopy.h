#pragma once
#include "core/containers/Dynarray.h"
#include "reflection/ClassFactory.h"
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

// A new object of `source`'s own class (made by the class factory) holding a
// copy of every property of `source`: its payload goes through the solid
// file form, with the object's serialisation hooks, exactly as an owned
// pointer property writes and reads it. `source` is never written to. The
// caller owns the copy. Null when the class cannot be made as a T, memory
// runs out, or the payload does not read back whole.
template <class T> T* CopyDravonPolyObject(const T& source)
{
    const RTTIClass* record = source.GetRTTIClass();
    if (record == nullptr)
    {
        return nullptr;
    }
    RTTIPolyBaseClass* created = ClassFactory::Create(record->GetClassName());
    T* copy = dynamic_cast<T*>(created);
    if (copy == nullptr)
    {
        delete created;
        return nullptr;
    }
    constexpr u32 kMode = kModeNoReferenceBatch;
    SolidWriter measure(nullptr, 0, kMode);
    SolidWriteObject(measure, source);
    const u32 size = measure.GetSize();
    Dynarray<u8> bytes;
    if (size > 0x7FFFFFFFu || (size > 0 && !bytes.SetSize(static_cast<i32>(size))))
    {
        delete copy;
        return nullptr;
    }
    SolidWriter writer(bytes.Data, size, kMode);
    SolidWriteObject(writer, source);
    SolidReader reader(bytes.Data, size, kMode);
    if (writer.HasOverflowed() || !SolidReadObject(reader, *copy) || reader.HasFailed() ||
        reader.GetRemaining() != 0)
    {
        delete copy;
        return nullptr;
    }
    return copy;
}
