#include "sequences/Sequence.h"

static const RTTIRegistration<Sequence> s_sequenceRegistration;

void Sequence::RegisterRTTI(RTTIClassBuilder<Sequence>& builder)
{
    builder.Add("Name", &Sequence::m_name);
}
