#include "audio/SoundEngine.h"
#include "text/LanguageTable.h"

#include <cstdio>

u32 SoundEngine::PlayLocalizedVoice(const char* name, SoundParamWrapper* params)
{
    if (name == nullptr)
        return 0;
    const LanguageID language = m_languageSource != nullptr ? m_languageSource() : LanguageID{};
    const LanguageInfo* info = LanguageTable::FindLanguageInfo(language);
    const char* folder = info != nullptr ? info->Name : LanguageTable::GetDefaultLanguage().Name;

    // A name too long for the path is refused whole rather than played cut
    // short (a cut name would be another file).
    char path[kMaxVoicePath];
    const int length = std::snprintf(path, sizeof(path), "Voices/%s/%s.ogg", folder, name);
    if (length < 0 || length >= static_cast<int>(sizeof(path)))
        return 0;

    SoundParamWrapper defaults;
    SoundParamWrapper& block = params != nullptr ? *params : defaults;
    block.Flags = kVoiceFlags;
    block.Class = kVoiceClass;
    return PlaySystemSound(path, &block, "");
}
