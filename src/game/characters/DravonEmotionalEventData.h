#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/characters/DravonEmotionalEventRecords.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;

// How one kind of diary entry (its event group "GroupID" and event id
// "EventID") moves depression: for the entry's own character (the owner) and
// for everybody else who hears of it, first by psyche, else by the default;
// and what the characters may say about it. Owned by the emotional influence
// configuration, created by class name when its file is read.
class DravonEmotionalEventData : public RTTIReflected<DravonEmotionalEventData, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEmotionalEventData";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static void RegisterRTTI(RTTIClassBuilder<DravonEmotionalEventData>& builder);

    DravonEmotionalEventData() = default;
    DravonEmotionalEventData(const DravonEmotionalEventData&) = delete;
    DravonEmotionalEventData& operator=(const DravonEmotionalEventData&) = delete;

    virtual const char* GetClassName() const { return kRTTIClassName; }
    // Writes "<GroupID> : <EventID>" into `buffer` (at most size - 1
    // characters, always terminated when size > 0); answers the length.
    virtual u32 GetCaption(char* buffer, u32 size) const;

    // After a read: each text list in descending order of Morale, entries of
    // one level keeping their file order.
    void OnPostDeserialize(u32 mode) override;
    // The same sort, for records filled in code.
    void SortTextsByMorale();

    // The "Texts path" of the first owner (or others) text at `moraleLevel`,
    // in the list's order; the empty name when there is none, or when the
    // list's filter leaves out `dweller` (a kid for "Only adults", an adult
    // for "Only kids"). A null dweller passes every filter.
    NameString PickText(bool owner, u32 moraleLevel, const DravonGameEntity* dweller) const;

    NameString m_groupId;
    NameString m_eventId;
    float m_defaultOwnerDepressionModifier = 0.0f;
    float m_defaultOthersDepressionModifier = 0.0f;
    DynarraySafe<DravonPsycheValue> m_ownerDepressionModifier;
    DynarraySafe<DravonPsycheValue> m_othersDepressionModifier;
    // A TextsFilter.
    u32 m_ownerTextsFilter = TEXTS_FILTER_NONE;
    DynarraySafe<DravonEventTextData> m_ownerTexts;
    // A TextsFilter.
    u32 m_othersTextsFilter = TEXTS_FILTER_NONE;
    DynarraySafe<DravonEventTextData> m_othersTexts;
};

// A shelter attack's definition for one range of losses: it applies when the
// attack's loss value lies within [from, to], both ends included. Every
// definition of the group "ShelterAttacked" is of this class.
class DravonEmotionalEventShelterAttackData
    : public RTTIReflected<DravonEmotionalEventShelterAttackData, DravonEmotionalEventData>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEmotionalEventShelterAttackData";
    static constexpr const char* kGroupId = "ShelterAttacked";
    static void RegisterRTTI(RTTIClassBuilder<DravonEmotionalEventShelterAttackData>& builder);

    DravonEmotionalEventShelterAttackData();

    const char* GetClassName() const override { return kRTTIClassName; }
    // "<GroupID> : Loss [<from> - <to>]".
    u32 GetCaption(char* buffer, u32 size) const override;

    // Whether `loss` lies within the range, both ends included.
    bool HoldsLoss(float loss) const { return m_lossFrom <= loss && loss <= m_lossTo; }

    float m_lossFrom = 0.0f;
    float m_lossTo = 0.0f;
};
