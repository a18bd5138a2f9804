// The element's property setters and queued actions, main thread. Each
// setter posts one render command and keeps nothing on the game side; each
// queued action is made here and handed to the render side, which owns it
// from then on.
#include "core/math/ColorSpace.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"
#include "ui/actions/UIActionContent.h"
#include "ui/actions/UIActionKinds.h"
#include "ui/recipes/UIElementPreset.h"
#include "ui/recipes/UIElementRecipe.h"

#include <cstring>

namespace
{
constexpr u32 kSetterVectorBytes = RenderTaskWriter::kVectorBytes;
constexpr u32 kSetterPointerBytes = RenderTaskWriter::kPointerBytes;

// Colours given to the plain setters and colour actions are sRGB.
Vector SrgbToLinear(const Vector& srgb)
{
    Vector linear = srgb;
    RaiseToGamma(linear);
    return linear;
}

// Applies a preset of the element's own recipe (the caller made sure it has
// one).
bool ApplyPresetOfOwnRecipe(UIElement& element, const char* name, float seconds, u32 flags, u32 channel,
                            bool removeOtherActions, bool allProperties)
{
    return element.GetRecipe()->ApplyPreset(name, &element, seconds, flags, channel, removeOtherActions,
                                            allProperties);
}
} // namespace

// ---- Immediate setters ----

void UIElement::SetPosition(const Vector& position)
{
    BeginElementCommand(kUICommandPosition, kSetterVectorBytes).Write(position);
}

void UIElement::SetPosition(float x, float y, float z)
{
    SetPosition(Vector(x, y, z, 1.0f));
}

void UIElement::SetPositionWithMask(float x, float y, float z, bool useX, bool useY, bool useZ)
{
    RenderTaskWriter writer = BeginElementCommand(kUICommandPositionWithMask, 2 * kSetterVectorBytes);
    writer.Write(Vector(x, y, z, 1.0f));
    writer.Write(Vector(useX ? 1.0f : 0.0f, useY ? 1.0f : 0.0f, useZ ? 1.0f : 0.0f, 0.0f));
}

void UIElement::SetAnchor(const Vector& anchor)
{
    BeginElementCommand(kUICommandAnchor, kSetterVectorBytes).Write(anchor);
}

void UIElement::SetAnchor(float x, float y, float z)
{
    SetAnchor(Vector(x, y, z, 1.0f));
}

void UIElement::SetRotation(const Vector& degrees)
{
    BeginElementCommand(kUICommandRotation, kSetterVectorBytes).Write(degrees);
}

void UIElement::SetRotation(float angle)
{
    SetRotation(Vector(0.0f, 0.0f, angle, 0.0f));
}

void UIElement::SetRotation(float x, float y, float z)
{
    SetRotation(Vector(x, y, z, 0.0f));
}

void UIElement::SetScale(const Vector& scale)
{
    BeginElementCommand(kUICommandScale, kSetterVectorBytes).Write(scale);
}

void UIElement::SetScale(float factor)
{
    SetScale(Vector(factor, factor, factor, 0.0f));
}

void UIElement::SetScale(float x, float y, float z)
{
    SetScale(Vector(x, y, z, 0.0f));
}

void UIElement::SetSize(const Vector& size)
{
    BeginElementCommand(kUICommandSize, kSetterVectorBytes).Write(size);
}

void UIElement::SetSize(float width, float height)
{
    SetSize(Vector(width, height, 0.0f, 0.0f));
}

void UIElement::SetSelectionFrame(const Vector& frame)
{
    BeginElementCommand(kUICommandSelectionFrame, kSetterVectorBytes).Write(frame);
}

void UIElement::SetColor(const Vector& srgb)
{
    SetLinearColor(SrgbToLinear(srgb));
}

void UIElement::SetColor(float r, float g, float b, float a)
{
    SetColor(Vector(r, g, b, a));
}

void UIElement::SetLinearColor(const Vector& linear)
{
    BeginElementCommand(kUICommandColor, kSetterVectorBytes).Write(linear);
}

void UIElement::SetLinearColor(float r, float g, float b, float a)
{
    SetLinearColor(Vector(r, g, b, a));
}

void UIElement::SetWindowAlignment(u32 alignment)
{
    BeginElementCommand(kUICommandWindowAlignment, sizeof(u32)).Write(alignment);
}

void UIElement::SetAspectScaling(u32 scaling)
{
    BeginElementCommand(kUICommandAspectScaling, sizeof(u32)).Write(scaling);
}

void UIElement::SetBlendMode(u32 mode)
{
    BeginElementCommand(kUICommandBlendMode, sizeof(u32)).Write(mode);
}

void UIElement::SetColorMode(u32 mode)
{
    BeginElementCommand(kUICommandColorMode, sizeof(u32)).Write(mode);
}

void UIElement::SetTag(const char* tag)
{
    // The length counts the terminating zero, which travels with the text;
    // 0 (and no bytes) clears the tag.
    const u32 bytes = tag ? static_cast<u32>(std::strlen(tag)) + 1 : 0;
    RenderTaskWriter writer = BeginElementCommand(kUICommandTag, sizeof(u32) + bytes);
    writer.Write(bytes);
    if (bytes)
        writer.Write(tag, bytes);
}

void UIElement::SetExtraParamVector(const Vector& value)
{
    BeginElementCommand(kUICommandExtraParam, kSetterVectorBytes).Write(value);
}

void UIElement::SetExtraParamVector(float x, float y, float z, float w)
{
    SetExtraParamVector(Vector(x, y, z, w));
}

void UIElement::MorphIntoConnectionBetween(UIElement* a, UIElement* b)
{
    if (!a || !b)
        return;
    RenderTaskWriter writer = BeginElementCommand(kUICommandMorphIntoConnection, 2 * kSetterPointerBytes);
    writer.WritePointer(a);
    writer.WritePointer(b);
}

void UIElement::SetTrackedPosition(const Vector& projected, float baseScale, u32 trackingFlags)
{
    RenderTaskWriter writer =
        BeginElementCommand(kUICommandTrackedPosition, kSetterVectorBytes + sizeof(float) + sizeof(u32));
    writer.Write(projected);
    writer.Write(baseScale);
    writer.Write(trackingFlags);
}

// ---- Action channels ----

void UIElement::AddAction(UIAction* action)
{
    if (!action)
        return;
    // Without a render thread, or for a released element, the command would
    // be dropped and the action never owned by anyone.
    if (!RenderTaskStream::HasThread() || IsReleased())
    {
        delete action;
        return;
    }
    BeginElementCommand(kUICommandAddAction, kSetterPointerBytes).WritePointer(action);
}

void UIElement::RemoveAllActions(i32 channel)
{
    BeginElementCommand(kUICommandRemoveActions, sizeof(i32)).Write(channel);
}

void UIElement::RemoveAllActionsRecursive(i32 channel)
{
    RemoveAllActions(channel);
    for (UIElement* child = m_firstChild; child; child = child->m_nextSibling)
        child->RemoveAllActionsRecursive(channel);
}

void UIElement::SetDefaultActionFlags(u32 flags, bool recursive)
{
    m_defaultActionFlags = flags;
    if (!recursive)
        return;
    for (UIElement* child = m_firstChild; child; child = child->m_nextSibling)
        child->SetDefaultActionFlags(flags, true);
}

// ---- Queued actions ----

void UIElement::Move(float seconds, const Vector& target, u32 flags, u32 channel)
{
    AddAction(new UIActionMove(seconds, target, flags | m_defaultActionFlags, channel));
}

void UIElement::Move2(float seconds, float x, float y, u32 flags, u32 channel)
{
    Move(seconds, Vector(x, y, 0.0f, 1.0f), flags, channel);
}

void UIElement::Move3(float seconds, float x, float y, float z, u32 flags, u32 channel)
{
    Move(seconds, Vector(x, y, z, 1.0f), flags, channel);
}

void UIElement::Rotate(float seconds, const Vector& target, u32 flags, u32 channel)
{
    AddAction(new UIActionRotate(seconds, target, flags | m_defaultActionFlags, channel));
}

void UIElement::Rotate(float seconds, float angle, u32 flags, u32 channel)
{
    Rotate(seconds, Vector(0.0f, 0.0f, angle, 0.0f), flags, channel);
}

void UIElement::Rotate3(float seconds, float x, float y, float z, u32 flags, u32 channel)
{
    Rotate(seconds, Vector(x, y, z, 0.0f), flags, channel);
}

void UIElement::Scale(float seconds, const Vector& target, u32 flags, u32 channel)
{
    AddAction(new UIActionScale(seconds, target, flags | m_defaultActionFlags, channel));
}

void UIElement::Scale(float seconds, float factor, u32 flags, u32 channel)
{
    Scale(seconds, Vector(factor, factor, factor, 1.0f), flags, channel);
}

void UIElement::Scale3(float seconds, float x, float y, float z, u32 flags, u32 channel)
{
    Scale(seconds, Vector(x, y, z, 1.0f), flags, channel);
}

void UIElement::ChangeSize(float seconds, const Vector& target, u32 flags, u32 channel)
{
    AddAction(new UIActionChangeSize(seconds, target, flags | m_defaultActionFlags, channel));
}

void UIElement::ChangeColor(float seconds, const Vector& srgb, u32 flags, u32 channel)
{
    ChangeLinearColor(seconds, SrgbToLinear(srgb), flags, channel);
}

void UIElement::ChangeColor(float seconds, float r, float g, float b, float a, u32 flags, u32 channel)
{
    ChangeColor(seconds, Vector(r, g, b, a), flags, channel);
}

void UIElement::ChangeLinearColor(float seconds, const Vector& linear, u32 flags, u32 channel)
{
    AddAction(new UIActionColor(seconds, linear, flags | m_defaultActionFlags, channel));
}

void UIElement::ChangeLinearColor(float seconds, float r, float g, float b, float a, u32 flags, u32 channel)
{
    ChangeLinearColor(seconds, Vector(r, g, b, a), flags, channel);
}

void UIElement::BlendOutAndHide(float seconds, u32 flags, u32 channel, bool hideNow)
{
    // The game side sees the element hidden at once; the render side keeps
    // drawing it until the fade has run out. No hook and no event: this is
    // the look, not a state change the element's listeners follow.
    if (hideNow)
        m_state &= ~kStateVisible;
    AddAction(new UIActionBlendAndShowHide(seconds, false, flags | m_defaultActionFlags, channel));
}

void UIElement::ShowAndBlendIn(float seconds, u32 flags, u32 channel)
{
    m_state |= kStateVisible;
    // The show sounds play with the fade as they do with a shown state.
    if (m_recipe)
        m_recipe->PlayEventSound(0);
    AddAction(new UIActionBlendAndShowHide(
        seconds, true, flags | m_defaultActionFlags | UIACTIONFLAG_REMOVEOTHERACTIONS, channel));
}

void UIElement::Wait(float seconds, u32 flags, u32 channel)
{
    AddAction(new UIAction(seconds, flags | m_defaultActionFlags, channel));
}

void UIElement::Delete(u32 flags, u32 channel)
{
    AddAction(new UIActionDelete(flags, channel));
}

bool UIElement::ApplyRecipePreset(const char* name, bool recursive, float seconds, u32 flags, u32 channel,
                                  bool removeOtherActions, bool allProperties)
{
    // A visibility change of a preset runs hooks and callbacks, which may
    // release this element or a child (a hide callback closing its panel):
    // the walk goes on only through elements still alive.
    SafePointer<UIElement> alive(this);
    bool applied = false;
    if (m_recipe)
    {
        u32 presetFlags = flags;
        const UIElement* grandparent = m_parent ? m_parent->m_parent : nullptr;
        // An automatic layout two levels up places the element itself.
        if (grandparent && (grandparent->m_flags & UIFLAG_AUTOLAYOUT))
            presetFlags |= kUIPresetFlagKeepPosition;
        applied = ApplyPresetOfOwnRecipe(*this, name, seconds, presetFlags, channel, removeOtherActions,
                                         allProperties);
    }
    if (!recursive)
        return applied;
    SafePointer<UIElement> child(alive.Get() ? m_firstChild : nullptr);
    while (child.Get())
    {
        SafePointer<UIElement> next(child->m_nextSibling);
        if (!child->StopsPresetPropagation())
            applied |= child->ApplyRecipePreset(name, true, seconds, flags, channel, removeOtherActions,
                                                allProperties);
        if (!alive.Get())
            break;
        child = next;
    }
    return applied;
}
