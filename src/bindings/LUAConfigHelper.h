#pragma once

// The scripts' facade over the engine configuration and the platform
// services (scripts know it as gConfigHelper). Only the one engine object
// exists for now, so that scripts find the global; its settings operations
// come with the settings facade. Main thread.
class LUAConfigHelper
{
};

LUAConfigHelper& GetLUAConfigHelper();
