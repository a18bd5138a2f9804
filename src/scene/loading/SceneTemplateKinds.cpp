#include "scene/loading/SceneTemplateKinds.h"

#include "scene/templates/MeshAnimationGraphTemplate.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/TriggerTemplate.h"

void LinkSceneTemplateKinds()
{
    // A real call into each kind's file is what brings its registrations into
    // a program: an unused address can be optimised away with its reference.
    EntityTemplate* none = nullptr;
    (void)TriggerTemplate::Of(none);
    (void)MeshTemplate::Of(none);
    (void)MeshAnimationGraphTemplate::Of(none);
}
