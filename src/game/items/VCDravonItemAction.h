#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonGameEntity;

// Something a character can do with an item: use a bed, take cover, work a
// device. A character walks to the action's stand position before it begins.
//
// Least form: the tags and the stand position only; the script-driven
// action (its script class, users, state and icons) replaces it.
//
// Main thread only.
class VCDravonItemAction
{
public:
    VCDravonItemAction() = default;
    explicit VCDravonItemAction(const Matrix& standTransform) : m_standTransform(standTransform) {}

    // Some tag is the same text (case-sensitive; null is the empty text).
    bool HasTag(const char* tag) const;
    // Adds the tag unless present.
    void AddTag(const NameString& tag);

    // Where `character` stands to use the action, as a transform (rotation
    // and position). The least form has one stand transform for every user.
    void GetActionPosition(Matrix& out, const DravonGameEntity* character) const;
    void SetStandTransform(const Matrix& standTransform) { m_standTransform = standTransform; }

private:
    DynarraySafe<NameString> m_tags;
    Matrix m_standTransform = Matrix::ONE;
};
