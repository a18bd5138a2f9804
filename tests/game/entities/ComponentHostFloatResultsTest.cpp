#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The host dispatch that collects one float per listener: the speaking
// entity's components and then its child hosts' answer how long a line
// takes them.
namespace
{
// Writes its value into its result slot (when it is given one) and records
// that it was called and whether it had a slot.
class FloatAnswerComponent : public DravonComponent
{
public:
    FloatAnswerComponent(std::vector<std::string>& calls, std::string label, float answer, bool writes = true)
        : DravonComponent(nullptr, nullptr), m_calls(calls), m_label(std::move(label)), m_answer(answer),
          m_writes(writes)
    {
        SubscribeTo(DRAVON_EVENT_SPEAK);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void*, void* result) override
    {
        m_calls.push_back(m_label + (result != nullptr ? "" : "(no slot)"));
        if (result != nullptr && m_writes)
            *static_cast<float*>(result) = m_answer;
    }

private:
    std::vector<std::string>& m_calls;
    std::string m_label;
    float m_answer;
    bool m_writes;
};

// parent -> {first -> {grandchild}, second}
struct FloatHostTree
{
    DravonComponentHost parent;
    DravonComponentHost first;
    DravonComponentHost grandchild;
    DravonComponentHost second;
    std::vector<std::string> calls;

    FloatHostTree()
    {
        parent.AddChildHost(&first);
        first.AddChildHost(&grandchild);
        parent.AddChildHost(&second);
    }
    void Add(DravonComponentHost& host, const char* label, float answer, bool writes = true)
    {
        host.AddComponent(new FloatAnswerComponent(calls, label, answer, writes));
    }
};

std::vector<float> FloatResults(const Dynarray<float>& results)
{
    return std::vector<float>(results.begin(), results.end());
}
} // namespace

TEST(ComponentHostFloatResults, ChildHostsAnswerAfterTheHostDepthFirstBehindWhatTheArrayHeld)
{
    FloatHostTree tree;
    tree.Add(tree.second, "s", 5.0f);
    tree.Add(tree.parent, "p1", 1.0f);
    tree.Add(tree.grandchild, "g", 4.0f);
    tree.Add(tree.first, "f", 3.0f);
    tree.Add(tree.parent, "p2", 2.0f);
    tree.Add(tree.first, "quiet", 9.0f, false); // writes nothing: its element stays 0

    Dynarray<float> results;
    results.Add(-1.0f);
    EXPECT_EQ(tree.parent.SendGameEventWithFloatResults(DRAVON_EVENT_SPEAK, nullptr, &results, true), 6u);
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"p1", "p2", "f", "quiet", "g", "s"}));
    EXPECT_EQ(FloatResults(results), (std::vector<float>{-1.0f, 1.0f, 2.0f, 3.0f, 0.0f, 4.0f, 5.0f}));

    // Without recursion only the host's own listeners answer; without an
    // array they are called with no slot.
    tree.calls.clear();
    EXPECT_EQ(tree.parent.SendGameEventWithFloatResults(DRAVON_EVENT_SPEAK, nullptr, &results, false), 2u);
    EXPECT_EQ(results.Size(), 9);
    EXPECT_EQ(tree.first.SendGameEventWithFloatResults(DRAVON_EVENT_SPEAK, nullptr, nullptr, true), 3u);
    EXPECT_EQ(tree.calls,
              (std::vector<std::string>{"p1", "p2", "f(no slot)", "quiet(no slot)", "g(no slot)"}));
}

TEST(ComponentHostFloatResults, AShortCapacityGrowsToExactlyTheNewCountAndAHostWithoutListenersAddsNothing)
{
    const struct
    {
        i32 held;
        i32 capacity;
        i32 listeners;
        i32 expectedCapacity;
    } cases[] = {
        {0, 0, 1, 1}, {3, 3, 2, 5}, {3, 4, 2, 5}, {3, 5, 2, 5}, {3, 10, 2, 10}, {2, 2, 0, 2}, {0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.held << " held of " << c.capacity << ", " << c.listeners << " listeners");
        FloatHostTree tree;
        for (i32 i = 0; i < c.listeners; ++i)
            tree.Add(tree.parent, "p", 10.0f + static_cast<float>(i));
        Dynarray<float> results;
        ASSERT_TRUE(results.SetCapacity(c.capacity));
        for (i32 i = 0; i < c.held; ++i)
            results.Add(static_cast<float>(i));
        ASSERT_EQ(results.MaxSize, c.capacity);

        EXPECT_EQ(tree.parent.SendGameEventWithFloatResults(DRAVON_EVENT_SPEAK, nullptr, &results, false),
                  static_cast<u32>(c.listeners));
        EXPECT_EQ(results.MaxSize, c.expectedCapacity);
        ASSERT_EQ(results.Size(), c.held + c.listeners);
        for (i32 i = 0; i < c.held; ++i)
            EXPECT_EQ(results[i], static_cast<float>(i));
        for (i32 k = 0; k < c.listeners; ++k)
            EXPECT_EQ(results[c.held + k], 10.0f + static_cast<float>(k)) << "listener " << k;
    }

    // A host without listeners still passes the event to its children.
    FloatHostTree tree;
    tree.Add(tree.grandchild, "g", 4.0f);
    Dynarray<float> results;
    EXPECT_EQ(tree.parent.SendGameEventWithFloatResults(DRAVON_EVENT_SPEAK, nullptr, &results, true), 1u);
    EXPECT_EQ(FloatResults(results), std::vector<float>{4.0f});
    // An event id outside the catalogue reaches no one and adds nothing.
    EXPECT_EQ(tree.parent.SendGameEventWithFloatResults(-1, nullptr, &results, true), 0u);
    EXPECT_EQ(tree.parent.SendGameEventWithFloatResults(DRAVON_EVENT_MAX, nullptr, &results, true), 0u);
    EXPECT_EQ(results.Size(), 1);
}
