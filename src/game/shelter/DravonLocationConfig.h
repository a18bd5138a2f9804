#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// The description of one scavenging location, authored beside its scene as
// "<scene>.xml" in the "scenes" mount and exported by a distribution build
// in the binary form. Created by class name ("DravonLocationConfig"), so
// the reflection readers can make it.
//
// Least record until the game reads locations: it holds only the location's
// name; the location's loot, characters and the resources they need come
// with the scavenging code.
//
// Main thread only.
class DravonLocationConfig : public RTTIReflected<DravonLocationConfig, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationConfig>& builder);

    // The scene mount and the extension of the authored descriptions.
    static constexpr const char* kMount = "scenes";
    static constexpr const char* kExtension = "xml";

    // Reads the description of `sceneName` from "<sceneName>.xml" in the
    // "scenes" mount. A new object, owned by the caller, or null when the
    // scene has no description, the name could leave the mount, or the file
    // does not read (logged). A description that names no location takes the
    // scene's name.
    static DravonLocationConfig* ReadForScene(const char* sceneName);

    // "Name": the location (its scene) the description belongs to.
    NameString m_name;
};
