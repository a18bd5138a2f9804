#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "scene/entities/Entity.h"

class UIElement;

// A UI element tree shown in the world (kind ENTITY_INGAMEUI), made from an
// InGameUITemplate. The entity holds its widget weakly with two placement
// values; drawing the widget belongs to the UI, so the entity has no
// rendering context of its own yet. Main thread only.
class InGameUIEntity : public RTTIReflected<InGameUIEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "InGameUIEntity";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<InGameUIEntity>& builder);

    InGameUIEntity() = default;
    ~InGameUIEntity() override = default;
    InGameUIEntity(const InGameUIEntity&) = delete;
    InGameUIEntity& operator=(const InGameUIEntity&) = delete;

    // Shows `element` (may be null) in place of the current widget, which is
    // released (and its script value with it): the rendering context is
    // dropped first and made again afterwards. Nothing when `element` is the
    // current widget.
    void SetUIElement(UIElement* element, i32 edgeX, i32 edgeY);
    UIElement* GetUIElement() const { return m_element.Get(); }
    i32 GetEdgeX() const { return m_edgeX; }
    i32 GetEdgeY() const { return m_edgeY; }

private:
    SafePointer<UIElement> m_element;
    i32 m_edgeX = 0;
    i32 m_edgeY = 0;
};
