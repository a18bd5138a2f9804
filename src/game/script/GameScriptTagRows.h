#pragma once
#include "core/names/NameString.h"
#include "script/binding/LuaBinder.h"

// The tag rows "AddTag", "RemoveTag" and "HasTag" of a game class whose
// objects carry tags (T has AddTag and RemoveTag of a name and HasTag of a
// text). A nil or empty name is no tag: it is never added or removed, and
// no object has it.
namespace GameScriptTagRows
{
inline bool IsTag(const char* tag)
{
    return tag != nullptr && tag[0] != '\0';
}

template <typename T> void AddTagRow(T& self, const char* tag)
{
    if (IsTag(tag))
        self.AddTag(NameString(tag));
}

template <typename T> void RemoveTagRow(T& self, const char* tag)
{
    if (IsTag(tag))
        self.RemoveTag(NameString(tag));
}

template <typename T> bool HasTagRow(T& self, const char* tag)
{
    return IsTag(tag) && self.HasTag(tag);
}

// Registers the three rows, in that order, in the class table `binding` has
// open.
template <typename T> void RegisterTagRows(LuaClassBinding<T>& binding)
{
    binding.template Method<&AddTagRow<T>>("AddTag");
    binding.template Method<&RemoveTagRow<T>>("RemoveTag");
    binding.template Method<&HasTagRow<T>>("HasTag");
}
} // namespace GameScriptTagRows
