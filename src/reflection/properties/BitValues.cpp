/*
 * Gives two bit-vector kinds their binary form, text form, comparison, copy and release. The
 * variable-length kind stores its bit count ahead of its words, and Read works out from that count
 * how many words follow. The fixed kind is three words with no count, so Read must take exactly
 * what Write put out. Both report a short or bad payload through the reader's result, while their
 * text readers return nothing.
 */
#include "reflection/BitVector.h"
#include "reflection/SimpleGUID.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueText.h"
#include "reflection/properties/ValueTraits.h"

#include <cstring>

// BitVector: the bit count, then its words, never swapped; text one '0' or
// '1' per bit, bit 0 first.
template <> void RTTIValueTraits<BitVector>::Write(SolidWriter& writer, const BitVector& value)
{
    // Only the bit count is stored, so GetWordCount here must agree with WordsFor in Read, or
    // whatever follows is read from the wrong place.
    writer.WriteU32Raw(value.GetBitCount());
    for (u32 i = 0; i < value.GetWordCount(); ++i)
    {
        writer.WriteU32Raw(value.GetWords()[i]);
    }
}
template <> bool RTTIValueTraits<BitVector>::Read(SolidReader& reader, BitVector& value)
{
    u32 bitCount = 0;
    if (!reader.ReadU32(bitCount))
    {
        return false;
    }
    const u32 wordCount = BitVector::WordsFor(bitCount);
    // Checked before Resize so that a corrupt count cannot ask for a huge allocation. Dividing the
    // remaining bytes avoids the overflow that multiplying the word count could cause: with 10
    // bytes left, at most 2 words pass.
    if (wordCount > reader.GetRemaining() / 4)
    {
        return reader.Fail("bit count exceeds the payload");
    }
    if (!value.Resize(bitCount))
    {
        return reader.Fail("out of memory for a bit vector");
    }
    // Single results are not tested here; the reader's failure state is checked once after the
    // loop.
    for (u32 i = 0; i < wordCount; ++i)
    {
        reader.ReadU32(value.GetWords()[i]);
    }
    return !reader.HasFailed();
}
template <> u32 RTTIValueTraits<BitVector>::ToString(const BitVector& value, char* buffer, u32 size)
{
    if (buffer == nullptr || size == 0)
    {
        return 0;
    }
    u32 length = 0;
    // One place stays free for the terminator, so a size of 4 gives at most 3 digits and longer
    // vectors are cut.
    for (u32 bit = 0; bit < value.GetBitCount() && length + 1 < size; ++bit)
    {
        buffer[length++] = value.Get(bit) ? '1' : '0';
    }
    buffer[length] = 0;
    return length;
}
template <> void RTTIValueTraits<BitVector>::FromString(const char* text, BitVector& value)
{
    // Null text counts as empty and resizes the vector to zero bits.
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length > 0xFFFFFFFFu || !value.Resize(static_cast<u32>(length)))
    {
        return;
    }
    for (u32 bit = 0; bit < length; ++bit)
    {
        // Any character other than '1' gives a zero bit, so "1x1" becomes three bits: 1, 0, 1.
        value.Set(bit, text[bit] == '1');
    }
}
template <> bool RTTIValueTraits<BitVector>::Equals(const BitVector& a, const BitVector& b)
{
    // The zero-word test comes first because memcmp must not be given a null pointer, even for
    // zero bytes. Whole words are compared, including any bits of the last word beyond the count.
    return a.GetBitCount() == b.GetBitCount() &&
           (a.GetWordCount() == 0 || std::memcmp(a.GetWords(), b.GetWords(), 4 * a.GetWordCount()) == 0);
}
template <> void RTTIValueTraits<BitVector>::Assign(BitVector& destination, const BitVector& source)
{
    destination = source;
}
template <> void RTTIValueTraits<BitVector>::Release(BitVector& value)
{
    value.Clear();
}

// Array properties may copy such elements as one block, which matches Write only if the three
// words fill the type without padding.
static_assert(sizeof(StaticBitVector88) == 12, "kRTTISolidAsStored: the words' bytes are the encoding");

// Static bit vector: the 12 bytes as they are, never swapped; text 24 hex
// digits, each word least significant digit first.
template <>
void RTTIValueTraits<StaticBitVector88>::Write(SolidWriter& writer, const StaticBitVector88& value)
{
    for (u32 word : value.m_words)
    {
        writer.WriteU32Raw(word);
    }
}
template <> bool RTTIValueTraits<StaticBitVector88>::Read(SolidReader& reader, StaticBitVector88& value)
{
    // The reads stop at the first failure, and words read before it stay replaced.
    return reader.ReadU32(value.m_words[0]) && reader.ReadU32(value.m_words[1]) &&
           reader.ReadU32(value.m_words[2]);
}
template <>
u32 RTTIValueTraits<StaticBitVector88>::ToString(const StaticBitVector88& value, char* buffer, u32 size)
{
    char text[3 * 8 + 1];
    WordsToHexText(value.m_words, 3, text);
    return CopyValueText(text, buffer, size);
}
template <> void RTTIValueTraits<StaticBitVector88>::FromString(const char* text, StaticBitVector88& value)
{
    HexTextToWords(value.m_words, 3, text);
}
template <>
bool RTTIValueTraits<StaticBitVector88>::Equals(const StaticBitVector88& a, const StaticBitVector88& b)
{
    return std::memcmp(a.m_words, b.m_words, sizeof(a.m_words)) == 0;
}
template <>
void RTTIValueTraits<StaticBitVector88>::Assign(StaticBitVector88& destination,
                                                const StaticBitVector88& source)
{
    destination = source;
}
// Nothing is owned, but the body must exist because the array code calls Release on the elements
// it reads one by one.
template <> void RTTIValueTraits<StaticBitVector88>::Release(StaticBitVector88&) {}
