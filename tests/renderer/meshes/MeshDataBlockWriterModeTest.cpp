// The writer's modes against the plain block: byte-swapped numbers with the
// constant blocks, declaration elements, texts, single bytes, frame time and
// colour unchanged and the vertex data left out; the index-format
// translation; index data left out; and the blocks it refuses to write.
#include "MeshBlockTestKit.h"

#include <algorithm>

namespace meshblocktest
{
namespace
{
// The kind alone decides what Expected does with a field. Effects can add up: an index format is
// first translated and then swapped as a word.
enum class FieldKind
{
    Word,       // a u32 or f32: byte-swapped
    Half,       // a u16: byte-swapped
    Kept,       // copied as it is
    VertexData, // left out when swapped
    IndexData,  // 16-bit values; left out with kMeshWriteNoIndexData
    IndexFormat // a word, translated with kMeshWriteTranslateIndexFormat
};

struct Field
{
    // Counted in the plain block; in a written mode that leaves data out, later fields stand
    // earlier.
    size_t offset;
    u32 size;
    FieldKind kind;
};

// The fields of a plain current-version block, in order.
class PlainBlockLayout
{
public:
    // Walks the block once from the start, taking counts and sizes from the block itself, so the
    // calls must follow the stored order exactly. Only a reference to the bytes is kept, so the
    // vector must outlive the layout.
    explicit PlainBlockLayout(const std::vector<u8>& bytes) : m_bytes(bytes)
    {
        Words(1 + 16);
        // Word() runs before Add() does, so the count is recorded as its own field ahead of the
        // elements. A count of 3 gives a 4-byte word and then a kept run of 24 bytes.
        for (int declaration = 0; declaration < 2; ++declaration)
            Add(FieldKind::Kept, Word() * 8);
        Words(2);
        Words(4);
        // Kept in a variable because one more word stands between the size and the vertex data.
        const u32 vertexBytes = Word();
        Words(1);
        Add(FieldKind::VertexData, vertexBytes);
        for (int buffer = 0; buffer < 2; ++buffer)
        {
            Words(1);
            Add(FieldKind::IndexFormat, 4);
            Words(3);
            Add(FieldKind::IndexData, Word());
        }
        Words(1);
        // The count is read once, when the loop starts; a count of 0 records just the count.
        for (u32 presets = Word(); presets > 0; --presets)
        {
            Add(FieldKind::Kept, Word());
            for (u32 materials = Word(); materials > 0; --materials)
                Material();
            Words(1);
        }
        Add(FieldKind::Kept, 8);
        for (u32 presets = Word(); presets > 0; --presets)
        {
            Add(FieldKind::Kept, Word());
            Add(FieldKind::Kept, Word());
        }
        // Catches a walk that ends short of the block or beyond it, which would make the expected
        // blocks meaningless.
        EXPECT_EQ(m_at, bytes.size()) << "the layout covers the block";
    }

    // The block the writer should give in `modeFlags`, made from the plain one.
    std::vector<u8> Expected(u32 modeFlags) const
    {
        const bool swapped = (modeFlags & kMeshWriteByteSwapped) != 0;
        std::vector<u8> out;
        for (const Field& field : m_fields)
        {
            // Works on a copy, so one layout can give the expected block for several modes.
            std::vector<u8> bytes(m_bytes.begin() + static_cast<std::ptrdiff_t>(field.offset),
                                  m_bytes.begin() + static_cast<std::ptrdiff_t>(field.offset + field.size));
            // Only the data goes: the size word before it is a field of its own and is still
            // written with the full size. The same holds for index data.
            if (field.kind == FieldKind::VertexData && swapped)
                continue;
            if (field.kind == FieldKind::IndexData && (modeFlags & kMeshWriteNoIndexData) != 0)
                continue;
            // Must come before the swap, as it reads the low byte first. Format 101 becomes 1, 0,
            // 0, 0 here and 0, 0, 0, 1 once swapped.
            if (field.kind == FieldKind::IndexFormat && (modeFlags & kMeshWriteTranslateIndexFormat) != 0)
            {
                const u32 translated = bytes[0] == 101 ? 1 : 0; // the sample's formats are all 101
                bytes = {static_cast<u8>(translated), 0, 0, 0};
            }
            const bool swapWords = field.kind == FieldKind::Word || field.kind == FieldKind::IndexFormat;
            // Reverses the whole field, which is right only because each word is a field of its
            // own; two words in one field would also change places.
            if (swapped && swapWords)
                std::reverse(bytes.begin(), bytes.end());
            if (swapped && (field.kind == FieldKind::Half || field.kind == FieldKind::IndexData))
            {
                // Swaps within each pair, so 16-bit values keep their order. The test on i + 1
                // also copes with an empty field, where size() - 1 would wrap around.
                for (size_t i = 0; i + 1 < bytes.size(); i += 2)
                    std::swap(bytes[i], bytes[i + 1]);
            }
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        return out;
    }

    const std::vector<Field>& GetFields() const { return m_fields; }

private:
    // Reads before Add moves the position on. The copy is by memcpy because texts and single bytes
    // leave later words at unaligned offsets.
    u32 Word()
    {
        u32 value = 0;
        std::memcpy(&value, m_bytes.data() + m_at, 4);
        Add(FieldKind::Word, 4);
        return value;
    }
    void Words(u32 count)
    {
        for (u32 i = 0; i < count; ++i)
            Add(FieldKind::Word, 4);
    }
    // Each field starts where the last one ended, so the fields cover the block without gaps or
    // overlaps.
    void Add(FieldKind kind, u32 size)
    {
        m_fields.push_back({m_at, size, kind});
        m_at += size;
    }
    void Material()
    {
        Add(FieldKind::Kept, Word());
        Add(FieldKind::Kept, Word());
        // Each record is a sized name followed by 2 + 1 + 4 = 7 bytes.
        for (u32 textures = Word(); textures > 0; --textures)
        {
            Add(FieldKind::Kept, Word());
            Add(FieldKind::Half, 2);
            Add(FieldKind::Kept, 1);
            Words(1);
        }
        // Two sized constant blocks: their sizes are swapped as words, their contents are not.
        Add(FieldKind::Kept, Word());
        Add(FieldKind::Kept, Word());
        Add(FieldKind::Kept, 2);
        Words(6);
        Add(FieldKind::Half, 2);
        Add(FieldKind::Half, 2);
        Words(3);
        Add(FieldKind::Kept, 2);
        Words(1 + 12);
        // Two single bytes, the frame time in 4 and the colour in 16, kept together as one run of
        // 22 bytes.
        Add(FieldKind::Kept, 2 + 4 + 16);
    }

    const std::vector<u8>& m_bytes;
    std::vector<Field> m_fields;
    size_t m_at = 0;
};

TEST(MeshDataBlockWriter, ModesChangeThePlainBlockFieldByField)
{
    const SampleMesh sample;
    const std::vector<u8> plain = sample.Write(0);
    const PlainBlockLayout layout(plain);
    // Each mode alone, then all three at once, where translating and swapping meet in the same
    // field.
    for (u32 mode : {kMeshWriteByteSwapped, kMeshWriteTranslateIndexFormat, kMeshWriteNoIndexData,
                     kMeshWriteByteSwapped | kMeshWriteTranslateIndexFormat | kMeshWriteNoIndexData})
    {
        SCOPED_TRACE(mode);
        EXPECT_EQ(sample.Write(mode), layout.Expected(mode));
    }
}

TEST(MeshDataBlockWriter, IndexFormatsAreTranslatedByTable)
{
    const struct
    {
        u32 format;
        // A format outside the table, such as 7, gives 0, while format 0 itself gives 0xFFFFFFFF.
        u32 translated;
    } cases[] = {{0, 0xFFFFFFFFu}, {100, 8}, {101, 1}, {102, 6}, {7, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& c : cases)
    {
        SampleMesh sample;
        sample.triangleRecord.format = c.format;
        const std::vector<u8> plain = sample.Write(0);
        const std::vector<u8> translated = sample.Write(kMeshWriteTranslateIndexFormat);
        const PlainBlockLayout layout(plain);
        // Finds the first index format, the triangle buffer's. Its offset holds in both blocks,
        // because translating keeps the field at 4 bytes and leaves nothing out.
        const auto format = std::find_if(layout.GetFields().begin(), layout.GetFields().end(),
                                         [](const Field& f) { return f.kind == FieldKind::IndexFormat; });
        ASSERT_NE(format, layout.GetFields().end());
        u32 plainValue = 0;
        u32 translatedValue = 0;
        std::memcpy(&plainValue, plain.data() + format->offset, 4);
        std::memcpy(&translatedValue, translated.data() + format->offset, 4);
        EXPECT_EQ(plainValue, c.format);
        EXPECT_EQ(translatedValue, c.translated) << c.format;
    }
}

TEST(MeshDataBlockWriter, BlocksTheReaderWouldRefuseAreNotWritten)
{
    const struct
    {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so each case can carry
        // its own change.
        void (*change)(SampleMesh&);
    } cases[] = {
        {"16 declaration elements",
         [](SampleMesh& s)
         {
             for (VertexElement& element : s.data->m_vertexDeclarationDesc.elements)
                 element = VertexElement::Make(0, 0, d3d::kDeclFloat1, d3d::kUsageTexCoord);
         }},
        {"a texture name of 260 bytes",
         [](SampleMesh& s) { s.texts.textureNames[0][0] = std::string(260, 't'); }},
        {"a shader name of 260 bytes", [](SampleMesh& s)
         { s.data->m_shaderPresets[1].m_materials[0].m_shaderName.Set(std::string(260, 's').c_str()); }},
        {"a size without data", [](SampleMesh& s) { s.lineRecord.data = nullptr; }},
        {"more lines than line indices", [](SampleMesh& s) { ++s.data->m_lineCount; }},
        {"lines without line indices", [](SampleMesh& s) { s.lineRecord = {101, 7, 0, 1, 0, nullptr, 0}; }},
    };
    for (const auto& c : cases)
    {
        // A new sample for each case, so that a refusal comes from that case's change alone.
        SampleMesh sample;
        c.change(sample);
        Dynarray<u8> out;
        EXPECT_FALSE(WriteMeshDataBlock(out, *sample.data, sample.vertexRecord, sample.triangleRecord,
                                        sample.lineRecord, sample.texts, 0))
            << c.what;
        // A refusal must not leave a partly written block behind.
        EXPECT_EQ(out.Size(), 0) << c.what;
    }
}
} // namespace
} // namespace meshblocktest
