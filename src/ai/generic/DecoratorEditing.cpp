/*
 * Puts a new node between a decorator and its present child: with A under the decorator, inserting
 * B gives decorator, B, A.
 */
#include "ai/generic/DecoratorEditing.h"

bool AddDecoratorChild(BehaviourNode& decorator, BehaviourNode* child)
{
    if (child == nullptr || child->IsSelfOrAncestor(&decorator) || decorator.IsSelfOrAncestor(child))
        return false;
    Dynarray<BehaviourNode*>& children = decorator.GetChildren();
    Dynarray<BehaviourNode*>& grandchildren = child->GetChildren();
    if (children.Size() == 1 && children[0] != nullptr)
    {
        // Moved first: when that allocation fails nothing has changed yet.
        if (grandchildren.Add(children[0]) < 0)
            return false;
        // The parent pointer has to follow the move, since a node's destructor takes it out of the
        // list of m_parent.
        children[0]->SetParent(child);
        children.Clear();
    }
    if (children.Add(child) < 0)
        return false;
    child->SetParent(&decorator);
    return true;
}
