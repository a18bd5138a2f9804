#pragma once
#include "game/config/DravonTextureData.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One end-log picture of a story event and the gender of the dweller it
// suits. A plain record held by value in the event's picture lists.
class DravonStoryEventConfigEntryTexture
    : public RTTIReflected<DravonStoryEventConfigEntryTexture, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStoryEventConfigEntryTexture";
    static void RegisterRTTI(RTTIClassBuilder<DravonStoryEventConfigEntryTexture>& builder);

    // Values of m_gender (and the gender a picture is asked for), stored in
    // files by the names of kGenderNames.
    static constexpr u32 kGenderMale = 0;
    static constexpr u32 kGenderFemale = 1;
    static constexpr u32 kGenderAny = 2;
    static const char* const kGenderNames[4];

    // True when the picture is marked for any gender or for exactly
    // `gender` (a request for any gender matches "Any" pictures only).
    bool MatchesGender(u32 gender) const { return m_gender == kGenderAny || m_gender == gender; }

    DravonTextureData m_textureData;
    u32 m_gender = kGenderAny;
};
