#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

// What the content actions need of the element kinds they animate, render
// side. An element class that such an action may be queued on implements
// the interface; on any other element the action runs its time and changes
// nothing.

// A text box that fades its characters in one after another: drawing gives
// the character with overall index j (counted over all lines) an alpha
// factor clamp(offset + slope × j, 0, 1).
class UIPerCharFadeTarget
{
public:
    virtual ~UIPerCharFadeTarget() = default;
    // The sum of the character counts of the laid-out lines.
    virtual u32 _GetFadeCharacterCount() const = 0;
    virtual void _SetPerCharFade(float slope, float offset) = 0;
    // The position, in the element's parent space, where the character with
    // overall index `index` is drawn; false when it has none (no font).
    virtual bool _GetCharacterPosition(u32 index, Vector& out) const = 0;
};

// A text element whose text a cross-fade swaps.
class UITextSwapTarget
{
public:
    virtual ~UITextSwapTarget() = default;
    virtual bool _IsRenderTextEmpty() const = 0;
    // Replaces the text (null: no text) and lays it out again.
    virtual void _SetRenderText(const char16_t* text) = 0;
};

// A view whose content is placed by its own matrix (a template view).
class UIContentMatrixTarget
{
public:
    virtual ~UIContentMatrixTarget() = default;
    virtual const Matrix& _GetContentMatrix() const = 0;
    virtual void _SetContentMatrix(const Matrix& matrix) = 0;
};
