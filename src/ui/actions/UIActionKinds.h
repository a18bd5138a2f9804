#pragma once
#include "core/math/Vector.h"
#include "ui/actions/UIAction.h"

// The actions that blend one render-side vector of the element from its
// value at the start to a target: value = start × (1 − p) + target × p.
class UIActionVectorBlend : public UIAction
{
public:
    UIActionVectorBlend(float seconds, const Vector& target, u32 flags, u32 channel)
        : UIAction(seconds, flags, channel), m_target(target)
    {
    }
    const Vector& GetStartValue() const { return m_start; }
    const Vector& GetTarget() const { return m_target; }

protected:
    Vector Blend(float p) const { return m_start * (1.0f - p) + m_target * p; }

    Vector m_start{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_target;
};

// Position; the local matrix is rebuilt.
class UIActionMove : public UIActionVectorBlend
{
public:
    using UIActionVectorBlend::UIActionVectorBlend;
    void Start() override;
    void Update(float progress) override;
};

// Rotation in degrees; the local matrix is rebuilt.
class UIActionRotate : public UIActionVectorBlend
{
public:
    using UIActionVectorBlend::UIActionVectorBlend;
    void Start() override;
    void Update(float progress) override;
};

// Scale; the local matrix and the mirrored flag are rebuilt.
class UIActionScale : public UIActionVectorBlend
{
public:
    using UIActionVectorBlend::UIActionVectorBlend;
    void Start() override;
    void Update(float progress) override;
};

// Size, applied through the element's own size handling (texts re-wrap).
class UIActionChangeSize : public UIActionVectorBlend
{
public:
    using UIActionVectorBlend::UIActionVectorBlend;
    void Start() override;
    void Update(float progress) override;
};

// Linear colour, all four channels.
class UIActionColor : public UIActionVectorBlend
{
public:
    using UIActionVectorBlend::UIActionVectorBlend;
    void Start() override;
    void Update(float progress) override;
};

// Fades the alpha to 1 and shows the element, or to 0 and then hides it
// (UIFLAG_HIDDEN on the render side). A hiding fade destroyed before it
// finished still hides the element, so that an interrupted fade-out never
// leaves a half-transparent element standing.
class UIActionBlendAndShowHide : public UIAction
{
public:
    UIActionBlendAndShowHide(float seconds, bool show, u32 flags, u32 channel);
    ~UIActionBlendAndShowHide() override;
    // A showing fade unhides the element (not its descendants) when queued;
    // either kind may start on a hidden element.
    bool CanStart(UIElement* element) override;
    void Start() override;
    void Update(float progress) override;
    bool IsShowing() const { return m_show; }

protected:
    Vector m_startColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_targetColor;
    bool m_show;
};

// Hides the element when it finishes, or when it is destroyed before that.
class UIActionHide : public UIAction
{
public:
    using UIAction::UIAction;
    ~UIActionHide() override;
    bool CanStart(UIElement* element) override;
    void Update(float progress) override;
};

// Hands the element over for release when its channel reaches it; it stays
// queued, running, until the element is destroyed.
//
// A delete queued on an element outside every drawn tree (one never
// attached, or under a root that is no screen and is not drawn) would never
// be reached: the hand-over starts it there (UIElement::_PopPendingRelease).
class UIActionDelete : public UIAction
{
public:
    UIActionDelete(u32 flags, u32 channel) : UIAction(0.0f, flags, channel) {}
    ~UIActionDelete() override;
    // Always: a hidden element is deleted too (it is hidden already; left
    // alive it would belong to nobody).
    bool CanStart(UIElement* element) override { return element != nullptr; }
    void Start() override;

    // Render thread: the delete was queued at the hand-over frame `frame`
    // (it counts as queued from then on).
    void _NoteQueued(u32 frame);
    u32 _GetQueuedFrame() const { return m_queuedFrame; }

private:
    u32 m_queuedFrame = 0;
    bool m_queued = false;
};
