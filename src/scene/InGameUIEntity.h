#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "scene/entities/Entity.h"

class UIElement;

// A UI element tree shown in the world (kind ENTITY_INGAMEUI), made from an
// InGameUITemplate: its rendering context maps the template's canvas ("Size"
// in UI units) onto the entity's local square, so that a label or a panel
// moves, turns and scales with the entity. Main thread only.
//
// The entity owns its tree from SetUIElement on: replacing it or destroying
// the entity releases it. The context holds the tree by a plain pointer for
// the render thread; it is always dropped before the tree is released, and a
// tree released behind the entity's back (a script, a queued delete) makes
// the entity drop the context before the next draw (CheckRenderingContext).
class InGameUIEntity : public RTTIReflected<InGameUIEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "InGameUIEntity";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<InGameUIEntity>& builder);

    // Render-state bit (the enforced rendering flags) set while the entity
    // has a context that draws UI.
    static constexpr u32 kRenderStateDrawsUI = 0x20;

    InGameUIEntity() = default;
    // Drops the context, then releases a live tree.
    ~InGameUIEntity() override;
    InGameUIEntity(const InGameUIEntity&) = delete;
    InGameUIEntity& operator=(const InGameUIEntity&) = delete;

    // Shows `element` (may be null) with the canvas edge offsets `edgeX`,
    // `edgeY` (UI units; where window-aligned elements place the canvas
    // edges). Nothing when both the element and the edges are unchanged.
    // Otherwise the context is dropped, a different previous tree is released
    // (and its script value with it), and the context is made again. An
    // element already released counts as null: its destruction is on its
    // way to the render thread.
    void SetUIElement(UIElement* element, float edgeX, float edgeY);
    UIElement* GetUIElement() const;
    float GetEdgeX() const { return m_edgeX; }
    float GetEdgeY() const { return m_edgeY; }

    // Null without a live element (render-state bit clear); otherwise the
    // in-world context on the template's canvas size (bit set).
    EntityRenderingContext* CreateRenderingContext() override;
    // Drops the context once the tree it draws has been released.
    void CheckRenderingContext() override;

private:
    // A new context (or none) for the current element and edges.
    void RebuildRenderingContext();

    SafePointer<UIElement> m_element;
    float m_edgeX = 0.0f;
    float m_edgeY = 0.0f;
};
