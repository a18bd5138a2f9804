#pragma once

// Pulls every kind of visit entry into the link, so that each is registered
// with the class factory before a configuration or a saved game names it.
void EnsureDravonVisitEntryKindsRegistered();
