#include "game/config/EnumeratedValueProperty.h"

#include "core/log/GameConsole.h"

#include <cstdio>
#include <cstring>
#include <limits>

template <class V> const char* EnumeratedValuePropertyOf<V>::FindValueName(u32 value) const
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

template <class V> bool EnumeratedValuePropertyOf<V>::FindValue(const char* text, u32& value) const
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

template <class V> void EnumeratedValuePropertyOf<V>::FromString(void* object, const char* text) const
{
    u32 value = 0;
    if (FindValue(text, value))
    {
        this->SetValue(object, static_cast<V>(value));
        return;
    }
    unsigned number = 0;
    char rest = 0;
    if (text != nullptr && std::sscanf(text, "%u%c", &number, &rest) == 1 &&
        number <= std::numeric_limits<V>::max())
    {
        this->SetValue(object, static_cast<V>(number));
        return;
    }
    const char* key = this->GetName();
    GameConsole::PrintWarningMessage(kChannelGeneral, "%s: \"%s\" names no value; the value is kept",
                                     key != nullptr ? key : "", text != nullptr ? text : "");
}

template <class V> u32 EnumeratedValuePropertyOf<V>::ToString(const void* object, char* buffer, u32 size) const
{
    const u32 value = *this->GetValuePointer(object);
    const char* name = FindValueName(value);
    if (name == nullptr)
    {
        return RTTIDirectAccessTypedProperty<V>::ToString(object, buffer, size);
    }
    if (size == 0)
    {
        return 0;
    }
    const int written = std::snprintf(buffer, size, "%s", name);
    return written < 0 ? 0 : (static_cast<u32>(written) < size ? static_cast<u32>(written) : size - 1);
}

template class EnumeratedValuePropertyOf<u32>;
template class EnumeratedValuePropertyOf<u8>;
