#pragma once
#include "effects/sfx/PhysicalEffect.h"
#include "resources/templates/EntityTemplate.h"

// The template of physical effects (kind ENTITY_PHYSICALEFFECT): one
// embedded physical effect definition. The templates it names load with it
// (the mesh waited for, the particle effect only requested) and receive its
// resource flags. Red wireframe by default. Main thread.
class PhysicalEffectTemplate : public RTTIReflected<PhysicalEffectTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "PhysicalEffectTemplate";
    static void RegisterRTTI(RTTIClassBuilder<PhysicalEffectTemplate>& builder);

    PhysicalEffectTemplate();
    ~PhysicalEffectTemplate() override = default;
    PhysicalEffectTemplate(const PhysicalEffectTemplate&) = delete;
    PhysicalEffectTemplate& operator=(const PhysicalEffectTemplate&) = delete;

    // The physical effect template behind `entityTemplate`; null when it is
    // none.
    static PhysicalEffectTemplate* Of(EntityTemplate* entityTemplate);
    static const PhysicalEffectTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "PhysicalEffectTemplate"; }
    // A new PhysicalEffectEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "PhysicalEffectEntity"; }
    // Loads the named mesh template and waits; only requests the named
    // particle template. Empty paths load nothing.
    void RequestDependencies() override;
    // The base, then the same flags for each named template (loaded first).
    void SetResourceFlags(u32 flags) override;
    // The static box at `matrix`: white with draw flag 0x2, else the
    // wireframe colour; the colour argument is not used. Always true.
    bool DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                   void* extra) override;
    bool DrawDebugSimple(const Matrix& matrix, u32 flags) override;
    bool AllowsReadAhead() const override { return false; }

    PhysicalEffect& GetDefinition() { return m_definition; }
    const PhysicalEffect& GetDefinition() const { return m_definition; }

private:
    PhysicalEffect m_definition;
};
