// Feeds arbitrary bytes to the baked-font stream reader. A stream that reads
// is written back to exactly the bytes it took, but for the three unused
// bytes of each glyph record, and reads again to the same stream; a refused
// one leaves the font empty.
#include "resources/fonts/BinFontStream.h"
#include "resources/fonts/FontByteStream.h"
#include "resources/fonts/ResourceFont.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > 16u << 20)
        return 0;
    ResourceFont font("Fuzzed");
    MemoryFontSource source(data, size);
    if (!ReadBinFont(font, source))
    {
        if (font.GetPageCount() != 0 || font.GetGlyphs().Size() != 0)
            std::abort();
        return 0;
    }
    VectorFontSink sink;
    if (!WriteBinFont(font, sink) || sink.Bytes.size() != source.GetPosition())
        std::abort();
    ResourceFont again("Again");
    MemoryFontSource reread(sink.Bytes.data(), sink.Bytes.size());
    VectorFontSink second;
    if (!ReadBinFont(again, reread) || !WriteBinFont(again, second) || second.Bytes != sink.Bytes)
        std::abort();
    return 0;
}
