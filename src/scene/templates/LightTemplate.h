#pragma once
#include "resources/templates/EntityTemplate.h"

// Values of "Light type".
enum LightType : u32
{
    kLightTypePoint = 0,
    kLightTypeSpot = 1,
    kLightTypeTube = 2,
    kLightTypeDirectionalAmbient = 3,
};

// The template of light entities (kind ENTITY_LIGHT): only the light's shape.
// Its colours and reach are the entity's own properties. Green wireframe by
// default. Main thread.
class LightTemplate : public RTTIReflected<LightTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "LightTemplate";
    static void RegisterRTTI(RTTIClassBuilder<LightTemplate>& builder);

    LightTemplate();
    ~LightTemplate() override = default;
    LightTemplate(const LightTemplate&) = delete;
    LightTemplate& operator=(const LightTemplate&) = delete;

    // The light template behind `entityTemplate`; null when it is none.
    static LightTemplate* Of(EntityTemplate* entityTemplate);
    static const LightTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "LightTemplate"; }
    // A new LightEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "LightEntity"; }
    // The gizmo of the light type at `matrix`, white when `flags` has 0x2
    // (selected), else the wireframe colour; the colour argument is not
    // used. False (nothing drawn) for a type outside 0 to 3.
    bool DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                   void* extra) override;
    bool DrawDebugSimple(const Matrix& matrix, u32 flags) override;

    u32 GetLightType() const { return m_lightType; }
    void SetLightType(u32 type) { m_lightType = type; }

private:
    u32 m_lightType = kLightTypePoint;
};
