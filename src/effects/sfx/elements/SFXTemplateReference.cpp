/*
 * Keeps at most one counted reference on a template and replaces it when the GUID resolves to
 * another one, with every path giving back the references it doesn't keep.
 */
#include "effects/sfx/elements/SFXTemplateReference.h"

#include "core/log/GameConsole.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateManager.h"

EntityTemplate* SFXTemplateReference::Resolve(const SimpleGUID& guid, bool blocking, u32 typeId,
                                              const char* wrongTypeFormat)
{
    EntityTemplate* loaded =
        guid.IsNull() ? nullptr : GetTemplateManager().LoadTemplateByGUID(guid, !blocking);
    if (loaded != nullptr && loaded == m_held)
    {
        // The load handed out one more reference on the template already held.
        loaded->Release();
        return m_held;
    }
    // Dropped before the checks below, so a failed load or a wrong type leaves nothing held
    // instead of the earlier template.
    Release();
    if (loaded == nullptr)
        return nullptr;
    if (!IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), loaded->GetTypeId(), typeId))
    {
        // The name is read and printed before the release, which may end the template's life.
        const char* name = loaded->GetName();
        GameConsole::PrintErrorMessage(kChannelEngine, wrongTypeFormat, name != nullptr ? name : "");
        loaded->Release();
        return nullptr;
    }
    m_held = loaded;
    return m_held;
}

void SFXTemplateReference::AddResourceFlags(u32 flags) const
{
    if (m_held != nullptr)
        m_held->SetResourceFlags(flags);
}

void SFXTemplateReference::Release()
{
    if (m_held == nullptr)
        return;
    m_held->Release();
    // Cleared so that a second Release, such as the destructor's, does nothing.
    m_held = nullptr;
}
