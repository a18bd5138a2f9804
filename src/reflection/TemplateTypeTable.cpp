#include "reflection/TemplateTypeTable.h"

#include "core/memory/Memory.h"

void RegisterTemplateType(u32 typeId, u32 parentTypeId, const char* className)
{
    TemplateTypeEntry* table = GetTemplateTypeTable();
    if (typeId >= kTemplateTypeCount)
        return;
    table[typeId].m_parent = parentTypeId;
    table[typeId].m_className = MemCopyText(className);
}
