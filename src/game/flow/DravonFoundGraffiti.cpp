#include "game/flow/DravonFoundGraffiti.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonFoundGraffiti g_foundGraffiti;
} // namespace

DravonFoundGraffiti& GetDravonFoundGraffiti()
{
    return g_foundGraffiti;
}

bool DravonFoundGraffiti::Add(const NameString& name)
{
    RecordGameSystemCall("DravonFoundGraffiti::Add");
    for (i32 i = 0; i < m_names.Size(); ++i)
    {
        if (m_names[i] == name)
            return false;
    }
    m_names.Add(name);
    return true;
}

void DravonFoundGraffiti::Store()
{
    RecordGameSystemCall("DravonFoundGraffiti::Store");
    ++m_storeCount;
}
