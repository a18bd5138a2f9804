#include "game/flow/DravonGameDelegate.h"

#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/DravonUILoadingScreen.h"
#include "game/flow/profile/DravonGamerProfile.h"

#include <new>

namespace
{
// The development-only templates: their entities are removed from every
// scene of a final build.
constexpr const char* kRemovedTemplateGUIDTexts[] = {
    "0FF3A4A2-7E92-4E97-823F-3D0C04D82DE9", "238E29FF-F7B8-43CC-85BD-5676A27AF157",
    "C46BA93A-B411-4E00-BDDF-15BA286E5CD7", "DFAFBCCD-074F-40C2-9450-BF9A98CF0B3B",
    "6DE2517D-635B-472B-AE0F-FE40207E6E0D", "40FC76CA-F17F-433A-A8A3-EC4A67B21F13",
    "B6474662-D33F-4E66-8F8F-5A6CA59593C5", "3F7BE6D9-67CB-48D9-AD80-E0F52F584E8A",
    "15F17359-1550-46ED-8B9A-26FCF141829C", "61CAF41B-9C73-428B-B2EC-6B3B08767D8C",
    "C6DE5217-2D3D-4A03-BD55-1979D3FCE0F5", "42BABE0A-C145-429D-961A-CA806A9FB6D0",
    "AD7357AE-6EE6-4197-9E62-24BDAEC580F4",
};

DravonGameDelegate g_gameDelegate;
} // namespace

DravonGameDelegate& GetDravonGameDelegate()
{
    return g_gameDelegate;
}

DravonGameDelegate::DravonGameDelegate()
{
    for (const char* text : kRemovedTemplateGUIDTexts)
    {
        SimpleGUID guid;
        if (guid.FromString(text))
        {
            m_removedTemplateGUIDs.Add(guid);
        }
    }
}

DravonGameDelegate::~DravonGameDelegate()
{
    // After OnClose the list is already empty; a delegate destroyed without
    // it (a test's) still frees what it owns.
    DeleteGameStates();
}

GamerProfile* DravonGameDelegate::CreateProfile()
{
    return new (std::nothrow) DravonGamerProfile();
}

bool DravonGameDelegate::IsReadyToClose()
{
    return AllSavesWritten();
}

GamerProfile* DravonGameDelegate::GetLoggedInProfile()
{
    return m_loggedInProfile;
}

DravonUILoadingScreen* DravonGameDelegate::GetLoadingScreen() const
{
    return m_loadingScreen.Get();
}

void DravonGameDelegate::SetLightingColor(const Vector& color)
{
    m_lightingColor = color;
    m_lightingColorChanged = true;
}

DravonDelegateInput& DravonGameDelegate::Input() const
{
    return m_input != nullptr ? *m_input : GetEngineDelegateInput();
}

u32 DravonGameDelegate::GetInputMode() const
{
    return Input().GetInputMode();
}

Time DravonGameDelegate::Now() const
{
    return m_now != nullptr ? m_now() : Time::Now();
}
