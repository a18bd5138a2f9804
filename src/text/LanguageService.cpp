/*
 * Holds one unowned pointer to the installed service; replacing it deletes nothing.
 */
#include "text/LanguageService.h"

namespace
{
LanguageService* g_languageService = nullptr;
} // namespace

LanguageService* GetLanguageService()
{
    return g_languageService;
}

void SetLanguageService(LanguageService* service)
{
    g_languageService = service;
}
