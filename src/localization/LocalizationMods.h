#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"

// The mods that mounted a "localizations.dat" container, as the string
// manager needs them: each mod's id, in mounting order, names its add-on
// string files ("<language>_<mod id>.lang"). The game's mods manager
// implements it and installs itself; without one there are no mods.
class LocalizationModsProvider
{
public:
    virtual ~LocalizationModsProvider() = default;
    // Appends the ids in mounting order.
    virtual void CollectLocalizationModIds(DynarraySafe<NameString>& ids) const = 0;
};

// The provider in force; null when none was installed. Main thread only.
LocalizationModsProvider* GetLocalizationModsProvider();
// Installs `provider` (null removes it).
void SetLocalizationModsProvider(LocalizationModsProvider* provider);
