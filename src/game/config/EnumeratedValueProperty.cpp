#include "game/config/EnumeratedValueProperty.h"

#include "core/log/GameConsole.h"

#include <cstdio>
#include <cstring>

const char* EnumeratedValueProperty::FindValueName(u32 value) const
{
    const char* const* names = ValueNames();
    if (names == nullptr)
    {
        return nullptr;
    }
    for (u32 index = 0; names[index] != nullptr; ++index)
    {
        if (index == value)
        {
            return names[index];
        }
    }
    return nullptr;
}

bool EnumeratedValueProperty::FindValue(const char* text, u32& value) const
{
    const char* const* names = ValueNames();
    if (names == nullptr || text == nullptr)
    {
        return false;
    }
    for (u32 index = 0; names[index] != nullptr; ++index)
    {
        if (std::strcmp(names[index], text) == 0)
        {
            value = index;
            return true;
        }
    }
    return false;
}

void EnumeratedValueProperty::FromString(void* object, const char* text) const
{
    u32 value = 0;
    if (FindValue(text, value))
    {
        SetValue(object, value);
        return;
    }
    unsigned number = 0;
    char rest = 0;
    if (text != nullptr && std::sscanf(text, "%u%c", &number, &rest) == 1)
    {
        SetValue(object, number);
        return;
    }
    GameConsole::PrintWarningMessage(kChannelGeneral, "%s: \"%s\" names no value; the value is kept",
                                     GetName() != nullptr ? GetName() : "", text != nullptr ? text : "");
}

u32 EnumeratedValueProperty::ToString(const void* object, char* buffer, u32 size) const
{
    const u32 value = *GetValuePointer(object);
    const char* name = FindValueName(value);
    if (name == nullptr)
    {
        return RTTIDirectAccessTypedProperty<u32>::ToString(object, buffer, size);
    }
    if (size == 0)
    {
        return 0;
    }
    const int written = std::snprintf(buffer, size, "%s", name);
    return written < 0 ? 0 : (static_cast<u32>(written) < size ? static_cast<u32>(written) : size - 1);
}
