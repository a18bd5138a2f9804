/*
 * Hands an already built animation to the active hierarchy instance, keyed by tree node name and
 * scaled by the template. On false nothing was attached and the animation still belongs to the
 * caller; _StartAnimation deletes it in that case.
 */
#include "core/log/GameConsole.h"
#include "scene/MeshEntity.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/templates/MeshTemplate.h"

bool MeshEntity::AttachAnimation(const char* treeNode, BaseAnimation* animation)
{
    // Without a skeleton there is nothing to attach to; scripts start
    // animations on skeleton-less meshes routinely, so this stays silent.
    const MeshHierarchy* hierarchy = GetHierarchy();
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    if (animation == nullptr || m_activeInstance == nullptr || hierarchy == nullptr ||
        meshTemplate == nullptr)
        return false;
    const char* nodeName = treeNode != nullptr ? treeNode : "";
    if (m_activeInstance->StartAnimation(*hierarchy, NameString(nodeName), animation,
                                         meshTemplate->GetAnimationScale(),
                                         meshTemplate->GetHierarchyTranslationScale()))
        return true;
    // The node is looked up only after a failed start, so the message appears just when the node
    // is really absent. A start refused for another reason returns false without a line from here.
    if (hierarchy->FindTreeNode(NameString(nodeName)) < 0)
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Cannot start animation because the node %s cannot be found", nodeName);
    return false;
}
