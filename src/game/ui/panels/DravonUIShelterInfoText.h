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
// Which description is used: the second story's in "ZK_Story2"; in
// "ZK_Story3" the house's while the campaign's shelter is that story's
// first shelter, else the museum's; otherwise the one-person description
// while fewer than two dwellers belong to the shelter (at home, out
// scavenging or away with visitors), else the household's. Only the
// one-person description is looked up in a dweller's gender form (the
// first dweller's); the defence line always is when the shelter has a
// dweller, the child's line in the child's.
//
// Each piece is its key's text followed by a space; a key that no language
// file holds is written as the key itself, so a gap in a translation shows
// where it is. A list without an entry for the shelter's state writes only
// the space. Main thread only.
class DravonUIShelterInfoText
{
public:
    // The feature tags counted over the shelter's items, in count order.
    static constexpr const char* kFeatureTags[] = {"Chair", "Armchair", "Bed", "Radio", "Guitar"};
    // The story character whose presence the guitar texts ask about.
    static constexpr const char* kStoryCharacterName = "Ivra";
    static constexpr const char* kBookItem = "Book";
    // The home entity's parameter the defence texts are chosen by.
    static constexpr const char* kDefenseParameter = "Defense";
    // Who carries this tag is the shelter's child.
    static constexpr const char* kKidTag = "Kid";
    static constexpr const char* kStoryTwoTimeline = "ZK_Story2";
    static constexpr const char* kStoryThreeTimeline = "ZK_Story3";
    // The stock items the stimulant lines look for.
    static constexpr const char* kCoffeeItem = "Coffee";
    static constexpr const char* kSmokeItems[] = {"Cigarette", "Joint", "QualityJoint"};

    struct FeatureCount
    {
        NameString m_name;
        i32 m_count = 0;
    };

    // Builds the title and body for `scene` (the running scene when null).
    // Without a scene both hold only their terminating zero.
    void Build(DravonScene* scene);

    // Both texts end with a terminating zero once built.
    const Dynarray<char16_t>& GetTitle() const { return m_title; }
    const Dynarray<char16_t>& GetBody() const { return m_body; }
    // The count of feature `name` (compared without case), 0 when not
    // counted: the tags above, the story character (1 when a dweller bears
    // her name) and the books of the shelter's stock.
    i32 GetFeatureCount(const char* name) const;
    const DynarraySafe<FeatureCount>& GetFeatureCounts() const { return m_featureCounts; }

private:
    void CountFeatures(const DravonScene& scene);

    Dynarray<char16_t> m_title;
    Dynarray<char16_t> m_body;
    DynarraySafe<FeatureCount> m_featureCounts;
};
