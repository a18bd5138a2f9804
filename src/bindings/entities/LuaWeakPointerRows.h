#pragma once
#include "bindings/entities/LuaWeakPointers.h"
#include "bindings/entities/RecordArguments.h"
#include "script/binding/LuaBinder.h"

// The rows shared by the weak-pointer classes: P is the pointer class, T its
// target class. Targets are typed: Set refuses an object of another class,
// which would otherwise be read back as a T.
namespace weakpointerrows
{
template <typename P, typename T> P InstanceOf(T& target)
{
    return P(&target);
}
// Anything that is not a target (no argument, nil, a string) makes an empty
// pointer rather than an error.
template <typename P> P InstanceEmpty()
{
    return P();
}
template <typename P, typename T> T* Get(const P& self)
{
    return self.Get();
}
template <typename P, typename T> void Set(P& self, LuaNilOr<T> target)
{
    self.Set(target.object);
}
template <typename P> bool IsNull(const P& self)
{
    return self.IsNull();
}
template <typename P> void SetNull(P& self)
{
    self.SetNull();
}

template <typename P, typename T> void Bind(LuaClassBinding<P>& pointer)
{
    // Overloads are registered in reverse of the order they are tried in.
    pointer.template Static<&InstanceEmpty<P>>("Instance");
    pointer.template Static<&InstanceOf<P, T>>("Instance");
    pointer.template Method<&Get<P, T>>("Get");
    pointer.template Method<&Set<P, T>>("Set");
    pointer.template Method<&IsNull<P>>("IsNull");
    pointer.template Method<&SetNull<P>>("SetNull");
}
} // namespace weakpointerrows
