#include "sequences/SequenceSpawner.h"

SequenceSpawner& GetSequenceSpawner()
{
    static SequenceSpawner spawner;
    return spawner;
}
