#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The fonts a project declares ("Fonts.Config" in "Localizations"): names,
// outline widths and the sizes each is meant for. Every definition destroyed
// logs "FontDefinition destruct" (severity 0, channel 0), temporaries too.
// Baking uses fixed parameters and does not read it; it is kept for the
// tools and the drawing code.
class FontDefinition : public RTTIReflected<FontDefinition, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "FontDefinition";
    static void RegisterRTTI(RTTIClassBuilder<FontDefinition>& builder);

    FontDefinition() = default;
    FontDefinition(const FontDefinition& other);
    FontDefinition& operator=(const FontDefinition& other);
    ~FontDefinition() override;

    NameString m_font;
    u32 m_outlineWidth = 0;
    Dynarray<u8> m_supportedSizes;
};

// Reading a table adds its definitions reset to the default one, each
// through a temporary that is destroyed (and logs its destruction).
template <> inline constexpr bool kRTTIArrayResetsAddedElements<FontDefinition> = true;

class FontTable : public RTTIReflected<FontTable, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "FontTable";
    static void RegisterRTTI(RTTIClassBuilder<FontTable>& builder);

    FontTable() = default;
    ~FontTable() override;
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    // Destroys the definitions from the last to the first.
    void ClearDefinitions();

    DynarraySafe<FontDefinition> m_fontDefinitions;
};

// The one table of the run.
FontTable& GetFontTable();
// Reads the table from "Localizations/Fonts.Config" in the solid form when
// the file opens, logging how many definitions it holds (or a warning when
// the file does not read); a missing file leaves it empty without a
// message. Called once while the engine starts.
void LoadFontTable();
// Empties the table when the engine closes.
void UnloadFontTable();
