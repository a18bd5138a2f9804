#pragma once
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonLocationStateInfo;

// A small object attached to a scavenging location's state that watches what
// happens there. The base watches nothing; the location system calls the
// hooks. A module belongs to the location state that holds it.
class DravonQuestModule : public RTTIReflected<DravonQuestModule, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonQuestModule";
    static void RegisterRTTI(RTTIClassBuilder<DravonQuestModule>& builder) { (void)builder; }

    // A new module of the kind named `className`, owned by the caller: a
    // DravonQuestModuleThief for "DravonQuestModuleThief" (exact name), null
    // for any other name, the base's own included.
    static DravonQuestModule* Create(const char* className);

    virtual const char* GetClassName() const { return kRTTIClassName; }
    // Called when the location's state is saved on leaving.
    virtual void OnLocationSaved() {}
    // The same answer as GetClassName.
    virtual const char* GetModuleClassName() const { return GetClassName(); }
    virtual void OnContainerOpened(DravonGameEntity* container) { (void)container; }
    // Leaves `itemsTaken` as it is.
    virtual void OnContainerClosed(DravonGameEntity* container, bool& itemsTaken)
    {
        (void)container;
        (void)itemsTaken;
    }

    // The location state that holds the module (not owned); null until it is
    // attached.
    DravonLocationStateInfo* GetOwner() const { return m_owner; }
    void SetOwner(DravonLocationStateInfo* owner) { m_owner = owner; }

private:
    DravonLocationStateInfo* m_owner = nullptr;
};

// Watches chosen items in a location's containers and adds up what the
// scavenger takes. Its keys and watching come with the location system.
class DravonQuestModuleThief : public RTTIReflected<DravonQuestModuleThief, DravonQuestModule>
{
public:
    static constexpr const char* kRTTIClassName = "DravonQuestModuleThief";
    static void RegisterRTTI(RTTIClassBuilder<DravonQuestModuleThief>& builder) { (void)builder; }

    const char* GetClassName() const override { return kRTTIClassName; }
};
