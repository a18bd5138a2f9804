#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonScene;

// The written description of the shelter that the inventory panel shows
// beside the shelter's storage: a title (how comfortable the place feels)
// and a body (chairs, beds, radio, guitar, books, a closing line, what the
// household lacks of coffee and smokes, its defence and its child), built
// from the comfort configuration's description texts for the running
// shelter scene.
//
// A key that no language file holds is written as the key itself, so a
// gap in a translation shows where it is. Main thread only.
class DravonUIShelterInfoText
{
public:
    // The feature tags counted over the shelter's items, in count order.
    static constexpr const char* kFeatureTags[] = {"Chair", "Armchair", "Bed", "Radio", "Guitar"};
    // The story character whose presence the guitar texts ask about.
    static constexpr const char* kStoryCharacterName = "Ivra";
    static constexpr const char* kBookItem = "Book";

    struct FeatureCount
    {
        NameString m_name;
        i32 m_count = 0;
    };

    // Builds the title and body for `scene` (the running scene when null);
    // both stay empty without a scene.
    void Build(DravonScene* scene);

    // Both texts end with a terminating zero once built.
    const Dynarray<char16_t>& GetTitle() const { return m_title; }
    const Dynarray<char16_t>& GetBody() const { return m_body; }
    // The count of feature `name`, 0 when not counted.
    i32 GetFeatureCount(const char* name) const;
    const DynarraySafe<FeatureCount>& GetFeatureCounts() const { return m_featureCounts; }

private:
    Dynarray<char16_t> m_title;
    Dynarray<char16_t> m_body;
    DynarraySafe<FeatureCount> m_featureCounts;
};
