#pragma once
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "sequences/SequenceAction.h"

// The curve shapes of the camera moves ("Curve type"); "Follow target" and
// "None" move linearly, as the game camera's own curve does.
enum SequenceCameraCurve : u32
{
    kSequenceCurveLinear = 0,
    kSequenceCurveSquare = 1,
    kSequenceCurveInvertedSquare = 2,
    kSequenceCurveHalfSine = 3,
    kSequenceCurveFollowTarget = 4,
    kSequenceCurveNone = 5,
};

// c(x) of a fraction 0..1 for the curve.
float EvaluateSequenceCameraCurve(u32 curve, float x);

// A cinematic camera flight from a start (an entity, else where the camera
// is) to a target entity over the action's time, zooming on the way. The
// camera's cutscene hold is kept while it flies and lifted only around each
// zoom change.
class SequenceActionCinematicMoveCamera
    : public RTTIReflected<SequenceActionCinematicMoveCamera, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionCinematicMoveCamera";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionCinematicMoveCamera>& builder);

    SequenceActionCinematicMoveCamera();

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;
    i32 OnUpdate(Sequence* sequence, float localTime, float fraction, bool skipping) override;
    void OnFinish(Sequence* sequence, bool skipping) override;
    // A sequence stopped mid-flight lets the camera go where it is.
    void OnStop(Sequence* sequence) override;

    u32 m_curveType = kSequenceCurveLinear;
    NameString m_targetEntityName;
    NameString m_startEntityName;
    // Brought into 0..2 (and kept so) when the flight begins.
    float m_targetZoom = 0.5f;

private:
    bool m_moving = false;
    Vector m_startPosition;
    Vector m_targetPosition;
    float m_startZoom = 0.0f;
};

// A relative camera move towards an entity: overlapping moves add their
// increments, each starting from the target the previous one set, and the
// camera's cutscene hold lasts until the last running one ends.
class SequenceActionMoveCamera : public RTTIReflected<SequenceActionMoveCamera, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionMoveCamera";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionMoveCamera>& builder);

    SequenceActionMoveCamera();

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;
    i32 OnUpdate(Sequence* sequence, float localTime, float fraction, bool skipping) override;
    void OnFinish(Sequence* sequence, bool skipping) override;
    // A sequence stopped mid-move ends this move's share of the hold.
    void OnStop(Sequence* sequence) override;

    // How many relative moves are under way (begun, neither finished nor
    // stopped); the camera is held while there are any.
    static i32 GetRunningCount();

    u32 m_curveType = kSequenceCurveHalfSine;
    NameString m_targetEntityName;
    float m_targetZoom = 0.0f;

private:
    // The end of a move, normal or cut off: gives up the shared target when
    // this move set it and its share of the camera's hold.
    void ReleaseHold();

    bool m_moving = false;
    Vector m_delta;
    float m_zoomDelta = 0.0f;
    float m_lastCurveValue = 0.0f;
};
