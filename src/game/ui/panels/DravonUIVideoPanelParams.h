#pragma once
#include "core/containers/Dynarray.h"
#include "game/ui/panels/DravonUIPanelParams.h"

class DravonIntroSequenceEntry;

// What the "Cinematics" panel is opened with: the steps to play (null: the
// main parameters' "IntroSequence") and whether the player may skip them.
// The panel copies the steps during Open, so the list only has to live
// through the call, like the object itself.
class DravonUIVideoPanelParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIVideoPanelParams"; }

    const DynarraySafe<DravonIntroSequenceEntry>* m_videos = nullptr;
    bool m_skipable = false;
};
