#pragma once
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/entries/DravonDiaryEntryTables.h"

// Entries about a character besides the entry's own dweller (the second-name
// kinds: about either, a kid or protector when either is), and about
// characters asking to join.

// A character was killed; the id is the morale-entity name of its record
// (empty without one).
struct DravonDiaryEntryCharacterKilled
    : public RTTIReflected<DravonDiaryEntryCharacterKilled, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryCharacterKilled";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryCharacterKilled>& builder);

    // Adds DRAVON_DIARYFLAG_SCAVENGE.
    explicit DravonDiaryEntryCharacterKilled(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 5; }
    const char* GetEventID() const override;
    bool IsAboutCharacter(const NameString& name) const override;
    bool IsAboutKid() const override;
    bool IsAboutProtector() const override;

    NameString m_characterName;
};

// A character asked to join the shelter: "Accepted" or "Rejected".
struct DravonDiaryEntryCharacterJoinShelter
    : public RTTIReflected<DravonDiaryEntryCharacterJoinShelter, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryCharacterJoinShelter";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryCharacterJoinShelter>& builder);

    explicit DravonDiaryEntryCharacterJoinShelter(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 6; }
    const char* GetEventID() const override { return m_accepted ? "Accepted" : "Rejected"; }

    bool m_accepted = false;
};

// A character entered a trigger area.
struct DravonDiaryEntryCharacterEnterTrigger
    : public RTTIReflected<DravonDiaryEntryCharacterEnterTrigger, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryCharacterEnterTrigger";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryCharacterEnterTrigger>& builder);

    // Adds DRAVON_DIARYFLAG_SCAVENGE.
    explicit DravonDiaryEntryCharacterEnterTrigger(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 7; }
    bool IsAboutCharacter(const NameString& name) const override;
    bool IsAboutKid() const override;
    bool IsAboutProtector() const override;

    NameString m_characterName;
    NameString m_triggerName;
    bool m_isDweller = false;
};

// A character's request was fulfilled.
struct DravonDiaryEntryRequestFulfilled
    : public RTTIReflected<DravonDiaryEntryRequestFulfilled, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryRequestFulfilled";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryRequestFulfilled>& builder);

    explicit DravonDiaryEntryRequestFulfilled(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 8; }
    bool IsAboutCharacter(const NameString& name) const override;
    bool IsAboutKid() const override;
    bool IsAboutProtector() const override;

    NameString m_characterName;
};

// A fight: the dweller's aggression when it began it, else an attack on it;
// the id is the opponent's morale-entity name.
struct DravonDiaryEntryCombat : public RTTIReflected<DravonDiaryEntryCombat, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryCombat";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryCombat>& builder);

    // Adds DRAVON_DIARYFLAG_SCAVENGE.
    explicit DravonDiaryEntryCombat(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return m_dwellerInitiated ? 16u : 15u; }
    const char* GetEventID() const override;
    bool IsAboutCharacter(const NameString& name) const override;
    bool IsAboutKid() const override;
    bool IsAboutProtector() const override;

    bool m_dwellerInitiated = false;
    bool m_closeCombat = false;
    NameString m_opponentName;
};

// A civilian was beaten and robbed: built by the day-begin grouping.
struct DravonDiaryEntryBeatAndItemsStolen
    : public RTTIReflected<DravonDiaryEntryBeatAndItemsStolen, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryBeatAndItemsStolen";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryBeatAndItemsStolen>& builder);

    // Adds DRAVON_DIARYFLAG_SCAVENGE.
    explicit DravonDiaryEntryBeatAndItemsStolen(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 26; }
    bool IsAboutCharacter(const NameString& name) const override;
    bool IsAboutKid() const override;
    bool IsAboutProtector() const override;

    float m_value = 0.0f;
    NameString m_characterName;
};

// A dweller stopped mourning the character OtherName.
struct DravonDiaryEntryEndOfMourning : public RTTIReflected<DravonDiaryEntryEndOfMourning, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryEndOfMourning";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryEndOfMourning>& builder);

    explicit DravonDiaryEntryEndOfMourning(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 39; }
    bool IsAboutCharacter(const NameString& name) const override;
    bool IsAboutKid() const override;
    bool IsAboutProtector() const override;

    // Not saved.
    NameString m_otherName;
};

// Several characters of one morale entity were killed: built by the day-begin
// grouping; few (two or fewer names) or many.
struct DravonDiaryEntryGroupCharacterKilled
    : public RTTIReflected<DravonDiaryEntryGroupCharacterKilled, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryGroupCharacterKilled";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryGroupCharacterKilled>& builder);

    // Adds DRAVON_DIARYFLAG_SCAVENGE.
    explicit DravonDiaryEntryGroupCharacterKilled(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return m_characterNames.Size() <= 2 ? 27u : 28u; }
    const char* GetEventID() const override { return GetDiaryMoraleEntityName(m_moraleEntity); }
    bool IsAboutCharacter(const NameString& name) const override;
    bool IsAboutKid() const override;
    bool IsAboutProtector() const override;

    u32 m_moraleEntity = 0;
    DynarraySafe<NameString> m_characterNames;
};
