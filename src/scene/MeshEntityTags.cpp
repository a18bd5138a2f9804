/*
 * Maintains the entity's tag list, which can be edited singly, reset to the template's base tags,
 * or merged with and reduced by another entity's list.
 */
#include "scene/MeshEntity.h"
#include "scene/templates/MeshTemplate.h"

// Animation tags: the names that pick animation overlays and sound entry
// variants. Tags are interned names, so equality is identity.

void MeshEntity::AddAnimationTag(const NameString& tag)
{
    if (!tag.IsEmpty() && m_animationTags.Find(tag) < 0)
        m_animationTags.Add(tag);
}

void MeshEntity::RemoveAnimationTag(const NameString& tag)
{
    if (!tag.IsEmpty())
        m_animationTags.RemoveAll(tag);
}

void MeshEntity::ResetAnimationTags()
{
    m_animationTags.SetSize(0);
    if (const MeshTemplate* meshTemplate = GetMeshTemplate())
    {
        // Base tags are added as listed, without the duplicate test of AddAnimationTag.
        for (const NameString& tag : meshTemplate->GetBaseAnimationTags())
            m_animationTags.Add(tag);
    }
}

void MeshEntity::AddAnimationTagsFrom(const MeshEntity* other, bool skipDuplicates)
{
    // Adding to the list while iterating over it could invalidate the loop, so the entity itself
    // is refused as a source.
    if (other == nullptr || other == this)
        return;
    for (const NameString& tag : other->m_animationTags)
    {
        // Adding B, C to A, B gives A, B, C when duplicates are skipped, otherwise A, B, B, C.
        if (!skipDuplicates || m_animationTags.Find(tag) < 0)
            m_animationTags.Add(tag);
    }
}

void MeshEntity::RemoveAnimationTagsFrom(const MeshEntity* other)
{
    if (other == nullptr)
        return;
    if (other == this)
    {
        m_animationTags.SetSize(0);
        return;
    }
    for (const NameString& tag : other->m_animationTags)
        RemoveAnimationTag(tag);
}

bool MeshEntity::HasAnimationTag(const NameString& tag) const
{
    return !tag.IsEmpty() && m_animationTags.Find(tag) >= 0;
}
