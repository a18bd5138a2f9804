#pragma once

// Starts script-defined sequence actions on the scene's sequences (scripts
// know it as gSequenceSpawner). Only the one engine object exists for now, so
// that scripts find the global; its operations come with the script-defined
// sequence actions. Main thread.
class SequenceSpawner
{
};

SequenceSpawner& GetSequenceSpawner();
