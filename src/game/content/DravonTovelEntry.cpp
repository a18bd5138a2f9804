/*
 * Binds the members of a translation entry to the key strings of its reflected form, the one its
 * file beside the pack is read from.
 */
#include "game/content/DravonTovelEntry.h"

static const RTTIRegistration<DravonTovelEntry> s_tovelEntryRegistration;

void DravonTovelEntry::RegisterRTTI(RTTIClassBuilder<DravonTovelEntry>& builder)
{
    using E = DravonTovelEntry;
    builder.Add("Id", &E::m_id);
    builder.Add("Game", &E::m_game);
    builder.Add("GameId", &E::m_gameId);
    builder.Add("GenDate", &E::m_genDate);
    builder.Add("ShortTranslationName", &E::m_shortTranslationName);
    builder.Add("TranslationName", &E::m_translationName);
    builder.Add("VersionNumber", &E::m_versionNumber);
    builder.Add("Author", &E::m_author);
    builder.Add("FilePath", &E::m_filePath);
    builder.Add("DownloadUrl", &E::m_downloadUrl);
    builder.Add("Downloaded", &E::m_downloaded);
    // The spelling "Newset" is the registered key, separate from the member's name.
    builder.Add("IsNewsetVersionAvailable", &E::m_isNewsetVersionAvailable);
}
