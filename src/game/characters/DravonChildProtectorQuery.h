#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;

// DRAVON_EVENT_GETCHILDPROTECTOR, sent to a kid: its protector. The kid's
// child component writes `protector` always (null when it has none or he is
// not in the scene). The rest comes from the diary's record of the
// protector, or while the kid mourns of the last protector it had: his shown
// name appended to `protectorName` (with its terminating zero unit), his
// localised protector name, whether the record is a woman's, and
// `protectorGuid` (the protector's GUID, the null GUID while the kid
// mourns). A kid that never had a protector, or a protector without a
// record, leaves those as the sender filled them; nothing answers for a
// grown-up.
struct DravonChildProtectorQuery
{
    DravonChildProtectorQuery() = default;
    DravonChildProtectorQuery(const DravonChildProtectorQuery& other) { *this = other; }
    DravonChildProtectorQuery& operator=(const DravonChildProtectorQuery& other)
    {
        if (this != &other)
        {
            protector = other.protector;
            protectorName.Assign(other.protectorName);
            localizedProtectorName = other.localizedProtectorName;
            isFemale = other.isFemale;
            protectorGuid = other.protectorGuid;
        }
        return *this;
    }

    DravonGameEntity* protector = nullptr;
    Dynarray<unichar> protectorName;
    NameString localizedProtectorName;
    bool isFemale = false;
    SimpleGUID protectorGuid;
};
