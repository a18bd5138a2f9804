#include "ui/UIProperties.h"

UIProperties& GetUIProperties()
{
    static UIProperties properties;
    return properties;
}
