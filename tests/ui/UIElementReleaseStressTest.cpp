// The main thread builds, changes and releases element trees while the
// render thread executes their commands, detaches elements that delete
// actions reach and hands them back. Run under ThreadSanitizer as well: the
// two sides share only the command stream and the hand-over.
#include "UIElementProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <vector>

namespace
{
std::atomic<u32> g_freedOnRenderThread{0};
std::atomic<u32> g_freedElsewhere{0};

class StressElement;
// Main thread: the elements released since the test last looked. Once its
// destruction is posted, an element may be freed at any time, so the test
// forgets released elements by address, never reading them again.
std::vector<StressElement*> g_releasedNow;

// The least game side the release path needs, with the game-side tree kept
// by the test: Release marks the whole subtree released (as the game side
// releases a subtree) and posts the destruction of this element once.
class StressElement : public UIElement
{
public:
    ~StressElement() override
    {
        (RenderTaskStream::IsRenderThread() ? g_freedOnRenderThread : g_freedElsewhere)
            .fetch_add(1, std::memory_order_relaxed);
    }

    void Release() override
    {
        if (!released)
        {
            MarkReleased();
            if (gameParent)
            {
                auto& siblings = gameParent->gameChildren;
                siblings.erase(std::find(siblings.begin(), siblings.end(), this));
                gameParent = nullptr;
            }
        }
        if (!m_destructionPosted)
        {
            m_destructionPosted = true;
            BeginElementCommand(kUICommandDestroy, 0);
        }
    }

    void AddGameChild(StressElement* child)
    {
        gameChildren.push_back(child);
        child->gameParent = this;
        BeginElementCommand(kUICommandAddChild, RenderTaskWriter::kPointerBytes).WritePointer(child);
    }
    void DeleteGameChildren()
    {
        for (StressElement* child : gameChildren)
        {
            child->MarkReleased();
            child->gameParent = nullptr;
        }
        gameChildren.clear();
        BeginElementCommand(kUICommandDeleteChildren, 0);
    }
    void PostFlag(u32 kind, u32 bits, bool recursive)
    {
        RenderTaskWriter writer = BeginElementCommand(kind, 5);
        writer.Write(bits);
        writer.Write(static_cast<u8>(recursive ? 1 : 0));
    }
    void PostState(u32 kind, u32 bits) { BeginElementCommand(kind, 4).Write(bits); }

    StressElement* GetTopParentInGame()
    {
        StressElement* top = this;
        while (top->gameParent)
            top = top->gameParent;
        return top;
    }

    // Main thread only.
    bool released = false;
    StressElement* gameParent = nullptr;
    std::vector<StressElement*> gameChildren;

private:
    void MarkReleased()
    {
        released = true;
        g_releasedNow.push_back(this);
        for (StressElement* child : gameChildren)
            child->MarkReleased();
    }

    bool m_destructionPosted = false;
};

// Asks the render side to detach `element` for deletion, as a delete action
// reaching it does.
void PostPendDeletion(StressElement* element)
{
    RenderTaskStream::BeginDeferredCall([](u32, RenderTaskReader& reader)
                                        { reader.ReadPointer<StressElement>()->_PendDeletion(); },
                                        0, RenderTaskWriter::kPointerBytes)
        .WritePointer(element);
}

// Reads the render tree under `screen`, as layouts do.
void PostBoundsQuery(const UIElement* screen)
{
    RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader)
        {
            Vector minimum, maximum;
            reader.ReadPointer<const UIElement>()->GetChildrenBounds(minimum, maximum, 0);
        },
        0, RenderTaskWriter::kPointerBytes)
        .WritePointer(screen);
}
} // namespace

TEST(UIElementReleaseStressTest, TreesBuiltChangedAndReleasedWhileTheRenderSideHandsBack)
{
    const u64 misread = RenderTaskStream::GetMisreadTaskCount();
    const u32 live = UIElementCounters::GetLiveCount();
    const u32 renderFreedBefore = g_freedOnRenderThread.load();
    std::mt19937 random(6011);
    const auto chance = [&](u32 percent) { return random() % 100 < percent; };

    uitest::Probe screen;
    std::vector<StressElement*> alive;
    u32 made = 0;
    const auto pick = [&]() -> StressElement* { return alive[random() % alive.size()]; };
    const auto dropReleased = [&]
    {
        alive.erase(std::remove_if(alive.begin(), alive.end(),
                                   [](StressElement* e) {
                                       return std::find(g_releasedNow.begin(), g_releasedNow.end(), e) !=
                                              g_releasedNow.end();
                                   }),
                    alive.end());
        g_releasedNow.clear();
    };

    for (int frame = 0; frame < 1000; ++frame)
    {
        UIElement::_TakePendingRelease();
        uitest::PostPopPendingRelease();
        dropReleased();

        // A new tree: a root under the screen, children and grandchildren.
        auto* root = new StressElement;
        ++made;
        screen.PostChild(kUICommandAddChild, root);
        alive.push_back(root);
        for (int i = 0, count = 2 + static_cast<int>(random() % 4); i < count; ++i)
        {
            auto* child = new StressElement;
            ++made;
            StressElement* parent = chance(50) ? root : pick();
            parent->AddGameChild(child);
            alive.push_back(child);
        }

        for (int change = 0; change < 6; ++change)
        {
            StressElement* element = pick();
            switch (random() % 8)
            {
            case 0:
                element->PostFlag(kUICommandRaiseFlag, 1u << (random() % 8), chance(50));
                break;
            case 1:
                element->PostFlag(kUICommandClearFlag, 1u << (random() % 8), chance(50));
                break;
            case 2:
                element->PostFlag(kUICommandRaiseExtraFlag, 0x2, true);
                break;
            case 3:
                element->PostState(chance(50) ? kUICommandRaiseState : kUICommandClearState, 0x4);
                break;
            case 4:
            case 5:
                PostPendDeletion(element);
                break;
            case 6:
                if (chance(30))
                    element->DeleteGameChildren();
                else
                    element->Release();
                break;
            default:
                PostBoundsQuery(&screen);
                break;
            }
            dropReleased();
        }
        RenderTaskStream::FlushTasks(false);
    }

    // Everything left is released; the hand-over brings back the rest.
    while (!alive.empty())
    {
        alive.front()->GetTopParentInGame()->Release();
        dropReleased();
    }
    for (int frame = 0; frame < 5000 && g_freedOnRenderThread.load() - renderFreedBefore < made; ++frame)
    {
        UIElement::_TakePendingRelease();
        uitest::PostPopPendingRelease();
        RenderTaskStream::FlushTasks(true);
    }

    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(g_freedOnRenderThread.load() - renderFreedBefore, made) << "every element freed once";
    EXPECT_EQ(g_freedElsewhere.load(), 0u) << "and only on the render thread";
    EXPECT_EQ(UIElementCounters::GetLiveCount(), live + 1) << "only the screen is left";
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misread);
}
