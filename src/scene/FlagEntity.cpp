/*
 * Edits a flag's list of outgoing connections, prunes dead destinations from it and has each
 * remaining connection measured. ConnectTo appends a connection and takes over the curve of one
 * that already runs the opposite way. Removal moves the last element into the gap, so both pruning
 * loops test the same index again afterwards. Saving prunes first and then hands over to the base
 * class.
 */
#include "scene/FlagEntity.h"

#include "resources/templates/EntityTemplate.h"

static const RTTIRegistration<FlagEntity> s_flagEntityRegistration;

void FlagEntity::RegisterRTTI(RTTIClassBuilder<FlagEntity>& builder)
{
    builder.Add("Connections", &FlagEntity::m_connections);
}

FlagEntity::~FlagEntity() = default;

void FlagEntity::SolidSerializeProperties(SolidWriter& writer)
{
    RemoveDeadConnections();
    Entity::SolidSerializeProperties(writer);
}

void FlagEntity::XMLSerialize(TiXmlElement& element, u32 mode)
{
    RemoveDeadConnections();
    Entity::XMLSerialize(element, mode);
}

void FlagEntity::OnTemplateModified(const char* propertyName)
{
    Entity::OnTemplateModified(propertyName);
    // Without a template the bounds stay as the base call left them.
    if (const EntityTemplate* entityTemplate = GetTemplate())
        SetLocalBoundingBox(entityTemplate->GetStaticBounds());
}

bool FlagEntity::ConnectTo(FlagEntity* other)
{
    if (other == nullptr || other == this || FindConnectionTo(other) != nullptr)
        return false;
    FlagEntityConnection connection;
    if (const FlagEntityConnection* back = other->FindConnectionTo(this))
        back->MakeReversedCopy(connection);
    // MakeReversedCopy resets its output and sets no destination, so this assignment has to follow
    // it.
    connection.m_destination = other;
    // Exactly one more slot: networks are edited rarely and read often.
    if (!m_connections.SetCapacity(m_connections.Size() + 1))
        return false;
    m_connections.Add(connection);
    return true;
}

// A null `entity` matches a connection whose destination has died, so a caller whose pointer may
// be null must rule that out first.
FlagEntityConnection* FlagEntity::FindConnectionTo(const Entity* entity)
{
    for (FlagEntityConnection& connection : m_connections)
    {
        if (connection.m_destination.Get() == entity)
            return &connection;
    }
    return nullptr;
}

const FlagEntityConnection* FlagEntity::FindConnectionTo(const Entity* entity) const
{
    return const_cast<FlagEntity*>(this)->FindConnectionTo(entity);
}

void FlagEntity::RemoveConnectionAt(i32 index)
{
    const i32 last = m_connections.Size() - 1;
    // Removing index 0 of [A, B, C] leaves [C, B]; the test avoids moving the last element onto
    // itself.
    if (index != last)
        m_connections[index] = std::move(m_connections[last]);
    m_connections[last].Reset();
    m_connections.SetSize(last);
}

void FlagEntity::RemoveDeadConnections()
{
    i32 index = 0;
    while (index < m_connections.Size())
    {
        if (m_connections[index].m_destination.IsNull())
            RemoveConnectionAt(index);
        else
            ++index;
    }
}

void FlagEntity::UpdateConnectionLengths()
{
    const Vector start = GetPathPosition();
    i32 index = 0;
    while (index < m_connections.Size())
    {
        FlagEntityConnection& connection = m_connections[index];
        Entity* destination = connection.m_destination.Get();
        if (destination == nullptr)
        {
            // The former last connection now sits at `index`, so the index must not advance and
            // `connection` must be fetched anew.
            RemoveConnectionAt(index);
            continue;
        }
        const Vector& end = destination->GetLocalLocationMatrix().rows[3];
        connection.UpdateLength(start, Vector(end.x, end.y, end.z, 1.0f));
        ++index;
    }
}

Vector FlagEntity::GetPathPosition() const
{
    const Vector& position = GetLocalLocationMatrix().rows[3];
    return Vector(position.x, position.y, position.z, 1.0f);
}

FlagEntity* FlagEntity::GetLiveDestination(const FlagEntityConnection& connection)
{
    return dynamic_cast<FlagEntity*>(connection.m_destination.Get());
}
