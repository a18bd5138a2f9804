#pragma once

// Creates sequence actions by their registered names (scripts know it as
// gSequenceActionFactory). Only the one engine object exists for now, so that
// scripts find the global; its registrations come with the sequence actions.
// Main thread.
class SequenceActionFactory
{
};

SequenceActionFactory& GetSequenceActionFactory();
