/*
 * Checks how DravonScene answers picking queries and sends two characters their reposition
 * requests. The fixture opens the entity manager, fixes two main parameters and starts a new
 * scene; each test then places entities, asks the scene, and compares names, boxes or recorded
 * requests with a table. Manager, parameters and running scene belong to the whole program, so the
 * parameters are saved first and put back at the end. Depth towards the camera lies along y in the
 * dweller and topmost queries, with z as height.
 */
#include "app/game/Game.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/RecordingComponent.h"
#include "game/movement/DravonRepositionRequest.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The touch input's picking queries and the placing of two characters for
// a synchronised animation, over the program's entity manager and its
// entity grid. No game camera runs here: the camera stands at the origin
// and a screen point's ray runs along +z.
namespace scenepickingtest
{
// A point has w = 1; the sizes, facings and screen points below are written as plain Vectors with
// w = 0.
Vector PickAt(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

class ScenePicking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The volume reaches down to y = -3000 so that the pit at -2000 still lies inside the
        // manager's bounds.
        ASSERT_TRUE(GetEntityManager().Init(PickAt(-100.0f, -3000.0f, -100.0f),
                                            PickAt(100.0f, 100.0f, 100.0f), 10.0f));
        // The expected rays hold only without a camera controller, so a controller left by another
        // test stops this one here.
        ASSERT_EQ(GetGame().GetCameraController(), nullptr);
        DravonMainParams& params = GetDravonMainParams();
        m_savedBox = params.m_dwellerClickableBBoxSize;
        m_savedDepth = params.m_depthOfMovement;
        params.m_dwellerClickableBBoxSize = Vector(1.0f, 2.0f, 0.0f, 0.0f);
        // 1.5 is neither the depth of the two characters placed below (1 and 3) nor their mean of
        // 2, so a target at y = 1.5 shows that the meeting depth comes from this parameter.
        params.m_depthOfMovement = 1.5f;
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        GetEntityManager().Close();
        // Puts a fresh scene in place of the tested one, so the next user of the running scene
        // does not meet this test's dwellers.
        DravonScene::StartNew();
        GetDravonMainParams().m_dwellerClickableBBoxSize = m_savedBox;
        GetDravonMainParams().m_depthOfMovement = m_savedDepth;
    }

    // An entity of the manager at `position`; its local box +-1 on every
    // axis (times `scale`), of the game-entity kind unless told.
    DravonGameEntity* Place(const char* name, const Vector& position, u32 group = 0, float scale = 1.0f,
                            u32 kind = DRAVON_TEMPLATE_GAMEENTITY)
    {
        // Not freed here: the entity hangs below the manager's root, and a test either passes it
        // to DestroyEntity or leaves it there until the manager closes.
        auto* entity = new DravonGameEntity();
        entity->SetName(name);
        entity->SetEntityKind(kind);
        entity->SetGroup(group);
        entity->SetParent(GetEntityManager().GetRootEntity());
        entity->SetLocalBoundingBox(BoundingBox4{PickAt(-1.0f, -1.0f, -1.0f), PickAt(1.0f, 1.0f, 1.0f)});
        Matrix place;
        place.LoadScale(scale);
        // Row 3 holds the position and is written after the scale, so it stays unscaled. At x = 3
        // with scale 4 the box of +-1 covers x from -1 to 7.
        place[3] = position;
        entity->SetGlobalLocationMatrix(place);
        return entity;
    }
    // Place alone makes the entity known to the manager only; this also enters it in the scene's
    // list of dwellers.
    DravonGameEntity* AddDweller(const char* name, const Vector& position)
    {
        DravonGameEntity* dweller = Place(name, position);
        m_scene->AddDweller(dweller);
        return dweller;
    }
    // Turns a miss into the word "none", so that the tables can hold hits and misses alike as
    // text.
    static std::string NameOf(const DravonGameEntity* entity)
    {
        return entity != nullptr ? entity->GetName().c_str() : "none";
    }

    DravonScene* m_scene = nullptr;
    Vector m_savedBox;
    float m_savedDepth = 0.0f;
};
} // namespace scenepickingtest

using namespace scenepickingtest;

// Width 1 about x = 3 gives 2.5 to 3.5, and height 2 about z = 4 gives 3 to 5. Without the picking
// flag the box is flat at y = 10; with it the box reaches 0.5 to either side, which gives a ray
// something to pass through.
TEST_F(ScenePicking, ADwellersClickableBoxIsCentredOnItWidthAlongXHeightUpAndDeepOnlyForPicking)
{
    DravonGameEntity* marta = AddDweller("Marta", PickAt(3.0f, 10.0f, 4.0f));
    const BoundingBox4 drawn = DravonScene::GetDwellerClickableBox(*marta, false);
    EXPECT_EQ(drawn.min, PickAt(2.5f, 10.0f, 3.0f));
    EXPECT_EQ(drawn.max, PickAt(3.5f, 10.0f, 5.0f));
    const BoundingBox4 picked = DravonScene::GetDwellerClickableBox(*marta, true);
    EXPECT_EQ(picked.min, PickAt(2.5f, 9.5f, 3.0f));
    EXPECT_EQ(picked.max, PickAt(3.5f, 10.5f, 5.0f));
}

TEST_F(ScenePicking, TheDwellerUnderARayIsTheOneHitNearestToItsOwnAxis)
{
    // Boris stands behind Marta as the camera sees them, a little aside.
    AddDweller("Marta", PickAt(0.0f, 10.0f, 0.0f));
    // The ray starts at the origin and passes through the given point. Through (0.3, 10, 0) it
    // reaches Boris's depth of 14 at x = 0.42, about 0.18 from his axis, but passes Marta's about
    // 0.3 away, so the one behind wins. Through (0.6, 10, 0) it misses Marta's box, which ends at
    // x = 0.5.
    AddDweller("Boris", PickAt(0.6f, 14.0f, 0.0f));
    const SafePointer<DravonGameEntity> gone(AddDweller("Lena", PickAt(-3.0f, 10.0f, 0.0f)));
    // Lena is destroyed after joining the scene's list, so the search has to get past a slot whose
    // dweller no longer exists.
    GetEntityManager().DestroyEntity(gone.Get());
    const struct
    {
        const char* label;
        Vector point;
        const char* picked;
    } cases[] = {
        {"straight at Marta", PickAt(0.0f, 10.0f, 0.0f), "Marta"},
        {"through both, nearer Boris's axis", PickAt(0.3f, 10.0f, 0.0f), "Boris"},
        {"through Boris only", PickAt(0.6f, 10.0f, 0.0f), "Boris"},
        {"beside them", PickAt(5.0f, 10.0f, 0.0f), "none"},
        {"above their heads", PickAt(0.0f, 10.0f, 3.0f), "none"},
        {"where the gone one stood", PickAt(-3.0f, 10.0f, 0.0f), "none"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NameOf(m_scene->FindDwellerUnderRay(c.point)), c.picked);
    }
}

TEST_F(ScenePicking, TheTopmostGameEntityStandsNearestTheCameraInGroupFourAboveMinusAThousand)
{
    Place("Shelf", PickAt(0.0f, 2.0f, 0.0f), 4);
    Place("Crate", PickAt(0.0f, 5.0f, 0.0f), 4);
    // The lamp at y = 9 and the dweller at y = 7 both stand in front of the crate at 5. They would
    // win on depth alone, so the crate is found only if kind and group are checked too.
    Place("Lamp", PickAt(0.0f, 9.0f, 0.0f), 4, 1.0f, 0);
    Place("Dweller", PickAt(0.0f, 7.0f, 0.0f), 2);
    // Nothing else stands at x = 40, so "none" there shows that the depth limit rejects the pit
    // even without a rival.
    Place("Pit", PickAt(40.0f, -2000.0f, 0.0f), 4);
    Place("Ledge", PickAt(60.0f, -1000.0f, 0.0f), 4);
    Place("Step", PickAt(60.0f, -999.0f, 0.0f), 4);
    const struct
    {
        const char* label;
        Vector point;
        const char* found;
    } cases[] = {
        {"the crate before the shelf; the lamp is no game entity, the dweller of another group",
         PickAt(0.5f, 0.0f, 0.5f), "Crate"},
        {"nothing there", PickAt(20.0f, 0.0f, 0.0f), "none"},
        {"only too deep", PickAt(40.0f, 0.0f, 0.0f), "none"},
        {"minus a thousand itself does not count", PickAt(60.0f, 0.0f, 0.0f), "Step"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NameOf(m_scene->FindTopmostGameEntityAt(c.point)), c.found);
    }
}

TEST_F(ScenePicking, ARayIsOverAnEntityWhenItMeetsTheEntitysOwnBox)
{
    const struct
    {
        const char* label;
        Vector position;
        float scale;
        bool over;
    } cases[] = {
        {"ahead on the ray", PickAt(0.0f, 0.0f, 5.0f), 1.0f, true},
        {"aside", PickAt(3.0f, 0.0f, 5.0f), 1.0f, false},
        {"aside but grown to reach it", PickAt(3.0f, 0.0f, 5.0f), 4.0f, true},
        {"behind the camera", PickAt(0.0f, 0.0f, -5.0f), 1.0f, false},
        {"beyond a thousand", PickAt(0.0f, 0.0f, 1005.0f), 1.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The entity goes straight to the query, so the one at z = 1005 may lie outside the
        // manager's volume. Its near side is at 1004, past the ray's reach of 1000.
        DravonGameEntity* entity = Place("Target", c.position, 0, c.scale);
        EXPECT_EQ(DravonScene::IsRayOverEntity(Vector(0.5f, 0.5f, 0.0f, 0.0f), entity), c.over);
        GetEntityManager().DestroyEntity(entity);
    }
    // A null entity counts as not hit.
    EXPECT_FALSE(DravonScene::IsRayOverEntity(Vector(0.5f, 0.5f, 0.0f, 0.0f), nullptr));
}

TEST_F(ScenePicking, TwoCharactersArePlacedApartAlongXFacingEachOther)
{
    struct Sent
    {
        // Requests are copied out of the event's payload, so they can be examined after the call
        // that sent them has returned.
        std::vector<DravonRepositionRequest> requests;
    };
    // The first character always starts at (0, 1, 0). When both move, the middle of x = 0 and 4 is
    // 2, and half the distance of 1 to either side gives 1.5 and 2.5. When one stays, it keeps its
    // place and the other takes its depth at the full distance: 4 - 2 = 2. At distance 0 the
    // targets coincide, so the facing must come from where the characters stood.
    const struct
    {
        const char* label;
        Vector b;
        float distance;
        bool aStays;
        bool bStays;
        Vector aTarget;
        Vector bTarget;
        Vector aFacing;
    } cases[] = {
        {"both meet about the middle", PickAt(4.0f, 3.0f, 0.0f), 1.0f, false, false, PickAt(1.5f, 1.5f, 0.0f),
         PickAt(2.5f, 1.5f, 0.0f), Vector(1.0f, 0.0f, 0.0f, 0.0f)},
        {"the first stays", PickAt(4.0f, 3.0f, 0.0f), 2.0f, true, false, PickAt(0.0f, 1.0f, 0.0f),
         PickAt(2.0f, 1.0f, 0.0f), Vector(1.0f, 0.0f, 0.0f, 0.0f)},
        {"the second stays", PickAt(4.0f, 3.0f, 0.0f), 2.0f, false, true, PickAt(2.0f, 3.0f, 0.0f),
         PickAt(4.0f, 3.0f, 0.0f), Vector(1.0f, 0.0f, 0.0f, 0.0f)},
        {"the second on the left", PickAt(-4.0f, 3.0f, 0.0f), 1.0f, false, false, PickAt(-1.5f, 1.5f, 0.0f),
         PickAt(-2.5f, 1.5f, 0.0f), Vector(-1.0f, 0.0f, 0.0f, 0.0f)},
        {"at the same x the default direction", PickAt(0.00005f, 3.0f, 2.0f), 1.0f, false, false,
         PickAt(0.000025f - 0.5f, 1.5f, 1.0f), PickAt(0.000025f + 0.5f, 1.5f, 1.0f),
         Vector(1.0f, 0.0f, 0.0f, 0.0f)},
        {"no distance still faces", PickAt(4.0f, 3.0f, 0.0f), 0.0f, false, false, PickAt(2.0f, 1.5f, 0.0f),
         PickAt(2.0f, 1.5f, 0.0f), Vector(1.0f, 0.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonGameEntity* a = Place("Marta", PickAt(0.0f, 1.0f, 0.0f));
        DravonGameEntity* b = Place("Boris", c.b);
        std::vector<std::string> calls;
        Sent sentA;
        Sent sentB;
        auto* recordA = new RecordingComponent(calls, "A", {DRAVON_EVENT_REPOSITION});
        recordA->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
        { sentA.requests.push_back(*static_cast<DravonRepositionRequest*>(payload)); };
        a->AddComponent(recordA);
        auto* recordB = new RecordingComponent(calls, "B", {DRAVON_EVENT_REPOSITION});
        recordB->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
        { sentB.requests.push_back(*static_cast<DravonRepositionRequest*>(payload)); };
        b->AddComponent(recordB);

        m_scene->TryToReposition(a, b, c.distance, true, c.aStays, c.bStays, true, 7);

        // The first character is told before the second, and each receives the event once.
        EXPECT_EQ(calls, (std::vector<std::string>{"A:110", "B:110"}));
        ASSERT_EQ(sentA.requests.size(), 1u);
        ASSERT_EQ(sentB.requests.size(), 1u);
        const DravonRepositionRequest& first = sentA.requests[0];
        const DravonRepositionRequest& second = sentB.requests[0];
        for (int axis = 0; axis < 4; ++axis)
        {
            // The middle is a floating-point result, hence a tolerance instead of equality.
            EXPECT_NEAR(first.To[axis], c.aTarget[axis], 1e-5f) << axis;
            EXPECT_NEAR(second.To[axis], c.bTarget[axis], 1e-5f) << axis;
        }
        EXPECT_EQ(first.Facing, c.aFacing);
        EXPECT_EQ(second.Facing, c.aFacing * -1.0f);
        EXPECT_EQ(first.State, 0);
        EXPECT_EQ(second.State, -1);
        EXPECT_EQ(first.WalkThere, c.aStays ? 0 : 1) << "who stays does not walk";
        EXPECT_EQ(second.WalkThere, c.bStays ? 0 : 1);
        EXPECT_EQ(first.SlowWalkAnimation, 0);
        EXPECT_EQ(first.KeepAction, 7);
        EXPECT_EQ(second.KeepAction, 7);
        // Both go before the iteration ends, because their recorders hold references to calls,
        // sentA and sentB.
        GetEntityManager().DestroyEntity(a);
        GetEntityManager().DestroyEntity(b);
    }

    // Without a partner nothing is sent.
    DravonGameEntity* alone = Place("Alone", PickAt(0.0f, 1.0f, 0.0f));
    std::vector<std::string> calls;
    alone->AddComponent(new RecordingComponent(calls, "Alone", {DRAVON_EVENT_REPOSITION}));
    // The missing partner is tried on either side, since each argument needs its own null check.
    m_scene->TryToReposition(alone, nullptr);
    m_scene->TryToReposition(nullptr, alone);
    EXPECT_TRUE(calls.empty());
}
