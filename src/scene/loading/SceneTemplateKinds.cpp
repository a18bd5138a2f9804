#include "scene/loading/SceneTemplateKinds.h"

#include "scene/InGameUIEntity.h"
#include "scene/UIRecipeEntity.h"
#include "scene/templates/AmbientSoundTemplate.h"
#include "scene/templates/ColorEnvelopeTemplate.h"
#include "scene/templates/CompoundTemplate.h"
#include "scene/templates/FlagTemplate.h"
#include "scene/templates/GraphTemplate.h"
#include "scene/templates/InGameUITemplate.h"
#include "scene/templates/LightTemplate.h"
#include "scene/templates/MeshAnimationGraphTemplate.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/SceneParametersTemplate.h"
#include "scene/templates/TriggerTemplate.h"
#include "scene/templates/VectorEnvelopeTemplate.h"
#include "ui/recipes/UIRecipeTemplate.h"

void LinkSceneTemplateKinds()
{
    // A real call into each kind's file is what brings its registrations into
    // a program: an unused address can be optimised away with its reference.
    EntityTemplate* none = nullptr;
    (void)TriggerTemplate::Of(none);
    (void)MeshTemplate::Of(none);
    (void)MeshAnimationGraphTemplate::Of(none);
    (void)FlagTemplate::Of(none);
    (void)GraphTemplate::Of(none);
    (void)CompoundTemplate::Of(none);
    (void)AmbientSoundTemplate::Of(none);
    (void)SceneParametersTemplate::Of(none);
    (void)LightTemplate::Of(none);
    (void)InGameUITemplate::Of(none);
    (void)ColorEnvelopeTemplate::Of(none);
    (void)VectorEnvelopeTemplate::Of(none);
    // The UI library's kind: recipe templates.
    (void)UIRecipeTemplate::Of(none);
    // The UI's entity classes, which their templates make by class name:
    // building a class record registers the class with the class factory.
    static const RTTIClass* const s_entityClasses[] = {
        InGameUIEntity::GetStaticRTTIClass(),
        UIRecipeEntity::GetStaticRTTIClass(),
    };
    (void)s_entityClasses;
}
