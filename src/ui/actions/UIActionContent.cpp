#include "ui/actions/UIActionContent.h"

#include "core/math/Matrix.h"
#include "ui/UIElement.h"
#include "ui/actions/UIActionTargets.h"

#include <cmath>

namespace
{
// Whether `candidate` is in the render tree that `element` belongs to. Only
// addresses are compared: an element's destruction unlinks it from its render
// parent first, so a freed element is never found and never read.
bool IsInRenderTreeOf(const UIElement* element, const UIElement* candidate)
{
    const UIElement* root = element;
    while (root->RenderState().parent)
        root = root->RenderState().parent;
    for (const UIElement* walk = root; walk;)
    {
        if (walk == candidate)
            return true;
        const UIElementRenderState& links = walk->RenderState();
        if (links.firstChild)
        {
            walk = links.firstChild;
            continue;
        }
        while (walk != root && !walk->RenderState().nextSibling)
            walk = walk->RenderState().parent;
        walk = walk == root ? nullptr : walk->RenderState().nextSibling;
    }
    return false;
}
} // namespace

UIActionLocalRotateWithOffset::UIActionLocalRotateWithOffset(float seconds, const Quaternion& targetRotation,
                                                             const Vector& targetOffset, u32 flags,
                                                             u32 channel)
    : UIAction(seconds, flags, channel), m_targetRotation(targetRotation), m_targetOffset(targetOffset)
{
}

void UIActionLocalRotateWithOffset::Start()
{
    const auto* view = dynamic_cast<const UIContentMatrixTarget*>(m_element);
    if (!view)
        return;
    const Matrix& content = view->_GetContentMatrix();
    m_startRotation.LoadMatrix(content);
    m_startOffset = content.rows[3];
}

void UIActionLocalRotateWithOffset::Update(float progress)
{
    auto* view = dynamic_cast<UIContentMatrixTarget*>(m_element);
    if (!view)
        return;
    Quaternion rotation;
    rotation.Slerp(m_startRotation, m_targetRotation, progress);
    const Vector offset = m_startOffset * (1.0f - progress) + m_targetOffset * progress;
    Matrix content;
    content.LoadQuaternion(rotation, offset);
    view->_SetContentMatrix(content);
}

UIActionTextPerCharBlendIn::UIActionTextPerCharBlendIn(float seconds, UIElement* cursor, float fadeSlope,
                                                       u32 flags, u32 channel)
    : UIAction(seconds, flags, channel), m_cursor(cursor),
      // The edge needs a falling slope: 0, a rising one or NaN would make
      // every offset meaningless, so those get a one-character edge.
      m_fadeSlope(fadeSlope < 0.0f ? fadeSlope : -1.0f)
{
}

void UIActionTextPerCharBlendIn::Start()
{
    auto* text = dynamic_cast<UIPerCharFadeTarget*>(m_element);
    if (!text)
        return;
    m_characterCount = text->_GetFadeCharacterCount();
    text->_SetPerCharFade(0.0f, 0.0f);
}

void UIActionTextPerCharBlendIn::Update(float progress)
{
    auto* text = dynamic_cast<UIPerCharFadeTarget*>(m_element);
    if (!text || m_characterCount == 0)
        return;
    const float n = static_cast<float>(m_characterCount);
    const float b = m_fadeSlope;
    const float c = std::ceil(-1.0f / b);
    text->_SetPerCharFade(b, b * c + 1.0f - (n + c) * b * progress);
    // The cursor may have been released (and freed) since the action was
    // queued: it is followed only while it is in the text's tree.
    if (m_cursor && IsInRenderTreeOf(m_element, m_cursor))
    {
        Vector position;
        if (text->_GetCharacterPosition(static_cast<u32>(std::floor(n * progress)), position))
            m_cursor->_SetRenderPosition(position);
    }
}

UIActionTextXFadeHelper::UIActionTextXFadeHelper(float seconds, bool fadeOut, const char16_t* newText,
                                                 u32 flags, u32 channel)
    : UIActionBlendAndShowHide(seconds, !fadeOut, flags, channel), m_fadeOut(fadeOut)
{
    if (!fadeOut && newText)
    {
        m_hasNewText = true;
        m_newText = newText;
    }
}

void UIActionTextXFadeHelper::Start()
{
    UIActionBlendAndShowHide::Start();
    auto* text = dynamic_cast<UITextSwapTarget*>(m_element);
    if (m_fadeOut)
    {
        // Nothing to fade out: the fade-in follows at once.
        if (!text || text->_IsRenderTextEmpty())
            m_duration = 0.0f;
    }
    else if (text)
    {
        text->_SetRenderText(m_hasNewText ? m_newText.c_str() : nullptr);
    }
}

void UIActionTextXFadeHelper::Update(float progress)
{
    UIActionBlendAndShowHide::Update(progress);
    if (m_fadeOut && IsFinished())
    {
        if (auto* text = dynamic_cast<UITextSwapTarget*>(m_element))
            text->_SetRenderText(nullptr);
        m_element->RenderState().flags &= ~UIFLAG_HIDDEN;
    }
}
