/*
 * Keeps baked fonts on disk and asks the resource manager's index whether a stored one covers the
 * characters wanted. BakeAndStore joins those characters with the ones the index lists, bakes the
 * union, passes the font to WriteCacheFile and updates the index last. ReadCacheFile fills a font
 * from such a file without baking. No state is held here: it lives in the files, the font pool and
 * the index.
 */
#include "localization/fonts/FontCacheFiles.h"

#include "core/names/NameString.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "localization/fonts/FontBaker.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/BinFontStream.h"
#include "resources/fonts/FontByteStream.h"
#include "resources/fonts/LanguageFontConfig.h"
#include "resources/fonts/ResourceFont.h"
#include "text/TextLog.h"
#include "text/UsedCharacterTable.h"

#include <memory>

namespace
{
bool WriteCacheFile(const NameString& fontName, const ResourceFont& font)
{
    FileWriter writer(fontName.GetText(), LanguageFontConfig::kCacheExtension,
                      LanguageFontConfig::kCacheFolder, kFileFlagNone);
    if (!writer.IsOpen())
        return false;
    FileFontSink sink(writer);
    if (!WriteBinFont(font, sink))
    {
        writer.Discard();
        return false;
    }
    // The result is kept aside because the index is saved whether or not the commit succeeds.
    const bool written = writer.Commit();
    // The index on disk follows every cache file (without this one's entry,
    // which is recorded only once the file is known to be whole).
    ResourceManager::Get().SaveFontConfig();
    return written;
}
} // namespace

namespace FontCacheFiles
{
bool IsUpToDate(const NameString& fontName, const UsedCharacterTable& used)
{
    const LanguageFontConfig* config = ResourceManager::Get().GetFontConfig();
    return config != nullptr && config->IsUpToDate(fontName, used);
}

// A non-null result carries a reference that the caller has to give back with Release.
ResourceFont* FindPooled(const NameString& fontName)
{
    Resource* resource = ResourceManager::Get().GetResource(kResourceFont, fontName.GetText(), 0, false, 0);
    return static_cast<ResourceFont*>(resource);
}

void DetachPooled(const NameString& fontName)
{
    ResourceFont* pooled = FindPooled(fontName);
    if (pooled == nullptr)
        return;
    // Gives back the reference FindPooled added; otherwise the font would stay referenced after
    // leaving the pool.
    pooled->Release();
    ResourceManager::Get().RequestRemoveResource(pooled, true);
}

bool ReadCacheFile(const NameString& fontName, ResourceFont& font)
{
    FileReader reader(fontName.GetText(), LanguageFontConfig::kCacheExtension,
                      LanguageFontConfig::kCacheFolder, kFileFlagNone);
    if (!reader.IsOpen())
    {
        GameConsole::PrintWarningMessage(kChannelStrings,
                                         "Font cache file %s.%s cannot be opened; the font is baked again",
                                         fontName.c_str(), LanguageFontConfig::kCacheExtension);
        return false;
    }
    FileFontSource source(reader);
    // `font` is not cleared after a failed read; a later bake into it does not mind, since
    // BakeFont begins with ClearContent.
    if (!ReadBinFont(font, source))
    {
        GameConsole::PrintWarningMessage(
            kChannelStrings, "Font cache file %s.%s does not read whole (stale); the font is baked again",
            fontName.c_str(), LanguageFontConfig::kCacheExtension);
        return false;
    }
    GameConsole::PrintMessage(kLogLoadingProgress, kChannelStrings,
                              "Font %s read from the font cache (%d glyphs)", fontName.c_str(),
                              font.GetGlyphs().Size());
    return true;
}

bool BakeAndStore(const NameString& fontName, const u8* data, u32 size, const UsedCharacterTable& used,
                  ResourceFont& font)
{
    // 0x6000 bytes: off the stack of a loader that already holds one.
    auto bakeTable = std::make_unique<UsedCharacterTable>(used);
    LanguageFontConfig* config = ResourceManager::Get().GetFontConfig();
    // The new file takes the old one's place, so it must be baked for both sets: with A to Z in
    // the index and a to z in `used`, both ranges are requested. Without an index, `used` alone
    // counts.
    if (config != nullptr)
        config->MergeMask(fontName, *bakeTable);
    if (!BakeFont(font, data, size, bakeTable.get()))
        return false;
    GameConsole::PrintMessage(kLogLoadingProgress, kChannelStrings, "Font %s baked (%d glyphs, %d pages)",
                              fontName.c_str(), font.GetGlyphs().Size(), font.GetPageCount());
    if (!WriteCacheFile(fontName, font))
    {
        GameConsole::PrintWarningMessage(kChannelStrings, "Font %s could not be written to the font cache",
                                         fontName.c_str());
        return true;
    }
    config = ResourceManager::Get().GetFontConfig();
    // Records the merged table, not `used`, because the file was baked from it. A failed write
    // returns earlier and leaves the entry alone.
    if (config != nullptr)
        config->UpdateEntry(fontName, *bakeTable);
    return true;
}
} // namespace FontCacheFiles
