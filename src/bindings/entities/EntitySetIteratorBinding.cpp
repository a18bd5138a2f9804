#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntitySetIterator.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// "new" leaves the iterator to the script ("delete" is not offered, as the
// class had none: such an iterator lives as long as the interpreter);
// "new_local", the class call and "Instance" hand it to the collector.
namespace
{
EntitySetIterator EmptyIterator()
{
    return EntitySetIterator();
}

EntitySetIterator IteratorOverSet(const char* setName)
{
    return EntitySetIterator(setName);
}

EntitySetIterator IteratorOverCoMembers(Entity& entity)
{
    return EntitySetIterator(entity);
}

void InitWithSet(EntitySetIterator& iterator, const char* setName)
{
    iterator.Init(setName);
}

void InitWithEntity(EntitySetIterator& iterator, Entity& entity)
{
    iterator.Init(entity);
}
} // namespace

void BindEntitySetIteratorClass(LuaModuleScope& module)
{
    LuaClassBinding<EntitySetIterator> iterator(module, "EntitySetIterator", nullptr,
                                                &luabind::CollectByDelete<EntitySetIterator>);
    iterator.Constructor<>();
    iterator.Constructor<const char*>();
    iterator.Constructor<Entity&>();

    iterator.Static<&EmptyIterator>("Instance");
    iterator.Static<&IteratorOverSet>("Instance");
    iterator.Static<&IteratorOverCoMembers>("Instance");

    iterator.Method<&InitWithSet>("Init");
    iterator.Method<&InitWithEntity>("Init");
    iterator.Method<&EntitySetIterator::GetNext>("GetNext");
}
