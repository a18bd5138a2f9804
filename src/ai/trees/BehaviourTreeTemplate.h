#pragma once
#include "core/containers/Dynarray.h"
#include "resources/templates/EntityTemplate.h"

class BehaviourTree;

// The template that stores behaviour trees as data (kind
// ENTITY_BEHAVIOUR_TREE): an ordered list of owned, named trees ("Trees"; a
// slot may be null and is then skipped by every walk). Its entities are
// BehaviourTreeEntity objects, which run one of the trees chosen by name.
// Main thread only.
class BehaviourTreeTemplate : public RTTIReflected<BehaviourTreeTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "BehaviourTreeTemplate";
    static void RegisterRTTI(RTTIClassBuilder<BehaviourTreeTemplate>& builder);

    BehaviourTreeTemplate();
    // Deletes every tree, then the template.
    ~BehaviourTreeTemplate() override;
    BehaviourTreeTemplate(const BehaviourTreeTemplate&) = delete;
    BehaviourTreeTemplate& operator=(const BehaviourTreeTemplate&) = delete;

    const char* GetTemplateClassName() const override { return "BehaviourTreeTemplate"; }
    // A new BehaviourTreeEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "BehaviourTreeEntity"; }
    // Loads what the trees' nodes link to.
    void RequestDependencies() override;

    void ResetSafePointers(bool recursive) override;
    void ForwardToOwnedObjects() override;
    // Reading replaces the trees: the old ones are deleted first.
    void OnPreDeserialize(u32 mode) override;

    // The behaviour-tree template behind `entityTemplate`; null when it is
    // none.
    static BehaviourTreeTemplate* Of(EntityTemplate* entityTemplate);

    // The first tree, in list order, whose name equals `name` byte for byte;
    // unnamed trees never match. Null for a null name or no match.
    BehaviourTree* FindTree(const char* name) const;
    // Tells the root of every tree which template it belongs to, so that
    // nodes linking to other trees (of this template or another) can find
    // them. Returns at once while already running, so templates linking to
    // each other bind each other once.
    void BindTrees();

    i32 GetTreeCount() const { return m_trees.Size(); }
    // Null outside 0..count-1 and for an empty slot.
    BehaviourTree* GetTree(i32 index) const;
    // Appends an owned tree (null makes an empty slot); its index, or -1
    // (and the tree is deleted) when memory runs out.
    i32 AddTree(BehaviourTree* tree);
    // Deletes the tree at `index` and renumbers the nodes that refer to
    // trees of this template by index. False outside 0..count-1.
    bool RemoveTree(i32 index);

private:
    void DeleteTrees();

    Dynarray<BehaviourTree*> m_trees;
    bool m_binding = false;
};
