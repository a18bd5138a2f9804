#include "game/shelter/DravonGlobalState.h"

DravonGlobalState& DravonGlobalState::operator=(const DravonGlobalState& other)
{
    if (this == &other)
        return *this;
    return *this;
}
