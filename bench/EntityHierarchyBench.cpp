// Moving the root of a 10,000-entity tree recomputes every global matrix of
// the subtree; the baseline computes the same products over flat arrays in a
// plain loop, parents before children.
#include "BenchRatio.h"
#include "scene/entities/Entity.h"

#include <memory>
#include <vector>

namespace
{
// With the root this makes 1 + 100 + 100 * 99 = 10,001 matrices per update.
constexpr int kBranches = 100;
constexpr int kLeavesPerBranch = 99;

Matrix Placement(float x, float y, float z, float degrees)
{
    Matrix m;
    m.LoadComplexTransformation(Vector(x, y, z, 1.0f), Vector(0.0f, degrees, 0.0f, 1.0f),
                                Vector(1.0f, 1.0f, 1.0f, 1.0f));
    return m;
}

// The tree as entities.
struct EntityTree
{
    std::unique_ptr<Entity> Root = std::make_unique<Entity>();

    EntityTree()
    {
        for (int b = 0; b < kBranches; ++b)
        {
            Entity* branch = new Entity();
            branch->SetParent(Root.get());
            // Each branch is turned 3 degrees further than the one before, so branch 10 stands at
            // x = 10 turned by 30 degrees.
            branch->SetLocalLocationMatrix(Placement(static_cast<float>(b), 0.0f, 1.0f, 3.0f * b));
            for (int l = 0; l < kLeavesPerBranch; ++l)
            {
                Entity* leaf = new Entity();
                leaf->SetParent(branch);
                leaf->SetLocalLocationMatrix(Placement(0.5f, static_cast<float>(l), 0.0f, 1.0f * l));
            }
        }
    }
};

// The same tree as flat arrays in breadth-first order.
struct FlatTree
{
    std::vector<Matrix> Local;
    std::vector<Matrix> Global;
    std::vector<int> Parent;

    // Copies the local matrices once. Later moves of the entities don't reach these arrays, so the
    // benchmark has to repeat the root's move here.
    explicit FlatTree(const Entity& root)
    {
        EntityListEntry* list = new EntityListEntry[Entity::kUpdateListCapacity];
        const i32 count = ListMeAndChildren(const_cast<Entity*>(&root), list, Entity::kUpdateListCapacity);
        std::vector<const Entity*> order;
        for (i32 i = 0; i < count; ++i)
            order.push_back(list[i].Item);
        delete[] list;
        for (const Entity* entity : order)
        {
            Local.push_back(entity->GetLocalLocationMatrix());
            // -1 marks the root: its GetParent() is null, so the search below never runs. For the
            // others the search is linear, which makes building quadratic, but it runs before the
            // measured loop.
            int parent = -1;
            for (size_t p = 0; p < order.size() && entity->GetParent() != nullptr; ++p)
            {
                if (order[p] == entity->GetParent())
                {
                    parent = static_cast<int>(p);
                    break;
                }
            }
            Parent.push_back(parent);
        }
        Global.resize(Local.size());
    }

    // One forward pass is enough only while every parent's index is below its children's.
    // Otherwise a child would be multiplied by its parent's matrix from the previous pass.
    void Update()
    {
        for (size_t i = 0; i < Local.size(); ++i)
        {
            if (Parent[i] < 0)
                Global[i] = Local[i];
            else
                Global[i].Mul(Global[Parent[i]], Local[i]);
        }
    }
};

void BM_UpdateGlobalLocations(benchmark::State& state)
{
    EntityTree tree;
    FlatTree flat(*tree.Root);
    float step = 0.0f;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            // Only this side advances the step; the plain side reads the same value, so both place
            // the root at the same x.
            step += 1.0f;
            tree.Root->SetLocalPosition(Vector(step, 0.0f, 0.0f, 1.0f));
            benchmark::DoNotOptimize(tree.Root->GetChild(0)->GetGlobalLocationMatrix());
        },
        [&]
        {
            // Entry 0 is the root, and row 3 of its matrix holds the translation.
            flat.Local[0][3] = Vector(step, 0.0f, 0.0f, 1.0f);
            flat.Update();
            benchmark::DoNotOptimize(flat.Global.data());
        });
    // Counts the matrices actually listed from the tree, not the constants' product.
    state.counters["entities"] = static_cast<double>(flat.Local.size());
}
BENCHMARK(BM_UpdateGlobalLocations);
} // namespace

BENCHMARK_MAIN();
