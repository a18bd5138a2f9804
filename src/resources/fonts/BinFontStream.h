#pragma once
#include "platform/Types.h"

class FontByteSink;
class FontByteSource;
class ResourceFont;

// The baked-font stream: a font's pages and glyphs as stored in the font
// cache's "BinFont" files and embedded in language packs. Little-endian:
//   u32 magic 0x23F20AE4, u32 version 7,
//   u32 page count N, N x u32 page heights,
//   each page's height x 2048 distance bytes, top row first,
//   u32 glyph count M, M x 36-byte glyph records (FontGlyph, field by field),
//   u32 line height, u32 base size, u16 reduction factor.
inline constexpr u32 kBinFontMagic = 0x23F20AE4;
inline constexpr u32 kBinFontVersion = 7;

// Replaces the font's content with the stream's. Refused, with the font
// untouched, when the first two words are not the magic and version above;
// refused, with the font emptied, when a count or height does not fit the
// bytes that remain or the format's limits (a page of 1 to 2048 rows, a
// glyph on a page that exists): every check comes before the allocation or
// read it guards.
bool ReadBinFont(ResourceFont& font, FontByteSource& source);
// Writing mode bit: every u32 and u16 of the stream in big-endian order,
// for platforms that read them so, except bytes 4 to 19 of each glyph record
// (the page byte, its three spare bytes, the x and y offsets and the
// advance), which stay as stored. Pixels are bytes either way. The reader
// here reads only the little-endian form.
inline constexpr u32 kBinFontModeBigEndian = 0x2;

// Writes the font's pages (which must still be held, before CreateTextures),
// glyphs and metrics, in the byte order `mode` asks for. False when the sink
// fails.
bool WriteBinFont(const ResourceFont& font, FontByteSink& sink, u32 mode = 0);
