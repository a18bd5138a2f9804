#include "game/entities/WorldEntityClasses.h"

#include "reflection/RTTIClass.h"

void LinkWorldEntityClasses()
{
    // A real reference into each file brings its registrations into the
    // program; building a class record registers it with the class factory.
    static const RTTIClass* const s_classes[] = {
        nullptr,
    };
    (void)s_classes;
}
