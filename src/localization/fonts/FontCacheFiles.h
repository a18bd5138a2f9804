#pragma once
#include "platform/Types.h"

class NameString;
class ResourceFont;
struct UsedCharacterTable;

// The baked-font cache as a language-pack font uses it: one "<font
// name>.BinFont" file per font name in "locals/LocalizationBinFonts", and the
// resource manager's index of the characters each holds (LanguageFontConfig).
// The cache only grows: a font short of characters is baked again with the
// old file's characters as well. Font names must already be usable file
// names (IsUsableFontName). Main thread only.
namespace FontCacheFiles
{
// Whether the cache file exists and the index says it holds every
// character of `used`. False without a resource manager index.
bool IsUpToDate(const NameString& fontName, const UsedCharacterTable& used);
// The font pool's font of that name with one reference more, never created;
// null when the pool holds none.
ResourceFont* FindPooled(const NameString& fontName);
// Takes the pool's font of that name out of the pool (flushed at once), so
// that a new font can take the name; references held elsewhere stay valid.
void DetachPooled(const NameString& fontName);
// Reads the font's cache file into `font`. False, with one warning that the
// font is baked again, when it does not open or does not read whole (the
// caller then bakes and rewrites it).
bool ReadCacheFile(const NameString& fontName, ResourceFont& font);
// Bakes `data` for `used` and every character the cache already holds for
// the name, writes the cache file and, once written, records its characters
// in the index. False only when the bake fails; a cache file that cannot be
// written leaves the font baked for this run.
bool BakeAndStore(const NameString& fontName, const u8* data, u32 size, const UsedCharacterTable& used,
                  ResourceFont& font);
} // namespace FontCacheFiles
