#pragma once
#include "core/names/NameString.h"
#include "game/ui/panels/DravonUIPanelParams.h"

// What the gallery hands its picture view: the name of the picture to show
// large (a DravonArdenhallGraffitiDef's Name).
class DravonUIPanelArdenhallDLCPictureParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelArdenhallDLCPictureParams"; }

    NameString m_pictureName;
};
