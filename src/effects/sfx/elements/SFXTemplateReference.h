#pragma once
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class EntityTemplate;

// The "Template reference" property flag of the elements' GUID properties:
// editors offer a template picker for them.
inline constexpr u32 kSFXTemplateReferenceHint = 0x1000;

// The reference an element holds on the template its GUID names, resolved the
// same way by every template-naming kind: the template is loaded by GUID
// (waiting when asked); the one already held stays held; a different one
// replaces it only when its template type is `typeId` or derives from it,
// otherwise `wrongTypeFormat` (one %s: the template's name) is logged on the
// engine channel and the element holds nothing. An empty or unknown GUID
// leaves nothing held. Main thread.
class SFXTemplateReference
{
public:
    SFXTemplateReference() = default;
    ~SFXTemplateReference() { Release(); }
    SFXTemplateReference(const SFXTemplateReference&) = delete;
    SFXTemplateReference& operator=(const SFXTemplateReference&) = delete;

    // The held template afterwards; null for none.
    EntityTemplate* Resolve(const SimpleGUID& guid, bool blocking, u32 typeId, const char* wrongTypeFormat);
    // Drops the held reference.
    void Release();
    // ORs `flags` into the held template (its resource-flag hook); nothing
    // when none is held.
    void AddResourceFlags(u32 flags) const;
    EntityTemplate* Get() const { return m_held; }

private:
    EntityTemplate* m_held = nullptr;
};
