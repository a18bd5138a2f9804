/*
 * Keeps the expansion stack in one function-local static array that the functions below share,
 * built on first use.
 */
#include "scene/templates/CompoundExpansionStack.h"

#include "core/containers/Dynarray.h"

namespace
{
Dynarray<const EntityTemplate*>& ExpansionStack()
{
    static Dynarray<const EntityTemplate*> s_stack;
    return s_stack;
}
} // namespace

bool IsCompoundTemplateExpanding(const EntityTemplate* compoundTemplate)
{
    // Find gives an index, negative when absent; the bottom entry sits at 0, hence >= 0.
    return ExpansionStack().Find(compoundTemplate) >= 0;
}

void PushCompoundExpansion(const EntityTemplate* compoundTemplate)
{
    ExpansionStack().Add(compoundTemplate);
}

void PopCompoundExpansion()
{
    Dynarray<const EntityTemplate*>& stack = ExpansionStack();
    if (!stack.IsEmpty())
        stack.SetSize(stack.Size() - 1);
}

i32 GetCompoundExpansionDepth()
{
    return ExpansionStack().Size();
}
