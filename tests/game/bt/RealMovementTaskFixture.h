#pragma once
#include "GameTaskFixture.h"
#include "game/movement/MovementEventsFixture.h"

#include <deque>
#include <memory>

// The sample dweller of the movement tests (its real movement component,
// in a running scene) as the agent of gate trees built in code: each tree
// is the gate over a leaf that runs, released before the dweller goes.
class RealMovementTaskFixture : public MovementEventsFixture
{
protected:
    void TearDown() override
    {
        for (Tree& tree : m_trees)
        {
            tree.root->ReleaseInstanceData(*tree.instance, 0);
            tree.instance.reset();
            tree.treeEntity->SetParent(nullptr);
        }
        m_trees.clear();
        MovementEventsFixture::TearDown();
    }

    struct Tree
    {
        std::unique_ptr<BehaviourNode> root;
        std::unique_ptr<BehaviourTreeEntity> treeEntity;
        std::unique_ptr<BehaviourTreeInstance> instance;
    };

    // `gate` over a running leaf, run by the dweller.
    Tree& RunByTheDweller(BehaviourNode* gate)
    {
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "", "2"));
        m_trees.emplace_back();
        Tree& tree = m_trees.back();
        tree.root.reset(gate);
        tree.treeEntity = std::make_unique<BehaviourTreeEntity>();
        tree.treeEntity->SetParent(m_dweller);
        tree.instance = std::make_unique<BehaviourTreeInstance>(tree.treeEntity.get());
        EXPECT_TRUE(tree.instance->Build(gate));
        return tree;
    }
    static i32 Evaluate(Tree& tree) { return tree.root->CheckCondition(*tree.instance, 0); }
    static void Set(BehaviourNode& node, const char* name, const char* text)
    {
        ASSERT_TRUE(node.SetPropertyFromString(name, text)) << name;
    }

    // A deque: trees stay in place while more are made.
    std::deque<Tree> m_trees;
};
