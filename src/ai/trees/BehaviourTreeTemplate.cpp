/*
 * Owns a list of trees and serves them to entities by name. Loading replaces the whole list,
 * RequestDependencies preloads what the nodes link to, and BindTrees resolves links and cuts
 * cycles before an entity sizes its instance. Trees are deleted with the template, on reload or by
 * RemoveTree, so users should hold them weakly.
 */
#include "ai/trees/BehaviourTreeTemplate.h"

#include "ai/nodes/BehaviourNode.h"
#include "ai/trees/BehaviourTree.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "reflection/TemplateTypeTable.h"

#include <cstring>
#include <new>

static const RTTIRegistration<BehaviourTreeTemplate> s_behaviourTreeTemplateRegistration;
static const TemplateTypeRegistration s_behaviourTreeTemplateType(ENTITY_BEHAVIOUR_TREE, ENTITY_NULL,
                                                                  "BehaviourTreeTemplate");

void BehaviourTreeTemplate::RegisterRTTI(RTTIClassBuilder<BehaviourTreeTemplate>& builder)
{
    builder.Add("Trees", &BehaviourTreeTemplate::m_trees);
}

BehaviourTreeTemplate::BehaviourTreeTemplate()
{
    // The type id matches the one registered above with the template type table.
    SetTypeId(ENTITY_BEHAVIOUR_TREE);
}

BehaviourTreeTemplate::~BehaviourTreeTemplate()
{
    DeleteTrees();
}

void BehaviourTreeTemplate::DeleteTrees()
{
    for (BehaviourTree* tree : m_trees)
        delete tree;
    // Emptying the list keeps a later call, such as the destructor's after a reload, from deleting
    // the same trees twice.
    m_trees.Free();
}

BehaviourTreeTemplate* BehaviourTreeTemplate::Of(EntityTemplate* entityTemplate)
{
    // The class check is what makes the static_cast below valid; a template of another kind gives
    // null.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<BehaviourTreeTemplate*>(entityTemplate);
}

Entity* BehaviourTreeTemplate::CreateEntity()
{
    // Null when memory runs out. The new entity has no tree until SetTree is called on it.
    return new (std::nothrow) BehaviourTreeEntity();
}

void BehaviourTreeTemplate::RequestDependencies()
{
    for (BehaviourTree* tree : m_trees)
    {
        if (tree != nullptr)
            tree->PreloadLinkedTemplates();
    }
}

void BehaviourTreeTemplate::ResetSafePointers(bool recursive)
{
    EntityTemplate::ResetSafePointers(recursive);
    for (BehaviourTree* tree : m_trees)
    {
        if (tree != nullptr)
            tree->ResetSafePointers(recursive);
    }
}

void BehaviourTreeTemplate::ForwardToOwnedObjects()
{
    for (BehaviourTree* tree : m_trees)
    {
        if (tree != nullptr)
            tree->ForwardToOwnedObjects();
    }
}

void BehaviourTreeTemplate::OnPreDeserialize(u32 mode)
{
    // The array property only drops its slots: the trees are ours to delete.
    DeleteTrees();
    EntityTemplate::OnPreDeserialize(mode);
}

BehaviourTree* BehaviourTreeTemplate::FindTree(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (BehaviourTree* tree : m_trees)
    {
        const char* treeName = tree != nullptr ? tree->GetTreeName() : nullptr;
        // The empty-name test means that searching for "" finds nothing, even if a tree has an
        // empty name. With two trees called "Patrol", the lower index wins.
        if (treeName != nullptr && treeName[0] != '\0' && std::strcmp(treeName, name) == 0)
            return tree;
    }
    return nullptr;
}

void BehaviourTreeTemplate::BindTrees()
{
    // A nested call returns before the outer walk is done, so links may still be partly resolved
    // at that point.
    if (m_binding)
        return;
    m_binding = true;
    // A link may load another template, which binds its own trees and may
    // come back here: the flag ends that walk.
    for (i32 i = 0; i < m_trees.Size(); ++i)
    {
        BehaviourTree* tree = m_trees[i];
        if (tree != nullptr && tree->GetRoot() != nullptr)
            tree->GetRoot()->ResolveLinks(this);
    }
    // Links are known now: a tree that would run itself again through them
    // gets the offending link cut, so no instance is ever laid out over a
    // cycle.
    for (i32 i = 0; i < m_trees.Size(); ++i)
    {
        // This needs its own pass: a cycle can run through a tree later in the list, whose links
        // the first loop would not yet have resolved.
        BehaviourTree* tree = m_trees[i];
        if (tree != nullptr && tree->GetRoot() != nullptr)
        {
            // Each tree starts with an empty list, so two trees linking to the same third one are
            // not mistaken for a cycle.
            Dynarray<BehaviourNode*> visited;
            tree->GetRoot()->CheckLinkCycles(visited);
        }
    }
    m_binding = false;
}

BehaviourTree* BehaviourTreeTemplate::GetTree(i32 index) const
{
    return index >= 0 && index < m_trees.Size() ? m_trees[index] : nullptr;
}

i32 BehaviourTreeTemplate::AddTree(BehaviourTree* tree)
{
    // Ownership passes in either case: after -1 the caller's pointer is already deleted and must
    // not be used.
    const i32 index = m_trees.Add(tree);
    if (index < 0)
        delete tree;
    return index;
}

bool BehaviourTreeTemplate::RemoveTree(i32 index)
{
    if (index < 0 || index >= m_trees.Size())
        return false;
    BehaviourTree* removed = m_trees[index];
    // The slot goes before the walk below, so the deleted tree is not visited. The remaining nodes
    // are given the old index: after removing 1 of 0..3, former trees 2 and 3 are 1 and 2, and
    // references to them must follow.
    m_trees.RemoveAt(index);
    delete removed;
    for (BehaviourTree* tree : m_trees)
    {
        if (tree != nullptr && tree->GetRoot() != nullptr)
            tree->GetRoot()->OnTreeRemoved(index);
    }
    return true;
}
