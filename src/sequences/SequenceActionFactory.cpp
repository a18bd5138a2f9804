#include "sequences/SequenceActionFactory.h"

SequenceActionFactory& GetSequenceActionFactory()
{
    static SequenceActionFactory factory;
    return factory;
}
