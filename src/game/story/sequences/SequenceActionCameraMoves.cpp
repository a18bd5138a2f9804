#include "game/story/sequences/SequenceActionCameraMoves.h"

// Stub bodies: the camera moves come with their own change.
float EvaluateSequenceCameraCurve(u32 curve, float x)
{
    (void)curve;
    return x;
}

void SequenceActionCinematicMoveCamera::RegisterRTTI(RTTIClassBuilder<SequenceActionCinematicMoveCamera>& builder)
{
    (void)builder;
}

SequenceActionCinematicMoveCamera::SequenceActionCinematicMoveCamera() : RTTIReflected(false) {}

void SequenceActionCinematicMoveCamera::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
}

i32 SequenceActionCinematicMoveCamera::OnUpdate(Sequence* sequence, float localTime, float fraction, bool skipping)
{
    (void)sequence;
    (void)localTime;
    (void)fraction;
    (void)skipping;
    return kStatusByDuration;
}

void SequenceActionCinematicMoveCamera::OnFinish(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
}

void SequenceActionCinematicMoveCamera::OnStop(Sequence* sequence)
{
    (void)sequence;
}

void SequenceActionMoveCamera::RegisterRTTI(RTTIClassBuilder<SequenceActionMoveCamera>& builder)
{
    (void)builder;
}

SequenceActionMoveCamera::SequenceActionMoveCamera() : RTTIReflected(false) {}

void SequenceActionMoveCamera::OnBegin(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
}

i32 SequenceActionMoveCamera::OnUpdate(Sequence* sequence, float localTime, float fraction, bool skipping)
{
    (void)sequence;
    (void)localTime;
    (void)fraction;
    (void)skipping;
    return kStatusByDuration;
}

void SequenceActionMoveCamera::OnFinish(Sequence* sequence, bool skipping)
{
    (void)sequence;
    (void)skipping;
}

void SequenceActionMoveCamera::OnStop(Sequence* sequence)
{
    (void)sequence;
}
