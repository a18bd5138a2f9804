/*
 * Turns a task shape into its short text code; a value outside the enumeration gives "?".
 */
#include "game/bt/DravonTaskShape.h"

const char* DravonTaskShapeCode(DravonTaskShape shape)
{
    switch (shape)
    {
    case DravonTaskShape::Action:
        return "A";
    case DravonTaskShape::Decorator:
        return "D";
    case DravonTaskShape::ActionDecorator:
        return "AD";
    }
    return "?";
}
