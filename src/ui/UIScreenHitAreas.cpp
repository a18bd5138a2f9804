// The screen's hit areas: the render side gathers them while it draws the
// tree, the main side takes a finished set over once per frame and answers
// every question about what lies at a point from its own copy.
//
// The hand-over needs no lock. The render side writes its table only while
// the two counters are equal (the main side has taken the last set) and
// publishes with a release increment; the main side copies only while the
// published counter is ahead (read with acquire) and hands the table back
// with a release increment of its own. So the two threads never touch the
// render table at the same time, and a table is complete before its
// counter shows it.
#include "core/log/GameConsole.h"
#include "ui/UIScreen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float kDefaultGamepadDotMultPower = 2.0f;
constexpr float kMaxGamepadDotMultPower = 8.0f;
float g_gamepadDotMultPower = kDefaultGamepadDotMultPower;

constexpr float kNoHitDistance = std::numeric_limits<float>::max();
// Triangles seen nearly edge-on, or from behind, are never hit.
constexpr float kMinFacingDeterminant = 1e-6f;
// The search point's own area (normally the focused element) is skipped.
constexpr float kMinDirectionDistance = 0.001f;
// The penalty factor of an area behind or beside the search direction.
constexpr float kBehindPenalty = 999.99994f;

// A window position (0..1, y down) in the areas' normalised device units.
Vector WindowToDevice(const Vector& position)
{
    return Vector((position.x - 0.5f) * 2.0f, (position.y - 0.5f) * -2.0f, 0.0f, 0.0f);
}

// Whether the ray from `origin` along +z hits the triangle (a, b, c) facing
// the viewer; `distance` gets the hit's distance along the ray.
bool RayHitsTriangle(const Vector& origin, const Vector& a, const Vector& b, const Vector& c, float& distance)
{
    const Vector direction(0.0f, 0.0f, 1.0f, 0.0f);
    const Vector e1 = (b - a).XYZ0();
    const Vector e2 = (c - a).XYZ0();
    const Vector p = Vector::Cross3(direction, e2);
    const float det = Vector::Dot3(e1, p);
    if (!(det >= kMinFacingDeterminant))
        return false;
    const Vector t = (origin - a).XYZ0();
    const float u = Vector::Dot3(t, p) / det;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vector q = Vector::Cross3(t, e1);
    const float w = Vector::Dot3(direction, q) / det;
    if (w < 0.0f || u + w > 1.0f)
        return false;
    distance = Vector::Dot3(e2, q) / det;
    return true;
}

// The average of the area's corners in x and y.
Vector AreaCentre(const UIHitArea& area)
{
    Vector sum(0.0f, 0.0f, 0.0f, 0.0f);
    for (const Vector& corner : area.corners)
        sum += corner;
    return Vector(sum.x * 0.25f, sum.y * 0.25f, 0.0f, 0.0f);
}

bool FlagsMatch(const UIHitArea& area, u32 mask, u32 value)
{
    return (area.flags & mask) == (value & mask);
}

// Whether the list holds the element. Compared through the entries, so
// that a query makes no weak link for an element that has none.
bool IsInExclusionList(const UIElement* element, const DynarraySafe<SafePointer<UIElement>>* exclusions)
{
    if (!exclusions)
        return false;
    for (const SafePointer<UIElement>& excluded : *exclusions)
    {
        if (excluded.Get() == element)
            return true;
    }
    return false;
}

// The interactive element with the id (a lower-bound search of the table
// sorted by id), or null when none is registered under it.
UIElement* FindInteractiveById(i32 elementId)
{
    const u32 id = static_cast<u32>(elementId);
    i32 low = 0;
    i32 high = UIElement::GetInteractiveCount();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        if (UIElement::GetInteractive(middle)->GetId() < id)
            low = middle + 1;
        else
            high = middle;
    }
    UIElement* element = UIElement::GetInteractive(low);
    return element && element->GetId() == id ? element : nullptr;
}
} // namespace

void UIScreen::SetGamepadDotMultPower(float power)
{
    // The penalty raises factors up to about 1000 to this power: past the
    // limit every element to the side costs an infinite distance, and a
    // negative power would prefer the side.
    if (!(power >= 0.0f && power <= kMaxGamepadDotMultPower))
    {
        const float used = std::isnan(power) ? kDefaultGamepadDotMultPower
                                             : std::clamp(power, 0.0f, kMaxGamepadDotMultPower);
        GameConsole::PrintWarningMessage(
            kChannelEngine, "UI Gamepad DotMultPower %g is out of range [0..%g]; %g is used",
            static_cast<double>(power), static_cast<double>(kMaxGamepadDotMultPower),
            static_cast<double>(used));
        power = used;
    }
    g_gamepadDotMultPower = power;
}

float UIScreen::GetGamepadDotMultPower()
{
    return g_gamepadDotMultPower;
}

// ---- Render side ----

void UIScreen::_BeginHitAreaGathering()
{
    // Only this thread raises the published counter; the taken one is the
    // main side's, and acquiring it makes its copy finished before the table
    // is written again.
    const u32 taken = m_hitAreasTaken.load(std::memory_order_acquire);
    const u32 published = m_hitAreasPublished.load(std::memory_order_relaxed);
    m_gatheringHitAreas = taken == published;
    if (m_gatheringHitAreas)
        m_renderHitAreaCount = 0;
}

void UIScreen::_EndHitAreaGathering()
{
    // Without gathering the main side has not taken the previous set yet: it
    // stays as it is.
    if (!m_gatheringHitAreas)
        return;
    // A frame with room for every area ends the overflow: the next one is
    // logged again.
    if (!m_hitAreasOverflowed)
        m_hitAreaOverflowLogged = false;
    m_hitAreasOverflowed = false;
    m_hitAreasPublished.fetch_add(1, std::memory_order_release);
    m_gatheringHitAreas = false;
}

void UIScreen::_ResetRenderHitAreas()
{
    if (m_gatheringHitAreas)
        m_renderHitAreaCount = 0;
}

void UIScreen::_AddHitArea(const Vector (&corners)[4], i32 elementId, u32 flags)
{
    if (!m_gatheringHitAreas)
        return;
    if (m_renderHitAreaCount >= static_cast<u32>(kMaxHitAreas))
    {
        m_hitAreasOverflowed = true;
        if (!m_hitAreaOverflowLogged)
            GameConsole::PrintErrorMessage(
                kChannelEngine, "Too many UI selection candidates. Certain clicks might be ignored!");
        m_hitAreaOverflowLogged = true;
        return;
    }
    UIHitArea& area = m_renderHitAreas[m_renderHitAreaCount++];
    for (u32 i = 0; i < 4; ++i)
        area.corners[i] = corners[i];
    area.elementId = elementId;
    area.flags = flags;
}

// ---- Main side ----

i32 UIScreen::UpdatePointedElement(const Vector& position)
{
    const u32 published = m_hitAreasPublished.load(std::memory_order_acquire);
    const u32 taken = m_hitAreasTaken.load(std::memory_order_relaxed);
    if (taken != published)
    {
        const u32 count = m_renderHitAreaCount <= static_cast<u32>(kMaxHitAreas)
                              ? m_renderHitAreaCount
                              : static_cast<u32>(kMaxHitAreas);
        std::memcpy(static_cast<void*>(m_gameHitAreas), m_renderHitAreas, count * sizeof(UIHitArea));
        m_gameHitAreaCount = count;
        m_hitAreasTaken.store(taken + 1, std::memory_order_release);
    }
    m_pointedElementId = GetElementAt(position);
    return m_pointedElementId;
}

i32 UIScreen::GetElementAt(const Vector& position, bool* persistentTap, float* distance) const
{
    const Vector point = WindowToDevice(position);
    i32 hitId = 0;
    float hitDistance = kNoHitDistance;
    for (u32 i = 0; i < m_gameHitAreaCount; ++i)
    {
        const UIHitArea& area = m_gameHitAreas[i];
        float first = 0.0f;
        float second = 0.0f;
        const bool firstHit =
            RayHitsTriangle(point, area.corners[0], area.corners[1], area.corners[2], first);
        const bool secondHit =
            !firstHit && RayHitsTriangle(point, area.corners[0], area.corners[2], area.corners[3], second);
        if (!firstHit && !secondHit)
            continue;
        // The last area holding the point lies on top, whatever its depth.
        hitId = area.elementId;
        hitDistance = firstHit ? first : second;
        if (persistentTap)
            *persistentTap = (area.flags & UIFLAG_PERSISTENTTAP) != 0;
    }
    if (distance)
        *distance = hitDistance;
    return hitId;
}

UIElement* UIScreen::GetElementAtScreenPosition(const Vector& position) const
{
    const i32 id = GetElementAt(position);
    return id != 0 ? FindInteractiveById(id) : nullptr;
}

UIElement* UIScreen::FindNearestElement(const Vector& position, float* distance, u32 mask, u32 value) const
{
    const Vector point = WindowToDevice(position);
    i32 best = -1;
    float bestSquared = 0.0f;
    for (u32 i = 0; i < m_gameHitAreaCount; ++i)
    {
        const UIHitArea& area = m_gameHitAreas[i];
        if (!FlagsMatch(area, mask, value))
            continue;
        const Vector offset = AreaCentre(area) - point;
        const float squared = offset.x * offset.x + offset.y * offset.y;
        if (best < 0 || squared < bestSquared)
        {
            best = static_cast<i32>(i);
            bestSquared = squared;
        }
    }
    if (best < 0)
        return nullptr;
    UIElement* element = FindInteractiveById(m_gameHitAreas[best].elementId);
    if (element && distance)
        *distance = std::sqrt(bestSquared) * 0.5f;
    return element;
}

UIElement* UIScreen::FindElementInDirection(const Vector& position, const Vector& direction, float minCosine,
                                            bool requireEnabled, u32 mask, u32 value, bool penalise,
                                            const DynarraySafe<SafePointer<UIElement>>* exclusions) const
{
    const Vector point = WindowToDevice(position);
    UIElement* best = nullptr;
    float bestDistance = kNoHitDistance;
    for (u32 i = 0; i < m_gameHitAreaCount; ++i)
    {
        const UIHitArea& area = m_gameHitAreas[i];
        if (!FlagsMatch(area, mask, value))
            continue;
        UIElement* element = FindInteractiveById(area.elementId);
        if (!element || IsInExclusionList(element, exclusions))
            continue;
        const Vector offset = AreaCentre(area) - point;
        float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        if (length <= kMinDirectionDistance)
            continue;
        const float cosine = Vector::Dot3(offset * (1.0f / length), direction);
        if (penalise)
        {
            const float factor = cosine > 0.0f ? 1.0f / cosine : kBehindPenalty;
            length *= std::pow(factor, g_gamepadDotMultPower);
        }
        if (!(cosine > minCosine) || !(length < bestDistance))
            continue;
        if (requireEnabled && !element->IsEnabled())
            continue;
        best = element;
        bestDistance = length;
    }
    return best;
}

bool UIScreen::GetElementCenter(i32 elementId, Vector& out) const
{
    const i32 index = FindHitAreaByElementId(elementId);
    if (index < 0)
    {
        out = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        return false;
    }
    const Vector centre = AreaCentre(m_gameHitAreas[index]);
    out = Vector(centre.x * 0.5f + 0.5f, 0.5f - centre.y * 0.5f, 0.0f, 1.0f);
    return true;
}

i32 UIScreen::FindHitAreaByElementId(i32 elementId) const
{
    for (u32 i = 0; i < m_gameHitAreaCount; ++i)
    {
        if (m_gameHitAreas[i].elementId == elementId)
            return static_cast<i32>(i);
    }
    return -1;
}

bool UIScreen::HitAreaContainsPoint(i32 index, const Vector& position) const
{
    if (index < 0 || static_cast<u32>(index) >= m_gameHitAreaCount)
        return false;
    const UIHitArea& area = m_gameHitAreas[index];
    const Vector point = WindowToDevice(position);
    float distance = 0.0f;
    return RayHitsTriangle(point, area.corners[0], area.corners[2], area.corners[3], distance) ||
           RayHitsTriangle(point, area.corners[0], area.corners[1], area.corners[2], distance);
}

void UIScreen::CollectElementsWithExtraFlags(u32 bits, Dynarray<UIElement*>& out)
{
    const i32 count = UIElement::GetInteractiveCount();
    for (i32 i = 0; i < count; ++i)
    {
        UIElement* element = UIElement::GetInteractive(i);
        if (element->GetExtraFlags() & bits)
            out.Add(element);
    }
}
