#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"

// A translation event's listener: the registered target and the event code.
using DravonTovelListenerCallback = void (*)(SafePointerRoot* target, u32 event);

// The manager of downloadable community translations: its listeners hear
// of each finished request (1 a download finished, 2 a download failed,
// 3 the catalogue was refreshed, 4 the refresh failed, 5 a downloaded
// translation was installed as a language pack).
//
// Least form until the translation downloads exist: the listener registry
// and the delivery of an event to it; nothing requests or downloads yet.
//
// Main thread only.
class DravonTovelManager
{
public:
    static constexpr u32 kEventDownloadFinished = 1;
    static constexpr u32 kEventDownloadFailed = 2;
    static constexpr u32 kEventCatalogueRefreshed = 3;
    static constexpr u32 kEventRefreshFailed = 4;
    static constexpr u32 kEventTranslationInstalled = 5;

    // Registers `target` once: a second registration of the same target
    // only replaces its callback. Nothing for a null target or callback.
    void AddListener(SafePointerRoot* target, DravonTovelListenerCallback callback);
    // Forgets `target`; nothing when it is not registered.
    void RemoveListener(SafePointerRoot* target);
    // Delivers `event` to every living listener, in registration order; a
    // listener gone since its registration is dropped. A listener may add
    // or remove listeners from its callback.
    void DeliverEvent(u32 event);
    i32 GetListenerCount() const { return m_listeners.Size(); }

private:
    struct Listener
    {
        SafePointer<SafePointerRoot> Target;
        DravonTovelListenerCallback Callback = nullptr;
    };
    DynarraySafe<Listener> m_listeners;
};

// The game's one translation manager, made on first use and destroyed at exit.
DravonTovelManager& GetDravonTovelManager();
