#pragma once

// The global UI property bag (scripts know it as gUIProperties): the named
// values that UI element trees bind to. Only the one engine object exists for
// now, so that scripts find the global; its properties come with the UI
// framework. Main thread.
class UIProperties
{
};

UIProperties& GetUIProperties();
