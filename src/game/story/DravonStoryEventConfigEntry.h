#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/story/DravonStoryEventConfigEntryTexture.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// The texts and pictures of one story event: what the day log, the end log
// and the dwellers' biographies show when the diary holds an entry with this
// event's group and id. Owned by its group, created by class name when read
// (this class, DravonStoryEventItemsStolenEntry or
// DravonStoryEventShelterAttackedConfigEntry).
//
// Every "Localized" name and text catalogue is a string key; an empty key
// means no text. Configuration data: only the end-log pick's list of used
// pictures changes after loading, and it is never stored.
//
// Main thread only.
class DravonStoryEventConfigEntry : public RTTIReflected<DravonStoryEventConfigEntry, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventConfigEntry";
    // 2 added the child and protector texts and pictures, "ForceInEndLog"
    // and the biography force flags; 3 added "ForceInDayLog".
    static constexpr u32 kClassVersion = 3;
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryEventConfigEntry>& builder);
    // Adds the keys a file of `classVersion` holds, in file order.
    static void RegisterKeys(RTTIClassBuilder<DravonStoryEventConfigEntry>& builder, u32 classVersion);

    // The editor colour: kept out of the solid form (0x4000), so only the
    // XML sources carry it.
    static constexpr u32 kBarColorFlags = 0x4000;
    static constexpr u32 kDefaultBarColor = 27;

    DravonStoryEventConfigEntry() = default;
    ~DravonStoryEventConfigEntry() override = default;
    DravonStoryEventConfigEntry(const DravonStoryEventConfigEntry&) = delete;
    DravonStoryEventConfigEntry& operator=(const DravonStoryEventConfigEntry&) = delete;

    // ---- Operations the diary entries call ----
    virtual const char* GetClassName() const { return kRTTIClassName; }
    virtual const NameString& GetEventID() const { return m_eventId; }
    virtual u32 GetDayLogPriority() const { return m_dayLogPriority; }
    virtual const NameString& GetDayLogLocalizedTitle() const { return m_dayLogLocalizedTitle; }
    virtual const NameString& GetDayLogLocalizedText() const { return m_dayLogLocalizedText; }
    virtual const NameString& GetDayLogBigPictureTextureName() const { return m_dayLogBigPictureTextureName; }
    virtual Vector GetDayLogBigPictureTextureTileData() const { return m_dayLogBigPictureTextureTileData; }
    virtual const NameString& GetEndLogLocalizedTitle() const { return m_endLogLocalizedTitle; }
    virtual const NameString& GetEndLogLocalizedText() const { return m_endLogLocalizedText; }
    // A picture of "EndLogPictures" for a dweller of `gender` (a
    // DravonStoryEventConfigEntryTexture gender value), avoiding pictures
    // picked before: null for an empty list; the only picture of a list of
    // one; else the used list is refreshed (emptied when full or for "Any";
    // for another gender, that gender's pictures leave it once all of them
    // are used) and, from a draw of the shared MWC generator, the first
    // picture on (cyclically) that fits and is not used is taken, or, when
    // every fitting picture is used, the first fitting one; null when none
    // fits. Any picture fits "Any"; an "Any" picture or one of exactly that
    // gender fits another gender. The picked index joins the used list.
    virtual const DravonStoryEventConfigEntryTexture* PickEndLogPicture(u32 gender) const;
    // A picture of "EndLogChildPictures" / "EndLogProtectorPictures" for
    // `gender`: null for an empty list; the only picture of a list of one;
    // else, from a draw of the shared MWC generator, the first picture on
    // (cyclically) marked "Any" or `gender`
    // (DravonStoryEventConfigEntryTexture::MatchesGender); null when none is.
    virtual const DravonStoryEventConfigEntryTexture* PickEndLogChildPicture(u32 gender) const;
    virtual const DravonStoryEventConfigEntryTexture* PickEndLogProtectorPicture(u32 gender) const;
    virtual const NameString& GetEndLogChildLocalizedTitle() const { return m_endLogChildLocalizedTitle; }
    virtual const NameString& GetEndLogChildLocalizedText() const { return m_endLogChildLocalizedText; }
    virtual const NameString& GetEndLogProtectorLocalizedTitle() const
    {
        return m_endLogProtectorLocalizedTitle;
    }
    virtual const NameString& GetEndLogProtectorLocalizedText() const
    {
        return m_endLogProtectorLocalizedText;
    }
    virtual const NameString& GetBioLogHeroTextCatalog() const { return m_bioLogHeroTextCatalog; }
    virtual const NameString& GetBioLogSpectatorTextCatalog() const { return m_bioLogSpectatorTextCatalog; }
    // Nothing to request: the pictures are loaded by name where shown.
    virtual void RequestResources() const {}
    // Appends, each when not empty and not yet listed: the day's big
    // picture, then the textures of the end-log, protector and child
    // pictures, in list order. `kind` is ignored.
    virtual void CollectTextureNames(u32 kind, DynarraySafe<NameString>& names) const;
    // ---- End of operations the diary entries call ----

    // Takes every picture of exactly `gender` off the used list.
    void ForgetUsedPictures(u32 gender) const;
    // The indices into "EndLogPictures" picked so far, oldest first.
    const DynarraySafe<i32>& GetUsedEndLogPictures() const { return m_usedEndLogPictures; }

    u32 m_barColor = kDefaultBarColor;
    NameString m_eventId;
    u32 m_dayLogPriority = 0;
    NameString m_dayLogLocalizedTitle;
    NameString m_dayLogLocalizedText;
    NameString m_dayLogBigPictureTextureName;
    Vector m_dayLogBigPictureTextureTileData{0.0f, 0.0f, 1.0f, 1.0f};
    bool m_forceInDayLog = false;
    NameString m_endLogLocalizedTitle;
    NameString m_endLogLocalizedText;
    DynarraySafe<DravonStoryEventConfigEntryTexture> m_endLogPictures;
    NameString m_endLogChildLocalizedTitle;
    NameString m_endLogChildLocalizedText;
    DynarraySafe<DravonStoryEventConfigEntryTexture> m_endLogChildPictures;
    NameString m_endLogProtectorLocalizedTitle;
    NameString m_endLogProtectorLocalizedText;
    DynarraySafe<DravonStoryEventConfigEntryTexture> m_endLogProtectorPictures;
    bool m_forceInEndLog = false;
    NameString m_bioLogHeroTextCatalog;
    NameString m_bioLogSpectatorTextCatalog;
    bool m_forceInBioLog = false;
    bool m_forceInBioLogForChildProtectorRelation = false;

protected:
    // Appends `name` when it is not empty and not yet in `names`.
    static void AddTextureName(const NameString& name, DynarraySafe<NameString>& names);

private:
    // Run-time state of the end-log pick, never stored.
    mutable DynarraySafe<i32> m_usedEndLogPictures;
};
