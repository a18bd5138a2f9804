#include "game/story/DravoDilemmAnswer.h"

static const RTTIRegistration<DravoDilemmAnswer> s_dilemmAnswerRegistration;

void DravoDilemmAnswer::RegisterRTTI(RTTIClassBuilder<DravoDilemmAnswer>& builder)
{
    builder.Add("Text", &DravoDilemmAnswer::m_text);
    builder.Add("EventGroupName", &DravoDilemmAnswer::m_eventGroupName);
    builder.Add("EventName", &DravoDilemmAnswer::m_eventName);
    // The editor's heading over the two pictures and their tiles; it carries
    // no value, so the forms are those of the seven keys alone.
    builder.AddGroup("Visuals", 4);
    builder.Add("ColorTextureName", &DravoDilemmAnswer::m_colorTextureName);
    builder.Add("ColorTextureTileData", &DravoDilemmAnswer::m_colorTextureTileData);
    builder.Add("BlackWhiteTextureName", &DravoDilemmAnswer::m_blackWhiteTextureName);
    builder.Add("BlackWhiteTextureTileData", &DravoDilemmAnswer::m_blackWhiteTextureTileData);
}
