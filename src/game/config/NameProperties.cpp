/*
 * Walks the property list of one class record and writes empty text through each property whose
 * type code is kTypeNameString, leaving the others untouched.
 */
#include "game/config/NameProperties.h"

#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"

void ClearNameProperties(const RTTIClass& record, void* object)
{
    for (const RTTIProperty* property : record.GetProperties())
    {
        if (property->GetTypeCode() == kTypeNameString)
        {
            property->FromString(object, "");
        }
    }
}
