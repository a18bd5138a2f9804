/*
 * Exercises sets built directly: the GUID-sorted list an entity keeps of its sets, the joining and
 * leaving that keeps that list in step with the sets' members, and the debug boxes drawn from it.
 * The sets get chosen GUIDs, so their order in the list, which is also the order in which the
 * boxes stack, is known beforehand. Drawing goes to a queue that stores the arguments of its calls
 * for the checks. A set holds its members weakly, and a dead one leaves a null entry until it is
 * purged.
 */
#include "scene/entities/EntitySet.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySetList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Records every debug box it is asked to draw.
class RecordingDrawQueue : public DebugDrawQueue
{
public:
    // Holds one call's arguments in parameter order, since DrawDebugBoxEx fills it by position.
    // Swapping two fields of the same type would still compile and mix up the values.
    struct Box
    {
        Vector minCorner;
        Vector maxCorner;
        Matrix world;
        Vector colour;
        u8 option0;
        u8 option1;
    };
    void DrawDebugBoxEx(const Vector& minCorner, const Vector& maxCorner, const Matrix& world,
                        const Vector& colour, u8 option0, u8 option1) override
    {
        Boxes.push_back({minCorner, maxCorner, world, colour, option0, option1});
    }
    std::vector<Box> Boxes;
};

// A set whose GUID differs from the null GUID only in byte 0.
std::unique_ptr<EntitySet> MakeSet(u8 firstByte, HDRColor colour = HDRColor())
{
    auto set = std::make_unique<EntitySet>();
    SimpleGUID guid;
    guid.m_bytes[0] = firstByte;
    set->SetGUID(guid);
    set->SetColor(colour);
    return set;
}

// Copies the list into a vector so that one comparison covers both its order and its length.
std::vector<EntitySet*> ListOf(const EntitySetList& list)
{
    std::vector<EntitySet*> sets;
    for (i32 i = 0; i < list.GetCount(); ++i)
        sets.push_back(list.GetSet(i));
    return sets;
}

TEST(EntitySetList, InsertsInGuidOrderEqualGuidsAfterTheirTwins)
{
    auto three = MakeSet(3);
    auto one = MakeSet(1);
    auto two = MakeSet(2);
    auto twoAgain = MakeSet(2);
    auto zero = MakeSet(0);
    auto nine = MakeSet(9);

    EntitySetList list;
    ASSERT_TRUE(list.InsertSorted(three.get()));
    ASSERT_TRUE(list.InsertSorted(one.get()));
    ASSERT_TRUE(list.InsertSorted(two.get()));
    EXPECT_EQ(ListOf(list), (std::vector<EntitySet*>{one.get(), two.get(), three.get()}));

    // An equal GUID goes directly after the set it equals; both ends take
    // their inserts.
    ASSERT_TRUE(list.InsertSorted(twoAgain.get()));
    ASSERT_TRUE(list.InsertSorted(nine.get()));
    ASSERT_TRUE(list.InsertSorted(zero.get()));
    EXPECT_EQ(ListOf(list), (std::vector<EntitySet*>{zero.get(), one.get(), two.get(), twoAgain.get(),
                                                     three.get(), nine.get()}));

    // The list does not refuse the same set twice; null is refused.
    ASSERT_TRUE(list.InsertSorted(one.get()));
    // `zero` and `one` hold indices 0 and 1, so the second `one` lands behind its equal at index 2
    // and the count goes from 6 to 7.
    EXPECT_EQ(list.GetSet(2), one.get());
    EXPECT_FALSE(list.InsertSorted(nullptr));
    EXPECT_EQ(list.GetCount(), 7);
}

TEST(EntitySetList, OrderIsSimpleGuidCompareNotByteOrder)
{
    // SimpleGUID::Compare weighs byte 15 first, so a set that differs in byte
    // 15 sorts after one that differs only in byte 0.
    auto low = MakeSet(1);
    auto high = MakeSet(1);
    SimpleGUID guid = high->GetGUID();
    guid.m_bytes[15] = 1;
    high->SetGUID(guid);
    auto higher = MakeSet(2);

    EntitySetList list;
    // Inserted in the reverse of the expected order. Byte 15 is 0 in `low` and `higher` and 1 in
    // `high`, which puts `high` last although its byte 0 is smaller than that of `higher`; byte 0
    // then places `low` before `higher`.
    list.InsertSorted(higher.get());
    list.InsertSorted(high.get());
    list.InsertSorted(low.get());
    EXPECT_EQ(ListOf(list), (std::vector<EntitySet*>{low.get(), higher.get(), high.get()}));
}

TEST(EntitySet, JoiningTwiceKeepsOneEntryAndSetsLeaveListsWhenTheyDie)
{
    Entity entity;
    EXPECT_EQ(entity.GetSetList(false), nullptr);
    auto two = MakeSet(2);
    {
        auto one = MakeSet(1);
        // The set with the larger GUID joins first, so the expected order can come only from
        // sorting and not from the order of joining.
        EXPECT_TRUE(two->Add(&entity));
        EXPECT_TRUE(one->Add(&entity));
        EXPECT_FALSE(one->Add(&entity));
        EXPECT_FALSE(one->Add(nullptr));
        ASSERT_NE(entity.GetSetList(false), nullptr);
        EXPECT_EQ(ListOf(*entity.GetSetList(false)), (std::vector<EntitySet*>{one.get(), two.get()}));

        // The load hooks take the set out of its members' lists and back in.
        one->OnPreDeserialize(0);
        EXPECT_EQ(ListOf(*entity.GetSetList(false)), (std::vector<EntitySet*>{two.get()}));
        one->OnPostDeserialize(0);
        EXPECT_EQ(ListOf(*entity.GetSetList(false)), (std::vector<EntitySet*>{one.get(), two.get()}));
    }
    // `one` died at the end of the block and had to leave the entity's list then, or the list
    // would keep a pointer to a destroyed set.
    EXPECT_EQ(ListOf(*entity.GetSetList(false)), (std::vector<EntitySet*>{two.get()}));
}

TEST(EntitySet, DeadMembersStayUntilTheNextAddOrPurge)
{
    auto set = MakeSet(4);
    Entity survivor;
    {
        Entity entity;
        set->Add(&entity);
        EXPECT_TRUE(set->HasMember(&entity));
    }
    set->OnPostDeserialize(0); // must not touch the dead entity
    // A dead member reads as null, so null has to be refused as such; a plain comparison would
    // match the dead entry.
    EXPECT_FALSE(set->HasMember(nullptr));
    EXPECT_EQ(set->GetEntityCount(), 1);
    EXPECT_EQ(set->GetEntity(0), nullptr);
    // The dead entry is purged as part of the add, so the count is 1 and not 2, and the survivor
    // takes index 0.
    EXPECT_TRUE(set->Add(&survivor));
    ASSERT_EQ(set->GetEntityCount(), 1);
    EXPECT_EQ(set->GetEntity(0), &survivor);
}

// Puts one entity at (10, 0, 5) into three sets with rising GUIDs and different colours, so that
// m_sets[k], index k in the entity's list and the box drawn k-th all belong together.
class SetMarkers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sets.push_back(MakeSet(1, HDRColor(255, 0, 0, 255, 1.0f)));
        m_sets.push_back(MakeSet(2, HDRColor(0, 255, 0, 255, 1.0f)));
        m_sets.push_back(MakeSet(3, HDRColor(0, 0, 255, 255, 2.0f)));
        Matrix world = Matrix::ONE;
        world[3] = Vector(10.0f, 0.0f, 5.0f, 1.0f);
        m_entity.SetGlobalLocationMatrix(world);
        for (auto& set : m_sets)
            set->Add(&m_entity);
    }

    // Declared before m_sets so that it is destroyed after them: a dying set leaves its members'
    // lists and needs the entity alive for that.
    Entity m_entity;
    std::vector<std::unique_ptr<EntitySet>> m_sets;
    RecordingDrawQueue m_queue;
};

TEST_F(SetMarkers, BoxesStackAboveThePositionTouchingOneAnother)
{
    m_entity.DrawSetMarkers(0, m_queue, 1.0f);
    ASSERT_EQ(m_queue.Boxes.size(), 3u);
    // Box k is centred 2.4 * (k + 1) above the position. The lowest one spans 1.2 to 3.6 and so
    // stays clear of the position itself.
    const float heights[] = {2.4f, 4.8f, 7.2f};
    for (size_t k = 0; k < 3; ++k)
    {
        const RecordingDrawQueue::Box& box = m_queue.Boxes[k];
        EXPECT_EQ(box.minCorner, Vector(-1.2f, -1.2f, -1.2f, 1.0f));
        EXPECT_EQ(box.maxCorner, Vector(1.2f, 1.2f, 1.2f, 1.0f));
        Matrix expected = Matrix::ONE;
        expected[3] = Vector(10.0f, 0.0f, 5.0f, 1.0f) + Vector(0.0f, 2.4f, 0.0f, 0.0f) * float(k + 1);
        EXPECT_EQ(box.world, expected);
        EXPECT_NEAR(box.world[3].y, heights[k], 1e-5f);
        Vector colour;
        m_sets[k]->GetColor().ToLinearVector(colour);
        EXPECT_EQ(box.colour, colour);
        EXPECT_EQ(box.option0, 0);
        EXPECT_EQ(box.option1, 1);
    }
    // Each box is 2.4 tall and the centres are 2.4 apart: neighbours touch.
    EXPECT_NEAR(m_queue.Boxes[0].world[3].y + m_queue.Boxes[0].maxCorner.y,
                m_queue.Boxes[1].world[3].y + m_queue.Boxes[1].minCorner.y, 1e-5f);
}

TEST_F(SetMarkers, ScaleShrinksTheBoxesButNotTheirSpacing)
{
    m_entity.DrawSetMarkers(0, m_queue, 0.5f);
    ASSERT_EQ(m_queue.Boxes.size(), 3u);
    // The whole corner is scaled, w included: 1.2 * 0.5 = 0.6 and 1.0 * 0.5 = 0.5.
    EXPECT_EQ(m_queue.Boxes[0].minCorner, Vector(-0.6f, -0.6f, -0.6f, 0.5f));
    EXPECT_EQ(m_queue.Boxes[0].maxCorner, Vector(0.6f, 0.6f, 0.6f, 0.5f));
    // The boxes are now 1.2 tall with centres still 2.4 apart, which leaves gaps of 1.2 between
    // them.
    EXPECT_NEAR(m_queue.Boxes[2].world[3].y - m_queue.Boxes[1].world[3].y, 2.4f, 1e-5f);
}

TEST_F(SetMarkers, SuppressionFlagOnTheEntityOrTheCallDrawsNothing)
{
    // The flag comes in with the call first and from the entity's own flags afterwards; either one
    // is enough to stop the drawing.
    m_entity.DrawSetMarkers(ENTITYFLAG_HIDE_SET_MARKERS, m_queue, 1.0f);
    EXPECT_TRUE(m_queue.Boxes.empty());
    m_entity.SetFlags(ENTITYFLAG_HIDE_SET_MARKERS);
    m_entity.DrawSetMarkers(0, m_queue, 1.0f);
    EXPECT_TRUE(m_queue.Boxes.empty());
    // Other flags do not suppress.
    m_entity.ClearFlag(ENTITYFLAG_HIDE_SET_MARKERS, false);
    m_entity.DrawSetMarkers(0x400, m_queue, 1.0f);
    EXPECT_EQ(m_queue.Boxes.size(), 3u);
}

TEST_F(SetMarkers, OneIndexDrawsOnlyThatSetAndOutOfRangeIndicesNothing)
{
    const EntitySetList& list = *m_entity.GetSetList(false);
    list.DrawSetMarkers(Vector(0.0f, 0.0f, 0.0f, 1.0f), 1, m_queue, 1.0f);
    ASSERT_EQ(m_queue.Boxes.size(), 1u);
    // The height follows the set's index and not the number of boxes drawn: index 1 sits at 2.4 *
    // 2 = 4.8 even when it is alone.
    EXPECT_NEAR(m_queue.Boxes[0].world[3].y, 4.8f, 1e-5f);
    m_queue.Boxes.clear();
    // With three sets, 3 is the first index past the end; -2 covers the negative side.
    for (i32 index : {3, 5, -2})
        list.DrawSetMarkers(Vector(0.0f, 0.0f, 0.0f, 1.0f), index, m_queue, 1.0f);
    EXPECT_TRUE(m_queue.Boxes.empty());
}

// An entity with several marker positions draws a stack at each, at most 8.
class ManyMarkerEntity : public Entity
{
public:
    // Writes kMaxSetMarkerPositions entries but claims 50, so the caller has to limit the count
    // itself or it would read positions that were not filled in.
    i32 GetSetMarkerPositions(Vector* positions) const override
    {
        for (i32 i = 0; i < kMaxSetMarkerPositions; ++i)
            positions[i] = Vector(float(i), 0.0f, 0.0f, 1.0f);
        return 50; // more than it may report
    }
};

TEST(SetMarkerPositions, EachPositionGetsItsStackAndAnEntityWithoutSetsNone)
{
    RecordingDrawQueue queue;
    ManyMarkerEntity entity;
    entity.DrawSetMarkers(0, queue, 1.0f);
    EXPECT_TRUE(queue.Boxes.empty());

    auto set = MakeSet(7);
    set->Add(&entity);
    entity.DrawSetMarkers(0, queue, 1.0f);
    ASSERT_EQ(queue.Boxes.size(), 8u);
    // Position 7 is the last one allowed, so its box shows that the limit does not cut off one too
    // many.
    EXPECT_EQ(queue.Boxes[7].world[3].x, 7.0f);
}
} // namespace
