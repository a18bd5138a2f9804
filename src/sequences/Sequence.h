#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One cinematic sequence of a scene, as the sequence system loads it. The
// sequence framework derives its sequences from it and adds their tracks.
class Sequence : public RTTIReflected<Sequence, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "Sequence";
    static void RegisterRTTI(RTTIClassBuilder<Sequence>& builder);

    const NameString& GetName() const { return m_name; }
    void SetName(const char* name) { m_name = NameString(name); }

private:
    NameString m_name;
};
