/*
 * Exercises the one-way connections that a flag entity keeps to other flags: making them,
 * measuring them, saving and loading them, and querying them. A connection holds its destination,
 * optional control points with their distances along the curve, a total length and a path table
 * id. Destroying a destination leaves the entry in the source's list as a dead one, and queries
 * must cope with it until UpdateConnectionLengths or a save removes it. Removal may reorder the
 * list, so an index is only good until the next prune.
 */
#include "FlagTestScene.h"

#include "core/containers/Dynarray.h"
#include "support/LogCapture.h"

#include <tinyxml.h>

#include <string>

namespace flagtest
{
namespace
{
using FlagConnectionTest = FlagScene;

// The distance is taken as given and not measured, so a test can choose numbers that are easy to
// trace.
FlagEntityConnectionControlPoint MakeControlPoint(const Vector& position, float distance)
{
    FlagEntityConnectionControlPoint point;
    point.m_position = Vector3{position.x, position.y, position.z};
    point.m_distance = distance;
    return point;
}

TEST_F(FlagConnectionTest, ConnectsOncePerDestinationGrowingExactly)
{
    FlagEntity* a = PlaceFlag(Point(0, 0, 0));
    FlagEntity* b = PlaceFlag(Point(10, 0, 0));
    FlagEntity* c = PlaceFlag(Point(0, 0, 10));

    EXPECT_TRUE(a->ConnectTo(b));
    // The list's capacity grows by just the one slot needed, to 1 here and to 2 after the second
    // connection. The refused calls in between (a duplicate, the flag itself, null) must not grow
    // it.
    EXPECT_EQ(a->GetConnections().MaxSize, 1);
    EXPECT_FALSE(a->ConnectTo(b));
    EXPECT_FALSE(a->ConnectTo(a));
    EXPECT_FALSE(a->ConnectTo(nullptr));
    EXPECT_TRUE(a->ConnectTo(c));
    EXPECT_EQ(a->GetConnections().MaxSize, 2);

    ASSERT_EQ(a->GetNeighbourCount(), 2);
    EXPECT_EQ(a->GetNeighbour(0), b);
    EXPECT_EQ(a->GetNeighbour(1), c);
    EXPECT_TRUE(a->HasNeighbour(c));
    // Connecting a to b adds nothing to b's list.
    EXPECT_FALSE(b->HasNeighbour(a));
    // The result points at the element inside a's list, not at a copy.
    EXPECT_EQ(a->FindConnectionTo(c), &a->GetConnections()[1]);
    EXPECT_EQ(b->FindConnectionTo(a), nullptr);
    // A connection made by ConnectTo alone is unmeasured: its length stays 0 although the flags
    // are 10 apart, and -1 stands for no table.
    const FlagEntityConnection& fresh = a->GetConnections()[0];
    EXPECT_EQ(fresh.GetControlPointCount(), 0);
    EXPECT_EQ(fresh.GetLength(), 0.0f);
    EXPECT_EQ(fresh.GetTableId(), -1);
}

TEST_F(FlagConnectionTest, ConnectingBackCopiesTheCurveReversed)
{
    FlagEntity* a = PlaceFlag(Point(0, 0, 0));
    FlagEntity* b = PlaceFlag(Point(10, 0, 0));
    ASSERT_TRUE(a->ConnectTo(b));
    // This reference into a's list stays usable below because connecting back adds to b's list,
    // not to a's.
    FlagEntityConnection& forward = *a->FindConnectionTo(b);
    forward.m_controlPoints.Add(MakeControlPoint(Point(3, 0, 2), 3.5f));
    forward.m_controlPoints.Add(MakeControlPoint(Point(7, 0, 2), 7.5f));
    forward.m_length = 11.0f;
    forward.m_tableId = 42;

    ASSERT_TRUE(b->ConnectTo(a));
    const FlagEntityConnection& back = *b->FindConnectionTo(a);
    EXPECT_EQ(back.GetDestination(), a);
    EXPECT_EQ(back.GetLength(), 11.0f);
    // The table id 42 is not copied along with the curve; the new connection starts without one.
    EXPECT_EQ(back.GetTableId(), -1);
    ASSERT_EQ(back.GetControlPointCount(), 2);
    // Reversing swaps the order of the points and measures each distance from the other end: the
    // point at 7.5 of 11 comes first at 11 - 7.5 = 3.5, and the one at 3.5 ends up at 7.5.
    EXPECT_EQ(back.m_controlPoints[0].m_position, (Vector3{7, 0, 2}));
    EXPECT_FLOAT_EQ(back.m_controlPoints[0].m_distance, 3.5f);
    EXPECT_EQ(back.m_controlPoints[1].m_position, (Vector3{3, 0, 2}));
    EXPECT_FLOAT_EQ(back.m_controlPoints[1].m_distance, 7.5f);
    // The forward connection is left as it was.
    EXPECT_EQ(forward.m_controlPoints[0].m_position, (Vector3{3, 0, 2}));
    EXPECT_EQ(forward.GetTableId(), 42);
}

TEST_F(FlagConnectionTest, LengthsAreMeasuredAndDeadConnectionsPrunedByMovingTheLast)
{
    FlagEntity* a = PlaceFlag(Point(0, 0, 0));
    FlagEntity* b = PlaceFlag(Point(3, 0, 4));
    FlagEntity* c = PlaceFlag(Point(0, 0, 10));
    FlagEntity* d = PlaceFlag(Point(-6, 8, 0));
    Connect(a, b);
    Connect(a, c);
    // Collinear, evenly spaced points: the curve stays on the line.
    Connect(a, d, {Point(-3, 4, 0)});

    // The dead entry is the first of three, so filling its slot with the last one turns [b, c, d]
    // into [d, c]. Shifting the entries down would give [c, d] instead.
    Manager.DestroyEntity(b);
    a->UpdateConnectionLengths();
    ASSERT_EQ(a->GetNeighbourCount(), 2);
    EXPECT_EQ(a->GetNeighbour(0), d);
    EXPECT_EQ(a->GetNeighbour(1), c);
    EXPECT_FLOAT_EQ(a->GetNeighbourDistance(c), 10.0f);
    EXPECT_NEAR(a->GetNeighbourDistance(d), 10.0f, 1e-3f);
    // The flag at (-6, 8, 0) is 10 away and the control point is the midpoint, hence 5.
    EXPECT_NEAR(a->FindConnectionTo(d)->m_controlPoints[0].m_distance, 5.0f, 1e-3f);
}

TEST_F(FlagConnectionTest, SavingLeavesOutDeadDestinations)
{
    FlagEntity* a = PlaceFlag(Point(0, 0, 0));
    FlagEntity* b = PlaceFlag(Point(10, 0, 0));
    FlagEntity* c = PlaceFlag(Point(0, 0, 10));
    FlagEntity* d = PlaceFlag(Point(5, 0, 5));
    Connect(a, b);
    Connect(a, c);
    Connect(a, d);
    Manager.DestroyEntity(b);
    Manager.DestroyEntity(c);
    // Destroying the two flags has not touched a's list; the dead entries are still counted.
    ASSERT_EQ(a->GetNeighbourCount(), 3);

    Dynarray<u8> image;
    ASSERT_TRUE(a->SolidSerializeToImage(image, 0));
    // Saving prunes the list of the saved flag itself, not just the written image.
    ASSERT_EQ(a->GetNeighbourCount(), 1);
    EXPECT_EQ(a->GetNeighbour(0), d);

    FlagEntity* copy = PlaceFlag(Point(1, 0, 1));
    ASSERT_TRUE(copy->SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    ASSERT_EQ(copy->GetNeighbourCount(), 1);
    EXPECT_EQ(copy->GetNeighbour(0), d);
    // The distance is the one saved from a, sqrt(50) or about 7.07. Measured from where the copy
    // was placed, at (1, 0, 1), it would be about 5.66.
    EXPECT_FLOAT_EQ(copy->GetNeighbourDistance(0), Distance3(Point(0, 0, 0), Point(5, 0, 5)));

    // The XML form prunes too.
    Manager.DestroyEntity(d);
    TiXmlElement element("Entity");
    copy->XMLSerialize(element, 0);
    EXPECT_EQ(copy->GetNeighbourCount(), 0);
}

TEST_F(FlagConnectionTest, CurvedConnectionsRoundTripThroughXML)
{
    FlagEntity* a = PlaceFlag(Point(0, 0, 0));
    FlagEntity* b = PlaceFlag(Point(10, 0, 0));
    const FlagEntityConnection& saved = Connect(a, b, {Point(3, 1, 2), Point(7, 0, -2)});

    TiXmlElement element("Entity");
    a->XMLSerialize(element, 0);
    FlagEntity* copy = PlaceFlag(Point(0, 0, 0));
    copy->XMLDeserialize(element, 0);
    ASSERT_EQ(copy->GetNeighbourCount(), 1);
    const FlagEntityConnection& loaded = copy->GetConnections()[0];
    EXPECT_EQ(loaded.GetDestination(), b);
    EXPECT_FLOAT_EQ(loaded.GetLength(), saved.GetLength());
    // A loaded connection has no table id yet, whatever the saved one held.
    EXPECT_EQ(loaded.GetTableId(), -1);
    // Fatal on purpose, as the loop below indexes both points.
    ASSERT_EQ(loaded.GetControlPointCount(), 2);
    for (i32 i = 0; i < 2; ++i)
    {
        EXPECT_EQ(loaded.m_controlPoints[i].m_position, saved.m_controlPoints[i].m_position);
        EXPECT_FLOAT_EQ(loaded.m_controlPoints[i].m_distance, saved.m_controlPoints[i].m_distance);
    }
}

TEST_F(FlagConnectionTest, AStoredDestinationThatIsNoFlagIsRefusedAndLaterPruned)
{
    FlagEntity* a = PlaceFlag(Point(0, 0, 0));
    FlagEntity* b = PlaceFlag(Point(10, 0, 0));
    Entity* plain = PlaceParent(PlacedAt(Point(5, 0, 0)));
    Connect(a, b, {Point(5, 0, 2)});

    // The stored connection is made to name the plain entity in place of b.
    TiXmlElement saved("Entity");
    a->XMLSerialize(saved, 0);
    TiXmlPrinter printer;
    saved.Accept(&printer);
    std::string text = printer.CStr();
    const std::string flagGUID = b->GetGUID().ToStringUnsafe();
    const std::string plainGUID = plain->GetGUID().ToStringUnsafe();
    // With equal GUIDs the replacement below would change nothing and the test would prove
    // nothing.
    ASSERT_NE(flagGUID, plainGUID);
    const size_t at = text.find(flagGUID);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, flagGUID.size(), plainGUID);
    TiXmlDocument document;
    document.Parse(text.c_str());
    ASSERT_NE(document.RootElement(), nullptr);

    // The capture has to exist before the load so that it sees the message logged during it.
    LogCapture log;
    FlagEntity* copy = PlaceFlag(Point(0, 0, 0));
    copy->XMLDeserialize(*document.RootElement(), 0);
    EXPECT_TRUE(log.Contains("type mismatch")) << log.All();
    // The refused destination still leaves its entry in the list, with a null flag, so the count
    // stays 1 until the prune at the end.
    ASSERT_EQ(copy->GetNeighbourCount(), 1);
    EXPECT_EQ(copy->GetNeighbour(0), nullptr);
    EXPECT_FALSE(copy->HasNeighbour(plain));
    // Starting from the zero matrix shows that the query writes its answer, here the flag's own
    // location, rather than leaving the output alone.
    Matrix out = Matrix::ZERO;
    copy->GetGlobalPositionOnPath(0, 3.0f, out, false, nullptr);
    EXPECT_EQ(out, copy->GetGlobalLocationMatrix());

    copy->UpdateConnectionLengths();
    EXPECT_EQ(copy->GetNeighbourCount(), 0);
}

TEST_F(FlagConnectionTest, QueriesOutOfRangeOrOnDeadFlagsAnswerAsNoConnection)
{
    Entity* graph = PlaceParent(PlacedAt(Point(100, 0, 0)));
    FlagEntity* a = PlaceFlag(Point(0, 0, 0), graph);
    FlagEntity* b = PlaceFlag(Point(10, 0, 0), graph);
    FlagEntity* c = PlaceFlag(Point(0, 0, 10), graph);
    FlagEntity* stranger = PlaceFlag(Point(5, 0, 5), graph);
    Connect(a, b);
    // The control point matters for the nearest-point query: on a live curve along z the point
    // used below, (3, 0, 4) in the graph's space, would give about 4, so an answer of 0 shows that
    // the dead destination is noticed.
    Connect(a, c, {Point(0, 0, 5)});
    Manager.DestroyEntity(c);

    const Matrix own = a->GetGlobalLocationMatrix();
    const Vector somewhere = Point(103, 0, 4);
    struct Case
    {
        const char* Name;
        i32 Index;
    };
    // The flag has two entries, so -1 and 2 lie just outside the valid range. Index 1 is inside
    // it, but its destination has been destroyed.
    const Case cases[] = {{"negative", -1}, {"count", 2}, {"far", 100}, {"dead", 1}};
    for (const Case& c0 : cases)
    {
        SCOPED_TRACE(c0.Name);
        EXPECT_EQ(a->GetNeighbour(c0.Index), nullptr);
        Matrix out = Matrix::ZERO;
        a->GetGlobalPositionOnPath(c0.Index, 3.0f, out, false, nullptr);
        EXPECT_EQ(out, own);
        EXPECT_EQ(a->GetPathPositionNearestToGlobalPoint(c0.Index, somewhere, nullptr), 0.0f);
    }
    EXPECT_EQ(a->GetNeighbourDistance(-1), 0.0f);
    EXPECT_EQ(a->GetNeighbourDistance(2), 0.0f);
    EXPECT_EQ(a->GetNeighbourDistance(0), 10.0f);

    // By neighbour: a flag that is not connected.
    EXPECT_EQ(a->GetNeighbourDistance(stranger), 0.0f);
    // The cast makes plain that the lookup by entity is meant, not the one by index.
    EXPECT_EQ(a->GetNeighbourDistance(static_cast<const Entity*>(nullptr)), 0.0f);
    EXPECT_FALSE(a->HasNeighbour(stranger));
    Matrix out = Matrix::ZERO;
    a->GetGlobalPositionOnPath(stranger, 3.0f, out, false, nullptr);
    EXPECT_EQ(out, own);
    EXPECT_EQ(a->GetPathPositionNearestToGlobalPoint(stranger, somewhere, nullptr), 0.0f);

    // The live connection still answers, in the world.
    a->GetGlobalPositionOnPath(b, 3.0f, out, false, nullptr);
    // The graph sits at x = 100, so 3 along the connection comes out at 103 in the world.
    EXPECT_NEAR(out.rows[3].x, 103.0f, 1e-4f);
    EXPECT_NEAR(out.rows[3].z, 0.0f, 1e-4f);
}
} // namespace
} // namespace flagtest
