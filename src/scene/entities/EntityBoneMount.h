#pragma once
#include "core/math/Matrix.h"
#include "core/names/NameString.h"

// Where an entity rides on a bone of its parent mesh: the bone's name and the
// entity's location relative to it, with the decomposition of that location
// cached. Owned by the entity, created by the first write of a "Mount to bone"
// property that is not its default.
struct EntityBoneMount
{
    Matrix Location = Matrix::ONE;
    Vector Rotation{0.0f, 0.0f, 0.0f, 0.0f};
    Vector Scale{1.0f, 1.0f, 1.0f, 1.0f};
    NameString BoneName;
    bool RotationValid = true;
    bool ScaleValid = true;

    // Fills both caches when either is stale.
    void Decompose()
    {
        if (RotationValid && ScaleValid)
            return;
        Vector translation;
        Vector rotation;
        Vector scale(1.0f, 1.0f, 1.0f, 1.0f);
        Location.Decompose(translation, rotation, scale);
        if (!RotationValid)
            Rotation = rotation;
        if (!ScaleValid)
            Scale = scale;
        RotationValid = true;
        ScaleValid = true;
    }
};
