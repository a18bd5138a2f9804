#pragma once
#include "core/names/NameString.h"
#include "game/content/DravonTovelManager.h"

// One request as the worker runs it: everything it needs is copied in when
// it is posted, so the worker reads no setting of the manager. Made on the
// main thread, deleted by the worker.
struct DravonTovelManager::Job
{
    DravonTovelManager* manager = nullptr;
    u32 command = kCommandFetchCatalogue;
    NameString url;
    NameString authorityFile;
    NameString proxy;
    // Downloads: the translation and the file name of its pack and entry.
    NameString translationName;
    char fileName[kTovelFileNameLimit + 1] = {};
};
