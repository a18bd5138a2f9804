#pragma once
#include "game/config/DravonMainParams.h"

// Adds the main parameters' keys to a class record of one class version:
// the keys that version's files hold, in file order, and the editor's group
// markers (not serialised). Used by DravonMainParams::RegisterKeys only; one
// file per run of groups registers its keys through it.
class MainParamsKeyList
{
public:
    MainParamsKeyList(RTTIClassBuilder<DravonMainParams>& builder, u32 classVersion)
        : m_builder(builder), m_classVersion(classVersion)
    {
    }

    // A key present from class version `sinceVersion` (0: every version).
    template <class M>
    void Key(const char* key, M DravonMainParams::*member, u32 sinceVersion = 0,
             const char* helpText = nullptr)
    {
        if (sinceVersion > m_classVersion)
        {
            return;
        }
        RTTIPropertyHandle handle = m_builder.Add(key, member, 0, helpText);
        if (sinceVersion != 0)
        {
            handle.SinceVersion(sinceVersion);
        }
    }
    void Group(const char* name) { m_builder.AddGroup(name, 0); }

private:
    RTTIClassBuilder<DravonMainParams>& m_builder;
    u32 m_classVersion;
};

// The key runs in file order.
void AddMainParamsShelterKeys(MainParamsKeyList& keys);
void AddMainParamsClockCameraKeys(MainParamsKeyList& keys);
void AddMainParamsCombatKeys(MainParamsKeyList& keys);
void AddMainParamsVisionKeys(MainParamsKeyList& keys);
void AddMainParamsMovementKeys(MainParamsKeyList& keys);
void AddMainParamsDebugGamepadKeys(MainParamsKeyList& keys);
void AddMainParamsAnimationKeys(MainParamsKeyList& keys);
