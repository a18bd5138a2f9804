#pragma once
#include "effects/sfx/SFXTemplate.h"

// The template of effect beams (kind ENTITY_SFXBEAM): an effect template
// whose entities stretch the effect between a source and a target point.
// It adds nothing to the data: it serialises exactly as an effect template.
class SFXBeamTemplate : public RTTIReflected<SFXBeamTemplate, SFXTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "SFXBeamTemplate";
    static void RegisterRTTI(RTTIClassBuilder<SFXBeamTemplate>& builder) { (void)builder; }

    SFXBeamTemplate();

    // The beam template behind `entityTemplate`; null when it is none.
    static SFXBeamTemplate* Of(EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "SFXBeamTemplate"; }
    // A new SFXBeamEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "SFXBeamEntity"; }
};
