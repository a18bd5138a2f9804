#include "scene/loading/SceneTemplateKinds.h"

#include "scene/templates/MeshTemplate.h"
#include "scene/templates/TriggerTemplate.h"

void LinkSceneTemplateKinds()
{
    // The reference is what matters: it brings each kind's registration in.
    static const TriggerTemplate* (*const s_trigger)(const EntityTemplate*) = &TriggerTemplate::Of;
    (void)s_trigger;
    static const MeshTemplate* (*const s_mesh)(const EntityTemplate*) = &MeshTemplate::Of;
    (void)s_mesh;
}
