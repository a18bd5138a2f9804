#pragma once
#include "effects/particles/ParticleSystem.h"
#include "resources/templates/EntityTemplate.h"

// The template of particle emitters (kind ENTITY_PARTICLE): one embedded
// particle system definition, whose resources it loads with itself and
// reloads after every edit, and whether its entities' systems run while
// off screen. A template view shows the system running at the view's
// matrix. Green wireframe by default. Main thread.
class ParticleTemplate : public RTTIReflected<ParticleTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "ParticleTemplate";
    static void RegisterRTTI(RTTIClassBuilder<ParticleTemplate>& builder);

    ParticleTemplate();
    ~ParticleTemplate() override = default;
    ParticleTemplate(const ParticleTemplate&) = delete;
    ParticleTemplate& operator=(const ParticleTemplate&) = delete;

    // The particle template behind `entityTemplate`; null when it is none.
    static ParticleTemplate* Of(EntityTemplate* entityTemplate);
    static const ParticleTemplate* Of(const EntityTemplate* entityTemplate);

    // The definition's resources are rebuilt (finished loads) before live
    // entities hear of the edit, so their new systems see the new build.
    void OnPropertyChanged(const char* propertyName) override;
    const char* GetTemplateClassName() const override { return "ParticleTemplate"; }
    bool IsParticleKind() const override { return true; }
    // A new ParticleEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "ParticleEntity"; }
    // A particle context with a running system at the identity matrix.
    EntityRenderingContext* CreateViewContext() override;
    void ReleaseViewContext(EntityRenderingContext* context) override;
    // With a context: its new matrix (unit box) and one drawing of it in
    // `color`; then the template's debug shape.
    void DrawViewContext(const Matrix& matrix, const HDRColor& color,
                         EntityRenderingContext* context) override;
    bool AllowsReadAhead() const override { return false; }
    // The base load, then the definition's resources queued on the worker.
    bool _Load() override;
    void OnManagerShutdown(i32 index) override;

    ParticleSystem& GetParticleSystem() { return m_particleSystem; }
    const ParticleSystem& GetParticleSystem() const { return m_particleSystem; }
    bool IsOffscreenProcessing() const { return m_offscreenProcessing; }
    void SetOffscreenProcessing(bool on) { m_offscreenProcessing = on; }

private:
    ParticleSystem m_particleSystem;
    bool m_offscreenProcessing = false;
};
