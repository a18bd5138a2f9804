#include "scene/flags/FlagTestScene.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

using flagtest::FlagScene;
using flagtest::Point;

namespace
{
class NearestFlag : public FlagScene
{
protected:
    // Flags at the given offsets from Centre, in this order.
    void PlaceFlags(const std::vector<Vector>& offsets)
    {
        Flags.clear();
        for (const Vector& offset : offsets)
            Flags.push_back(PlaceFlag(Point(Centre.x + offset.x, Centre.y + offset.y, Centre.z + offset.z)));
    }
    // The index in Flags of `flag`; -1 for null, -2 for an unknown one.
    int IndexOf(const FlagEntity* flag) const
    {
        if (flag == nullptr)
            return -1;
        for (size_t i = 0; i < Flags.size(); ++i)
        {
            if (Flags[i] == flag)
                return static_cast<int>(i);
        }
        return -2;
    }

    // On a cell side (x = 0): flags left and right of it lie in different cells.
    const Vector Centre = Point(0.0f, 0.0f, 4.0f);
    std::vector<FlagEntity*> Flags;
};
} // namespace

TEST_F(NearestFlag, DistanceRulesWithoutDirection)
{
    struct Case
    {
        const char* what;
        std::vector<Vector> offsets;
        float radius;
        int ignoredIndex;
        int expected;
    };
    const Case cases[] = {
        {"radius 0", {Point(0.5f, 0, 0)}, 0.0f, -1, -1},
        {"exactly at the radius", {Point(3, 0, 4)}, 5.0f, -1, -1},
        {"just inside, height counts", {Point(0, 4.9f, 0)}, 5.0f, -1, 0},
        {"nearest wins", {Point(3, 0, 0), Point(0, 0, -2), Point(0, 2.5f, 0)}, 5.0f, -1, 1},
        {"on the point itself never", {Point(0.009f, 0, 0), Point(4, 0, 0)}, 5.0f, -1, 1},
        // Equal distances: the walk meets the lower cell column first.
        {"tie keeps the first met", {Point(3, 0, 0), Point(-3, 0, 0)}, 5.0f, -1, 1},
        {"ignored flag", {Point(1, 0, 0), Point(2, 0, 0)}, 5.0f, 0, 1},
    };
    for (const Case& c : cases)
    {
        PlaceFlags(c.offsets);
        const FlagEntity* ignored = c.ignoredIndex >= 0 ? Flags[c.ignoredIndex] : nullptr;
        EXPECT_EQ(IndexOf(Manager.GetNearestFlag(Centre, c.radius, ignored)), c.expected) << c.what;
        for (FlagEntity* flag : Flags)
            Manager.DestroyEntity(flag);
    }
}

TEST_F(NearestFlag, OtherEntitiesAreNeverFlags)
{
    Manager._CreateEntity(&PlainKind, nullptr, flagtest::PlacedAt(Point(1, 0, 4)), 0, SafePointer<Player>());
    PlaceFlags({Point(3, 0, 0)});
    EXPECT_EQ(Manager.GetNearestFlag(Centre, 10.0f, nullptr), Flags[0]);
}

// Flags ahead (+Z), 45 degrees off, 68 degrees off and behind (nearest).
TEST_F(NearestFlag, ConeOfDirections)
{
    PlaceFlags({Point(0, 0, 6), Point(2, 0, 2), Point(1.5f, 0, 0.6f), Point(0, 0, -1)});
    struct Case
    {
        const char* what;
        Vector direction;
        float minimumDot;
        int expected;
    };
    const Case cases[] = {
        {"within 60 degrees of +Z", Vector(0, 0, 1, 0), 0.5f, 1},
        {"straight ahead only", Vector(0, 0, 1, 0), 0.99f, 0},
        {"any direction", Vector(0, 0, 1, 0), -1.0f, 3},
        // The direction is not normalised: its length scales the dot.
        {"long direction", Vector(0, 0, 3, 0), 1.5f, 1},
        {"zero direction rejects any positive minimum", Vector(0, 0, 0, 0), 0.1f, -1},
        {"zero direction passes a minimum of 0", Vector(0, 0, 0, 0), 0.0f, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndexOf(Manager.GetNearestFlag(Centre, 20.0f, nullptr, c.direction, c.minimumDot)),
                  c.expected)
            << c.what;
    EXPECT_EQ(IndexOf(Manager.GetNearestFlag(Centre, 20.0f, nullptr)), 3) << "no direction test";
}
