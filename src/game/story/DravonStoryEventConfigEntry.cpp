/*
 * Registers the stored keys of a story event and picks the pictures shown for it. The end-log pick
 * remembers chosen indices in a mutable list, so a const call changes the entry and later picks
 * depend on earlier ones; the child and protector picks share a helper that keeps no such memory.
 * All three scan cyclically from one random draw, and the returned pointers lead into the entry's
 * own picture lists. Texture names are gathered separately, without touching the used list.
 */
#include "game/story/DravonStoryEventConfigEntry.h"

#include "core/random/RandomMWC.h"
#include "game/config/VersionedKeyList.h"

static const RTTIRegistration<DravonStoryEventConfigEntry> s_storyEventConfigEntryRegistration;

namespace
{
using StoryEventPictureList = DynarraySafe<DravonStoryEventConfigEntryTexture>;

bool StoryEventPictureIsUsed(const DynarraySafe<i32>& used, i32 index)
{
    for (i32 usedIndex : used)
    {
        if (usedIndex == index)
            return true;
    }
    return false;
}

// The child and protector pick: from a drawn index on, the first picture
// marked "Any" or `gender`.
const DravonStoryEventConfigEntryTexture* StoryEventPickMatchingPicture(const StoryEventPictureList& pictures,
                                                                        u32 gender)
{
    const i32 count = pictures.Size();
    if (count == 0)
        return nullptr;
    // A lone picture is returned whatever its gender mark, and without drawing from the shared
    // generator.
    if (count == 1)
        return &pictures[0];
    const u32 start = RandomMWC() % static_cast<u32>(count);
    for (i32 step = 0; step < count; ++step)
    {
        // Wraps round so that each picture is tested once: with three pictures and start 2 the
        // order is 2, 0, 1. If nothing matches, the draw has still been spent.
        const i32 index = static_cast<i32>((start + static_cast<u32>(step)) % static_cast<u32>(count));
        if (pictures[index].MatchesGender(gender))
            return &pictures[index];
    }
    return nullptr;
}

// Whether the end-log pick may show the picture for `gender`: any picture
// for "Any", else one marked "Any" or that gender.
bool StoryEventEndLogPictureFits(const DravonStoryEventConfigEntryTexture& picture, u32 gender)
{
    // The first test makes a request for "Any" accept gender-marked pictures too. The child and
    // protector picks lack it and rely on MatchesGender alone.
    return gender == DravonStoryEventConfigEntryTexture::kGenderAny || picture.MatchesGender(gender);
}
} // namespace

void DravonStoryEventConfigEntry::RegisterRTTI(RTTIClassBuilder<DravonStoryEventConfigEntry>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonStoryEventConfigEntry::RegisterKeys(RTTIClassBuilder<DravonStoryEventConfigEntry>& builder,
                                               u32 classVersion)
{
    using E = DravonStoryEventConfigEntry;
    VersionedKeyList<E> keys(builder, classVersion);
    keys.Key("Bar color", &E::m_barColor, 0, kBarColorFlags);
    keys.Key("EventID", &E::m_eventId);
    // The number given to a group has to equal the count of keys that follow it for that version.
    // Here "ForceInDayLog" is the sixth and exists from version 3 on, so a new key needs both its
    // first version and an adjusted count.
    keys.Group("Day Log", classVersion >= 3 ? 6 : 5);
    keys.Key("DayLogPriority", &E::m_dayLogPriority);
    keys.Key("DayLogLocalizedTitle", &E::m_dayLogLocalizedTitle);
    keys.Key("DayLogLocalizedText", &E::m_dayLogLocalizedText);
    keys.Key("DayLogBigPictureTextureName", &E::m_dayLogBigPictureTextureName);
    keys.Key("DayLogBigPictureTextureTileData", &E::m_dayLogBigPictureTextureTileData);
    keys.Key("ForceInDayLog", &E::m_forceInDayLog, 3);
    // Three keys belong to every version and seven more start with version 2, which makes ten.
    keys.Group("End Log", classVersion >= 2 ? 10 : 3);
    keys.Key("EndLogLocalizedTitle", &E::m_endLogLocalizedTitle);
    keys.Key("EndLogLocalizedText", &E::m_endLogLocalizedText);
    keys.Key("EndLogPictures", &E::m_endLogPictures);
    keys.Key("EndLogChildLocalizedTitle", &E::m_endLogChildLocalizedTitle, 2);
    keys.Key("EndLogChildLocalizedText", &E::m_endLogChildLocalizedText, 2);
    keys.Key("EndLogChildPictures", &E::m_endLogChildPictures, 2);
    keys.Key("EndLogProtectorLocalizedTitle", &E::m_endLogProtectorLocalizedTitle, 2);
    keys.Key("EndLogProtectorLocalizedText", &E::m_endLogProtectorLocalizedText, 2);
    keys.Key("EndLogProtectorPictures", &E::m_endLogProtectorPictures, 2);
    keys.Key("ForceInEndLog", &E::m_forceInEndLog, 2);
    keys.Group("Bio Log", classVersion >= 2 ? 4 : 2);
    keys.Key("BioLogHeroTextCatalog", &E::m_bioLogHeroTextCatalog);
    keys.Key("BioLogSpectatorTextCatalog", &E::m_bioLogSpectatorTextCatalog);
    keys.Key("ForceInBioLog", &E::m_forceInBioLog, 2);
    keys.Key("ForceInBioLogForChildProtectorRelation", &E::m_forceInBioLogForChildProtectorRelation, 2);
}

const DravonStoryEventConfigEntryTexture* DravonStoryEventConfigEntry::PickEndLogPicture(u32 gender) const
{
    const i32 count = m_endLogPictures.Size();
    if (count == 0)
        return nullptr;
    // This return skips the used list, so a single picture can be shown any number of times.
    if (count == 1)
        return &m_endLogPictures[0];

    // Refresh the used list so that a fitting picture is left unused
    // whenever the list has one.
    if (m_usedEndLogPictures.Size() >= count || gender == DravonStoryEventConfigEntryTexture::kGenderAny)
    {
        // For "Any" this happens on every call, so the picture at the drawn index is taken and the
        // list ends up holding just that index.
        m_usedEndLogPictures.Free();
    }
    else
    {
        bool unusedOfGender = false;
        for (i32 index = 0; index < count && !unusedOfGender; ++index)
        {
            // Counts exact gender matches only; an unused picture marked "Any" does not stop the
            // refresh below.
            unusedOfGender = m_endLogPictures[index].m_gender == gender &&
                             !StoryEventPictureIsUsed(m_usedEndLogPictures, index);
        }
        if (!unusedOfGender)
            ForgetUsedPictures(gender);
    }

    // From the drawn index on: the first fitting picture not yet used, else
    // the first fitting one.
    const u32 start = RandomMWC() % static_cast<u32>(count);
    // Example: pictures 0 and 1 have the wanted gender, 2 is "Any", 3 is of another gender, and 0,
    // 2, 1 are used. The refresh leaves just 2 on the list. From start 2, picture 2 becomes
    // firstFitting, 3 is skipped and 0 is picked.
    i32 firstFitting = -1;
    i32 picked = -1;
    for (i32 step = 0; step < count && picked < 0; ++step)
    {
        const i32 index = static_cast<i32>((start + static_cast<u32>(step)) % static_cast<u32>(count));
        if (!StoryEventEndLogPictureFits(m_endLogPictures[index], gender))
            continue;
        if (firstFitting < 0)
            firstFitting = index;
        if (!StoryEventPictureIsUsed(m_usedEndLogPictures, index))
            picked = index;
    }
    // Reached when all fitting pictures are used, as when the one fitting picture is marked "Any":
    // the refresh does not release it, so it is shown again.
    if (picked < 0)
        picked = firstFitting;
    if (picked < 0)
        return nullptr;
    // A repeated pick adds its index again, so the size tested at the top counts picks, not
    // distinct pictures. With three pictures, 0, 0, 0 is already full and is emptied by the next
    // call.
    m_usedEndLogPictures.Add(picked);
    return &m_endLogPictures[picked];
}

const DravonStoryEventConfigEntryTexture*
DravonStoryEventConfigEntry::PickEndLogChildPicture(u32 gender) const
{
    return StoryEventPickMatchingPicture(m_endLogChildPictures, gender);
}

const DravonStoryEventConfigEntryTexture*
DravonStoryEventConfigEntry::PickEndLogProtectorPicture(u32 gender) const
{
    return StoryEventPickMatchingPicture(m_endLogProtectorPictures, gender);
}

void DravonStoryEventConfigEntry::ForgetUsedPictures(u32 gender) const
{
    const i32 count = m_endLogPictures.Size();
    DynarraySafe<i32> kept;
    for (i32 index : m_usedEndLogPictures)
    {
        // The range test must precede the access to the picture. An index outside the list counts
        // as not of this gender and is kept.
        const bool ofGender = index >= 0 && index < count && m_endLogPictures[index].m_gender == gender;
        if (!ofGender)
            kept.Add(index);
    }
    // Survivors are gathered in a separate list because the loop is still reading the old one;
    // their order from oldest to newest is preserved.
    m_usedEndLogPictures = std::move(kept);
}

void DravonStoryEventConfigEntry::AddTextureName(const NameString& name, DynarraySafe<NameString>& names)
{
    if (name.IsEmpty())
        return;
    // The caller's list may already hold names from other events, so a texture shared between
    // events is listed once.
    for (const NameString& listed : names)
    {
        if (listed == name)
            return;
    }
    names.Add(name);
}

void DravonStoryEventConfigEntry::CollectTextureNames(u32 kind, DynarraySafe<NameString>& names) const
{
    (void)kind;
    AddTextureName(m_dayLogBigPictureTextureName, names);
    // Protector pictures come before child pictures here, unlike the key order above, and this
    // decides the order of the collected names.
    for (const StoryEventPictureList* pictures :
         {&m_endLogPictures, &m_endLogProtectorPictures, &m_endLogChildPictures})
    {
        for (const DravonStoryEventConfigEntryTexture& picture : *pictures)
            AddTextureName(picture.m_textureData.m_textureName, names);
    }
}
