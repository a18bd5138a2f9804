// The two camera moves of the game's sequences, played by a real sequence
// system on the game's real camera (its controller at a window size and a
// running scene with a camera box): the flight along each curve with its
// zoom through the cutscene hold, a missing target that only waits, the zoom
// clamp, a skipped flight ending at its target, overlapping relative moves
// that chain and add up, and sequences stopped mid-move letting the camera
// go.
#include "../../flow/GameCameraStage.h"
#include "game/config/DravonMainParams.h"
#include "game/story/sequences/SequenceActionCameraMoves.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceInputs.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace cameramoveactionstest
{
// The game clock, moved on by the test.
class ClockInputs : public SequenceInputs
{
public:
    // Ignores the flag, so both kinds of clock the system may ask for show the same time.
    Time GetClockTime(bool) const override { return Time::FromSeconds(seconds); }
    // Has to agree with the advance of `seconds`; RunUntil sets the two together before each
    // update.
    float GetGameClockStep() const override { return step; }

    double seconds = 0.0;
    float step = 0.0f;
};

// Saves the camera's field-of-view parameters, builds a stage with a known camera position and
// zoom, and connects a sequence system to the hand-driven clock. Tests place named entities, start
// sequences with Play, advance them with RunUntil and compare the camera with values worked out by
// hand.
class CameraMoveActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every earlier move has ended, so none holds the camera.
        ASSERT_EQ(SequenceActionMoveCamera::GetRunningCount(), 0);
        // The four values are kept in this order, and TearDown writes them back by the same
        // indexes.
        DravonMainParams& params = GetDravonMainParams();
        m_savedFov[0] = params.m_cameraFOV;
        m_savedFov[1] = params.m_cameraMinFOV;
        m_savedFov[2] = params.m_cameraMaxFOV;
        m_savedFov[3] = params.m_cameraMaxWidescreenFOV;
        // A field of view of 30 to 50 degrees: the start's 40 is zoom 0.5.
        params.m_cameraFOV = 40.0f;
        params.m_cameraMinFOV = 30.0f;
        params.m_cameraMaxFOV = 50.0f;
        params.m_cameraMaxWidescreenFOV = 50.0f;
        // The box reaches 200 in each direction while the targets stay within 80, so its edges do
        // not bend the expected paths.
        m_stage.StartScene(-200.0f, 200.0f, -200.0f, 200.0f);
        Camera().Setup();
        m_stage.Refresh();
        Camera().SetPosition(Vector(0.0f, 30.0f, 0.0f, 1.0f));
        ASSERT_NE(Camera().GetSubcontroller(), nullptr);
        // (40 - 30) / (50 - 30) = 0.5. The zoom sums in the tests start from this value, so a
        // wrong setup stops here rather than in each of them.
        ASSERT_FLOAT_EQ(Camera().GetZoom(), 0.5f);

        m_system.SetInputs(&m_inputs);
        m_system.Enable(true);
    }
    void TearDown() override
    {
        // Some tests end with a sequence still running. Clearing the system ends those first, and
        // the count then shows that each relative move has given up its hold.
        m_system.Clear();
        EXPECT_EQ(SequenceActionMoveCamera::GetRunningCount(), 0);
        DravonMainParams& params = GetDravonMainParams();
        params.m_cameraFOV = m_savedFov[0];
        params.m_cameraMinFOV = m_savedFov[1];
        params.m_cameraMaxFOV = m_savedFov[2];
        params.m_cameraMaxWidescreenFOV = m_savedFov[3];
    }

    static DravonGameCamera& Camera() { return GetDravonGameCamera(); }

    // A named entity of the world at (x, 0, z).
    void Place(const char* name, float x, float z)
    {
        // Actions find entities by name, so a test should give each marker a name of its own.
        Entity* entity = m_stage.AddMarker();
        entity->SetName(name);
        entity->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
    }

    // Starts a sequence of one track per list of actions (the sequence owns
    // them) at the clock's present time.
    Sequence* Play(const char* name, std::vector<std::vector<SequenceAction*>> tracks)
    {
        // StartSequence looks the sequence up by name, which is why tests that play several in a
        // loop add a running number or use distinct names.
        auto* sequence = new Sequence(name);
        for (const auto& actions : tracks)
        {
            auto* track = new SequenceTrack();
            for (SequenceAction* action : actions)
                track->AppendAction(action);
            // Inserting at the present count appends, so tracks keep the order of the list. The
            // overlap test relies on that order.
            sequence->InsertTrack(track, sequence->GetTrackCount());
        }
        EXPECT_TRUE(m_system.AddSequence(sequence));
        Sequence* started = m_system.StartSequence(name, false, true);
        EXPECT_EQ(started, sequence);
        // RunUntil measures from here, so its times are relative to the latest sequence and start
        // again at zero with each Play.
        m_sequenceStart = m_inputs.seconds;
        return started;
    }

    // Updates of `step` seconds until the last started sequence has played
    // `until` seconds.
    void RunUntil(double until, float step = 0.25f)
    {
        // The small tolerance keeps rounding in the sum of steps from causing one update too many.
        // With the default step, 0.5 gives two updates from the start, and a following call with
        // 2.5 gives eight more. A time already reached gives none.
        while (m_inputs.seconds - m_sequenceStart + 1e-9 < until)
        {
            // The clock moves before the update, so the first update already sees the sequence one
            // step old.
            m_inputs.seconds += step;
            m_inputs.step = step;
            m_system.Update();
        }
    }

    // Sets no start time, so the flight begins with its sequence. The default zoom equals the
    // fixture's starting zoom, so a test that leaves it out sees no zoom change. The action must
    // be handed to Play, which passes it to an owner.
    static SequenceActionCinematicMoveCamera* Flight(float time, const char* target, const char* start = "",
                                                     float zoom = 0.5f, u32 curve = kSequenceCurveLinear)
    {
        auto* action = new SequenceActionCinematicMoveCamera();
        action->SetDuration(time);
        action->m_targetEntityName.Set(target);
        action->m_startEntityName.Set(start);
        action->m_targetZoom = zoom;
        action->m_curveType = curve;
        return action;
    }
    // `start` counts from the beginning of the sequence, so moves on different tracks can overlap.
    // There is no start entity to give: this action works from the camera or from a move that is
    // still running.
    static SequenceActionMoveCamera* Move(float start, float time, const char* target, float zoom,
                                          u32 curve = kSequenceCurveLinear)
    {
        auto* action = new SequenceActionMoveCamera();
        action->SetStartTime(start);
        action->SetDuration(time);
        action->m_targetEntityName.Set(target);
        action->m_targetZoom = zoom;
        action->m_curveType = curve;
        return action;
    }

    static void ExpectCameraAt(float x, float z, const char* when)
    {
        // The height is compared with the 30 that SetUp and the tests give the camera, although
        // the targets lie at height 0: a move takes only x and z from its target.
        const Vector at = Camera().GetPosition();
        EXPECT_NEAR(at.x, x, 1e-3f) << when;
        EXPECT_NEAR(at.z, z, 1e-3f) << when;
        EXPECT_FLOAT_EQ(at.y, 30.0f) << when << ": the camera keeps its height";
    }

    // Declared before the system, which is given its address, so it is destroyed after it.
    ClockInputs m_inputs;
    SequenceSystem m_system;
    GameCameraStage m_stage{1280, 720};
    double m_sequenceStart = 0.0;

private:
    float m_savedFov[4] = {};
};

// Property and curve names are compared letter by letter and in order. The two classes differ in
// capitals, as in "Target Entity Name" and "Target entity name", and the test holds them to that.
TEST_F(CameraMoveActions, TheClassesListTheirPropertiesInOrderWithTheCurveNames)
{
    struct Expected
    {
        const RTTIClass* record;
        std::vector<std::string> properties;
    };
    const Expected cases[] = {
        {SequenceActionCinematicMoveCamera::GetStaticRTTIClass(),
         {"Curve type", "Target Entity Name", "Start Entity Name (optional)", "Target Zoom"}},
        {SequenceActionMoveCamera::GetStaticRTTIClass(), {"Curve type", "Target entity name", "Target zoom"}},
    };
    const std::vector<std::string> curveNames = {"Linear",   "Square",        "Inverted Square",
                                                 "HalfSine", "Follow target", "None"};
    for (const Expected& c : cases)
    {
        ASSERT_NE(c.record, nullptr);
        SCOPED_TRACE(c.record->GetClassName());
        EXPECT_STREQ(c.record->GetBaseClass()->GetClassName(), "SequenceAction");
        std::vector<std::string> names;
        for (const RTTIProperty* property : c.record->GetProperties())
            names.push_back(property->GetName());
        EXPECT_EQ(names, c.properties);

        const RTTIProperty* curve = c.record->FindProperty("Curve type");
        ASSERT_NE(curve, nullptr);
        EXPECT_TRUE(curve->HasFlag(kPropertyEnumerated));
        std::vector<std::string> shown;
        // The extra data is an array of strings closed by a null pointer. Missing data gives an
        // empty list, which fails the comparison below instead of crashing.
        for (auto* name = static_cast<const char* const*>(curve->GetExtraData()); name != nullptr && *name;
             ++name)
            shown.push_back(*name);
        EXPECT_EQ(shown, curveNames);
    }
}

TEST_F(CameraMoveActions, AFlightFollowsItsCurveZoomingThroughTheHoldAndEndsAtTheTarget)
{
    struct Case
    {
        u32 curve;
        float atQuarter; // c(0.25)
    };
    // The inverted square is the square root here, as 0.25 gives 0.5, and the half sine gives
    // about 0.146. The last two curves advance like the linear one.
    const Case cases[] = {
        {kSequenceCurveLinear, 0.25f},
        {kSequenceCurveSquare, 0.0625f},
        {kSequenceCurveInvertedSquare, 0.5f},
        {kSequenceCurveHalfSine, 0.5f - 0.5f * std::cos(3.14159265f * 0.25f)},
        {kSequenceCurveFollowTarget, 0.25f},
        {kSequenceCurveNone, 0.25f},
    };
    Place("FlightStart", -40.0f, 20.0f);
    Place("FlightEnd", 60.0f, -20.0f);
    int run = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.curve);
        // A place away from both markers, so the check at a quarter of the way fails if the flight
        // leaves from the camera instead of "FlightStart". The zoom is reset because the previous
        // case ended at 1.
        Camera().SetPosition(Vector(5.0f, 30.0f, 5.0f, 1.0f));
        Camera().SetZoom(0.5f, true);
        const std::string name = "Flight" + std::to_string(run++);
        Play(name.c_str(), {{Flight(2.0f, "FlightEnd", "FlightStart", 1.0f, c.curve)}});

        RunUntil(0.5);
        const float b = c.atQuarter;
        // For the square curve b is 0.0625, which puts the camera at (-33.75, 17.5) with a zoom of
        // 0.53125.
        ExpectCameraAt(-40.0f + 100.0f * b, 20.0f - 40.0f * b, "a quarter of the way");
        EXPECT_NEAR(Camera().GetZoom(), 0.5f + 0.5f * b, 1e-4f)
            << "the zoom moves although the camera is held";
        EXPECT_TRUE(Camera().IsBlocked());

        // The flight lasts 2 seconds; the extra half second checks that the camera stays at the
        // target once it is released.
        RunUntil(2.5);
        EXPECT_EQ(m_system.GetRunningCount(), 0);
        ExpectCameraAt(60.0f, -20.0f, "after the flight");
        EXPECT_FLOAT_EQ(Camera().GetZoom(), 1.0f);
        EXPECT_FALSE(Camera().IsBlocked());
    }
}

TEST_F(CameraMoveActions, AFlightWithoutItsStartEntityLeavesFromTheCamera)
{
    Place("FlightEnd", 80.0f, 40.0f);
    Camera().SetPosition(Vector(-20.0f, 30.0f, 0.0f, 1.0f));
    // The start name is given but matches no entity, and the flight falls back to the camera's
    // place. Half way from (-20, 0) to (80, 40) is (30, 20), and half way from zoom 0.5 to 0.7 is
    // 0.6.
    Play("Flight", {{Flight(2.0f, "FlightEnd", "NoSuchStart", 0.7f)}});
    RunUntil(1.0);
    ExpectCameraAt(30.0f, 20.0f, "half way");
    EXPECT_NEAR(Camera().GetZoom(), 0.6f, 1e-4f) << "from the camera's own zoom";
}

TEST_F(CameraMoveActions, AFlightWithoutTargetLogsLeavesTheCameraAloneAndStillTakesItsTime)
{
    struct Case
    {
        const char* target;
        const char* line;
    };
    const Case cases[] = {
        {"", "[SequenceActionCinematicMoveCamera] No TargetEntityName"},
        {"Nowhere", "[SequenceActionCinematicMoveCamera] Entity not found, entity name: Nowhere"},
    };
    // The start entity exists in both cases, so a camera still at (0, 0) shows that a flight
    // without target does not even jump to its start.
    Place("FlightStart", -40.0f, 20.0f);
    int run = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // Made anew for each case, so the count below covers a single sequence.
        LogCapture log;
        const std::string name = "Missing" + std::to_string(run++);
        Sequence* sequence = Play(name.c_str(), {{Flight(2.0f, c.target, "FlightStart", 1.0f)}});
        RunUntil(1.75);
        // Seven updates have run by now, so a count of one means the line is logged once and not
        // on each update.
        ASSERT_EQ(log.Count(c.line), 1);
        for (const LogCapture::Line& line : log.Lines())
        {
            if (line.text == c.line)
            {
                EXPECT_EQ(line.severity, 4);
                EXPECT_EQ(line.channel, 2);
            }
        }
        EXPECT_TRUE(sequence->IsRunning()) << "the sequence waits the action's time";
        ExpectCameraAt(0.0f, 0.0f, "while waiting");
        EXPECT_FLOAT_EQ(Camera().GetZoom(), 0.5f);
        EXPECT_FALSE(Camera().IsBlocked());

        // Past the 2 seconds of the action, so the sequence has ended by itself.
        RunUntil(2.25);
        EXPECT_FALSE(sequence->IsRunning());
        ExpectCameraAt(0.0f, 0.0f, "after the wait");
        EXPECT_FALSE(Camera().IsBlocked());
    }
}

TEST_F(CameraMoveActions, TheFlightsTargetZoomIsClampedAndStoredBack)
{
    struct Case
    {
        float given;
        float kept;
    };
    // The kept range is 0 to 2: the values outside it land on the nearer end, while 1.5 passes
    // unchanged although it is above 1.
    const Case cases[] = {{3.0f, 2.0f}, {-0.5f, 0.0f}, {1.5f, 1.5f}};
    Place("FlightEnd", 10.0f, 10.0f);
    int run = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        SequenceActionCinematicMoveCamera* flight = Flight(1.0f, "FlightEnd", "", c.given);
        const std::string name = "Clamp" + std::to_string(run++);
        Play(name.c_str(), {{flight}});
        RunUntil(0.25);
        // Read from the action itself while its sequence is still running, because the clamp
        // changes the field and not just a working copy.
        EXPECT_FLOAT_EQ(flight->m_targetZoom, c.kept);
        // std::to_string writes six decimals, so the property has to read as "2.000000" for the
        // first case.
        EXPECT_STREQ(flight->GetRTTIClass()->GetPropertyValueAsString(flight, "Target Zoom"),
                     std::to_string(c.kept).c_str());
        // Lets the flight end and release the camera before the zoom is reset for the next case.
        RunUntil(1.5);
        Camera().SetZoom(0.5f, true);
    }
}

TEST_F(CameraMoveActions, ASkippedFlightEndsAtItsTargetWithItsZoom)
{
    Place("FlightEnd", 60.0f, 30.0f);
    Sequence* sequence = Play("Skipped", {{Flight(4.0f, "FlightEnd", "", 0.9f, kSequenceCurveHalfSine)}});
    RunUntil(1.0);
    ASSERT_TRUE(Camera().IsBlocked());
    // Only a request: the following update carries it out. One step is enough, although the flight
    // has 3 of its 4 seconds left.
    sequence->RequestSkip();
    RunUntil(1.25);
    EXPECT_FALSE(sequence->IsRunning());
    ExpectCameraAt(60.0f, 30.0f, "after the skip");
    EXPECT_FLOAT_EQ(Camera().GetZoom(), 0.9f);
    EXPECT_FALSE(Camera().IsBlocked());
}

TEST_F(CameraMoveActions, OverlappingMovesChainAddUpAndHoldTheCameraUntilTheLastEnds)
{
    Place("First", 40.0f, 0.0f);
    Place("Second", 40.0f, 50.0f);
    // The first runs 0..2, the second 1..3 (it begins on the first update
    // past 1, at 1.25, and runs its two seconds from its start time). The
    // second's track plays first in each update, so the first's end comes
    // after the second's update of that pass.
    Play("Overlap", {{Move(1.0f, 2.0f, "Second", 0.9f)}, {Move(0.0f, 2.0f, "First", 0.7f)}});

    RunUntil(1.5);
    EXPECT_EQ(SequenceActionMoveCamera::GetRunningCount(), 2);
    // The first three quarters of the way along x; the second, which starts
    // from the first's target, a quarter of the way along z.
    ExpectCameraAt(30.0f, 12.5f, "both moving");
    // Each move adds its own share of its own change: 0.5 + 0.15 + 0.05 = 0.7. The second counts
    // its 0.2 from the first's target zoom of 0.7, not from the zoom the camera had when it began.
    EXPECT_NEAR(Camera().GetZoom(), 0.5f + 0.2f * 0.75f + 0.2f * 0.25f, 1e-4f);
    EXPECT_TRUE(Camera().IsBlocked());

    RunUntil(2.0);
    EXPECT_EQ(SequenceActionMoveCamera::GetRunningCount(), 1);
    EXPECT_TRUE(Camera().IsBlocked()) << "the second move still holds the camera";
    // The first has added its full 40 along x and the second is half way through its 50 along z.
    ExpectCameraAt(40.0f, 25.0f, "the first done");

    RunUntil(3.5);
    EXPECT_EQ(m_system.GetRunningCount(), 0);
    EXPECT_EQ(SequenceActionMoveCamera::GetRunningCount(), 0);
    ExpectCameraAt(40.0f, 50.0f, "both done");
    EXPECT_NEAR(Camera().GetZoom(), 0.9f, 1e-4f);
    EXPECT_FALSE(Camera().IsBlocked());
}

TEST_F(CameraMoveActions, AMoveWithoutItsEntityLogsAndHoldsNothing)
{
    LogCapture log;
    Sequence* sequence = Play("Missing", {{Move(0.0f, 1.0f, "Nowhere", 0.9f)}});
    RunUntil(0.5);
    EXPECT_EQ(log.Count("[SequenceActionMoveCamera] Could not find entity with name Nowhere."), 1);
    // The move never joins the running count, so it cannot hold the camera, yet its sequence still
    // waits out the full second.
    EXPECT_EQ(SequenceActionMoveCamera::GetRunningCount(), 0);
    EXPECT_FALSE(Camera().IsBlocked());
    EXPECT_TRUE(sequence->IsRunning());
    RunUntil(1.5);
    ExpectCameraAt(0.0f, 0.0f, "after the move's time");
    EXPECT_FLOAT_EQ(Camera().GetZoom(), 0.5f);
}

TEST_F(CameraMoveActions, AMoveAfterAnEndedOneStartsFromWhereTheCameraStands)
{
    Place("First", 40.0f, 0.0f);
    Place("Second", -20.0f, 60.0f);
    Play("One", {{Move(0.0f, 1.0f, "First", 0.7f)}});
    RunUntil(1.5);
    ExpectCameraAt(40.0f, 0.0f, "the first done");
    // The player drags the view away between the two.
    Camera().SetPosition(Vector(0.0f, 30.0f, 0.0f, 1.0f));
    // The start has to be the camera's (0, 0). Starting from the old target (40, 0) would add
    // (-60, 60) and end at (-60, 60) instead of at "Second".
    Play("Two", {{Move(0.0f, 1.0f, "Second", 0.6f)}});
    RunUntil(1.5);
    ExpectCameraAt(-20.0f, 60.0f, "the second done");
    EXPECT_NEAR(Camera().GetZoom(), 0.6f, 1e-4f);
}

// A sequence stopped early calls Stop, not Finish: each move lets go of the
// camera where it stands, so the player can zoom again.
TEST_F(CameraMoveActions, ASequenceStoppedMidMoveLetsTheCameraGoWhereItIs)
{
    struct Case
    {
        const char* name;
        // Plain pointers that Play hands on to a sequence, so each case can be played once.
        std::vector<std::vector<SequenceAction*>> tracks;
    };
    Place("First", 40.0f, 0.0f);
    Place("Second", 40.0f, 50.0f);
    std::vector<Case> cases;
    cases.push_back({"Flight", {{Flight(2.0f, "Second", "", 1.0f)}}});
    cases.push_back({"Move", {{Move(0.0f, 2.0f, "First", 0.9f)}}});
    cases.push_back({"Overlap", {{Move(0.0f, 2.0f, "First", 0.7f)}, {Move(0.5f, 2.0f, "Second", 0.9f)}}});
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each pass leaves the camera moved and its zoom at 0.3, so both are put back before the
        // next.
        Camera().SetPosition(Vector(0.0f, 30.0f, 0.0f, 1.0f));
        Camera().SetZoom(0.5f, true);
        Sequence* sequence = Play(c.name, std::move(c.tracks));
        // Mid-move in all three cases. In the overlapping one the first move is half done and the
        // second a quarter, which puts the camera at (20, 12.5).
        RunUntil(1.0);
        ASSERT_TRUE(Camera().IsBlocked());
        // Taken just before the stop, so the checks below compare with the camera's real place and
        // not with a computed one.
        const Vector before = Camera().GetPosition();
        const float zoomBefore = Camera().GetZoom();

        m_system.StopAllSequences(false, false, false);
        EXPECT_FALSE(sequence->IsRunning());
        EXPECT_EQ(SequenceActionMoveCamera::GetRunningCount(), 0);
        EXPECT_FALSE(Camera().IsBlocked());
        ExpectCameraAt(before.x, before.z, "the stop does not move the camera");
        EXPECT_FLOAT_EQ(Camera().GetZoom(), zoomBefore);
        // None of the moves passes through 0.3, so reading it back shows that the camera took the
        // new zoom.
        Camera().SetZoom(0.3f, true);
        EXPECT_FLOAT_EQ(Camera().GetZoom(), 0.3f) << "the zoom works again";
    }

    // The target the stopped moves never reached is no start for the next
    // one: it ends at its own target.
    Camera().SetPosition(Vector(0.0f, 30.0f, 0.0f, 1.0f));
    Place("Third", -30.0f, -30.0f);
    // The last stopped move was heading for (40, 50). If that were kept as the start, this one
    // would add (-70, -80) and miss "Third".
    Play("After", {{Move(0.0f, 1.0f, "Third", 0.4f)}});
    RunUntil(1.5);
    ExpectCameraAt(-30.0f, -30.0f, "the next move");
    EXPECT_NEAR(Camera().GetZoom(), 0.4f, 1e-4f);
}
} // namespace cameramoveactionstest
