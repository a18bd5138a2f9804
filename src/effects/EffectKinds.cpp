#include "effects/EffectKinds.h"

#include "effects/particles/ParticleEntity.h"
#include "effects/particles/ParticleTemplate.h"
#include "effects/sfx/PhysicalEffectEntity.h"
#include "effects/sfx/PhysicalEffectTemplate.h"
#include "effects/sfx/SFXBeamEntity.h"
#include "effects/sfx/SFXBeamTemplate.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/elements/SFXEmbeddedSfxElement.h"
#include "effects/sfx/elements/SFXLightElement.h"
#include "effects/sfx/elements/SFXMeshElement.h"
#include "effects/sfx/elements/SFXParticleElement.h"
#include "effects/sfx/elements/SFXPhysicalEffectElement.h"
#include "effects/sfx/elements/SFXQuadElement.h"
#include "effects/sfx/elements/SFXSoundElement.h"

void LinkEffectKinds()
{
    // A real call into each kind's file brings its type registration in; an
    // unused address can be optimised away with its reference.
    EntityTemplate* none = nullptr;
    (void)ParticleTemplate::Of(none);
    (void)SFXTemplate::Of(none);
    (void)SFXBeamTemplate::Of(none);
    (void)PhysicalEffectTemplate::Of(none);
    // Building a class record registers the class with the class factory.
    static const RTTIClass* const s_classes[] = {
        ParticleSystem::GetStaticRTTIClass(),
        ParticleTemplate::GetStaticRTTIClass(),
        ParticleEntity::GetStaticRTTIClass(),
        SFXElementDefinition::GetStaticRTTIClass(),
        SFXDefinition::GetStaticRTTIClass(),
        SFXTemplate::GetStaticRTTIClass(),
        SFXBeamTemplate::GetStaticRTTIClass(),
        SFXEntity::GetStaticRTTIClass(),
        SFXBeamEntity::GetStaticRTTIClass(),
        PhysicalEffect::GetStaticRTTIClass(),
        PhysicalEffectTemplate::GetStaticRTTIClass(),
        PhysicalEffectEntity::GetStaticRTTIClass(),
        // Effect element kinds.
        SFXEmbeddedSfxElementDefinition::GetStaticRTTIClass(),
        SFXQuadElementDefinition::GetStaticRTTIClass(),
        SFXPointLightElementDefinition::GetStaticRTTIClass(),
        SFXSpotLightElementDefinition::GetStaticRTTIClass(),
        SFXMeshElementDefinition::GetStaticRTTIClass(),
        SFXParticleElementDefinition::GetStaticRTTIClass(),
        SFXPhysicalEffectElementDefinition::GetStaticRTTIClass(),
        SFXSoundElementDefinition::GetStaticRTTIClass(),
    };
    (void)s_classes;
}
