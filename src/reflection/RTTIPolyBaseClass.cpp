/*
 * Forwards an object's solid payload and its by-name text access to the class record that the
 * virtual GetRTTIClass returns, passing the object along, and puts the serialisation hooks around
 * the payload.
 */
#include "reflection/RTTIPolyBaseClass.h"

#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

void RTTIPolyBaseClass::SolidSerializeProperties(SolidWriter& writer)
{
    if (!writer.IsMeasuring())
    {
        OnPreSerialize(writer.GetMode());
    }
    GetRTTIClass()->SolidSerializeProperties(writer, this);
}

bool RTTIPolyBaseClass::SolidDeserializeProperties(SolidReader& reader)
{
    const u32 mode = reader.GetMode();
    OnPreDeserialize(mode);
    const bool ok = GetRTTIClass()->SolidDeserializeProperties(reader, this);
    // Runs even when reading failed, so an override can meet a partly read object, and its
    // argument does not tell it so.
    OnPostDeserialize(mode);
    return ok;
}

bool RTTIPolyBaseClass::SolidDeserializeFromBinFile(const char* name, const char* directory)
{
    return SolidDeserializeFromFile(name, "bin", directory, 0);
}

const char* RTTIPolyBaseClass::GetPropertyValueAsString(const char* name) const
{
    return GetRTTIClass()->GetPropertyValueAsString(this, name);
}

bool RTTIPolyBaseClass::SetPropertyFromString(const char* name, const char* text)
{
    return GetRTTIClass()->SetPropertyFromString(this, name, text);
}
