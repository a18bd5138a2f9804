#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// One community translation: what the translation service's catalogue says
// of it and, once its language pack was downloaded, where the pack lies. Its
// solid form (mode 0) is the ".bin" file kept beside the pack, read back at
// start-up.
class DravonTovelEntry : public RTTIReflected<DravonTovelEntry, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTovelEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonTovelEntry>& builder);

    NameString m_id;
    NameString m_game;
    NameString m_gameId;
    // The translation's generation date, compared as text: a catalogue that
    // reports another one for a known entry announces a newer version.
    NameString m_genDate;
    NameString m_shortTranslationName;
    // The entry's key in the manager; its file-name form names the files.
    NameString m_translationName;
    NameString m_versionNumber;
    NameString m_author;
    // After a download: "LocalizationPacks/<file name>" in "locals", without
    // an extension.
    NameString m_filePath;
    NameString m_downloadUrl;
    bool m_downloaded = false;
    bool m_isNewsetVersionAvailable = false;
};
