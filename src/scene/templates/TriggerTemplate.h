#pragma once
#include "core/math/Vector.h"
#include "resources/templates/EntityTemplate.h"

// Values of "Trigger shape". In its local space a box trigger is its entity's
// local bounds and a sphere trigger the unit sphere.
enum TriggerShape : u32
{
    kTriggerShapeBox = 0,
    kTriggerShapeSphere = 1,
};

// Values of "Trigger mode": the rule by which an entity counts as inside.
enum TriggerMode : u32
{
    kTriggerModePositionInside = 0,
    kTriggerModeWholeEntityInside = 1,
    kTriggerModeJustTouch = 2,
    kTriggerModePositionWithRadius = 3,
};

// The template of trigger volumes (kind ENTITY_TRIGGER): the shape, the
// inside rule and a scale that the entity applies to its local bounds when it
// is initialised. Values outside the named shapes and modes load as they are
// and contain nothing. Green wireframe by default.
class TriggerTemplate : public RTTIReflected<TriggerTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "TriggerTemplate";
    static void RegisterRTTI(RTTIClassBuilder<TriggerTemplate>& builder);

    TriggerTemplate();
    ~TriggerTemplate() override = default;
    TriggerTemplate(const TriggerTemplate&) = delete;
    TriggerTemplate& operator=(const TriggerTemplate&) = delete;

    const char* GetTemplateClassName() const override { return "TriggerTemplate"; }
    // A new TriggerEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "TriggerEntity"; }
    // The volume under "Scale" x `matrix`: a debug box of the static bounds
    // or the unit sphere, white with flag 0x2, else the wireframe colour; the
    // colour argument is not used. Always true.
    bool DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                   void* extra) override;
    // DrawDebug with the wireframe colour.
    bool DrawDebugSimple(const Matrix& matrix, u32 flags) override;

    // The trigger template behind `entityTemplate`; null when it is none.
    static const TriggerTemplate* Of(const EntityTemplate* entityTemplate);

    u32 GetShape() const { return m_shape; }
    u32 GetMode() const { return m_mode; }
    const Vector& GetScale() const { return m_scale; }

private:
    u32 m_shape = kTriggerShapeBox;
    u32 m_mode = kTriggerModePositionInside;
    Vector m_scale{1.0f, 1.0f, 1.0f, 1.0f};
};
