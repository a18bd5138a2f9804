#include "app/engine/SoundSourceLinks.h"

#include "app/camera/GameCameraController.h"
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "reflection/config/EngineConfig.h"

namespace
{
// The configured text language; the empty id (the default language) without
// a configuration.
LanguageID CurrentLanguage()
{
    const EngineConfig* config = GetVornexEngine().GetConfig();
    return config != nullptr ? config->GetTextLanguage() : LanguageID{};
}

float ListenerAltitude()
{
    const GameCameraController* controller = GetGame().GetCameraController();
    return controller != nullptr ? controller->GetSoundListenerAltitude() : 0.0f;
}
} // namespace

void LinkSoundSources()
{
    GetSoundEngine().SetLanguageSource(&CurrentLanguage);
    SoundEntriesContainer::SetListenerAltitudeSource(&ListenerAltitude);
}
