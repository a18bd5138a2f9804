#pragma once
#include "game/flow/DravonGameStateBase.h"

namespace flowtest
{
// A top-level state that owns nothing: where a delegate is parked, or one
// named as the state a request asks for.
class ParkedState : public DravonGameStateBase
{
public:
    explicit ParkedState(const char* name) : DravonGameStateBase(name) {}
    void OnEnter() override {}
    void OnExit() override {}
};

// Where a suite leaves the game's delegate between tests, once the state it
// made for the test is deleted. Lives for the whole program: the delegate
// keeps pointing at it.
inline ParkedState& TestParking()
{
    static auto* s_parking = new ParkedState("TestParking");
    return *s_parking;
}
} // namespace flowtest
