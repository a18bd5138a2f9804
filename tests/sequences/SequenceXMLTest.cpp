/*
 * Writes a SequenceSystem to XML text, reads it into a second system and checks what survives the
 * trip. The sequence, its flags and its tracks come back, while the actions do not.
 */
#include "SequenceFixtures.h"
#include "reflection/xml/XMLObjectText.h"

#include <gtest/gtest.h>

namespace
{
TEST(SequenceXML, TheXMLFormKeepsTracksAndFlagsButNotTheActions)
{
    SequenceSystem source;
    Sequence* sequence = seqtest::MakeSequence(
        "Intro", {{new SequenceAction(false), new SequenceAction(true)}, {new SequenceAction(false)}});
    sequence->SetSkippable(true);
    sequence->SetAfterSkip("Outro");
    source.AddSequence(sequence);
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(source, text));

    SequenceSystem copy;
    ASSERT_TRUE(XMLDeserializeFromText(copy, text.Data, "test"));
    ASSERT_EQ(copy.GetSequenceCount(), 1);
    const Sequence* read = copy.GetSequence(0);
    EXPECT_TRUE(read->IsSkippable());
    EXPECT_STREQ(read->GetAfterSkip().c_str(), "Outro");
    // The source tracks held two actions and one, so both tracks return even though their contents
    // are dropped.
    ASSERT_EQ(read->GetTrackCount(), 2);
    // Arrays of polymorphic pointers are not carried by the XML form; the
    // data build reads the actions itself.
    EXPECT_EQ(read->GetTrack(0)->GetActionCount(), 0);
    EXPECT_EQ(read->GetTrack(0)->GetCurrentIndex(), -1);
}
} // namespace
