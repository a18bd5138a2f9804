#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The names of the game's scenes, read from "Common/Scenes.Config" by the
// resource report that walks every scene.
class SceneNamesTable : public RTTIReflected<SceneNamesTable, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "SceneNamesTable";
    static void RegisterRTTI(RTTIClassBuilder<SceneNamesTable>& builder);

    DynarraySafe<NameString> m_sceneNames;
};
