// UI elements that follow world objects: one record per followed element,
// moved once per drawn frame to its object's projected position.
#include "ui/UIScreen.h"
#include "ui/UITrackedEntity.h"

namespace
{
// The followed object while it lives; the record holds only its root.
UITrackedEntity* TrackedEntityOf(const EntityTrackingRecord& record)
{
    return dynamic_cast<UITrackedEntity*>(record.entity.Get());
}

// Shows or hides an element that follows its object's visibility, at once
// and whatever its own bit says.
void SetTrackedElementVisible(UIElement* element, bool visible)
{
    element->SetVisible(visible, true, true);
}
} // namespace

void UIScreen::EnableEntityTracking(UIElement* element, UITrackedEntity* entity, i32 flags,
                                    const Vector& offset, float scale)
{
    SafePointerRoot* root = dynamic_cast<SafePointerRoot*>(entity);
    if (!root)
        return;
    // An older record of the element goes at the next update, without
    // touching the element.
    for (EntityTrackingRecord& record : m_trackingRecords)
    {
        if (record.element.Get() == element)
            record.element = nullptr;
    }
    EntityTrackingRecord record;
    record.element = element;
    record.entity = root;
    record.offset = offset;
    record.lastPosition = entity->GetTrackingWorldPosition();
    record.flags = flags;
    record.hiddenByEntity = false;
    record.scale = scale;
    // The list grows by one slot when full: a screen tracks few elements.
    if (m_trackingRecords.Size() == m_trackingRecords.MaxSize)
        m_trackingRecords.SetCapacity(m_trackingRecords.Size() + 1);
    m_trackingRecords.Add(record);
}

void UIScreen::DisableEntityTracking(UIElement* element)
{
    // Only the link to the element goes; the record, and its hold on the
    // object, last until the next update.
    for (EntityTrackingRecord& record : m_trackingRecords)
    {
        if (record.element.Get() == element)
            record.element = nullptr;
    }
}

void UIScreen::GetEntityTrackingOffset(UIElement* element, Vector& out) const
{
    for (const EntityTrackingRecord& record : m_trackingRecords)
    {
        if (record.element.Get() == element)
            out = record.offset;
    }
}

void UIScreen::UpdateEntityTracking(const Matrix& view, const Matrix& projection)
{
    Matrix viewProjection;
    viewProjection.Mul(projection, view);
    const float perspectiveScale = viewProjection[0].XYZ0().Length3();

    for (i32 i = 0; i < m_trackingRecords.Size();)
    {
        EntityTrackingRecord& record = m_trackingRecords[i];
        UIElement* element = record.element.Get();
        if (!element || element->IsReleased())
        {
            m_trackingRecords.RemoveAt(i);
            continue;
        }
        UITrackedEntity* entity = TrackedEntityOf(record);
        Vector projected;
        bool keep = true;
        if ((record.flags & kTrackHealthBarMode) != 0)
        {
            if (!entity)
            {
                m_trackingRecords.RemoveAt(i);
                element->Release();
                continue;
            }
            // The top of the object, offset in view space.
            projected = Vector(0.0f, entity->GetTrackingLocalTop(), 0.0f, 1.0f);
            projected.Transform(entity->GetTrackingWorldMatrix());
            projected.Transform(view);
            projected = Vector(projected.x + record.offset.x, projected.y + record.offset.y,
                               projected.z + record.offset.z, 1.0f);
            projected.Transform(projection);
        }
        else
        {
            if (entity)
                record.lastPosition = entity->GetTrackingWorldPosition();
            else
                keep = (record.flags & kTrackSurviveEntityDeath) != 0;
            projected =
                Vector(record.lastPosition.x + record.offset.x, record.lastPosition.y + record.offset.y,
                       record.lastPosition.z + record.offset.z, 1.0f);
            projected.Transform(viewProjection);
        }

        if ((record.flags & kTrackHideWithEntity) != 0 && entity)
        {
            const bool hidden = entity->IsHiddenForTracking();
            if (hidden != record.hiddenByEntity)
            {
                record.hiddenByEntity = hidden;
                SetTrackedElementVisible(element, !hidden);
            }
        }

        element->SetTrackedPosition(projected, perspectiveScale * record.scale,
                                    static_cast<u32>(record.flags));
        if (!keep)
        {
            m_trackingRecords.RemoveAt(i);
            element->Release();
            continue;
        }
        ++i;
    }
}
