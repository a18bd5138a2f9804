#pragma once
#include "core/containers/Dynarray.h"
#include "game/bt/DravonTaskShape.h"
#include "reflection/RTTIRegistration.h"

// Registration of the game's task classes. Trees name task classes only in
// their data, so every task registers itself before the program's entry
// point, whether or not code refers to it:
//
//     class BTTaskDravonWait : public RTTIReflectedNode<BTTaskDravonWait, DravonActionTask<...>>
//     {
//     public:
//         static constexpr const char* kRTTIClassName = "BTTaskDravonWait";
//         static constexpr const char* kTaskHelpText = "...";
//         static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonWait>& builder);
//     };
//
// and in its .cpp
//
//     static const DravonTaskRegistration<BTTaskDravonWait> s_waitRegistration;
//
// Registering builds the class record in the fixed order: the record of
// "BehaviourNode" (or of the task's reflected base) first, then the task's
// record under its class name and its base-record name, then its entry in
// the class factory (whose id the record keeps), then its parameters in
// declaration order (RegisterRTTI: display name, flags, value names, help
// text), then the version marks of a versioned class, and last the create
// function that constructs in place or allocates. A second registration
// returns the same record and adds nothing.
//
// Each registered task is also entered in the task catalogue with its
// shape and class help text, the list the editor and the catalogue test
// read. Start-up (static initialisation) and main thread only.

struct DravonTaskClassEntry
{
    const char* className;
    const RTTIClass* record;
    DravonTaskShape shape;
    // Editor documentation; null for a class without one.
    const char* helpText;
};

// The registered task classes in registration order.
const Dynarray<DravonTaskClassEntry>& GetDravonTaskCatalogue();
// The catalogue entry of that class name (exact), or null.
const DravonTaskClassEntry* FindDravonTaskClass(const char* className);
// Enters a class once; a second call with the same name changes nothing.
void AddDravonTaskClass(const DravonTaskClassEntry& entry);

namespace dravon_task_detail
{
template <class T> constexpr const char* HelpTextOf()
{
    if constexpr (requires { T::kTaskHelpText; })
        return T::kTaskHelpText;
    else
        return nullptr;
}
} // namespace dravon_task_detail

// T's class record, registered (and catalogued) on the first call.
template <class T> const RTTIClass* RegisterDravonTaskClass()
{
    static const RTTIClass* const s_record = []
    {
        const RTTIClass* record = GetRTTIClassOf<T>();
        AddDravonTaskClass(
            {T::kRTTIClassName, record, DravonTaskShapeOf<T>(), dravon_task_detail::HelpTextOf<T>()});
        return record;
    }();
    return s_record;
}

// One static instance per task class, in the class's .cpp.
template <class T> struct DravonTaskRegistration
{
    DravonTaskRegistration() { RegisterDravonTaskClass<T>(); }
};
