// INTERIM (walk): replaced by the walk's frame state.
#include "ui/UIFrameState.h"

void UIFrameState::Set(const Matrix&, const Matrix&, Time, Time, Time, float, float, float, float,
                       const Vector&)
{
}

UIFrameState& GetUIFrameState()
{
    static UIFrameState state;
    return state;
}
