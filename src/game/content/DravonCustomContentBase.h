#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

#include <string>

// Base of the player's own content kinds (custom characters, custom
// scenarios): the name the player gave it and its identity. A new record
// gets a fresh identity; a copy keeps it (a copy is the same content).
// Each kind answers the tag that opens its files and its file extension.
//
// The name is UTF-16 units ending in a zero unit that is part of the array
// (an empty array is the empty name).
class DravonCustomContentBase : public RTTIReflected<DravonCustomContentBase, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonCustomContentBase";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonCustomContentBase>& builder);

    DravonCustomContentBase() { m_contentGUID.Generate(); }
    DravonCustomContentBase(const DravonCustomContentBase& other) : RTTIReflected(other) { *this = other; }
    DravonCustomContentBase& operator=(const DravonCustomContentBase& other);

    // The name's units up to its first zero or the array's end: a record
    // read from a damaged file may lack the zero.
    std::u16string GetNameText() const;
    // The name from zero-terminated units; null or "" gives the empty name.
    void SetName(const u16* name);

    virtual u32 GetFileTag() const = 0;
    virtual const char* GetFileExtension() const = 0;

    Dynarray<u16> m_name;
    SimpleGUID m_contentGUID;
};
