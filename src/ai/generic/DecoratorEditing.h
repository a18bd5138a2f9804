#pragma once
#include "ai/nodes/BehaviourNodeTemplates.h"

// Inserts `child` into a one-child decorator. The ancestry rules of
// BehaviourNode::AddChild apply (the node itself, a node already below the
// decorator and an ancestor of it are refused, false). When the decorator
// already has exactly one child, that child first moves under the new node
// (as its last child), so inserting pushes the old child one level down.
bool AddDecoratorChild(BehaviourNode& decorator, BehaviourNode* child);

// The one-child decorators of the engine: editing pushes the old child down.
template <class Data> class BaseGenericDecorator : public BaseBehaviourDecorator<Data>
{
public:
    bool AddChildFirst(BehaviourNode* child) override { return AddDecoratorChild(*this, child); }
    bool AddChild(BehaviourNode* child) override { return AddDecoratorChild(*this, child); }
};
