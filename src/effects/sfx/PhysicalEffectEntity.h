#pragma once
#include "scene/entities/Entity.h"

class PhysicalEffectRenderingContext;

// A physical effect placed in a scene (kind ENTITY_PHYSICALEFFECT), shown
// through its rendering context. In the editor it runs nothing; in game it
// starts at its in-game initialisation (a new, started context), and a
// refresh of its rendering state stops it again until the next one. Its
// local box is the unit box; the renderer reports the real bounds after
// each draw. Main thread only.
class PhysicalEffectEntity : public RTTIReflected<PhysicalEffectEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "PhysicalEffectEntity";
    static void RegisterRTTI(RTTIClassBuilder<PhysicalEffectEntity>& builder) { (void)builder; }

    PhysicalEffectEntity();
    ~PhysicalEffectEntity() override = default;
    PhysicalEffectEntity(const PhysicalEffectEntity&) = delete;
    PhysicalEffectEntity& operator=(const PhysicalEffectEntity&) = delete;

    // The physical effect entity `entity` is; null when it is none.
    static PhysicalEffectEntity* From(Entity* entity);

    const BoundingBox4& GetLocalBounds() const override;
    // The base, then started and a new, filled context.
    void InitInGame() override;
    // Not started any more; 0xE0 joins the enforced rendering flags.
    void RefreshRenderingState() override;
    void DrawDebugShape(const BoundingBox4& box, const Vector& colour) const override
    {
        (void)box;
        (void)colour;
    }
    // A context told whether the entity is started; a started one is told
    // to start the effect.
    EntityRenderingContext* CreateRenderingContext() override;

    bool IsStarted() const { return m_started; }
    PhysicalEffectRenderingContext* GetEffectContext() const;

private:
    bool m_started = false;
};
