#pragma once
#include "platform/store/StoreService.h"

// The engine's side of the store: start-up with sign-in, the listener set,
// error reporting, shut-down and the store edition's extra containers. Main
// thread only.

// Initialises `store` with `options`; when that succeeds, creates and
// registers the listeners, asks the store for its user and pumps once. Errors
// are logged ("[store] error: ...") and the engine goes on without store
// features. Answers whether the store started.
bool InitStoreService(platform::StoreService& store, const platform::StoreInitOptions& options);
// Destroys the listeners in creation order (each unregisters itself), then
// shuts the store down. Safe without a successful start.
void ShutdownStoreService();
// The store started by InitStoreService, or null.
platform::StoreService* GetActiveStoreService();
// Lets the store deliver its callbacks; once per engine update step.
void ProcessStoreData();
// Logs "store error: %d, %s, %s\n" when the store reports an error.
void LogStoreSDKError();
// Number of live engine listeners (0 when the store did not start).
u32 GetStoreListenerCount();

// Adds "gog.dat" to "gog4.dat" of `programFolder` to the "common" container
// mount, in that order; a missing file is only reported by the mount.
void MountStoreContainers(const char* programFolder);
