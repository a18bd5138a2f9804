/*
 * Defines the writable, engine-wide size, starting at a 16:9 shape.
 */
#include "ui/UIReferenceSize.h"

float UIReferenceSize::Width = 1920.0f;
float UIReferenceSize::Height = 1080.0f;
