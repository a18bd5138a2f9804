#pragma once
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <tinyxml.h>

#include <vector>

// The two stored forms of one object at the reflected address, driven by its
// class record (no hooks): the solid payload and the XML element.
namespace configtest
{
inline std::vector<u8> SolidBytes(const RTTIClass& record, const void* object)
{
    const u32 size = record.MeasureSolidProperties(object, 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    record.SolidSerializeProperties(writer, object);
    return writer.HasOverflowed() ? std::vector<u8>() : bytes;
}

// Whether `bytes` read whole into `object`.
inline bool ReadSolidBytes(const RTTIClass& record, const std::vector<u8>& bytes, void* object)
{
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), 0);
    return record.SolidDeserializeProperties(reader, object) && reader.GetRemaining() == 0;
}

inline void XMLCopy(const RTTIClass& record, const void* from, void* to)
{
    TiXmlElement element("Object");
    record.XMLSerializeProperties(from, element, 0);
    record.XMLDeserializeProperties(to, element, 0);
}
} // namespace configtest
