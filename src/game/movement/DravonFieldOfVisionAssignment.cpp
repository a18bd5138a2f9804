#include "game/movement/DravonFieldOfVision.h"

DravonFieldOfVision& DravonFieldOfVision::operator=(const DravonFieldOfVision& other)
{
    if (this == &other)
        return *this;
    m_region = other.m_region;
    // A copy that switches the vision hands the render side its new state
    // the way Enable does (the hidden areas sent again, then the enabled
    // copy), so both sides agree; otherwise only the second flag moves.
    if (m_enabled != other.m_enabled)
        Enable(other.m_enabled != 0, other.m_secondFlag != 0);
    else
        m_secondFlag = other.m_secondFlag;
    // Not copied: the replacement line test belongs to whoever set it on
    // this object, and the render side (its drawing resources, remover boxes
    // and fan) belongs to the render thread and is only ever changed through
    // this object's commands.
    return *this;
}
