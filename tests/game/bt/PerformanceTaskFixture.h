#pragma once
#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "game/movement/PerformanceFixture.h"

#include <deque>
#include <memory>

// Trees built in code, run by sample dwellers on the two-storey graph with
// their real movement and animated bodies (the performance fixture's
// walker, and any spawned beside it). Each tree is released before the
// dwellers go.
class PerformanceTaskFixture : public PerformanceFixture
{
protected:
    struct Tree
    {
        std::unique_ptr<BehaviourNode> root;
        std::unique_ptr<BehaviourTreeEntity> treeEntity;
        std::unique_ptr<BehaviourTreeInstance> instance;
    };

    void TearDown() override
    {
        for (Tree& tree : m_trees)
            ReleaseTree(tree);
        m_trees.clear();
        PerformanceFixture::TearDown();
    }

    // `root` run by `agent`; the fixture owns it.
    Tree& Run(DravonGameEntity* agent, BehaviourNode* root)
    {
        m_trees.emplace_back();
        Tree& tree = m_trees.back();
        tree.root.reset(root);
        tree.treeEntity = std::make_unique<BehaviourTreeEntity>();
        tree.treeEntity->SetParent(agent);
        tree.instance = std::make_unique<BehaviourTreeInstance>(tree.treeEntity.get());
        EXPECT_TRUE(tree.instance->Build(root));
        return tree;
    }
    static i32 Tick(Tree& tree) { return tree.instance->TickTree(tree.root.get()); }
    // The release pass (a running node finishes interrupted); the tree
    // leaves its agent.
    static void ReleaseTree(Tree& tree)
    {
        if (tree.instance != nullptr)
            tree.root->ReleaseInstanceData(*tree.instance, 0);
        tree.instance.reset();
        if (tree.treeEntity != nullptr)
            tree.treeEntity->SetParent(nullptr);
        tree.treeEntity.reset();
    }

    // A deque: trees stay in place while more are made.
    std::deque<Tree> m_trees;
};
