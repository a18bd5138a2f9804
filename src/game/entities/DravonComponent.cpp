/*
 * Runs a component's life on its host: construction picks the class row and the answered name,
 * attaching subscribes the listed events, detaching undoes this, and Release ends it. The row
 * steers the answers on name, script and saved state, and a null row means no script and no saved
 * state. Both script hooks run while the subscriptions and the host pointer are in place.
 */
#include "game/entities/DravonComponent.h"

#include "game/entities/DravonComponentClassTable.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonComponentHost.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"

static const RTTIRegistration<DravonComponent> s_componentRegistration;

DravonComponent::DravonComponent(const char* className, DravonComponentConfig* config)
    : m_config(config), m_classRow(FindComponentClassRow(className))
{
    // For example, "DravonCombatComponent" has a row that answers the base name, while
    // "DravonLootComponent" keeps its own; a null name gives the base name too.
    const bool ownName = className != nullptr && (m_classRow == nullptr || !m_classRow->AnswersBaseClassName);
    m_className.Set(ownName ? className : kRTTIClassName);
}

DravonComponent::~DravonComponent() = default;

void DravonComponent::Release()
{
    // Comes before the delete because the script side is handed this pointer.
    if (ScriptCallInterface* calls = ScriptCallInterface::GetInstalled())
        calls->ReleaseObject(this);
    delete this;
}

const char* DravonComponent::GetLuaClassName() const
{
    if (m_config != nullptr && !m_config->GetLuaClassName().IsEmpty())
        return m_config->GetLuaClassName().c_str();
    return GetDefaultLuaClassName();
}

bool DravonComponent::HasSavedState() const
{
    return m_classRow != nullptr && m_classRow->HasSavedState;
}

void DravonComponent::OnAddToHost(DravonComponentHost& host)
{
    for (const i32 eventId : m_eventIds)
        host.AddListener(eventId, this);
    // Set before the hook so that GetHost answers during the script call.
    m_host = &host;
    if (UsesScript())
        CallScriptHook("OnAddToHost");
}

void DravonComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    if (UsesScript())
        CallScriptHook("OnRemoveFromHost");
    for (const i32 eventId : m_eventIds)
        host.RemoveListener(eventId, this);
    m_host = nullptr;
}

void DravonComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                      void* result)
{
    (void)host;
    (void)eventId;
    (void)payload;
    (void)result;
}

const char* DravonComponent::GetDefaultLuaClassName() const
{
    return GetClassName().c_str();
}

const NameString& DravonComponent::GetClassName() const
{
    return m_className;
}

bool DravonComponent::UsesScript() const
{
    return m_classRow != nullptr && m_classRow->UsesScript;
}

void DravonComponent::SubscribeTo(i32 eventId)
{
    // Only records the id; the host learns of it at the next OnAddToHost.
    m_eventIds.Add(eventId);
}

void DravonComponent::CallScriptHook(const char* method)
{
    // The script host logs a missing class or method and makes no call.
    g_luaWrapper.CallClassMethod(0, 0, this, GetLuaClassName(), method);
}
