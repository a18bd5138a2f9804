// Elements that follow world objects: the records' lifetime, hiding with the
// object, and the positions posted to the render side.
#include "UIRenderSideHelpers.h"
#include "renderer/lighting/RendererSceneData.h"
#include "ui/UIElementCommands.h"
#include "ui/UIScreen.h"
#include "ui/UITrackedEntity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// A world object as a tracking record sees it.
class FakeTarget : public SafePointerRoot, public UITrackedEntity
{
public:
    // Row 3 of the matrix is the translation, so a test moves the object by loading a new
    // translation into world.
    explicit FakeTarget(const Vector& position) { world.LoadTranslation(position.x, position.y, position.z); }
    Vector GetTrackingWorldPosition() const override { return world[3]; }
    const Matrix& GetTrackingWorldMatrix() const override { return world; }
    float GetTrackingLocalTop() const override { return top; }
    bool IsHiddenForTracking() const override { return hidden; }

    // The safe pointer base is what lets a record notice that the object has been destroyed, which
    // the tests cause by ending its scope.
    Matrix world;
    float top = 2.0f;
    bool hidden = false;
};

// What one tracked-position command carried, and whether the scene data was
// in its UI mode when it ran.
struct Placement
{
    Vector projected;
    float scale;
    u32 flags;
    bool uiMode;
};

// An element that notes every tracked position it is given on the render
// side.
class FollowingElement : public UIElement
{
public:
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override
    {
        if (kind == kUICommandTrackedPosition)
        {
            // Reading moves the reader on, so the values are taken from a copy and the base class
            // still finds the command at its start.
            RenderTaskReader copy = reader;
            Placement placement{};
            // The reads must follow the order and sizes in which the command was written:
            // position, scale, flags.
            copy.Read(&placement.projected, sizeof(Vector));
            copy.Read(&placement.scale, sizeof(float));
            copy.Read(&placement.flags, sizeof(u32));
            // Sampled while the command runs, because the mode may have changed again by the time
            // the test looks.
            placement.uiMode = GetRendererSceneData().IsUISetActive();
            placements->push_back(placement);
        }
        // The base class must get every command, as it reads the data out of the stream. Leaving
        // some unread would upset the reader and the misread check.
        UIElement::_ExecuteRenderCommand(kind, reader);
    }
    // Kept by the test: it outlives a released element.
    std::vector<Placement>* placements = nullptr;
};

class UIScreenTrackingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_misread = RenderTaskStream::GetMisreadTaskCount();
        // Set before anything can be posted, since a tracked-position command writes through this
        // pointer without testing it.
        element->placements = &placements;
        screen->AddChild(element);
        view.LoadTranslation(0.0f, 0.0f, 10.0f);
        // With this projection the posted position is simply the view-space position with w at 1,
        // so the expected values can be worked out by hand.
        projection = Matrix::ONE;
    }
    void TearDown() override
    {
        screen->Release();
        // The list is a member and still exists here, so commands left in the queue can write to
        // it. The flush also has to precede the count check.
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread);
    }
    void Update() { screen->UpdateEntityTracking(view, projection); }
    // The element's placements so far (after the render thread ran them).
    const std::vector<Placement>& Placements()
    {
        RenderTaskStream::FlushTasks(true);
        return placements;
    }

    UIScreen* screen = new UIScreen;
    FollowingElement* element = new FollowingElement;
    // Initialised from element, so it must be declared after it. It empties on release, while the
    // raw pointer would dangle.
    SafePointer<UIElement> watch{element};
    std::vector<Placement> placements;
    Matrix view;
    Matrix projection;

private:
    u32 m_misread = 0;
};

TEST_F(UIScreenTrackingTest, ThePositionPlusOffsetIsPostedThroughTheCamera)
{
    FakeTarget target(Vector(1.0f, 2.0f, 3.0f, 1.0f));
    screen->EnableEntityTracking(element, &target, UIScreen::kTrackStayOnScreen,
                                 Vector(0.0f, 1.0f, 0.0f, 0.0f), 2.0f);
    // Replaces the fixture's translation by 10. The object at (1, 2, 3) plus the offset gives (1,
    // 3, 3), and scaling by 3 gives (3, 9, 9); after the move, (4, 1, 0) gives (12, 3, 0).
    view.LoadScale(Vector(3.0f, 3.0f, 3.0f, 1.0f));
    Update();
    target.world.LoadTranslation(4.0f, 0.0f, 0.0f);
    Update();
    const std::vector<Placement>& placed = Placements();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].projected, Vector(3.0f, 9.0f, 9.0f, 1.0f));
    EXPECT_EQ(placed[1].projected, Vector(12.0f, 3.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(placed[0].scale, 3.0f * 2.0f) << "the camera's size factor times the record's scale";
    EXPECT_EQ(placed[0].flags, static_cast<u32>(UIScreen::kTrackStayOnScreen));
    Vector offset;
    // Returns the offset as it was given, not the scaled or projected one.
    screen->GetEntityTrackingOffset(element, offset);
    EXPECT_EQ(offset, Vector(0.0f, 1.0f, 0.0f, 0.0f));
}

TEST_F(UIScreenTrackingTest, HealthBarsStandOnTopWithTheOffsetInViewSpace)
{
    FakeTarget target(Vector(1.0f, 0.0f, 0.0f, 1.0f));
    screen->EnableEntityTracking(element, &target, UIScreen::kTrackHealthBarMode,
                                 Vector(0.5f, 0.0f, 0.0f, 0.0f), 1.0f);
    view.LoadScale(Vector(2.0f, 2.0f, 2.0f, 1.0f));
    Update();
    const std::vector<Placement>& placed = Placements();
    ASSERT_EQ(placed.size(), 1u);
    // (1, top 2, 0) through the world matrix, then view, then the offset.
    EXPECT_EQ(placed[0].projected, Vector(2.5f, 4.0f, 0.0f, 1.0f));
}

TEST_F(UIScreenTrackingTest, ADeadObjectReleasesTheElementUnlessItSurvives)
{
    {
        FakeTarget target(Vector(0.0f, 0.0f, 0.0f, 1.0f));
        screen->EnableEntityTracking(element, &target, 0, Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
        Update();
    }
    // The object died after the last update, so this is the one that finds out. It releases the
    // element and drops the record in the same call.
    Update();
    EXPECT_EQ(watch.Get(), nullptr) << "released with its object";
    EXPECT_EQ(screen->GetTrackingRecords().Size(), 0);
}

TEST_F(UIScreenTrackingTest, ASurvivingElementStaysAtTheLastPositionPlusOffset)
{
    {
        FakeTarget target(Vector(5.0f, 0.0f, 0.0f, 1.0f));
        screen->EnableEntityTracking(element, &target, UIScreen::kTrackSurviveEntityDeath,
                                     Vector(0.0f, 1.0f, 0.0f, 0.0f), 1.0f);
        Update();
    }
    // The object is gone, yet each update still posts a position, so the element keeps following
    // the camera: one placement from before its death and two after it.
    Update();
    Update();
    ASSERT_NE(watch.Get(), nullptr);
    EXPECT_EQ(screen->GetTrackingRecords().Size(), 1);
    const std::vector<Placement>& placed = Placements();
    ASSERT_EQ(placed.size(), 3u);
    // The last position (5, 0, 0) plus the offset is (5, 1, 0), and the view moves it by 10 along
    // z.
    EXPECT_EQ(placed[2].projected, Vector(5.0f, 1.0f, 10.0f, 1.0f));
}

TEST_F(UIScreenTrackingTest, AHealthBarOfADeadObjectGoesAtOnce)
{
    {
        FakeTarget target(Vector(0.0f, 0.0f, 0.0f, 1.0f));
        // Both flags are set to show which one wins: the health bar mode overrides survival after
        // the object's death.
        screen->EnableEntityTracking(element, &target,
                                     UIScreen::kTrackHealthBarMode | UIScreen::kTrackSurviveEntityDeath,
                                     Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    }
    Update();
    EXPECT_EQ(watch.Get(), nullptr);
    EXPECT_TRUE(Placements().empty()) << "nothing posted for a released element";
}

TEST_F(UIScreenTrackingTest, HidingTheObjectHidesAndShowsTheElementOnceEach)
{
    FakeTarget target(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    // The record acts on a change of the object's hidden state, not on the state itself, so other
    // code may show or hide the element in between.
    screen->EnableEntityTracking(element, &target, UIScreen::kTrackHideWithEntity,
                                 Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    Update();
    EXPECT_TRUE(element->IsVisibleFlag());
    target.hidden = true;
    Update();
    EXPECT_FALSE(element->IsVisibleFlag());
    // Shown by someone else meanwhile: the record does not hide it again.
    element->SetVisible(true, true, true);
    Update();
    EXPECT_TRUE(element->IsVisibleFlag());
    // Hidden by hand while the object is also hidden, so the show that follows can only come from
    // the object's change.
    element->SetVisible(false, true, true);
    target.hidden = false;
    Update();
    EXPECT_TRUE(element->IsVisibleFlag());
}

TEST_F(UIScreenTrackingTest, EnablingTwiceLeavesOneLiveRecordAndDisablingNeverReleases)
{
    FakeTarget first(Vector(1.0f, 0.0f, 0.0f, 1.0f));
    FakeTarget second(Vector(2.0f, 0.0f, 0.0f, 1.0f));
    screen->EnableEntityTracking(element, &first, 0, Vector(1.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    screen->EnableEntityTracking(element, &second, 0, Vector(2.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    // The second call only adds a record; the older one stays in the list until the next update
    // drops it.
    EXPECT_EQ(screen->GetTrackingRecords().Size(), 2);
    Update();
    EXPECT_EQ(screen->GetTrackingRecords().Size(), 1);
    ASSERT_EQ(Placements().size(), 1u);
    // The second object's 2 plus its offset 2 is 4, while the first record would have given 2. The
    // view moves z only and leaves x alone.
    EXPECT_EQ(Placements()[0].projected.x, 4.0f) << "the later record";

    screen->DisableEntityTracking(element);
    // Filled with a value that no record holds, so an untouched result can be told from a written
    // zero.
    Vector offset(9.0f, 9.0f, 9.0f, 9.0f);
    screen->GetEntityTrackingOffset(element, offset);
    EXPECT_EQ(offset, Vector(9.0f, 9.0f, 9.0f, 9.0f)) << "no record of the element";
    EXPECT_EQ(screen->GetTrackingRecords().Size(), 1) << "the record goes at the next update";
    Update();
    EXPECT_EQ(screen->GetTrackingRecords().Size(), 0);
    EXPECT_NE(watch.Get(), nullptr);
    // The update that removes the record posts nothing more for the element.
    EXPECT_EQ(Placements().size(), 1u);
}

TEST_F(UIScreenTrackingTest, AReleasedElementsRecordGoesAndANullObjectMakesNone)
{
    FakeTarget target(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    screen->EnableEntityTracking(element, &target, 0, Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    // The null object adds no record and does not disturb the one already there.
    screen->EnableEntityTracking(element, nullptr, 0, Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_EQ(screen->GetTrackingRecords().Size(), 1) << "no object, no record";
    element->Release();
    Update();
    EXPECT_EQ(screen->GetTrackingRecords().Size(), 0);
}

TEST_F(UIScreenTrackingTest, AFrameMovesTrackedElementsInsideTheUIMode)
{
    FakeTarget target(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    screen->EnableEntityTracking(element, &target, 0, Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    // The frame does its own tracking update, so Update is not called. The fixture's view and
    // projection are not passed in, and therefore only the count and the mode are checked, not the
    // position.
    screen->SubmitFrame(1280, 720, Time(), Time(), Vector(0.5f, 0.5f, 0.0f, 1.0f));
    const std::vector<Placement>& placed = Placements();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0].uiMode) << "the scene data's UI mode brackets the frame";
    // Read after Placements has flushed the queue, so the whole frame has run and the mode must be
    // off again.
    EXPECT_FALSE(GetRendererSceneData().IsUISetActive());
}
} // namespace
