#pragma once

// The engine's system clock as scripts see it (gEngineTimer): the system
// time, the seconds of the last engine tick and the engine frame count. Only
// the one engine object exists for now, so that scripts find the global; its
// readings come with the time bindings. Main thread.
class EngineTimer
{
};

EngineTimer& GetEngineTimer();
