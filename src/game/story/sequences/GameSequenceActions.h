#pragma once
#include "core/containers/Dynarray.h"

class RTTIClass;

// Brings the game's sequence action classes into a program that links the
// game library statically: each class's record is built (in the order
// below, the order the editor lists them in) and its name entered in the
// sequence-action factory, so that sequence files can name it. The game
// delegate calls it at start-up, before any scene reads its sequences.
// Calling it again enters only the names the factory lost (it forgets its
// entries when the engine closes). Main thread.
void LinkGameSequenceActions();

// The class records of the game's sequence actions, in registration order.
const Dynarray<const RTTIClass*>& GetGameSequenceActionClasses();
