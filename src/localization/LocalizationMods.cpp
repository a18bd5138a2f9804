/*
 * Keeps one process-wide provider pointer, handed out exactly as stored and never deleted here.
 */
#include "localization/LocalizationMods.h"

namespace
{
LocalizationModsProvider* g_modsProvider = nullptr;
} // namespace

LocalizationModsProvider* GetLocalizationModsProvider()
{
    return g_modsProvider;
}

void SetLocalizationModsProvider(LocalizationModsProvider* provider)
{
    g_modsProvider = provider;
}
