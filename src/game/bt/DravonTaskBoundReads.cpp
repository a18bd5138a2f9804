/*
 * Resolves task parameters that may be bound to tree variables. Bool, int and float reads are
 * passed to the node's own listened reads. Unsigned, name and list reads look up the listener
 * here, fall back to the stored value without one, and otherwise query the instance's speaker
 * table.
 */
#include "game/bt/DravonTaskBoundReads.h"

#include "ai/nodes/BehaviourNode.h"
#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/speakers/SpeakerTable.h"

namespace
{
// The variable name a bound read takes its text from, or null when the
// stored value stands.
const char* BoundVariableName(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter)
{
    // A non-null answer is also the callers' only guard before they use `ctx` and its speaker
    // table. They rely on the node finding no listener when there is no instance or no variable
    // scope.
    const BehaviourTreePropertyListener* listener = node.FindSpokenListener(ctx, parameter);
    return listener != nullptr ? listener->GetListenerName() : nullptr;
}
} // namespace

bool ReadBoundBool(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter, bool stored)
{
    return node.ReadListenedBool(ctx, parameter, stored);
}

i32 ReadBoundInt(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter, i32 stored)
{
    return node.ReadListenedInt(ctx, parameter, stored);
}

// A negative text wraps around: "-1" reads as -1 and comes back as 4294967295.
u32 ReadBoundUInt(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter, u32 stored)
{
    const char* variable = BoundVariableName(node, ctx, parameter);
    if (variable == nullptr)
        return stored;
    // The decimal conversion of the signed read, taken as unsigned.
    return static_cast<u32>(ctx->GetSpeakerTable()->GetInt(variable));
}

float ReadBoundFloat(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter,
                     float stored)
{
    return node.ReadListenedFloat(ctx, parameter, stored);
}

NameString ReadBoundName(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter,
                         const NameString& stored)
{
    const char* variable = BoundVariableName(node, ctx, parameter);
    if (variable == nullptr)
        return stored;
    // Builds a new name from the variable's text; `stored` is not changed.
    return NameString(ctx->GetSpeakerTable()->GetValueText(variable));
}

void ReadBoundNameList(const BehaviourNode& node, BehaviourTreeInstance* ctx, const char* parameter,
                       const DynarraySafe<NameString>& stored, DynarraySafe<NameString>& out)
{
    const char* variable = BoundVariableName(node, ctx, parameter);
    if (variable == nullptr)
    {
        // Copies the elements, so a caller may alter `out` without touching the task's stored
        // list.
        out.Assign(stored);
        return;
    }
    ctx->GetSpeakerTable()->GetList(variable, out);
}
