#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"

#include <type_traits>

// The three shapes a game task takes on the engine's node templates. Every
// game task derives from exactly one of them (directly or through another
// game task); the composites' template is not a game task shape.
//
//   Action            BaseBehaviourAction<D>: a leaf. Start 2, Execute 0,
//                     Condition 0 unless overridden.
//   Decorator         BaseBehaviourDecorator<D>: one effective child (the
//                     first enabled one); Start 2, Execute 2, Condition 0.
//   ActionDecorator   BaseBehaviourActionDecorator<D>: a decorator whose own
//                     Execute runs on every tick beside its child; a final
//                     status from it ends the child through the instance's
//                     interruption request.
//
// Finish and OnConditionFailed do nothing unless overridden. The engine's
// names for the hooks: Condition is the gate asked while a branch is
// evaluated, OnConditionFailed follows a child's failed evaluation,
// OnInstanceDataInitialised is the per-agent set-up after every record was
// written and OnInstanceDataReleased its counterpart.
enum class DravonTaskShape : u8
{
    Action = 0,
    Decorator = 1,
    ActionDecorator = 2,
};

// The shape of task class T, from the engine template it derives from.
template <class T> constexpr DravonTaskShape DravonTaskShapeOf()
{
    using Data = typename T::DataType;
    if constexpr (std::is_base_of_v<BaseBehaviourActionDecorator<Data>, T>)
        return DravonTaskShape::ActionDecorator;
    else if constexpr (std::is_base_of_v<BaseBehaviourDecorator<Data>, T>)
        return DravonTaskShape::Decorator;
    else
    {
        static_assert(std::is_base_of_v<BaseBehaviourAction<Data>, T>,
                      "a game task is an action, a decorator or an action decorator");
        return DravonTaskShape::Action;
    }
}

// "A", "D" or "AD".
const char* DravonTaskShapeCode(DravonTaskShape shape);
