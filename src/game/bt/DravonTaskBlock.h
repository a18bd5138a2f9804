#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"

#include <type_traits>

// The per-agent block of a game task: the engine's record header followed by
// the task's own record D (Empty or the task's ...Data record), at the node's
// context offset in every agent's instance, reserved rounded up to 16 bytes.
// Writing the block (the engine's ResetInstanceData) puts the header's idle
// values and then D's initial values, which are D's default member values.
//
// D holds plain values, fixed-size records, copies of interned names and
// non-owning references only: the block lives in a byte buffer that is
// allocated once per agent and tree, so D must fit the buffer's 16-byte
// alignment and be made without failing. A D whose destructor does work
// (a name copy drops its reference) is destroyed when the agent's instance
// releases the node.
template <class Shape> class DravonTaskBlock : public Shape
{
public:
    using Data = typename Shape::DataType;
    static_assert(alignof(Data) <= 16, "a task record must fit the context buffer's 16-byte blocks");
    static_assert(std::is_nothrow_default_constructible_v<Data>, "a task record is made without failing");

    // The agent's D of this node; null only for a node without a block
    // (never for a node of a built instance).
    Data* TaskData(BehaviourTreeInstance& ctx, u32 base) const { return this->GetDataRecord(ctx, base); }

    void OnInstanceDataReleased(BehaviourTreeInstance& ctx, u32 base) override
    {
        Shape::OnInstanceDataReleased(ctx, base);
        if constexpr (!std::is_trivially_destructible_v<Data>)
        {
            if (Data* data = this->GetDataRecord(ctx, base))
                data->~Data();
        }
    }
};

// The three shapes with the game's block: a task declares itself as
//
//     class BTTaskDravonWait
//         : public RTTIReflectedNode<BTTaskDravonWait, DravonActionTask<BTTaskDravonWaitData>>
template <class D> using DravonActionTask = DravonTaskBlock<BaseBehaviourAction<D>>;
template <class D> using DravonDecoratorTask = DravonTaskBlock<BaseBehaviourDecorator<D>>;
template <class D> using DravonActionDecoratorTask = DravonTaskBlock<BaseBehaviourActionDecorator<D>>;
