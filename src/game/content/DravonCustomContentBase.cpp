#include "game/content/DravonCustomContentBase.h"

static const RTTIRegistration<DravonCustomContentBase> s_customContentBaseRegistration;

void DravonCustomContentBase::RegisterRTTI(RTTIClassBuilder<DravonCustomContentBase>& builder)
{
    builder.Add("Name", &DravonCustomContentBase::m_name);
    builder.Add("ContentGUID", &DravonCustomContentBase::m_contentGUID);
}

DravonCustomContentBase& DravonCustomContentBase::operator=(const DravonCustomContentBase& other)
{
    if (this != &other)
    {
        m_name.Assign(other.m_name);
        m_contentGUID = other.m_contentGUID;
    }
    return *this;
}
