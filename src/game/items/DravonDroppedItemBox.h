#pragma once
#include "core/math/Matrix.h"

class DravonItemEntity;

// A box of items left on the ground: an entity made from the graphics
// configuration's "DroppedItemTemplate" at `location` and added to the
// running scene (when there is one). Null, with an error line saying why,
// when the template is not set, cannot be made, or gives no item entity to
// hold items (the entity made is then destroyed).
DravonItemEntity* CreateDroppedItemBox(const Matrix& location);
