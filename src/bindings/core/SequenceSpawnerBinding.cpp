// The sequence spawner's rows (gSequenceSpawner): scripts build a sequence
// track by track and hand it to the program's sequence system.
#include "bindings/core/CoreBindings.h"
#include "script/binding/LuaBinder.h"
#include "sequences/SequenceSpawner.h"

namespace
{
// Always to the program's own sequence system.
void EndSequenceSpawn(SequenceSpawner& spawner)
{
    spawner.EndSequenceSpawn(nullptr);
}
} // namespace

void BindSequenceSpawnerClass(LuaModuleScope& module)
{
    LuaClassBinding<SequenceSpawner> spawner(module, "SequenceSpawner", nullptr, nullptr);
    spawner.Method<&SequenceSpawner::BeginSequenceSpawn>("BeginSequenceSpawn");
    spawner.Method<&SequenceSpawner::AppendTrack>("AppendTrack");
    spawner.Method<&SequenceSpawner::AppendAction>("AppendAction");
    spawner.Method<&SequenceSpawner::AppendActionParam>("AppendActionParam");
    spawner.Method<&EndSequenceSpawn>("EndSequenceSpawn");
    spawner.Method<&SequenceSpawner::GetLuaSequenceFilename>("GetLuaSequenceFilename");
}
