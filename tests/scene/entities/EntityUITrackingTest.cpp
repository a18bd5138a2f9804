// A UI element following a scene entity through the screen's tracking
// records: the entity's position, its hiding and its destruction.
#include "rendercore/RenderTaskStream.h"
#include "scene/entities/Entity.h"
#include "ui/UIElementCommands.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Notes every tracked position the render side gives it.
class FollowingElement : public UIElement
{
public:
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override
    {
        if (kind == kUICommandTrackedPosition)
        {
            // Reads from a copy so that the base class still finds the whole payload in the
            // original reader. Reading from that one would shift whatever follows.
            RenderTaskReader copy = reader;
            Vector projected;
            copy.Read(&projected, sizeof(Vector));
            positions.push_back(projected);
        }
        UIElement::_ExecuteRenderCommand(kind, reader);
    }
    // Filled as render tasks run, so read it only after a waiting flush.
    std::vector<Vector> positions;
};

TEST(EntityUITrackingTest, AnElementFollowsHidesWithAndDiesWithItsEntity)
{
    // The counter covers the whole program, so the test compares against its starting value and
    // not against 0.
    const u32 misread = RenderTaskStream::GetMisreadTaskCount();
    UIScreen* screen = new UIScreen;
    auto* element = new FollowingElement;
    screen->AddChild(element);
    // A weak watch on the element, which shows its release without keeping it alive.
    SafePointer<UIElement> watch(element);
    auto entity = std::make_unique<Entity>();
    entity->SetGlobalPosition(Vector(1.0f, 2.0f, 3.0f, 1.0f));
    screen->EnableEntityTracking(element, entity.get(), UIScreen::kTrackHideWithEntity,
                                 Vector(0.0f, 1.0f, 0.0f, 0.0f), 1.0f);

    screen->UpdateEntityTracking(Matrix::ONE, Matrix::ONE);
    entity->SetGlobalPosition(Vector(4.0f, 5.0f, 6.0f, 1.0f));
    entity->RaiseFlag(ENTITYFLAG_HIDDEN, false);
    screen->UpdateEntityTracking(Matrix::ONE, Matrix::ONE);
    // The visible flag changes within the update itself, so it can be checked before any flush.
    EXPECT_FALSE(element->IsVisibleFlag());
    entity->ClearFlag(ENTITYFLAG_HIDDEN, false);
    screen->UpdateEntityTracking(Matrix::ONE, Matrix::ONE);
    EXPECT_TRUE(element->IsVisibleFlag());
    RenderTaskStream::FlushTasks(true);
    // Three updates give three positions: the one made while the entity was hidden still sends its
    // own.
    ASSERT_EQ(element->positions.size(), 3u);
    // The tracking offset of 1 in y is added to the entity's place, so 2 becomes 3, and 5 becomes
    // 6 in the next one. Identity matrices leave the result unprojected.
    EXPECT_EQ(element->positions[0], Vector(1.0f, 3.0f, 3.0f, 1.0f));
    EXPECT_EQ(element->positions[1], Vector(4.0f, 6.0f, 6.0f, 1.0f));

    // The entity ends first; the following update notices this, releases the element and removes
    // its record.
    entity.reset();
    screen->UpdateEntityTracking(Matrix::ONE, Matrix::ONE);
    EXPECT_EQ(watch.Get(), nullptr) << "released with its entity";
    EXPECT_EQ(screen->GetTrackingRecords().Size(), 0);
    screen->Release();
    // Runs the tasks still queued by the release, so that a misread among them would count too.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misread);
}
} // namespace
