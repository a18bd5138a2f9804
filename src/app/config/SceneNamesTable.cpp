/*
 * Exposes the scene list to the reflection system under the name "Scene Names".
 */
#include "app/config/SceneNamesTable.h"

static const RTTIRegistration<SceneNamesTable> s_sceneNamesTableRegistration;

void SceneNamesTable::RegisterRTTI(RTTIClassBuilder<SceneNamesTable>& builder)
{
    builder.Add("Scene Names", &SceneNamesTable::m_sceneNames);
}
