#include "ui/UIScreen.h"

#include "core/log/GameConsole.h"
#include "ui/UIReferenceSize.h"

#include <cmath>

namespace
{
float g_gamepadDotMultPower = 2.0f;
} // namespace

void UIScreen::SetGamepadDotMultPower(float power)
{
    g_gamepadDotMultPower = power;
}

float UIScreen::GetGamepadDotMultPower()
{
    return g_gamepadDotMultPower;
}

Vector UIScreen::ToHitSpace(const Vector& screenPoint)
{
    return Vector(2.0f * screenPoint.x - 1.0f, 1.0f - 2.0f * screenPoint.y, 0.0f, 0.0f);
}

Vector UIScreen::Centre(const UIHitArea& area)
{
    return Vector((area.min.x + area.max.x) * 0.5f, (area.min.y + area.max.y) * 0.5f,
                  (area.min.z + area.max.z) * 0.5f, 0.0f);
}

bool UIScreen::AddHitArea(UIElement* element, const Vector& min, const Vector& max)
{
    if (!element)
        return false;
    if (m_hitAreas.Size() >= kMaxHitAreas)
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "Too many UI selection candidates. Certain clicks might be ignored!");
        return false;
    }
    UIHitArea area;
    area.min = min;
    area.max = max;
    area.elementId = element->GetId();
    area.flags = element->GetFlags();
    area.element = element;
    return m_hitAreas.Add(area) >= 0;
}

i32 UIScreen::FindHitAreaByElementId(u32 elementId) const
{
    for (i32 i = 0; i < m_hitAreas.Size(); ++i)
    {
        if (m_hitAreas[i].elementId == elementId)
            return i;
    }
    return -1;
}

bool UIScreen::HitAreaContainsPoint(i32 index, const Vector& screenPoint) const
{
    if (index < 0 || index >= m_hitAreas.Size())
        return false;
    const UIHitArea& area = m_hitAreas[index];
    const Vector p = ToHitSpace(screenPoint);
    return p.x >= area.min.x && p.x <= area.max.x && p.y >= area.min.y && p.y <= area.max.y;
}

bool UIScreen::GetHitAreaCenter(u32 elementId, Vector& out) const
{
    const i32 index = FindHitAreaByElementId(elementId);
    if (index < 0)
    {
        out = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        return false;
    }
    const Vector c = Centre(m_hitAreas[index]);
    out = Vector((c.x + 1.0f) * 0.5f, (1.0f - c.y) * 0.5f, 0.0f, 1.0f);
    return true;
}

UIElement* UIScreen::GetElementAtScreenPosition(const Vector& screenPoint) const
{
    // Areas drawn later lie on top.
    for (i32 i = m_hitAreas.Size() - 1; i >= 0; --i)
    {
        if (HitAreaContainsPoint(i, screenPoint))
        {
            if (UIElement* element = m_hitAreas[i].element.Get())
                return element;
        }
    }
    return nullptr;
}

UIElement* UIScreen::FindNearestElement(const Vector& screenPoint, float* outDistance, u32 flagMask,
                                        u32 flagValue) const
{
    const Vector p = ToHitSpace(screenPoint);
    UIElement* best = nullptr;
    float bestDistance = 0.0f;
    for (const UIHitArea& area : m_hitAreas)
    {
        UIElement* element = area.element.Get();
        if (!element || (area.flags & flagMask) != (flagValue & flagMask))
            continue;
        const float d = (Centre(area) - p).LengthSquared3();
        if (!best || d < bestDistance)
        {
            best = element;
            bestDistance = d;
        }
    }
    if (outDistance)
        *outDistance = bestDistance;
    return best;
}

UIElement* UIScreen::FindElementInDirection(const Vector& start, const Vector& direction, float minCosine,
                                            bool enabledOnly, u32 flagMask, u32 flagValue, bool penaltyOn,
                                            const DynarraySafe<SafePointer<UIElement>>* exclusions) const
{
    const Vector from = ToHitSpace(start);
    UIElement* best = nullptr;
    float bestScore = 0.0f;
    for (const UIHitArea& area : m_hitAreas)
    {
        UIElement* element = area.element.Get();
        if (!element || (area.flags & flagMask) != (flagValue & flagMask))
            continue;
        if (exclusions && exclusions->Find(SafePointer<UIElement>(element)) >= 0)
            continue;
        const Vector v = (Centre(area) - from).XYZ0();
        const float length = v.Length3();
        if (length <= 0.001f)
            continue;
        const float cosine = Vector::Dot3(v * (1.0f / length), direction);
        float score = length;
        if (penaltyOn)
        {
            const float inverse = cosine > 0.0f ? 1.0f / cosine : 999.99994f;
            score *= std::pow(inverse, g_gamepadDotMultPower);
        }
        if (cosine <= minCosine || (best && score >= bestScore))
            continue;
        if (enabledOnly && !element->IsEnabled())
            continue;
        best = element;
        bestScore = score;
    }
    return best;
}

bool UIScreen::OnKey(u32)
{
    return false;
}

bool UIScreen::OnTapBegin(const Vector&, u32, i32)
{
    return false;
}

bool UIScreen::OnTapEnd(const Vector&, u32, i32)
{
    return false;
}

bool UIScreen::OnTapMove(const Vector&, u32, i32)
{
    return false;
}

void UIScreen::SimulateClick(UIElement*) {}

void UIScreen::Draw(u32, u32, const Matrix&, const Matrix&, const Vector&) {}

void UIScreen::UpdateHitTest(const Vector& cursor)
{
    m_underCursor = GetElementAtScreenPosition(cursor);
}

void UIScreen::AddUpdatingElement(UIElement* element)
{
    if (element)
        m_updatingElements.Add(SafePointer<UIElement>(element));
}

void UIScreen::RemoveUpdatingElement(UIElement* element)
{
    if (element)
        m_updatingElements.RemoveAll(SafePointer<UIElement>(element));
}

void UIScreen::UpdateElements()
{
    m_updatingElements.RemoveAll(SafePointer<UIElement>());
    for (i32 i = 0; i < m_updatingElements.Size(); ++i)
    {
        if (UIElement* element = m_updatingElements[i].Get())
            element->Update();
    }
}

void UIScreen::ScreenPointToUIPoint(const Vector& point, u32, u32, Vector& out) const
{
    out = Vector(point.x * UIReferenceSize::Width, point.y * UIReferenceSize::Height, 0.0f, 1.0f);
}

void UIScreen::UIPointToScreenPoint(const Vector& point, u32, u32, Vector& out) const
{
    out = Vector(point.x / UIReferenceSize::Width, point.y / UIReferenceSize::Height, 0.0f, 1.0f);
}

bool UIScreen::WorldPositionToUIPoint(const Vector& position, u32 width, u32 height, const Matrix& view,
                                      const Matrix& projection, Vector& out) const
{
    Vector v = position;
    v.w = 1.0f;
    v.Transform(view);
    v.Transform(projection);
    if (v.w <= 0.0f)
        return false;
    const Vector screen(0.5f * v.x / v.w + 0.5f, 0.5f - 0.5f * v.y / v.w, 0.0f, 1.0f);
    ScreenPointToUIPoint(screen, width, height, out);
    return true;
}
