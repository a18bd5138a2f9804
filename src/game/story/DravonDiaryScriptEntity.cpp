// Whose script is running, for the diary entries scripts write about "this
// character".
#include "game/entities/DravonGameEntity.h"
#include "game/story/DravonDiary.h"

DravonGameEntity* DravonDiary::GetCurrentScriptEntity() const
{
    return m_currentScriptEntity.Get();
}

DravonDiary::ScriptEntityScope::ScriptEntityScope(DravonGameEntity* entity)
    : m_previous(GetDravonDiary().m_currentScriptEntity)
{
    GetDravonDiary().m_currentScriptEntity = entity;
}

DravonDiary::ScriptEntityScope::~ScriptEntityScope()
{
    GetDravonDiary().m_currentScriptEntity = m_previous;
}
