#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/shelter/DravonScene.h"

void DravonScene::CopyPreservedAIValues(DynarraySafe<DravonPreservedAIValueEntry>& out) const
{
    out.Clear();
    for (const DravonSceneVariable& variable : m_variables)
    {
        DravonPreservedAIValueEntry entry;
        entry.m_name = variable.name;
        entry.m_value = variable.value;
        out.Add(entry);
    }
}

void DravonScene::RestorePreservedAIValues(const DynarraySafe<DravonPreservedAIValueEntry>& values)
{
    for (const DravonPreservedAIValueEntry& entry : values)
    {
        // A new variable becomes an empty text first; one of another type
        // is reported by the accessor and left alone.
        if (DravonBlackboardText* text = GetTextVariable(m_blackboard, entry.m_name.c_str()))
            text->SetName(entry.m_value);
        SetSceneVariable(entry.m_name, entry.m_value);
    }
}
