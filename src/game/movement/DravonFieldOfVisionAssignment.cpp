#include "game/movement/DravonFieldOfVision.h"

DravonFieldOfVision& DravonFieldOfVision::operator=(const DravonFieldOfVision& other)
{
    if (this == &other)
        return *this;
    return *this;
}
