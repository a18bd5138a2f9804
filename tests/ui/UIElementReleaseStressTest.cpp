// The main thread builds, changes, moves and releases element trees while the
// render thread executes their commands, steps their actions, detaches the
// elements that queued deletes reach and hands them back. Run under
// ThreadSanitizer as well: the two sides share only the command stream and
// the hand-over.
#include "UIElementProbe.h"
#include "ui/actions/UIActionClocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <vector>

namespace
{
std::atomic<u32> g_freedOnRenderThread{0};
std::atomic<u32> g_freedElsewhere{0};

// Main thread: the elements cleaned up since the test last looked. Once an
// element is cleaned up its destruction is posted (by its own release or an
// ancestor's) or comes with the hand-over, so the render thread may free it
// at any time: the test forgets it by address and never reads it again.
std::vector<UIElement*> g_releasedNow;

// Counts where it is freed and reports its game-side clean-up.
class StressElement : public UIElement
{
public:
    ~StressElement() override
    {
        (RenderTaskStream::IsRenderThread() ? g_freedOnRenderThread : g_freedElsewhere)
            .fetch_add(1, std::memory_order_relaxed);
    }

    void OnRelease() override
    {
        UIElement::OnRelease();
        g_releasedNow.push_back(this);
    }

    // No game-side operation posts the render copy's state bits yet.
    void PostState(u32 kind, u32 bits) { BeginElementCommand(kind, sizeof(u32)).Write(bits); }
};

void CollectRenderSubtree(UIElement* element, std::vector<UIElement*>& out)
{
    for (UIElement* child = element->RenderState().firstChild; child;
         child = child->RenderState().nextSibling)
    {
        out.push_back(child);
        CollectRenderSubtree(child, out);
    }
}

// The render walk's action step at frame time `seconds`: every element the
// render tree reaches from `screen` steps its actions once.
void PostActionStep(UIElement* screen, double seconds)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        [](u32, RenderTaskReader& reader)
        {
            UIElement* root = reader.ReadPointer<UIElement>();
            const Time now = Time::FromSeconds(reader.Read<double>());
            UIActionClocks::_SetFrameClocks(now, now, now);
            // Collected first: a delete reached detaches its element from
            // the tree being walked.
            std::vector<UIElement*> reached;
            CollectRenderSubtree(root, reached);
            for (UIElement* element : reached)
                element->_UpdateActions();
        },
        0, RenderTaskWriter::kPointerBytes + sizeof(double));
    writer.WritePointer(screen);
    writer.Write(seconds);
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
    const u32 elsewhereBefore = g_freedElsewhere.load();
    std::mt19937 random(6011);
    const auto chance = [&](u32 percent) { return random() % 100 < percent; };
    const auto unit = [&] { return static_cast<float>(random() % 1000) / 1000.0f; };

    UIElement screen;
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
        PostActionStep(&screen, frame * 0.02);

        // A new tree: a root under the screen, children and grandchildren.
        auto* root = new StressElement;
        ++made;
        screen.AddChild(root);
        alive.push_back(root);
        for (int i = 0, count = 2 + static_cast<int>(random() % 4); i < count; ++i)
        {
            auto* child = new StressElement;
            ++made;
            StressElement* parent = chance(50) ? root : pick();
            parent->AddChild(child);
            alive.push_back(child);
        }

        for (int change = 0; change < 6 && !alive.empty(); ++change)
        {
            StressElement* element = pick();
            const u32 channel = random() % UIElement::kActionChannelCount;
            switch (random() % 13)
            {
            case 0:
                element->RaiseFlag(1u << (random() % 8), chance(50));
                break;
            case 1:
                element->ClearFlag(1u << (random() % 8), chance(50));
                break;
            case 2:
                element->RaiseExtraFlag(UIElement::kExtraFlagTooltipPlacement, true);
                break;
            case 3:
                element->PostState(chance(50) ? kUICommandRaiseState : kUICommandClearState,
                                   UIElementRenderState::kRenderStateModal);
                break;
            case 4:
                element->Move(0.02f * static_cast<float>(random() % 4), Vector(unit(), unit(), 0.0f, 1.0f),
                              (random() % 5) | (chance(10) ? UIACTIONFLAG_REPEAT : 0), channel);
                break;
            case 5:
                element->ChangeColor(0.04f, Vector(unit(), unit(), unit(), unit()), 0, channel);
                break;
            case 6:
                if (chance(50))
                    element->SetPosition(unit() * 100.0f, unit() * 100.0f);
                else if (chance(50))
                    element->SetSize(unit() * 200.0f, unit() * 200.0f);
                else
                    element->SetColor(unit(), unit(), unit(), unit());
                break;
            case 7:
            case 8:
                element->Delete(chance(30) ? UIACTIONFLAG_DONOTWAIT : 0, channel);
                break;
            case 9:
            {
                // A move to another parent, or out of the tree for a while.
                StressElement* target = pick();
                if (chance(20))
                {
                    if (UIElement* parent = element->GetParent())
                        parent->RemoveChild(element);
                }
                else if (!target->IsDescendantOf(element))
                    target->AddChild(element);
                else
                    screen.AddChild(element);
                break;
            }
            case 10:
                if (chance(30))
                    element->DeleteChildren();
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
    screen.DeleteChildren();
    dropReleased();
    while (!alive.empty())
    {
        UIElement* top = alive.front()->GetTopParent();
        ASSERT_NE(top, &screen);
        top->Release();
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
    EXPECT_EQ(g_freedElsewhere.load(), elsewhereBefore) << "and only on the render thread";
    EXPECT_EQ(UIElementCounters::GetLiveCount(), live + 1) << "only the screen is left";
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misread);
}
