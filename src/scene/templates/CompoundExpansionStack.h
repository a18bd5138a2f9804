#pragma once
#include "platform/Types.h"

class EntityTemplate;

// The process-wide stack of compound templates being expanded: drawn by a
// compound template or built into parts by a compound entity. A compound
// that reaches itself through its elements finds itself on the stack and
// stops there, which keeps a template cycle from recursing without end.
// Main thread only; unsynchronised.
bool IsCompoundTemplateExpanding(const EntityTemplate* compoundTemplate);
void PushCompoundExpansion(const EntityTemplate* compoundTemplate);
// Removes the top entry; nothing when the stack is empty.
void PopCompoundExpansion();
i32 GetCompoundExpansionDepth();

// Pushes on construction and pops on destruction.
class ScopedCompoundExpansion
{
public:
    explicit ScopedCompoundExpansion(const EntityTemplate* compoundTemplate)
    {
        PushCompoundExpansion(compoundTemplate);
    }
    ~ScopedCompoundExpansion() { PopCompoundExpansion(); }
    ScopedCompoundExpansion(const ScopedCompoundExpansion&) = delete;
    ScopedCompoundExpansion& operator=(const ScopedCompoundExpansion&) = delete;
};
