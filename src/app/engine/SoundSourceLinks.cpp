#include "app/engine/SoundSourceLinks.h"

#include "app/camera/GameCameraController.h"
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "reflection/config/EngineConfig.h"
#include "text/LanguageTable.h"

namespace
{
// Recorded speech follows the configured voice language, which players set
// apart from the language of texts; the empty id (the default language)
// without a configuration.
LanguageID VoiceLanguage()
{
    const EngineConfig* config = GetVornexEngine().GetConfig();
    return config != nullptr ? config->GetVoiceLanguage().GUID : LanguageID{};
}

float ListenerAltitude()
{
    const GameCameraController* controller = GetGame().GetCameraController();
    return controller != nullptr ? controller->GetSoundListenerAltitude() : 0.0f;
}
} // namespace

void LinkSoundSources()
{
    GetSoundEngine().SetLanguageSource(&VoiceLanguage);
    SoundEntriesContainer::SetListenerAltitudeSource(&ListenerAltitude);
}
