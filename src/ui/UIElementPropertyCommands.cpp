// The render side of the element's property commands: each reads exactly
// the payload its setter wrote, field by field, and applies it to the render
// state. Render thread only.
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"

#include <algorithm>
#include <string>

// Switches on the command kind to decode one record and change how the element is drawn. Most
// values go straight into m_render, but position, rotation and scale pass through helpers that
// also rebuild the local matrix, and a new size also moves the bounds. Reads must keep the order
// and widths the setters in UIElementSetters.cpp write. _ExecuteRenderCommand sends here whatever
// is not a tree command.
void UIElement::_ExecutePropertyCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kUICommandWindowAlignment:
        m_render.windowAlignment = reader.Read<i32>();
        break;
    case kUICommandAspectScaling:
        m_render.aspectScaling = reader.Read<i32>();
        break;
    case kUICommandPosition:
        _SetRenderPosition(reader.Read<Vector>());
        break;
    case kUICommandPositionWithMask:
    {
        const Vector value = reader.Read<Vector>();
        const Vector mask = reader.Read<Vector>();
        // Blends against the render side's current position, since the setter keeps none. Mask 1
        // takes the new component and 0 keeps the old: position (10, 20, 0), value (5, 7, 9) and
        // mask (1, 0, 0) give (5, 20, 0). SetPositionWithMask sends mask w as 0, so w stays.
        Vector position = m_render.position;
        for (int i = 0; i < 4; ++i)
            position[i] = position[i] * (1.0f - mask[i]) + value[i] * mask[i];
        _SetRenderPosition(position);
        break;
    }
    case kUICommandAnchor:
    {
        const Vector anchor = reader.Read<Vector>();
        // Stored negated so that users can simply add it: anchor (50, 20, 0) shifts a corner at
        // (0, 0) to (-50, -20) in WidenByChildren.
        m_render.anchor = Vector(-anchor.x, -anchor.y, -anchor.z, anchor.w);
        break;
    }
    case kUICommandRotation:
        _SetRenderRotation(reader.Read<Vector>());
        break;
    case kUICommandScale:
        _SetRenderScale(reader.Read<Vector>());
        break;
    case kUICommandSize:
        _ApplySize(reader.Read<Vector>());
        break;
    case kUICommandSelectionFrame:
        m_render.selectionFrame = reader.Read<Vector>();
        break;
    case kUICommandColor:
        m_render.color = reader.Read<Vector>();
        break;
    case kUICommandBlendMode:
        m_render.blendMode = reader.Read<i32>();
        break;
    case kUICommandColorMode:
        m_render.colorMode = reader.Read<i32>();
        break;
    case kUICommandTag:
    {
        const u32 bytes = reader.Read<u32>();
        // Only a null tag sends length 0; an empty string sends 1 for its terminator and takes the
        // path below.
        if (bytes == 0)
        {
            m_render.tag.Clear();
            break;
        }
        // The producer sends the terminating zero; the text ends at the first
        // zero whatever the record holds, and never reaches past the record.
        std::string text(std::min(bytes, reader.GetRemaining()), '\0');
        reader.Read(text.data(), static_cast<u32>(text.size()));
        m_render.tag.Set(text.c_str());
        break;
    }
    case kUICommandExtraParam:
        m_render.extraParam = reader.Read<Vector>();
        break;
    case kUICommandRemoveActions:
        _RemoveRenderActions(reader.Read<i32>());
        break;
    case kUICommandAddAction:
        _AddRenderAction(reader.ReadPointer<UIAction>());
        break;
    case kUICommandTrackedPosition:
    {
        // Locals fix the read order, because C++ leaves the evaluation order of call arguments
        // open.
        const Vector projected = reader.Read<Vector>();
        const float baseScale = reader.Read<float>();
        const i32 trackingFlags = reader.Read<i32>();
        _PlaceAtProjectedPosition(projected, baseScale, static_cast<u32>(trackingFlags));
        break;
    }
    case kUICommandMorphIntoConnection:
    {
        UIElement* a = reader.ReadPointer<UIElement>();
        UIElement* b = reader.ReadPointer<UIElement>();
        _MorphIntoConnection(a, b);
        break;
    }
    default:
        // A kind this family does not know carries nothing it could read.
        break;
    }
}

namespace
{
void RebuildLocalMatrix(UIElementRenderState& render)
{
    render.localMatrix.LoadComplexTransformation(render.position, render.rotation, render.scale);
    // A NaN product counts as mirrored, like a negative one.
    const float product = render.scale.x * render.scale.y * render.scale.z;
    // Flipping one axis mirrors, flipping two does not: (-1, 1, 1) gives 1, (-1, -1, 1) gives 0. A
    // zero scale counts as not mirrored.
    render.mirrored = product >= 0.0f ? 0 : 1;
}
} // namespace

void UIElement::_SetRenderPosition(const Vector& position)
{
    // Store first: the rebuild reads the position back from m_render.
    m_render.position = position;
    RebuildLocalMatrix(m_render);
}

void UIElement::_SetRenderRotation(const Vector& degrees)
{
    m_render.rotation = degrees;
    RebuildLocalMatrix(m_render);
}

void UIElement::_SetRenderScale(const Vector& scale)
{
    m_render.scale = scale;
    RebuildLocalMatrix(m_render);
}

void UIElement::_ApplySize(const Vector& size)
{
    m_render.size = size;
    // Size is no input of the local matrix, so no rebuild is needed. w is forced to 1:
    // SetSize(100, 40) sends w 0, yet the maximum becomes (100, 40, 0, 1).
    m_render.bounds.max = Vector(size.x, size.y, size.z, 1.0f);
}
