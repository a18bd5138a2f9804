/*
 * Holds one program-wide table of font definitions and fills it from a configuration file through
 * reflection. The static registrations and the RegisterRTTI functions describe both types by named
 * fields, and LoadFontTable deserializes into the table that GetFontTable returns. UnloadFontTable
 * empties that table but leaves the object usable for another load.
 */
#include "localization/fonts/FontTable.h"

#include "core/log/GameConsole.h"
#include "filesystem/stream/FileReader.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<FontDefinition> s_fontDefinitionRegistration;
static const RTTIRegistration<FontTable> s_fontTableRegistration;

namespace
{
constexpr const char* kFontTableName = "Fonts";
constexpr const char* kFontTableExtension = "Config";
constexpr const char* kFontTableFolder = "Localizations";
} // namespace

void FontDefinition::RegisterRTTI(RTTIClassBuilder<FontDefinition>& builder)
{
    builder.Add("Font", &FontDefinition::m_font);
    builder.Add("Outline width", &FontDefinition::m_outlineWidth);
    builder.Add("Supported sizes", &FontDefinition::m_supportedSizes);
}

// Members are default-constructed first and then assigned, so a new field needs copying only in
// operator=.
FontDefinition::FontDefinition(const FontDefinition& other)
{
    *this = other;
}

FontDefinition& FontDefinition::operator=(const FontDefinition& other)
{
    m_font = other.m_font;
    m_outlineWidth = other.m_outlineWidth;
    m_supportedSizes.Assign(other.m_supportedSizes);
    return *this;
}

FontDefinition::~FontDefinition()
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "FontDefinition destruct");
}

void FontTable::RegisterRTTI(RTTIClassBuilder<FontTable>& builder)
{
    builder.Add("Font definitions", &FontTable::m_fontDefinitions);
}

FontTable::~FontTable()
{
    // Emptied before the message, so the log lines of the destroyed definitions come ahead of the
    // table's own.
    ClearDefinitions();
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "FontTable destruct");
}

void FontTable::ClearDefinitions()
{
    // Freeing destroys every slot from the last to the first.
    m_fontDefinitions.Free();
}

FontTable& GetFontTable()
{
    // Built on the first call and destroyed at program exit, when its destructor still logs.
    static FontTable s_table;
    return s_table;
}

void LoadFontTable()
{
    FileReader reader(kFontTableName, kFontTableExtension, kFontTableFolder, kFileFlagNone);
    if (!reader.IsOpen())
        return;
    // Cleared only once the file is open: a missing file keeps the earlier definitions, while a
    // failed read does not bring them back.
    GetFontTable().ClearDefinitions();
    if (!GetFontTable().SolidDeserializeFromReader(reader, kModeNoReferenceBatch))
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "Font table %s/%s.%s could not be read",
                                         kFontTableFolder, kFontTableName, kFontTableExtension);
        return;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Font table %s/%s.%s: %d font definitions",
                              kFontTableFolder, kFontTableName, kFontTableExtension,
                              GetFontTable().m_fontDefinitions.Size());
}

void UnloadFontTable()
{
    GetFontTable().ClearDefinitions();
}
