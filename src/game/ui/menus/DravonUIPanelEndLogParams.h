#pragma once
#include "game/ui/panels/DravonUIPanelParams.h"

// What the end log ("EndLog") is opened for: the scrolling diary
// photographs (with or without starting the end music) or the character
// summary. The closing panel opens it twice, diary first.
class DravonUIPanelEndLogParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelEndLogParams"; }

    // Start the end music: "EndLogPositive" after a won run, else "EndLog".
    bool PlayMusic = false;
    // True: scroll the diary's photographs; false: the character summary.
    bool DiaryMode = true;
};
