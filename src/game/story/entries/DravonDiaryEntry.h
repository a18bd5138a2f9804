#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/config/DravonTextureData.h"
#include "game/flow/DravonTime.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
class DravonPersonalInfo;
class DravonStoryEventConfigEntry;
class DravonStoryEventConfigEntryTexture;

// Bits of an entry's flags, as scripts know them.
inline constexpr u32 DRAVON_DIARYFLAG_TYPE_EVENT = 0;
inline constexpr u32 DRAVON_DIARYFLAG_TYPE_DWELLER = 1;
inline constexpr u32 DRAVON_DIARYFLAG_TYPE_SHELTER = 2;
inline constexpr u32 DRAVON_DIARYFLAG_TYPE_MAJOR = 4;
// The dwellers' emotions do not keep the entry among the events they remember.
inline constexpr u32 DRAVON_DIARYFLAG_COMMENTDISABLED = 8;
// Made during a scavenging night; left out of the day-begin grouping.
inline constexpr u32 DRAVON_DIARYFLAG_SCAVENGE = 16;
// Superseded (merged into a group entry): no end-log text, skipped by the
// diary's collections and the emotions.
inline constexpr u32 DRAVON_DIARYFLAG_DISABLED = 32;

// One thing that happened in the campaign, as the diary keeps it: its event
// group and id select the story-event configuration entry whose keys and
// pictures give the entry's texts. The base of every entry kind; each kind
// names its type and overrides the answers that depend on its data.
//
// Texts are written into caller-owned buffers: every text FormatText writes
// is followed by one zero unit, so "empty" means a unit count of 0.
//
// Main thread only.
struct DravonDiaryEntry : public RTTIReflected<DravonDiaryEntry, RTTIPolyBaseClass>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntry";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntry>& builder);

    // The form selector used when the character record is missing.
    static constexpr u32 kGenderNone = 2;

    // Stamps the campaign's current day and the calendar's time of day; with
    // a character, takes its GUID and, through its personal information
    // (DRAVON_EVENT_GETPERSONALINFO_SIMPLE), its name. Generates a fresh
    // event GUID and logs "Storing Entry date [%d] - %d:%d".
    explicit DravonDiaryEntry(DravonGameEntity* character = nullptr, u32 flags = 0);
    ~DravonDiaryEntry() override = default;
    DravonDiaryEntry(const DravonDiaryEntry&) = delete;
    DravonDiaryEntry& operator=(const DravonDiaryEntry&) = delete;

    virtual const char* GetClassName() const { return kRTTIClassName; }
    virtual u32 GetEntryType() const { return 0; }
    virtual void WriteDayLogTitle(Dynarray<unichar>& out) const;
    virtual NameString GetDayLogTitleKey() const;
    virtual void WriteDayLogText(Dynarray<unichar>& out) const;
    virtual void WriteBigPictureTitle(Dynarray<unichar>& out) const { WriteDayLogTitle(out); }
    virtual void WriteBigPictureText(Dynarray<unichar>& out) const { WriteDayLogText(out); }
    // The child's key for a kid, else the protector's key (in protector
    // mode) for a protector; the general key while nothing was written.
    virtual void WriteEndLogTitle(Dynarray<unichar>& out) const;
    virtual void WriteEndLogText(Dynarray<unichar>& out) const;
    virtual NameString GetBioLogHeroTextCatalog() const;
    virtual NameString GetBioLogSpectatorTextCatalog() const;
    // The GUID of the character the entry is about, as `viewer` sees it.
    virtual SimpleGUID GetDwellerGuid(const SimpleGUID& viewer) const;
    virtual u32 GetDayLogPriority() const;
    // "hh:mm" on a twelve-hour clock, then "am" or "pm", then one zero unit.
    virtual void AppendTimeText(Dynarray<unichar>& out) const;
    virtual bool IsAboutCharacter(const NameString& name) const { return m_dwellerName == name; }
    virtual bool IsAboutKid() const;
    virtual bool IsAboutProtector() const;
    virtual bool IsValid() const { return !m_invalidated; }
    // The type's name from the 49-name table (the dweller-death type has
    // its own name in the first story campaign); "INVALID_TYPE" outside it.
    virtual const char* GetEventGroup() const;
    // The event id inside the group; null for none (looked up as
    // "default"). A returned text may be a shared buffer that the next call
    // overwrites: intern it at once.
    virtual const char* GetEventID() const { return nullptr; }
    virtual i32 GetMarker() const { return 0; }
    virtual bool HasBigPicture() const { return !GetBigPictureTextureName().IsEmpty(); }
    virtual NameString GetBigPictureTextureName() const;
    virtual Vector GetBigPictureTileData() const;
    // Fills `picture` with the end-log picture (a copy, the caller's own);
    // false, `picture` untouched, when there is none.
    virtual bool GetEndLogPicture(DravonTextureData& picture) const;
    // Whether the entry records that its dweller left the group for good.
    virtual bool IsDwellerGone() const { return false; }
    // Appends the text of `key` (nothing for the empty key) in the forms of
    // the entry's character and its counterpart, "^CharacterName^"
    // replaced, then one zero unit.
    virtual void FormatText(const NameString& key, Dynarray<unichar>& out, bool protectorMode) const;

    // A new entry of this one's very class, made by the class factory, with
    // every reflected member copied and the same (shared) configuration
    // entry; the caller owns it. Null when the factory cannot make the class
    // or the copy does not read back whole (DravonDiaryEntryClone.cpp).
    DravonDiaryEntry* Clone() const;

    // Looks up the configuration entry of GetEventID in GetEventGroup (an
    // empty id as "default") and keeps it, null when there is none.
    void ResolveConfigEntry();
    const DravonStoryEventConfigEntry* GetConfigEntry() const { return m_configEntry; }
    void AddFlags(u32 bits) { m_flags |= bits; }
    bool HasDayLogText() const;
    // False for a disabled entry.
    bool HasEndLogText() const;
    bool IsForcedInDayLog() const;
    bool IsForcedInEndLog() const;
    bool IsForcedInBioLog() const;
    bool IsForcedInBioLogForChildProtectorRelation() const;
    bool IsKidByName(const NameString& name) const;
    bool HasChildByName(const NameString& name) const;
    // The mean of the owner and others depression modifiers of the
    // emotional event of this entry's group and id; 0 without any.
    float GetMeanDepressionModifier() const;

    // The form selector of a character record: 0 male, 1 female, 2 none.
    static u32 GenderKeyOf(const DravonPersonalInfo* record);

    SimpleGUID m_eventGUID;
    u32 m_day = 0;
    u32 m_flags = 0;
    DravonTime m_time;
    NameString m_dwellerName;
    SimpleGUID m_dwellerGuid;
    bool m_invalidated = false;

protected:
    // The child's pick for a kid, else the protector's for a protector, for
    // the gender of the entry's character; null without a configuration or
    // when neither applies.
    const DravonStoryEventConfigEntryTexture* PickKidOrProtectorPicture() const;
    // The record found by the entry's DwellerName, or null.
    const DravonPersonalInfo* FindDwellerRecord() const;

private:
    void WriteEndLogKeys(Dynarray<unichar>& out, const NameString& childKey, const NameString& protectorKey,
                         const NameString& generalKey) const;

    const DravonStoryEventConfigEntry* m_configEntry = nullptr;
};

// A new entry of the kind `className` made by the class factory (the
// caller owns it); null when the name is no entry kind's.
DravonDiaryEntry* CreateDravonDiaryEntry(const char* className);

// True when `a` was recorded before `b`: an earlier day, or the same day
// and an earlier time of day. The diary's order, for its sorted lists.
bool IsDiaryEntryEarlier(const DravonDiaryEntry& a, const DravonDiaryEntry& b);
