#pragma once
#include "ai/trees/BehaviourTree.h"
#include "core/weak/SafePointer.h"
#include "scene/entities/Entity.h"

class BehaviourTreeInstance;
class BehaviourTreeTemplate;

// The entity that runs one behaviour tree for an agent: it picks a tree of
// its template (a BehaviourTreeTemplate) by name, owns the agent's
// BehaviourTreeInstance for it and ticks it once per game update.
//
// States: no tree (construction, an unknown name, StopTree), running (a known
// name, RestartTree, ResumeTree) and paused (PauseTree while a tree is set).
// A paused entity keeps its instance and node states and does not tick. The
// tree is held weakly: when its template unloads it, the entity behaves as
// having no tree and drops its instance without touching the nodes.
// Game-update thread only.
class BehaviourTreeEntity : public RTTIReflected<BehaviourTreeEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "BehaviourTreeEntity";
    static void RegisterRTTI(RTTIClassBuilder<BehaviourTreeEntity>& builder);

    BehaviourTreeEntity() = default;
    // As StopTree.
    ~BehaviourTreeEntity() override;
    BehaviourTreeEntity(const BehaviourTreeEntity&) = delete;
    BehaviourTreeEntity& operator=(const BehaviourTreeEntity&) = delete;

    // Ends the running tree (running nodes finish as interrupted) and starts
    // the template's tree of that name on a fresh instance. A name no tree
    // has, or a tree without a root, leaves the entity without a tree. The
    // paused state is kept.
    void SetTree(const char* name);
    // A fresh instance of the current tree, unpaused; nothing without a tree.
    void RestartTree();
    // Ends the running tree and forgets it; always unpauses.
    void StopTree();
    // Only while a tree is set.
    void PauseTree();
    void ResumeTree();
    // One tree tick: the tree's last status (2 while it runs); 1 without a
    // tree or while paused.
    i32 UpdateTree();
    // The tree's condition on this agent; 1 without a tree.
    i32 CheckTreeCondition();
    // Whether the running branch may be interrupted; true without a tree.
    bool IsTreeInterruptible();
    // Stored for the game; nothing here reads it.
    void SetOption(u8 option) { m_option = option; }
    u8 GetOption() const { return m_option; }

    // Whether a live tree is set.
    bool HasTree() const { return m_tree.Get() != nullptr; }
    bool IsPaused() const { return m_paused != 0; }
    BehaviourTree* GetTree() const { return m_tree.Get(); }
    // Null is the empty name.
    const char* GetTreeName() const { return m_treeName; }
    BehaviourTreeInstance* GetInstance() const { return m_instance; }

private:
    BehaviourTreeTemplate* GetTreeTemplate() const;
    // Releases the nodes' per-agent state (when the tree still lives) and
    // destroys the instance.
    void DropInstance();
    // Links the template's trees and builds a fresh instance of the tree.
    void BuildInstance();

    char* m_treeName = nullptr;
    SafePointer<BehaviourTree> m_tree;
    BehaviourTreeInstance* m_instance = nullptr;
    u8 m_option = 0;
    u8 m_paused = 0;
};
