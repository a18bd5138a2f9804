/*
 * Registers the picture record with reflection and binds its two file properties to members.
 */
#include "game/story/DravonStoryEventConfigEntryTexture.h"

#include "game/config/EnumeratedValueProperty.h"

static const RTTIRegistration<DravonStoryEventConfigEntryTexture> s_storyEventConfigEntryTextureRegistration;

// Order follows the kGender constants, so index 1, "Female", is kGenderFemale; the null entry ends
// the list.
const char* const DravonStoryEventConfigEntryTexture::kGenderNames[4] = {"Male", "Female", "Any", nullptr};

void DravonStoryEventConfigEntryTexture::RegisterRTTI(
    RTTIClassBuilder<DravonStoryEventConfigEntryTexture>& builder)
{
    using T = DravonStoryEventConfigEntryTexture;
    builder.Add("TextureData", &T::m_textureData);
    AddEnumeratedValue(builder, "Gender", &T::m_gender, kGenderNames);
}
