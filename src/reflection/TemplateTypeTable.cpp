#include "reflection/TemplateTypeTable.h"

#include <cstring>

#include "core/memory/Memory.h"

void RegisterTemplateType(u32 typeId, u32 parentTypeId, const char* className)
{
    TemplateTypeEntry* table = GetTemplateTypeTable();
    if (typeId >= kTemplateTypeCount)
        return;
    TemplateTypeEntry& entry = table[typeId];
    entry.m_parent = parentTypeId;
    // Registering a kind again under the name it has keeps the copy it has:
    // readers may hold that text for the whole run. A new name gets a new
    // copy; the old one stays allocated for the same reason.
    if (entry.m_className && className && std::strcmp(entry.m_className, className) == 0)
        return;
    entry.m_className = MemCopyText(className);
}
