/*
 * Keeps the entity's lists of UI elements, observers, sound entries and component configs. No
 * method here tests for duplicates before adding, and the removals go through the whole list. A
 * newly attached element is at once shown or hidden to match m_focused, which SetFocused
 * maintains.
 */
#include "game/entities/DravonGameEntity.h"

#include "ui/UIElement.h"

// The lists other subsystems register into. Null entries are refused; weak
// pointers let a registered object go without telling the entity.

void DravonGameEntity::AttachUIElement(UIElement* element)
{
    if (element == nullptr)
        return;
    m_attachedUIElements.Add(SafePointer<UIElement>(element));
    if (m_focused)
        element->Show();
    else
        element->Hide();
}

void DravonGameEntity::DetachUIElement(UIElement* element)
{
    // Backwards, so that RemoveAt does not make the loop skip an entry.
    for (i32 i = m_attachedUIElements.Size() - 1; i >= 0; --i)
    {
        if (m_attachedUIElements[i].Get() == element)
            m_attachedUIElements.RemoveAt(i);
    }
}

void DravonGameEntity::AddObserver(DravonGameEntity* observer)
{
    if (observer == nullptr)
        return;
    m_observers.Add(SafePointer<DravonGameEntity>(observer));
}

void DravonGameEntity::RemoveObserver(DravonGameEntity* observer)
{
    for (i32 i = m_observers.Size() - 1; i >= 0; --i)
    {
        if (m_observers[i].Get() == observer)
            m_observers.RemoveAt(i);
    }
}

void DravonGameEntity::AddSoundEntry(DravonSoundEntry* entry)
{
    if (entry == nullptr)
        return;
    m_soundEntries.Add(entry);
}

void DravonGameEntity::RemoveSoundEntry(DravonSoundEntry* entry)
{
    m_soundEntries.RemoveAll(entry);
}

void DravonGameEntity::AddAdditionalComponentConfig(DravonComponentConfig* config)
{
    if (config == nullptr)
        return;
    // Init builds components from this list, so a config added after it waits for another Init.
    m_additionalComponents.Add(config);
}
