#include "game/movement/MovementClasses.h"

#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "reflection/RTTIClass.h"

void LinkMovementClasses()
{
    // A real reference into each file brings its registrations into the
    // program; building a class record registers it with the class factory.
    static const RTTIClass* const s_classes[] = {
        Dravon::GetStaticRTTIClass(),
        DravonCellDescriptor::GetStaticRTTIClass(),
        VCDravonWalkingLinkEvaluator::GetStaticRTTIClass(),
        nullptr,
    };
    (void)s_classes;
}
