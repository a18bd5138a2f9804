#pragma once
#include "game/ui/panels/DravonUIPanelParams.h"

class DravonGameEntity;
class DravonVisitEntry;

// What the panel "Visit" is opened with: the visit whose visitor asked, the
// visitor and the dweller who answered the door. The panel reads the
// visit's texts, mode, items and flags and calls its answer operations; all
// three belong to the opener and outlive the panel's showing of them.
class DravonUIPanelVisitParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelVisitParams"; }

    DravonVisitEntry* m_visit = nullptr;
    DravonGameEntity* m_visitor = nullptr;
    DravonGameEntity* m_dweller = nullptr;
};
